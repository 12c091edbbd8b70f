#pragma once

#include "generic/gui/VxGenGuiBitmapService.h"

// The host's bitmap service: the static methods of "com/zorvel/generic/GenNativeBitmap",
// which draw and call nativeInitBitmapDC before returning.
class VxGenGuiJniBitmapService : public VxGenGuiBitmapService {
public:
    static constexpr const char* kClassPath = "com/zorvel/generic/GenNativeBitmap";

    bool draw(const VxGenGuiBitmapRequest& request) override;
};
