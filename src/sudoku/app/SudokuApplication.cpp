/*
 * Fits the generic application to Sudoku: launch installs the Sudoku factory, and opening a puzzle
 * replaces whatever lay above the root scene with a new scene.
 */
#include "sudoku/app/SudokuApplication.h"

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/VxSudPuzzleFactory.h"
#include "sudoku/gui/VxSudGuiBoard.h"

SudokuApplication::SudokuApplication() {
    familyColor_ = 0x9B6D5FFF;
    familyColorMid_ = 0xE8DCCAFF;
}

engine::RefPtr<SudokuApplication> SudokuApplication::create() {
    return engine::RefPtr<SudokuApplication>::adopt(new SudokuApplication());
}

engine::RefPtr<GenericApplication> createApplication() { return SudokuApplication::create(); }

bool SudokuApplication::onLaunch() {
    // Goes first so that the Sudoku factory is already in place for whatever the generic launch
    // does.
    VxSudPuzzleFactory::initSharedFactory();
    return GenericApplication::onLaunch();
}

void SudokuApplication::loadPuzzle(const std::string& puzzleId, const std::string& volumeId, int32_t puzzleIndex,
                                   int32_t volumeSize) {
    // Loading comes before the scene is built, because the test of mainPuzzle below decides
    // whether a board view is added.
    GenericApplication::loadPuzzle(puzzleId, volumeId, puzzleIndex, volumeSize);
    engine::Director& director = engine::Director::shared();
    // Drops the scene of a puzzle opened earlier, so scenes do not pile up.
    director.popToRootScene();
    auto scene = engine::Scene::create();
    if (!scene) return;
    scene->addChild(createBackgroundLayer().get(), -1, -1);
    // A refused identifier opened nothing: the scene shows only the background.
    if (VxGenPuzzle::mainPuzzle()) {
        if (auto board = VxSudGuiBoard::create()) scene->addChild(board.get(), 0, 0);
    }
    director.pushScene(scene.get());
    setGuiBoardScene(scene.get());
}
