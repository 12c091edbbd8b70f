// The assistant's hint on the board: the shading, circled candidates, struck-out
// eliminations, the block outline and the chain's links; the hint panel; accepting the
// hint as one undo step and putting the board back when the hint goes.

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "generic/app/GenericApplication.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/gui/VxGenGuiUtils.h"
#include "sudoku/gui/VxInformationPanel.h"
#include "sudoku/gui/VxSudChainNode.h"
#include "sudoku/gui/VxSudGroupNode.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudHintText.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"
#include "sudoku/solver/core/SudSolver.h"

using engine::Color3B;
using engine::Vec2;

namespace {

constexpr int kRingTag = 1;
// The notifications of the panel's buttons.
constexpr const char* kAcceptEvent = "ACCEPT_EVENT_NAME";
constexpr const char* kCancelEvent = "CANCEL_EVENT_NAME";
constexpr const char* kMoreEvent = "MORE_EVENT_NAME";
// The chain's links lie under the marks, before the rings of the overlay.
constexpr int kChainZ = -1;

}  // namespace

void VxSudGuiBoard::shadeCellForHint(int32_t cell) {
    if (engine::Sprite* square = cellHighlight(cell)) {
        square->setColor(palette().hintShade);
        square->setVisible(true);
    }
}

void VxSudGuiBoard::showMarkForHint(int32_t cell, int32_t digit, bool circled) {
    engine::Sprite* mark = markSprite(cell, digit);
    engine::Sprite* highlight = markHighlight(cell, digit);
    if (mark) {
        mark->setVisible(true);
        mark->setColor(palette().mark);
    }
    if (!circled || !highlight) return;
    highlight->setColor(palette().highlight);
    highlight->setOpacity(255);
    highlight->setVisible(true);
    addPencilMarkMarkInCircleWithColor(palette().hintLine, mark, highlight);
    // The circle left the highlight transparent; the hint wants it coloured.
    highlight->setColor(palette().highlight);
    highlight->setOpacity(255);
}

void VxSudGuiBoard::prepareBoardForHint() {
    hintCursorWasVisible_ = cursor_ && cursor_->isVisible();
    if (cursor_) cursor_->setVisible(false);
    if (VxGenGuiBoardMenu* menu = getPadMenu()) menu->setVisible(false);
    hintSavedHighlightedValue_ = highlightedValue_;
    hintSavedExcludedValue_ = excludedValue_;
    if (highlightedValue_ > 0) unhighlightValue(highlightedValue_);
    if (excludedValue_ > 0) highlightExcludedValue(0);
    highlightedValue_ = 0;
    excludedValue_ = 0;
    // Digits keep their resting colours, so entries stay apart from givens under the hint.
    if (const VxSudModelBoard* board = sudBoard()) {
        for (int32_t cell = 0; cell < int32_t(cellNodes_.size()); ++cell) {
            tintDigit(cell, restingDigitColor(board->getCellCurrent(cell)));
        }
    }
}

void VxSudGuiBoard::prepareBoardAfterHint() {
    VxSudModelBoard* board = sudBoard();
    const bool solved = board && board->getIsSolved();
    if (cursor_) cursor_->setVisible(hintCursorWasVisible_ && !solved);
    if (VxGenGuiBoardMenu* menu = getPadMenu()) menu->setVisible(!solved);
    for (int32_t cell = 0; cell < int32_t(cellNodes_.size()); ++cell) {
        if (engine::Sprite* square = cellHighlight(cell)) {
            square->setColor(palette().boardBackground);
            square->setVisible(false);
        }
        updateCell(cell);
        updatePencilMarksForCell(cell);
        updateConflictForCell(cell);
    }
    highlightedValue_ = hintSavedHighlightedValue_;
    excludedValue_ = hintSavedExcludedValue_;
    if (!visualEnhancements_) return;
    if (excludedValue_ > 0) highlightExcludedValue(excludedValue_);
    else if (highlightedValue_ > 0) highlightValue(highlightedValue_);
}

