#pragma once

#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Textures by file name (resolved through Resources) or by a key of the caller's.
class TextureCache {
public:
    static TextureCache& shared();

    // The cached texture of the file, loading it on first use; null (logged) when the
    // file is missing or unreadable.
    Texture2D* addImage(const std::string& fileName);
    // Makes a texture of the image under key (replacing an older one with that key).
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(const std::string& key);
    void removeAllTextures();
    // Rebuilds every live texture, cached or not, after the drawing surface was lost.
    void reloadAllTextures();

private:
    OrderedMap<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
