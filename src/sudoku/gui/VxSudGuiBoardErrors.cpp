// The check-puzzle display (wrong digits and, with automatic marks, wrong or missing
// pencil marks), its reset, and the repair of the errors.
#include <algorithm>

#include "engine/scene/Sprite.h"
#include "generic/gui/VxGenGuiUtils.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::Color4F;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// Ring and strike sprites carry these tags inside their overlays.
constexpr int kRingTag = 1;
constexpr int kStrikeTag = 2;

}  // namespace

// Undoes the display for the cells listed in errorCells_ by the last check: digit colour, pencil
// marks and conflict sprite are each set again from the current state. The list is emptied only
// after the walk that needs it.
void VxSudGuiBoard::resetErrors() {
    if (!hasCells()) return;
    for (int32_t cell : *errorCells_) {
        tintDigit(cell, visualEnhancements_ ? palette().userDigit : palette().grid);
        updatePencilMarksForCell(cell);
        updateConflictForCell(cell);
    }
    errorCells_->removeAllValues();
    // The overlays are shared with hints, so they stay visible while one is on display. They are
    // only hidden here; showErrors empties them before drawing anew.
    for (int tag : {VxSudTagHintOverlay, VxSudTagRings}) {
        if (engine::Node* overlay = layerNode(tag); overlay && !currentHint_) overlay->setVisible(false);
    }
    // showErrors may have switched this layer on against the setting, so the setting is applied
    // again.
    if (engine::Node* conflicts = layerNode(VxSudTagConflicts)) conflicts->setVisible(showConflicts_);
}

// Filled cells are checked against the solution, empty ones by their pencil marks, and each faulty
// cell is recorded for resetErrors.
void VxSudGuiBoard::showErrors(bool show) {
    if (!show) {
        resetErrors();
        return;
    }
    VxSudModelBoard* board = sudBoard();
    if (!board || !hasCells()) return;
    errorCells_->removeAllValues();
    engine::Node* rings = layerNode(VxSudTagRings);
    // Rings from an earlier check would otherwise pile up under the new ones.
    for (int tag : {VxSudTagHintOverlay, VxSudTagRings}) {
        if (engine::Node* overlay = layerNode(tag)) overlay->removeAllChildren();
    }
    engine::Node* conflicts = layerNode(VxSudTagConflicts);
    bool circled = false;
    for (int32_t cell = 0; cell < board->getCellsCount(); ++cell) {
        // Refreshed first, since the sprite of a wrong digit is forced visible below and a later
        // refresh could undo that.
        updateConflictForCell(cell);
        const int32_t current = board->getCellCurrent(cell);
        if (current != 0) {
            if (current == board->getCellSolution(cell)) continue;
            // The layer may be off by setting, which would hide the cell's sprite as well.
            if (conflicts) conflicts->setVisible(true);
            conflictSprites_[cell]->setVisible(true);
            tintDigit(cell, palette().error);
            errorCells_->addValue(cell);
            continue;
        }
        if (!autoPencilmarksMode_) continue;
        const auto marks = board->pencilMarksForCell(cell);
        const auto possible = board->possibleCellValues(cell);
        bool wrong = false;
        for (int32_t mark : *marks) {
            // With marks 2, 5, 7 and possible values 2, 7, only the 5 is coloured and ringed.
            if (possible->containsValue(mark)) continue;
            Sprite* sprite = markSprite(cell, mark);
            Sprite* highlight = markHighlight(cell, mark);
            if (!sprite || !highlight) continue;
            sprite->setVisible(true);
            highlight->setVisible(false);
            sprite->setColor(palette().error);
            addPencilMarkMarkInCircleWithColor(palette().error, sprite, highlight);
            wrong = circled = true;
        }
        // The sign is dropped because marks are looked up by positive value; a solution of 0 skips
        // the check for a missing mark.
        const int32_t solution = std::abs(board->getCellSolution(cell));
        if (solution > 0 && !marks->containsValue(solution)) {
            Sprite* sprite = markSprite(cell, solution);
            Sprite* highlight = markHighlight(cell, solution);
            if (sprite && highlight) {
                // The missing mark itself stays hidden, so an empty ring shows where it belongs.
                sprite->setVisible(false);
                addPencilMarkMarkInCircleWithColor(palette().error, sprite, highlight);
                wrong = circled = true;
            }
        }
        if (wrong) errorCells_->addValue(cell);
    }
    if (rings && circled) rings->setVisible(true);
}

void VxSudGuiBoard::checkPuzzle() { showErrors(true); }

