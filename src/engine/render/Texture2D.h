#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

// A GL texture. It keeps what it needs to be rebuilt after the drawing surface is lost:
// the image it was made from, the file it was loaded from, or (render targets) a copy
// of its pixels; every live texture is known to reloadAll().
class Texture2D : public Ref {
public:
    // Keeps the image for rebuilding.
    static RefPtr<Texture2D> createWithImage(Image* image);
    // Loads a PNG file; rebuilt by reading the file again.
    static RefPtr<Texture2D> createWithPngFile(const std::string& path);
    // Transparent pixels of the given size (render targets).
    static RefPtr<Texture2D> createEmpty(int pixelsWide, int pixelsHigh);
    Texture2D();
    ~Texture2D() override;

    GLuint name() const { return name_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // The size in points (pixels divided by the content scale factor).
    Size contentSize() const;
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // Linear (default) or nearest filtering.
    void setLinearFilter(bool linear);

    // Replaces the pixels with the image of the same or another size, and keeps it.
    bool updateWithImage(Image* image);
    // Keeps image as the source to rebuild from, without uploading it (a render target
    // copies what it drew).
    void setRebuildImage(Image* image) { image_ = image; path_.clear(); }
    // Makes the GL texture again from the kept source (after the surface was lost).
    bool reload();
    // The kept image, or null (file textures, empty textures).
    Image* sourceImage() const { return image_.get(); }

    // Rebuilds every live texture; returns how many could not be rebuilt.
    static int reloadAll();
    static size_t liveCount();

private:
    bool upload(const uint8_t* pixels, int width, int height);
    void setParameters();

    GLuint name_ = 0;
    uint32_t generation_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = true;
    bool linear_ = true;
    RefPtr<Image> image_;
    std::string path_;
};

}  // namespace engine
