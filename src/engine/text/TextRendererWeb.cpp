// The browser build's text: the page draws it with its own fonts on a 2D canvas (the
// host's renderText), white on transparent pixels like the FreeType renderer of native
// builds, and hands back premultiplied RGBA.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextRenderer.h"

// Draws the text; returns a buffer from malloc of width x height x 4 bytes (stored
// through the two pointers), or 0 when the page cannot draw it.
EM_JS(uint8_t*, sudoku_js_render_text,
      (const char* text, const char* font, int pixelSize, int boxWidth, int boxHeight, int alignment,
       int verticalAlignment, int* width, int* height),
      {
          var host = Module["webHost"];
          if (!host || !host.renderText) return 0;
          var image = host.renderText(UTF8ToString(text), UTF8ToString(font), pixelSize, boxWidth, boxHeight,
                                      alignment, verticalAlignment);
          if (!image) return 0;
          var bytes = image.pixels;
          var out = _malloc(bytes.length);
          if (!out) return 0;
          HEAPU8.set(bytes, out);
          HEAP32[width >> 2] = image.width;
          HEAP32[height >> 2] = image.height;
          return out;
      });

namespace engine {

RefPtr<Image> renderText(const std::string& text, const TextStyle& style) {
    float scale = Renderer::shared().contentScaleFactor();
    int pixelSize = static_cast<int>(std::max(1.0f, std::round(style.fontSize * scale)));
    int boxWidth = static_cast<int>(std::ceil(style.dimensions.width * scale));
    int boxHeight = static_cast<int>(std::ceil(style.dimensions.height * scale));
    int width = 0, height = 0;
    uint8_t* bytes = sudoku_js_render_text(text.c_str(), style.font.c_str(), pixelSize, boxWidth, boxHeight,
                                           static_cast<int>(style.alignment),
                                           static_cast<int>(style.verticalAlignment), &width, &height);
    if (!bytes) {
        ENGINE_LOGE("engine", "the page cannot draw text in %s", style.font.c_str());
        return nullptr;
    }
    std::vector<uint8_t> pixels;
    if (width > 0 && height > 0) pixels.assign(bytes, bytes + static_cast<size_t>(width) * height * 4);
    std::free(bytes);
    return Image::createWithRGBA(std::move(pixels), width, height, true);
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
