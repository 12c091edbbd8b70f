/*
 * Keeps RGBA pixels in a GL texture and can rebuild it after the drawing context is lost. A
 * texture remembers its source: an Image it holds, a PNG path, or neither, in which case only its
 * size is restored. Creation, updates and reloads all end in upload(), which takes a new GL name
 * when the current one belongs to another context generation. Each object registers itself in a
 * shared list that reloadAll() walks, which is useful only once the Renderer has advanced its
 * generation.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
constexpr const char* kTag = "engine";

std::vector<Texture2D*>& liveTextures() {
    static auto* list = new std::vector<Texture2D*>();  // never destroyed: textures may outlive statics
    return *list;
}
}  // namespace

Texture2D::Texture2D() { liveTextures().push_back(this); }

Texture2D::~Texture2D() {
    auto& list = liveTextures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // A name from a lost context is not ours to delete any more.
    if (name_ && generation_ == Renderer::shared().contextGeneration()) {
        Renderer::shared().textureDeleted(name_);
        glDeleteTextures(1, &name_);
    }
}

RefPtr<Texture2D> Texture2D::createWithImage(Image* image) {
    if (!image) return nullptr;
    auto t = makeRef<Texture2D>();
    return t->updateWithImage(image) ? t : nullptr;
}

RefPtr<Texture2D> Texture2D::createWithPngFile(const std::string& path) {
    auto image = Image::createWithPngFile(path);
    if (!image) return nullptr;
    auto t = makeRef<Texture2D>();
    if (!t->updateWithImage(image.get())) return nullptr;
    // updateWithImage() has set image_ and cleared path_, so both are changed after it. Letting go
    // of the image means its decoded pixels need not stay in memory; reload() decodes the file
    // again.
    t->image_.reset();  // the file is the source from now on
    t->path_ = path;
    return t;
}

RefPtr<Texture2D> Texture2D::createEmpty(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) return nullptr;
    auto t = makeRef<Texture2D>();
    // Null pixels give storage with undefined contents, so it has to be cleared or drawn into
    // before its pixels mean anything.
    return t->upload(nullptr, pixelsWide, pixelsHigh) ? t : nullptr;
}

Size Texture2D::contentSize() const {
    float s = Renderer::shared().contentScaleFactor();
    return {width_ / s, height_ / s};
}

void Texture2D::setLinearFilter(bool linear) {
    linear_ = linear;
    // Without a name the flag is only stored; upload() applies it later through setParameters().
    if (!name_) return;
    Renderer::shared().bindTexture2D(name_);
    setParameters();
}

// Acts on whichever texture is bound, so callers bind theirs first. Core OpenGL ES 2 samples sizes
// that are not powers of two only with clamped edges and without mipmap filters, which these
// settings meet.
void Texture2D::setParameters() {
    GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool Texture2D::upload(const uint8_t* pixels, int width, int height) {
    Renderer& r = Renderer::shared();
    if (!name_ || generation_ != r.contextGeneration()) {
        name_ = 0;
        glGenTextures(1, &name_);
        generation_ = r.contextGeneration();
    }
    if (!name_) return false;
    while (glGetError() != GL_NO_ERROR) {
    }  // only this upload's errors count
    // The bind also flushes the queue, so quads queued with the old pixels are drawn before
    // glTexImage2D replaces them.
    r.bindTexture2D(name_);
    r.textureUploaded();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    setParameters();
    width_ = width;
    height_ = height;
    return glGetError() == GL_NO_ERROR;
}

bool Texture2D::updateWithImage(Image* image) {
    if (!image || image->data().empty()) return false;
    // A failed upload returns before the source changes, so reload() still works from the earlier
    // one.
    if (!upload(image->data().data(), image->width(), image->height())) return false;
    premultiplied_ = image->hasPremultipliedAlpha();
    image_ = image;
    path_.clear();
    return true;
}

bool Texture2D::reload() {
    if (generation_ != Renderer::shared().contextGeneration()) name_ = 0;
    if (image_) return upload(image_->data().data(), image_->width(), image_->height());
    if (!path_.empty()) {
        auto image = Image::createWithPngFile(path_);
        if (!image) {
            ENGINE_LOGE(kTag, "cannot rebuild texture from %s", path_.c_str());
            return false;
        }
        return upload(image->data().data(), image->width(), image->height());
    }
    return upload(nullptr, width_, height_);
}

int Texture2D::reloadAll() {
    int failed = 0;
    // Copy: a reload never creates or destroys textures, but stay safe anyway.
    std::vector<Texture2D*> list = liveTextures();
    for (Texture2D* t : list) {
        if (!t->reload()) ++failed;
    }
    return failed;
}

size_t Texture2D::liveCount() { return liveTextures().size(); }

}  // namespace engine
