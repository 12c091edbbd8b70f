// A host whose bitmap service draws nothing: every variant's scene still builds, draws and
// plays, without the pictures the service would have made.
#include <gtest/gtest.h>

#include <memory>

#include "SudGuiTestSupport.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/gui/NativeBitmapCanvas.h"
#include "generic/model/VxGenModelHistory.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::Vec2;
using guitest::BoardViewFixture;

namespace {

// Refuses every request, as a host without the bitmap class does.
class RefusingService : public VxGenGuiBitmapService {
public:
    bool draw(const VxGenGuiBitmapRequest&) override {
        ++requests;
        return false;
    }
    int requests = 0;
};

// Answers every request with success but hands no pixels over, as a host whose method
// returns no bitmap does.
class EmptyService : public VxGenGuiBitmapService {
public:
    bool draw(const VxGenGuiBitmapRequest&) override { return true; }
};

struct PoorHostCase {
    const char* name;
    const char* puzzle;
    guitest::Device device;
    bool refuses;  // refuses, or says yes with nothing drawn
};

const PoorHostCase kCases[] = {
    {"classic_phone", "sudoku001/sudoku00101", guitest::kPhone, true},
    {"mini_phone", "sudoku111/sudoku11101", guitest::kPhone, false},
    {"mega_tablet", "sudoku221/sudoku22101", guitest::kTablet, true},
    {"irregular_tablet", "sudoku331/sudoku33101", guitest::kTablet, false},
    {"diagonal_phone", "sudoku441/sudoku44101", guitest::kPhone, true},
    {"multi_phone", "sudoku551/sudoku55101", guitest::kPhone, false},
    {"sum_phone", "sudoku661/sudoku66101", guitest::kPhone, true},
    {"sum_tablet", "sudoku661/sudoku66101", guitest::kTablet, false},
    {"oddeven_phone", "sudoku771/sudoku77101", guitest::kPhone, true},
    {"picture_tablet", "sudoku881/sudoku88101", guitest::kTablet, true},
    {"chain_phone", "sudoku991/sudoku99101", guitest::kPhone, false},
};

class PoorHostTest : public BoardViewFixture, public ::testing::WithParamInterface<PoorHostCase> {
protected:
    void TearDown() override {
        BoardViewFixture::TearDown();
        NativeBitmapCanvas::shared().setService(nullptr);
    }
    void post(const char* name) {
        engine::NotificationCenter::shared().post(name);
        step(0);
    }
    void settle() {
        for (int i = 0; i < 12; ++i) step(0.03f);
    }
};

TEST_P(PoorHostTest, TheSceneDrawsAndPlaysAGame) {
    const PoorHostCase& c = GetParam();
    auto refusing = std::make_unique<RefusingService>();
    RefusingService* counter = refusing.get();
    if (c.refuses) {
        NativeBitmapCanvas::shared().setService(std::move(refusing));
    } else {
        NativeBitmapCanvas::shared().setService(std::make_unique<EmptyService>());
    }
    ASSERT_TRUE(open(c.puzzle, c.device));
    if (c.refuses) {
        EXPECT_GT(counter->requests, 0) << "the view asked the service for nothing";
    }
    engine::UserDefaults::shared().setBool("Settings-ShowErrors", true);
    post(NOTIFY_ACTION_PREFERENCES_CHANGED);
    ASSERT_TRUE(frame());

    // An entry through the pad, a conflict, a mark, undo.
    int32_t empty = -1;
    for (int32_t cell = 0; cell < model_->getCellsCount() && empty < 0; ++cell) {
        if (model_->getCellCurrent(cell) == 0) empty = cell;
    }
    ASSERT_GE(empty, 0);
    tapBoard(cellCenter(empty));
    const int32_t digit = std::abs(model_->getCellSolution(empty));
    tapPad(digit);
    EXPECT_EQ(model_->getCellCurrent(empty), digit) << "the pad's button entered nothing";
    model_->setCellCurrent(empty, digit == 1 ? 2 : 1, true, nullptr);
    model_->addPencilMark(1, empty == 0 ? 1 : 0, true);
    post(NOTIFY_ACTION_CHECK_PUZZLE);
    ASSERT_TRUE(frame());
    post(NOTIFY_ACTION_UNDO);
    post(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(model_->getCellCurrent(empty), digit);

    // A hint shown and accepted through its panel's button.
    model_->getNextMoveHintCategory();
    post(NOTIFY_ACTION_SHOW_ASSISTANT);
    settle();
    ASSERT_TRUE(frame());
    ASSERT_TRUE(board_->getIsAssistantHintDisplayed());
    const int32_t position = model_->getHistory()->getPosition();
    post("ACCEPT_EVENT_NAME");
    settle();
    EXPECT_FALSE(board_->getIsAssistantHintDisplayed());
    EXPECT_GT(model_->getHistory()->getPosition(), position) << "the accepted hint made no move";

    // Solved: the solved animation and the congratulations.
    model_->solve();
    settle();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(model_->getIsSolved());
}

INSTANTIATE_TEST_SUITE_P(Variants, PoorHostTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PoorHostCase>& info) { return info.param.name; });

}  // namespace
