#pragma once

#include <string>

#include "engine/math/Geometry.h"
#include "generic/gui/VxGenGuiCursor.h"

// The Sudoku cursor: the generic cursor carrying a rounded frame image chosen by the
// variant (its own drawings for cages and for jigsaw boxes, so that their outlines stay
// visible under it).
class VxSudRoundedCursor : public VxGenGuiCursor {
public:
    // rect: the cursor's frame round its centre, (-cs/2, -cs/2, cs, cs) for cells of cs.
    static engine::RefPtr<VxSudRoundedCursor> create(engine::Rect rect);
    // Fails when the image cannot be loaded.
    bool init(engine::Rect rect);

    // The image for a variant code; a multi-grid board with irregular blocks takes the
    // jigsaw drawing.
    static std::string imageForVariant(const std::string& variant, bool irregularBlocks);
};
