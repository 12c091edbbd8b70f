#pragma once

#include <string>
#include <utility>

#include "generic/gui/VxGenGuiBitmapService.h"

// The host's bitmap service: the static methods of "com/zorvel/generic/GenNativeBitmap",
// which draw and call nativeInitBitmapDC before returning.
class VxGenGuiJniBitmapService : public VxGenGuiBitmapService {
public:
    static constexpr const char* kClassPath = "com/zorvel/generic/GenNativeBitmap";

    // Another class with the same methods (tests).
    explicit VxGenGuiJniBitmapService(std::string classPath = kClassPath) : classPath_(std::move(classPath)) {}

    bool draw(const VxGenGuiBitmapRequest& request) override;

private:
    std::string classPath_;
};
