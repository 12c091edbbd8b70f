#pragma once

#include "generic/gui/VxGenGuiBitmapRequest.h"

// Draws bitmap requests. An implementation hands the finished pixels (premultiplied
// RGBA, row after row from the top) to NativeBitmapCanvas::initBitmapDC before draw
// returns, as the Java host does through nativeInitBitmapDC.
class VxGenGuiBitmapService {
public:
    virtual ~VxGenGuiBitmapService() = default;
    // False when the request cannot be made (the host has no such method).
    virtual bool draw(const VxGenGuiBitmapRequest& request) = 0;
};