// Gives one segment per link, running between mark slots. The highlight sprites serve as position
// markers here, and their visibility does not matter. Cells without a slot in the scene contribute
// no point.
std::vector<VxSudChainNode::Segment> VxSudGuiBoard::chainSegmentsForHint(const SudNextMoveHintData& hint,
                                                                         engine::Node* layer) const {
    // The centres of the candidates' mark slots, in the layer's space.
    auto centres = [&](const std::vector<int32_t>& cells, int32_t digit) {
        std::vector<Vec2> points;
        for (int32_t cell : cells) {
            engine::Sprite* slot = markHighlight(cell, digit);
            if (!slot || !slot->parent()) continue;
            const engine::Rect box = slot->boundingBox();
            // The bounding box is in the space of the slot's parent, so its centre goes through
            // world space to reach the layer's own coordinates.
            points.push_back(layer->convertToNodeSpace(slot->parent()->convertToWorldSpace({box.midX(), box.midY()})));
        }
        return points;
    };
    // A group's end is its candidate nearest to the other end's middle.
    auto nearest = [](const std::vector<Vec2>& points, const std::vector<Vec2>& others) {
        // Both lists must be non-empty, since the code divides by others.size() and reads
        // points.front(); the caller's check on from and to guarantees it. With points at x = 0
        // and x = 10 and others at x = 20 and x = 40, the middle is 30 and the point at 10 is
        // chosen. On a tie the earlier point stays.
        Vec2 middle;
        for (Vec2 p : others) middle += p;
        middle = middle / float(others.size());
        Vec2 best = points.front();
        for (Vec2 p : points)
            if (p.distance(middle) < best.distance(middle)) best = p;
        return best;
    };
    std::vector<VxSudChainNode::Segment> segments;
    for (const SudChainLink& link : hint.chainLinks) {
        const std::vector<Vec2> from = centres(link.fromCells, link.fromValue);
        const std::vector<Vec2> to = centres(link.toCells, link.toValue);
        // A link with no drawable point at one end is left out; the rest of the chain is still
        // drawn.
        if (from.empty() || to.empty()) continue;
        segments.push_back({nearest(from, to), nearest(to, from), link.strong});
    }
    return segments;
}

