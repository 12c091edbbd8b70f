/*
 * Maps names to textures and holds a counted reference to each, so that repeated requests share
 * one GL texture. Callers get plain pointers: removing or replacing an entry drops the cache's
 * reference, and whoever needs the texture longer must hold its own. File names and callers' keys
 * live in the same map, so an image stored under a file's name is returned in place of that file.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache* cache = new TextureCache();  // never destroyed, like the GL context
    return *cache;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (Texture2D* cached = textureForKey(fileName)) return cached;
    std::string path = Resources::fullPath(fileName);
    if (path.empty()) {
        ENGINE_LOGE("engine", "image not found: %s", fileName.c_str());
        return nullptr;
    }
    auto texture = Texture2D::createWithPngFile(path);
    // Failures are not stored, so the next request tries the file again.
    if (!texture) return nullptr;
    textures_[fileName] = texture;
    return texture.get();
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    auto texture = Texture2D::createWithImage(image);
    // On failure an older texture under this key stays in place.
    if (!texture) return nullptr;
    textures_[key] = texture;
    return texture.get();
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(const std::string& key) { textures_.erase(key); }

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::reloadAllTextures() {
    int failed = Texture2D::reloadAll();
    if (failed) ENGINE_LOGE("engine", "%d textures could not be rebuilt", failed);
}

}  // namespace engine
