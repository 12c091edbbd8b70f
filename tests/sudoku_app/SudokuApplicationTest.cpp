/*
 * Starts the sudoku application with two installed puzzles and checks launching, inset changes,
 * pausing and resuming, and a refused puzzle identifier. SetUp requests the classic puzzle and
 * starts the renderer; the tests then act through the lifecycle and command calls and read the
 * outcome from the shared director, application and main puzzle. That state belongs to the
 * process, so a second test in the same process would start from what the first one left.
 */
#include <gtest/gtest.h>

#include "../board_support/BoardTestSupport.h"
#include "engine/app/Director.h"
#include "engine/host/EngineHost.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "generic/app/GenericApplication.h"
#include "generic/app/VxAppCommands.h"
#include "generic/app/VxAppLifecycle.h"
#include "sudoku/gui/VxSudGuiBoard.h"

namespace {

using namespace boardtest;

constexpr const char* kClassicId = "sud0CL000101";
constexpr const char* kDiagonalId = "sud4DI000101";

// One application per process: ctest runs each test in a process of its own.
class SudokuApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.install("classic", kClassicId);
        files.install("diagonal", kDiagonalId);
        // The request comes before the renderer starts; the tests expect the puzzle and its scene
        // to be there as soon as SetUp returns.
        VxAppLifecycle::setPuzzleParams(kClassicId, "volume", 0, 2);
        VxAppLifecycle::rendererInit(480, 800, createApplication);
    }

    DataDirectory files;
};

TEST_F(SudokuApplicationTest, LaunchSetsTheEngineUpAndPushesThePuzzleScene) {
    engine::Director& director = engine::Director::shared();
    EXPECT_DOUBLE_EQ(director.animationInterval(), 0.025);
    EXPECT_FLOAT_EQ(director.contentScaleFactor(), 1);
    ASSERT_EQ(director.sceneCount(), 2u);  // the root scene, the puzzle scene

    GenericApplication* app = GenericApplication::shared();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->getFamilyColor(), 0x9B6D5FFFu);
    EXPECT_TRUE(app->getIsForeground());
    engine::Scene* scene = director.runningScene();
    EXPECT_EQ(app->getGuiBoardScene(), scene);
    ASSERT_EQ(scene->childrenCount(), 2u);
    // dynamic_cast gives null for a child of another type as well as for a null pointer, so the
    // assertion below covers both.
    auto* background = dynamic_cast<engine::ColorLayer*>(scene->childByTag(-1));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->color(), (engine::Color3B{232, 220, 202}));
    EXPECT_EQ(background->blendFunc(), (engine::BlendFunc{GL_ONE_MINUS_DST_COLOR, GL_ZERO}));
    EXPECT_NE(dynamic_cast<VxSudGuiBoard*>(scene->childByTag(0)), nullptr);
    EXPECT_EQ(GenericApplication::findGuiBoard(scene), scene->childByTag(0));
    EXPECT_EQ(files.host.puzzleChangedCodes().back(), 0);
}

TEST_F(SudokuApplicationTest, BottomInsetKeepsTheLargestOfTheRequestedPuzzle) {
    VxAppCommands::setBottomInset(100);
    VxAppCommands::setBottomInset(40);
    EXPECT_EQ(getMaxBottomInset(), 100);
    EXPECT_EQ(VxAppCommands::getBottomInset(), 40);  // the view has the last one

    // Another puzzle requested in the background: the open one no longer matches.
    engine::host::pause();
    VxAppLifecycle::setPuzzleParams(kDiagonalId, "volume", 1, 2);
    VxAppCommands::setBottomInset(100);
    VxAppCommands::setBottomInset(40);
    // The same two calls gave 100 above. Here the requested and the open puzzle differ, so the
    // earlier 100 is not kept and the last value, 40, stands.
    EXPECT_EQ(getMaxBottomInset(), 40);
    EXPECT_EQ(VxAppCommands::getBottomInset(), 0);
}

TEST_F(SudokuApplicationTest, ForegroundResumesTheClockOnlyOfAnUnsolvedPuzzle) {
    VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
    ASSERT_NE(puzzle, nullptr);
    engine::host::pause();
    EXPECT_TRUE(puzzle->getPlayTimePaused());
    EXPECT_FALSE(GenericApplication::shared()->getIsForeground());
    engine::host::resume();
    EXPECT_FALSE(puzzle->getPlayTimePaused());

    // The pause and resume are repeated after solving, so the solved board is the only difference
    // from the first round.
    VxAppCommands::solve();
    engine::host::pause();
    engine::host::resume();
    EXPECT_TRUE(puzzle->getPlayTimePaused());
}

TEST_F(SudokuApplicationTest, RefusedIdentifierOpensNothingUntilAValidRequest) {
    VxAppLifecycle::setPuzzleParams("../escape01", "volume", 0, 2);
    EXPECT_EQ(VxGenPuzzle::mainPuzzle(), nullptr);
    // With no puzzle open the count is -1, which keeps it apart from the 0 of an open puzzle
    // without errors, expected after the valid request below.
    EXPECT_EQ(VxAppCommands::getErrorsCount(), -1);
    EXPECT_EQ(GenericApplication::findGuiBoard(engine::Director::shared().runningScene()), nullptr);

    VxAppLifecycle::setPuzzleParams(kDiagonalId, "volume", 1, 2);
    ASSERT_NE(VxGenPuzzle::mainPuzzle(), nullptr);
    EXPECT_EQ(VxGenPuzzle::mainPuzzle()->getPuzzleId(), kDiagonalId);
    EXPECT_EQ(VxAppCommands::getErrorsCount(), 0);
}

}  // namespace
