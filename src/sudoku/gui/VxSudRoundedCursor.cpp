/*
 * Adds one sprite to the generic cursor, choosing its image from the main puzzle's variant and
 * board and scaling it to the given rectangle.
 */
#include "sudoku/gui/VxSudRoundedCursor.h"

#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/model/VxSudModelBoard.h"

namespace {

// The images are drawn for a cell of 120 points, their frame starting 7.5 % inside the
// lower-left corner.
constexpr float kImageCell = 120;
constexpr float kFrameInset = 0.075f;

}  // namespace

engine::RefPtr<VxSudRoundedCursor> VxSudRoundedCursor::create(engine::Rect rect) {
    return engine::createNode<VxSudRoundedCursor>(rect);
}

std::string VxSudRoundedCursor::imageForVariant(const std::string& variant, bool irregularBlocks) {
    if (variant == SUD_VARIANT_IRREGULAR) return "cursor_rounded_irregular.png";
    if (variant == SUD_VARIANT_SUM) return "cursor_rounded_sum.png";
    if (variant == SUD_VARIANT_MULTI && irregularBlocks) return "cursor_rounded_irregular.png";
    return "cursor_rounded.png";
}

bool VxSudRoundedCursor::init(engine::Rect rect) {
    if (!VxGenGuiCursor::init()) return false;
    VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
    // The cast gives null for a board of another type, which then counts as having no irregular
    // blocks.
    const auto* board = puzzle ? dynamic_cast<const VxSudModelBoard*>(puzzle->getBoard()) : nullptr;
    const std::string variant = puzzle ? puzzle->getVariant() : std::string();
    auto sprite = engine::Sprite::create(imageForVariant(variant, board && board->hasIrregularBlocks()));
    if (!sprite) return false;
    const float c = engine::Director::shared().contentScaleFactor();
    // Anchoring at the frame's corner instead of the image's puts that corner on rect.origin.
    sprite->setAnchorPoint({kFrameInset, kFrameInset});
    // Width and height scale separately. A rectangle 60 wide with a content scale factor of 2
    // gives 60 / 120 * 2 = 1.
    sprite->setScaleX(rect.size.width / kImageCell * c);
    sprite->setScaleY(rect.size.height / kImageCell * c);
    sprite->setPosition(rect.origin);
    addChild(sprite.get());
    return true;
}