// Corrects digits first, so that the possible values in the second pass are read from the repaired
// board. All changes lie between the start and end of one history group; a return added in between
// would leave the group open.
void VxSudGuiBoard::fixErrors() {
    VxSudModelBoard* board = sudBoard();
    if (!board) return;
    board->startHistoryGroup();
    for (int32_t cell = 0; cell < board->getCellsCount(); ++cell) {
        const int32_t current = board->getCellCurrent(cell);
        const int32_t solution = board->getCellSolution(cell);
        // Empty cells stay empty: a wrong 4 becomes the solution's 7, but nothing is filled in for
        // the player.
        if (current != solution && current != board->emptyValue()) board->setCellCurrent(cell, solution, true, nullptr);
    }
    if (autoPencilmarksMode_) {
        for (int32_t cell = 0; cell < board->getCellsCount(); ++cell) {
            if (board->getCellCurrent(cell) != board->emptyValue()) continue;
            const auto possible = board->possibleCellValues(cell);
            const auto marks = board->pencilMarksForCell(cell);
            for (int32_t mark : *marks) {
                if (!possible->containsValue(mark)) board->removePencilMark(mark, cell, true);
            }
            const int32_t solution = std::abs(board->getCellSolution(cell));
            if (solution > 0 && !board->hasPencilMark(solution, cell)) {
                board->addPencilMark(solution, cell, true);
                board->userRemovedExcludedPencilMark(solution, cell);
            }
        }
    }
    board->endHistoryGroup();
    // Comes last so that the cells of the last check are redrawn from the repaired board.
    showErrors(false);
}

// Returns the displayed size, content size times scale: 10 wide at scale 1.5 gives 15. The
// highlight stays transparent until something else sets its opacity again.
Size VxSudGuiBoard::referenceBoxOf(Sprite* highlight) {
    // The mark's highlight square turns into a transparent box that places the overlay.
    highlight->setVisible(true);
    highlight->setColor(VxSudGuiColors::kWhite);
    highlight->setOpacity(0);
    return {highlight->contentSize().width * highlight->scaleX(), highlight->contentSize().height * highlight->scaleY()};
}

// Raises rings and strikes on boards of up to 8 values, by 3 zoom units on tablets and 2
// elsewhere; larger boards get 0.
float VxSudGuiBoard::markLift() const {
    const VxSudModelBoard* board = sudBoard();
    const float z = VxGenGuiUtils::getZoomFactor();
    return board && board->getValuesCount() <= 8 ? (isTablet() ? 3 * z : 2 * z) : 0;
}

// Adds a ring around the mark's highlight box. Position and size come from the highlight alone, so
// it works for a hidden mark too. The caller makes the layer visible.
void VxSudGuiBoard::addPencilMarkMarkInCircleWithColor(engine::Color3B color, Sprite* mark, Sprite* highlight) {
    (void)mark;
    engine::Node* rings = layerNode(VxSudTagRings);
    const VxSudModelBoard* board = sudBoard();
    if (!rings || !highlight || !board) return;
    const Size box = referenceBoxOf(highlight);
    const float w = box.width, h = box.height;
    const float z = VxGenGuiUtils::getZoomFactor();
    const int32_t values = board->getValuesCount();
    const float line = !isTablet() ? z : values >= 11 ? 2 * z : 1.6f * z;
    const float lift = markLift();
    // The ring is slightly wider than the box, more so with many values: for a width of 20, 9
    // values give 21, 12 give 22 and 16 give 23.
    const float d = w * (values >= 14 ? 1.15f : values > 10 ? 1.1f : 1.05f);
    // The radius leaves half the stroke plus one unit to the texture's edge: with d = 21 and a
    // stroke of 1.6 it is 8.7.
    auto texture = VxGenGuiUtils::textureCircleInRect(d, d, d / 2 - line / 2 - 1, Color4F{0, 0, 0, 0},
                                                      Color4F::from(color, 1), line);
    if (!texture) return;
    auto ring = VxGenGuiUtils::spriteWithTexture(texture.get());
    ring->setAnchorPoint(highlight->anchorPoint());
    // Half the size difference evens out the overhang: a ring of 21 on a box 20 wide shifts by
    // -0.5.
    ring->setPosition(highlight->position() + Vec2((w - d) / 2, (h - d) / 2 + lift));
    rings->addChild(ring.get(), 0, kRingTag);
}

// Works like the ring but draws a diagonal stroke into the hint overlay, which resetErrors hides
// only when no hint is current.
void VxSudGuiBoard::addPencilMarkCrossedWithColor(engine::Color3B color, Sprite* mark, Sprite* highlight) {
    (void)mark;
    engine::Node* overlay = layerNode(VxSudTagHintOverlay);
    const VxSudModelBoard* board = sudBoard();
    if (!overlay || !highlight || !board) return;
    const Size box = referenceBoxOf(highlight);
    const float w = box.width, h = box.height;
    const float z = VxGenGuiUtils::getZoomFactor();
    const int32_t values = board->getValuesCount();
    const float line = !isTablet() ? 2 * z : values < 11 ? 3.2f * z : 2 * z;
    const float lift = markLift();
    // The end points are pulled in by half the stroke width, which keeps them off the texture's
    // corners.
    auto texture = VxGenGuiUtils::textureLineInRectAlt(Size(w, w), Vec2(line / 2, line / 2),
                                                       Vec2(w - line / 2, w - line / 2), line, Color4F::from(color, 1));
    if (!texture) return;
    auto strike = VxGenGuiUtils::spriteWithTexture(texture.get());
    strike->setAnchorPoint(highlight->anchorPoint());
    // The texture is a square as wide as the box, so only the height needs centring: a box of 20
    // by 26 shifts it by 3, plus the lift.
    strike->setPosition(highlight->position() + Vec2(0, (h - w) / 2 + lift));
    overlay->addChild(strike.get(), 0, kStrikeTag);
}
