#pragma once

#include "generic/gui/VxGenGuiBitmapService.h"

// The browser page's bitmap service: the page draws each request on a 2D canvas (text
// in its fonts, shapes, the drawables as images) and hands the premultiplied pixels back,
// which go to NativeBitmapCanvas::initBitmapDC as the Java host's do. Only in the
// browser build; elsewhere every request is refused.
class VxGenGuiWebBitmapService : public VxGenGuiBitmapService {
public:
    bool draw(const VxGenGuiBitmapRequest& request) override;
};