void VxSudGuiBoard::showMoveHint(SudNextMoveHintData* hint, bool animated, int32_t level) {
    VxSudModelBoard* board = sudBoard();
    if (!hint || !board || !hasCells()) return;
    engine::RefPtr<SudNextMoveHintData> keep(hint);
    level = std::clamp(level, 1, 3);
    // A hint on display gives the board back first, or its saved state would be lost; the
    // same hint a level up keeps its panel where it is.
    const bool again = currentHint_.get() == hint;
    if (currentHint_) hideMoveHint(false);
    currentHint_ = hint;
    hintLevel_ = level;
    if (again) animated = false;
    const int32_t target = hint->cell;
    const bool elimination = hint->isElimination();
    // Level 1 shows the area, level 2 adds the pattern, level 3 the move itself.
    const bool pattern = level >= 2, move = level >= 3;

    // 1. The cells the outline goes round: the block, and the target with the move.
    hintGroup_->removeAllValues();
    VxSudBlockCellsSet* block = hint->block >= 0 ? board->blockByUniqueId(hint->block) : nullptr;
    if (block) hintGroup_->addValues(*block);
    if (isCell(target) && move) hintGroup_->addValue(target);

    // 2. The board steps back: no cursor, no pad, no highlight, every digit alike.
    prepareBoardForHint();

    // 3. The outline.
    if (groupNode_ && hintGroup_->count() > 1) {
        groupNode_->setColor(palette().hintLine);
        groupNode_->setGroup(hintGroup_.get(), block && board->isBlockIrregularOrCrossesIrregularBlock(block));
        groupNode_->buildOutlineWithBoard(this);
    }

    // 4. A placement shows its digit in the target cell (the model is not changed).
    if (move && hint->value > 0 && isCell(target)) {
        updateCellWithValue(target, hint->value);
        tintDigit(target, palette().hintTarget);
        for (int32_t digit = 1; digit <= valuesPerCell_; ++digit) {
            if (engine::Sprite* mark = markSprite(target, digit)) mark->setVisible(false);
            if (engine::Sprite* highlight = markHighlight(target, digit)) highlight->setVisible(false);
        }
    }

    // 5. The block's cells (a placement's target left out once its digit shows).
    if (block)
        for (int32_t cell : *block)
            if (cell != target || elimination || !move) shadeCellForHint(cell);

    // 6. Fresh overlays.
    engine::Node* rings = layerNode(VxSudTagRings);
    engine::Node* overlay = layerNode(VxSudTagHintOverlay);
    if (rings) {
        rings->removeAllChildren();
        rings->setVisible(true);
    }
    if (overlay) overlay->removeAllChildren();

    // 7. The cells whose digits explain the move.
    if (pattern && hint->reasonCells) {
        for (int32_t cell : *hint->reasonCells) {
            if (!isCell(cell)) continue;
            shadeCellForHint(cell);
            if (move && hint->value > 0 && board->getCellCurrent(cell) == board->emptyValue()) {
                showMarkForHint(cell, hint->value, true);
            } else if (rings && conflictTexture_) {
                auto ring = VxGenGuiUtils::spriteWithTexture(conflictTexture_.get());
                ring->setAnchorPoint({0, 0});
                ring->setPosition(getCellAnchorByIdx(cell));
                ring->setColor(palette().hintLine);
                rings->addChild(ring.get(), 0, kRingTag);
            }
        }
    }

    // 8. The blocks the move works through, then the pattern's blocks.
    auto shadeBlocks = [&](const VxGenModelIntSet* ids, bool withTarget) {
        if (!ids) return;
        for (int32_t id : *ids)
            if (VxSudBlockCellsSet* shaded = board->blockByUniqueId(id))
                for (int32_t cell : *shaded)
                    if (cell != target || withTarget) shadeCellForHint(cell);
    };
    // Before the move the target is shaded with the rest, so nothing singles it out.
    if (pattern) shadeBlocks(hint->reasonBlocks.get(), !move);
    shadeBlocks(&hint->blocks, elimination || !move);

    // The chain's links, under the marks and their circles.
    if (pattern && rings && !hint->chainLinks.empty()) {
        const float cs = float(getCellSizePub());
        auto chain = VxSudChainNode::create(chainSegmentsForHint(*hint, rings), std::max(1.5f, cs * 0.06f),
                                            0.3f * markWidth_, engine::Color4F::from(palette().hintLine));
        if (chain) rings->addChild(chain.get(), kChainZ);
    }

    // 9. The pattern's candidates, circled.
    for (const auto& [cell, mask] : hint->patternCandidates) {
        if (!pattern || !isCell(cell)) continue;
        auto possible = board->possibleCellValuesWithoutExcluded(cell);
        for (int32_t digit : SudSolver::cellValuesFromMask(mask)->values()) {
            showMarkForHint(cell, digit, true);
            if (!possible || !possible->containsValue(digit))
                if (engine::Sprite* mark = markSprite(cell, digit)) mark->setVisible(false);
        }
    }

    // 10. The eliminations, struck out.
    if (move && hint->removedCandidates) {
        for (const auto& candidate : *hint->removedCandidates) {
            if (!isCell(candidate->cell)) continue;
            showMarkForHint(candidate->cell, candidate->value, false);
            addPencilMarkCrossedWithColor(palette().hintTarget, markSprite(candidate->cell, candidate->value),
                                          markHighlight(candidate->cell, candidate->value));
        }
    }

    // 11. The panel.
    if (rings) rings->setVisible(true);
    if (overlay) overlay->setVisible(true);
    // The title names the family (level 1) or the technique, the words follow under it;
    // the notation, under its own label, comes with the move.
    const SudHintLevelText words = sudHintLevelText(*board, *hint, level);
    const std::string title = VxInformationPanel::localized("SudAssistantNextStepLabelText") + ": " + words.title;
    if (infoPanel_) {
        infoPanel_->setFormulaLabelKey(hint->chainLinks.empty() ? "SudAssistantNotationLabelText"
                                                                : "SudAssistantChainFormulaLabelText");
        infoPanel_->setShowsMore(level < 3);
    }
    if (infoPanel_ && infoPanel_->showHint(title + "\n" + words.words, words.notation, animated, getBoardFramePub()))
        if (engine::Node* labels = layerNode(VxSudTagCoordinates)) labels->setVisible(true);
    engine::NotificationCenter::shared().post(NOTIFY_ASSISTANT_DISPLAYED_OR_HIDED);
}

VxSudGuiBoard::RevealResult VxSudGuiBoard::revealSelectedCell() {
    VxSudModelBoard* board = sudBoard();
    if (!board || !hasCells() || board->getIsSolved()) return RevealResult::NoCell;
    const int32_t cell = board->getSelectedCellIndex();
    if (!isCell(cell)) return RevealResult::NoCell;
    // Givens are stored negative, the player's digits positive.
    const int32_t value = board->getCellCurrent(cell);
    if (value == board->nullValue()) return RevealResult::NoCell;
    if (value < 0) return RevealResult::Given;
    if (value != board->emptyValue()) return RevealResult::Filled;
    if (board->revealCellHint(cell) < 0) return RevealResult::NoSolution;
    // The player asked for the digit itself: no nudge first, Accept at once.
    showMoveHint(board->getCurrentMoveHintData(), true, 3);
    return RevealResult::Shown;
}

