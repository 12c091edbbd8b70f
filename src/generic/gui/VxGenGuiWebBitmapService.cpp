#include "generic/gui/VxGenGuiWebBitmapService.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "generic/app/VxAppUtils.h"
#include "generic/gui/NativeBitmapCanvas.h"

// Hands the request to the page's drawBitmap (the request's fields by name, colours as
// {a, r, g, b}); returns a buffer from malloc of width x height x 4 bytes, red, green,
// blue, alpha premultiplied (the size stored through the pointers), 0 when nothing was
// drawn, or -1 when the page has no bitmap service.
EM_JS(intptr_t, sudoku_js_draw_bitmap,
      (int kind, const char* text, const char* font, int fontSize, int alignment, int width, int height,
       float radiusX, float radiusY, float fromX, float fromY, float toX, float toY, float strokeWidth, float a,
       float r, float g, float b, float a2, float r2, float g2, float b2, int flag, int* outWidth, int* outHeight),
      {
          var host = Module["webHost"];
          if (!host || !host.drawBitmap) return -1;
          var image = host.drawBitmap({
              kind: kind, text: UTF8ToString(text), font: UTF8ToString(font), fontSize: fontSize,
              alignment: alignment, width: width, height: height, radiusX: radiusX, radiusY: radiusY,
              from: {x: fromX, y: fromY}, to: {x: toX, y: toY}, strokeWidth: strokeWidth,
              color: {a: a, r: r, g: g, b: b}, color2: {a: a2, r: r2, g: g2, b: b2}, flag: flag != 0
          });
          if (!image || !image.width || !image.height) return 0;
          var out = _malloc(image.pixels.length);
          if (!out) return 0;
          HEAPU8.set(image.pixels, out);
          HEAP32[outWidth >> 2] = image.width;
          HEAP32[outHeight >> 2] = image.height;
          return out;
      });

bool VxGenGuiWebBitmapService::draw(const VxGenGuiBitmapRequest& q) {
    int width = 0, height = 0;
    intptr_t answer = sudoku_js_draw_bitmap(
        static_cast<int>(q.kind), q.text.c_str(), q.font.c_str(), q.fontSize, q.alignment, q.width, q.height,
        q.radiusX, q.radiusY, q.from.x, q.from.y, q.to.x, q.to.y, q.strokeWidth, q.color.a, q.color.r, q.color.g,
        q.color.b, q.color2.a, q.color2.r, q.color2.g, q.color2.b, q.flag ? 1 : 0, &width, &height);
    if (answer < 0) {
        ENGINE_LOGE(VxAppUtils::logTag().c_str(), "NativeBitmapCanvas: the page has no bitmap service");
        return false;
    }
    // A drawing that cannot be made delivers nothing, as with the Java host.
    if (answer == 0) return true;
    auto* bytes = reinterpret_cast<uint8_t*>(answer);
    NativeBitmapCanvas::shared().initBitmapDC(width, height, bytes, static_cast<size_t>(width) * height * 4);
    std::free(bytes);
    return true;
}

#else

bool VxGenGuiWebBitmapService::draw(const VxGenGuiBitmapRequest&) { return false; }

#endif  // __EMSCRIPTEN__
