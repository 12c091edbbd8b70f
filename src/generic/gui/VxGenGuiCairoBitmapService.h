#pragma once

#include "generic/gui/VxGenGuiBitmapService.h"

// The same drawings as the host's, made with cairo (text through FreeType with the
// engine's font map, drawables from "drawable/NAME.png" through Resources), for
// programs and tests without a JavaVM.
class VxGenGuiCairoBitmapService : public VxGenGuiBitmapService {
public:
    bool draw(const VxGenGuiBitmapRequest& request) override;
};