const char* VxSudGuiBoard::revealMessageKey(RevealResult result) {
    switch (result) {
        case RevealResult::Shown: return nullptr;
        case RevealResult::NoCell: return "SudAssistantRevealNoCell";
        case RevealResult::Given: return "SudAssistantRevealGiven";
        case RevealResult::Filled: return "SudAssistantRevealFilled";
        case RevealResult::NoSolution: return "SudAssistantRevealNoSolution";
    }
    return nullptr;
}

// Does nothing without a hint on display, so the gesture and key handlers can call it freely. It
// restores the picture and leaves the model as it is.
void VxSudGuiBoard::hideMoveHint(bool animated) {
    if (!currentHint_) return;
    // The pad is shown first and prepareBoardAfterHint then has the last word, hiding it again on
    // a solved board.
    if (VxGenGuiBoardMenu* menu = getPadMenu(); menu && !menu->isVisible()) menu->setVisible(true);
    if (infoPanel_ && infoPanel_->isVisible()) infoPanel_->hide(animated);
    prepareBoardAfterHint();
    if (groupNode_) groupNode_->clearOutline();
    hintGroup_->removeAllValues();
    // The layers keep their children while hidden; showMoveHint empties the rings and the overlay
    // before it uses them again.
    for (int tag : {VxSudTagCoordinates, VxSudTagHintOverlay, VxSudTagRings})
        if (engine::Node* layer = layerNode(tag)) layer->setVisible(false);
    // Cleared before the post, so that an observer already finds no current hint.
    currentHint_ = nullptr;
    engine::NotificationCenter::shared().post(NOTIFY_ASSISTANT_DISPLAYED_OR_HIDED);
}

void VxSudGuiBoard::commitMoveHint(SudNextMoveHintData* hint) {
    VxSudModelBoard* board = sudBoard();
    if (!hint || !board) return;
    const int32_t wrong = board->commitHintMove(hint, true);
    // The commit selected the hint's cell: the cursor goes there too, so the view's state
    // keeps the cell the next hint ranks from.
    if (cursor_ && isCell(hint->cell)) {
        cursor_->setPosition(getCellCenterByIndex(hint->cell));
        refreshCursorLocation(engine::Vec2(0, 0));
    }
    if (wrong > 0) showErrors(true);
}

void VxSudGuiBoard::createHintNodes() {
    // The block outline node survives rebuilds; only its outline is dropped.
    if (groupNode_) {
        groupNode_->clearOutline();
    } else if ((groupNode_ = VxSudGroupNode::create())) {
        groupNode_->setWidth(boardLineWidth_ + 2);
        addChild(groupNode_.get(), 7, VxSudTagGroupNode);
    }
    const engine::Size win = engine::Director::shared().winSize();
    if (infoPanel_) infoPanel_->removeFromParent();
    infoPanel_ = VxInformationPanel::create(isTablet() ? engine::Rect(0, 0, 100, 100)
                                                      : engine::Rect(0, 0, win.width, getOptimalMenuSize().height));
    if (!infoPanel_) return;
    infoPanel_->setAcceptNotification(kAcceptEvent);
    infoPanel_->setCancelNotification(kCancelEvent);
    infoPanel_->setMoreNotification(kMoreEvent);
    if (const GenericApplication* app = GenericApplication::shared())
        infoPanel_->setFamilyColour(GenericApplication::colorFromPacked(app->getFamilyColor()));
    infoPanel_->setLeftHanded(leftHanded_);
    if (parent()) parent()->addChild(infoPanel_.get(), 121);
}

// An unchanged hand costs nothing; a changed one is stored even while the panel is hidden, but the
// panel is laid out again just when it is visible.
void VxSudGuiBoard::updateHintPanelHand() {
    if (!infoPanel_ || infoPanel_->getLeftHanded() == leftHanded_) return;
    infoPanel_->setLeftHanded(leftHanded_);
    if (infoPanel_->isVisible()) infoPanel_->showHintAgain(getBoardFrame());
}

// Both the panel's place and the outline depend on the board's geometry, so each is rebuilt if it
// is on display.
void VxSudGuiBoard::relayoutHint() {
    if (infoPanel_ && infoPanel_->isVisible()) infoPanel_->showHintAgain(getBoardFrame());
    if (groupNode_ && groupNode_->getHasOutline()) groupNode_->buildOutlineWithBoard(this);
}

bool VxSudGuiBoard::isHintPanelVisible() const { return infoPanel_ && infoPanel_->isVisible(); }

// Called by repositionInformationPanel after the pad's buttons have been placed.
void VxSudGuiBoard::placeHintPanel(int32_t height) {
    if (!infoPanel_) return;
    infoPanel_->setPanelHeight(height);
    infoPanel_->repositionPanel();
}
