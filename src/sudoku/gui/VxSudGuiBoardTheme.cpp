// The colour theme: the board draws every layer in the palette of the theme the user
// defaults choose, and draws itself again when the host reports a new choice.
#include "engine/app/Director.h"
#include "engine/scene/Layer.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

void VxSudGuiBoard::applySceneBackground() {
    // The scene's background layer is the first child of the board's parent.
    engine::Node* holder = parent();
    auto* background = holder && !holder->children().empty()
                           ? dynamic_cast<engine::ColorLayer*>(holder->children().front().get())
                           : nullptr;
    if (!background) return;
    if (palette().isLight()) {
        // The light theme leaves the application's own colour, or gives it back.
        if (sceneColourSaved_) background->setColor(savedSceneColour_);
        return;
    }
    if (!sceneColourSaved_) {
        savedSceneColour_ = background->color();
        sceneColourSaved_ = true;
    }
    background->setColor(palette().sceneBackground);
}

void VxSudGuiBoard::repaint() {
    if (!hasCells() || !sudBoard()) return;
    engine::RefPtr<SudNextMoveHintData> hint = currentHint_;
    if (hint) hideMoveHint(false);
    const int32_t highlighted = highlightedValue_, excluded = excludedValue_, locked = lockedMenuItemTag_;
    const float contentScale = engine::Director::shared().contentScaleFactor();
    const float valueScale = valueTextureScale_ > 0 ? valueTextureScale_ : contentScale;
    const float markScale = markTextureScale_ > 0 ? markTextureScale_ : contentScale;
    updateChainLinks();
    buildLayers();
    buildCells();
    buildDiagonals();
    buildCageLabels();
    buildChainLinks();
    valueTextureScale_ = 0;
    markTextureScale_ = 0;
    buildCellsWithScale(valueScale);
    buildMarksWithScale(markScale);
    updateAll();
    highlightedValue_ = highlighted;
    excludedValue_ = excluded;
    // updateAll lets a lock go as after a restart; a new theme keeps the player's locked digit.
    if (!sudBoard()->getIsSolved()) lockedMenuItemTag_ = locked;
    if (visualEnhancements_) {
        if (excludedValue_ > 0) {
            highlightExcludedValue(excludedValue_);
        } else if (highlightedValue_ > 0) {
            highlightValue(highlightedValue_);
        }
    }
    applySceneBackground();
    rebuildPad();
    buildLegend();
    if (hint) showMoveHint(hint.get(), false);
}
