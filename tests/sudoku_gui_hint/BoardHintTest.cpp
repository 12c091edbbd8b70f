// The assistant's hint on the board: what a placement, an elimination and a chain show,
// accepting as one undo step, and every way the hint closes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../sudoku_gui/SudGuiTestSupport.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/model/VxGenModelHistory.h"
#include "sudoku/gui/VxInformationPanel.h"
#include "sudoku/gui/VxSudChainNode.h"
#include "sudoku/gui/VxSudGroupNode.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudHintText.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"
#include "sudoku/solver/techniques/RevealedDigit.h"

using engine::Vec2;
using guitest::BoardViewFixture;

namespace {

// Opens a puzzle in a board view, has the model work out its next move, shows that move as a hint
// and compares the model's state, the board's nodes and the pixels of a drawn frame. The model has
// to be asked for the move first, because the board shows whatever hint the model currently holds.
// Slides need time to pass, so taps and visibility checks come after settle(). A hint of a given
// technique is reached by committing the moves before it, which changes the same model that the
// board displays.
constexpr const char* kClassic = "sudoku001/sudoku00101";
constexpr const char* kWithPair = "sudoku001/sudoku00103";
constexpr const char* kWithChains = "sudoku001/sudoku00104";
// Pink marks what the hint acts on, the digit to place or the strokes through removed candidates.
// Blue marks the pattern's candidates and the chain links. The grey shade lies behind the target
// and its blocks.
constexpr engine::Color3B kTargetPink{255, 51, 204};
constexpr engine::Color3B kBlue{0, 151, 217};
constexpr engine::Color3B kShade{230, 230, 230};

class BoardHintTest : public BoardViewFixture {
protected:
    void post(const char* name, engine::Ref* payload = nullptr) {
        engine::NotificationCenter::shared().post(name, payload);
        step(0);
    }
    // Asks for the next move as the host does and shows it, asking again while it is
    // shown until it is at the level (3: the whole move).
    SudNextMoveHintData* showAssistant(int level = 3) {
        model_->getNextMoveHintCategory();
        for (int i = 0; i < level; ++i) post(NOTIFY_ACTION_SHOW_ASSISTANT);
        return model_->getCurrentMoveHintData();
    }
    // Every cell's pencil marks and excluded marks, and the history position.
    std::vector<std::string> marksAndHistory() const {
        std::vector<std::string> state;
        for (int32_t cell = 0; cell < model_->getCellsCount(); ++cell) {
            std::string text;
            // The sets are copies: held while they are read.
            const auto marks = model_->pencilMarksForCell(cell);
            const auto excluded = model_->excludedPencilMarksForCell(cell);
            for (int32_t d : *marks) text += std::to_string(d);
            text += "/";
            for (int32_t d : *excluded) text += std::to_string(d);
            state.push_back(text);
        }
        state.push_back("history " + std::to_string(historyPosition()));
        return state;
    }
    // Commits hints until the next one is of the technique (false when the puzzle runs out).
    bool advanceTo(SudSolutionTechniqueType technique) {
        for (int steps = 0; steps < 200; ++steps) {
            model_->getNextMoveHintCategory();
            SudNextMoveHintData* hint = model_->getCurrentMoveHintData();
            if (!hint) return false;
            if (hint->advancedType == technique) return true;
            model_->commitHintMove(hint, true);
        }
        return false;
    }
    int32_t historyPosition() const { return model_->getHistory()->getPosition(); }
    // Lets a slide in or out finish.
    void settle() {
        for (int i = 0; i < 10; ++i) step(0.02f);
    }
    VxInformationPanel* panel() const { return board_->getInfoPanel(); }
    engine::Vec2 panelButtonCenter(int tag) const {
        engine::Node* button = panel()->getButtonsMenu()->childByTag(tag);
        const engine::Rect box = button->boundingBox();
        return panel()->getButtonsMenu()->convertToWorldSpace({box.midX(), box.midY()});
    }
};

TEST_F(BoardHintTest, PlacementShowsItsDigitWithoutChangingTheModelAndCancelRestores) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    SudNextMoveHintData* hint = showAssistant();
    ASSERT_TRUE(hint);
    ASSERT_GT(hint->value, 0);
    const int32_t cell = hint->cell;
    settle();
    EXPECT_TRUE(board_->getIsAssistantHintDisplayed());
    EXPECT_EQ(model_->getCellCurrent(cell), 0) << "the model is not changed";
    ASSERT_TRUE(board_->digitSpriteForCell(cell));
    EXPECT_EQ(board_->digitSpriteForCell(cell)->color(), kTargetPink);
    EXPECT_FALSE(board_->getCursor()->isVisible());
    EXPECT_FALSE(board_->getPadMenu()->isVisible());
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->getHintText(), "SudAssistantNextStepLabelText: " +
                                          SudNextMoveHintData::solutionTypeName(hint->type) + "\n" +
                                          sudHintLevelText(*model_, *hint, 3).words);
    EXPECT_FALSE(board_->childByTag(VxSudTagCoordinates)->isVisible()) << "no formula, no coordinates";
    auto image = frame();
    if (const char* out = std::getenv("HINT_TEST_PNG")) image->savePng(std::string(out) + "-single.png");
    EXPECT_GT(countNear(*image, cellInterior(cell), kTargetPink, 40), 5) << "the digit in pink";

    // Cancel, tapped on the panel.
    tapWindow(panelButtonCenter(VxInformationPanel::kCancelButtonTag));
    settle();
    EXPECT_FALSE(board_->getIsAssistantHintDisplayed());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(board_->digitSpriteForCell(cell), nullptr) << "the cell is empty again";
    EXPECT_TRUE(board_->getCursor()->isVisible());
    EXPECT_TRUE(board_->getPadMenu()->isVisible());
    image = frame();
    EXPECT_EQ(countNear(*image, cellInterior(cell), kTargetPink, 40), 0);
}

TEST_F(BoardHintTest, AcceptIsOneUndoStepAndUpdatesBoardAndPanel) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    // The player's marks, in the target and elsewhere: a placement leaves them all.
    model_->getNextMoveHintCategory();
    const int32_t target = model_->getCurrentMoveHintData()->cell;
    int32_t other = 0;
    while (other == target || model_->getCellCurrent(other) != 0) ++other;
    model_->addPencilMark(2, target, true);
    model_->addPencilMark(3, other, true);
    std::vector<std::string> marks = marksAndHistory();
    marks.pop_back();
    SudNextMoveHintData* hint = showAssistant();
    ASSERT_TRUE(hint);
    const int32_t cell = hint->cell, value = hint->value;
    ASSERT_EQ(cell, target);
    const int32_t before = historyPosition();
    settle();
    tapWindow(panelButtonCenter(VxInformationPanel::kAcceptButtonTag));
    settle();
    std::vector<std::string> after = marksAndHistory();
    after.pop_back();
    EXPECT_EQ(after, marks) << "a placement changes no marks";
    EXPECT_FALSE(board_->getIsAssistantHintDisplayed());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(model_->getCellCurrent(cell), value);
    ASSERT_TRUE(board_->digitSpriteForCell(cell));
    EXPECT_NE(board_->digitSpriteForCell(cell)->color(), kTargetPink) << "an entered digit at rest";
    // The cursor goes where the commit selected, so the view's saved state ranks the next
    // hint from the same cell.
    EXPECT_EQ(model_->getSelectedCellIndex(), cell);
    EXPECT_EQ(board_->getCursor()->position(), board_->getCellCenterByIndex(cell));
    post(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(model_->getCellCurrent(cell), 0);
    EXPECT_EQ(historyPosition(), before) << "one undo takes the whole move back";
}

TEST_F(BoardHintTest, EliminationStrikesItsMarksAndShadesItsBlocksWithTheTarget) {
    ASSERT_TRUE(open(kWithPair, guitest::kPhone));
    ASSERT_TRUE(advanceTo(SudSolutionTechniqueNakedPair));
    // The marks are filled after advanceTo(), so they fit the position reached, and before the
    // hint is shown, because filling marks automatically closes a displayed hint.
    post("autofill pencilmarks");
    SudNextMoveHintData* hint = showAssistant();
    ASSERT_TRUE(hint && hint->isElimination());
    settle();
    if (const char* out = std::getenv("HINT_TEST_PNG")) frame()->savePng(std::string(out) + "-pair.png");
    const int32_t target = hint->cell;
    EXPECT_EQ(board_->cellHighlight(target)->color(), kShade);
    EXPECT_TRUE(board_->cellHighlight(target)->isVisible()) << "the target is shaded with its blocks";
    engine::Node* overlay = board_->childByTag(VxSudTagHintOverlay);
    ASSERT_TRUE(overlay->isVisible());
    int strikes = 0;
    // Children of the overlay with tag 2 are the strokes, one for each removed candidate. Other
    // children are not counted.
    for (const auto& child : overlay->children()) strikes += child->tag() == 2;
    EXPECT_EQ(strikes, int(hint->removedCandidates->size()));
    auto image = frame();
    for (const auto& candidate : *hint->removedCandidates) {
        engine::Sprite* slot = board_->markHighlight(candidate->cell, candidate->value);
        EXPECT_TRUE(board_->markSprite(candidate->cell, candidate->value)->isVisible());
        EXPECT_GT(countNear(*image, slot->boundingBox(), kTargetPink, 50), 2)
            << "struck through: " << candidate->cell << " " << candidate->value;
    }
    // The pair's candidates are circled in blue.
    int circled = 0;
    // Each cell adds at most 1 because the pixel count is reduced to a comparison, so two circled
    // candidates in one cell still count once, matching the one entry per cell in
    // patternCandidates.
    for (const auto& [cell, mask] : hint->patternCandidates) circled += countNear(*image, cellInterior(cell, 0), kBlue, 40) > 0;
    EXPECT_EQ(circled, int(hint->patternCandidates.size()));
}

TEST_F(BoardHintTest, ChainLinksJoinTheirCandidates) {
    ASSERT_TRUE(open(kWithChains, guitest::kTablet));
    ASSERT_TRUE(advanceTo(SudSolutionTechniqueAlternatingInferenceChains));
    post("autofill pencilmarks");
    model_->getNextMoveHintCategory();
    engine::RefPtr<SudNextMoveHintData> hint = model_->getCurrentMoveHintData();
    ASSERT_TRUE(hint && !hint->chainLinks.empty());
    // The same hint without its links, to see what the links add.
    auto bare = SudNextMoveHintData::create();
    *bare = *hint;
    bare->chainLinks.clear();

    // A weak link between two cells: its middle third, sampled.
    const SudChainLink* weak = nullptr;
    for (const auto& link : hint->chainLinks)
        if (!link.strong && link.fromCells.size() == 1 && link.toCells.size() == 1 && link.fromCells != link.toCells)
            weak = &link;
    ASSERT_TRUE(weak);
    auto centre = [&](int32_t cell, int32_t digit) {
        engine::Rect box = board_->markHighlight(cell, digit)->boundingBox();
        return Vec2(box.midX(), box.midY());
    };
    const Vec2 a = centre(weak->fromCells[0], weak->fromValue), b = centre(weak->toCells[0], weak->toValue);
    auto blueAlong = [&](const engine::Image& image) {
        int n = 0;
        for (int i = 0; i <= 30; ++i) {
            const Vec2 p = a + (b - a) * (1.0f / 3 + i / 90.0f);
            for (float d : {-1.0f, 0.0f, 1.0f})
                n += guitest::near(colorAt(image, p + Vec2(0, d)), kBlue, 30) ||
                     guitest::near(colorAt(image, p + Vec2(d, 0)), kBlue, 30);
        }
        return n;
    };
    board_->showMoveHint(bare.get(), false, 3);
    const int without = blueAlong(*frame());
    board_->hideMoveHint(false);
    board_->showMoveHint(hint.get(), false, 3);
    auto image = frame();
    if (const char* out = std::getenv("HINT_TEST_PNG")) image->savePng(std::string(out) + "-chain.png");
    const int with = blueAlong(*image);
    EXPECT_GT(with, without + 20) << "a dashed line runs between " << weak->fromCells[0] << " and " << weak->toCells[0];
    EXPECT_TRUE(board_->childByTag(VxSudTagCoordinates)->isVisible()) << "a formula shows the coordinates";
    ASSERT_TRUE(panel()->getFormulaText() == hint->details->value());
    // The links are in the rings overlay, under the marks.
    int chains = 0;
    for (const auto& child : board_->childByTag(VxSudTagRings)->children())
        chains += dynamic_cast<VxSudChainNode*>(child.get()) != nullptr;
    EXPECT_EQ(chains, 1);
}

TEST_F(BoardHintTest, EveryWayToCloseTheHint) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    // The entries run in this order on one board and one model, so each starts from what the
    // earlier ones left. Undo stands before redo because a redo needs a move that was undone.
    const Way ways[] = {
        {"cancel notification", [this] { post("CANCEL_EVENT_NAME"); }},
        {"swipe down on the panel",
         [this] {
             // Read when the entry runs, after the panel has settled. The start lies 10 points
             // below the panel's top edge with y up. convertToUI() turns it into touch coordinates
             // with y down, so adding half the panel's height moves the finger downwards.
             const engine::Rect box = panel()->boundingBox();
             const Vec2 start = engine::Director::shared().convertToUI({box.midX(), box.maxY() - 10});
             touch("began", start);
             touch("moved", start + Vec2(0, box.size.height / 2));
             touch("ended", start + Vec2(0, box.size.height / 2));
             step(0);
         }},
        {"tap beside the board and the panel",
         [this] { tapWindow({2, device_.height - 2}); }},
        {"tap on a cell", [this] { tapBoard(cellCenter(0)); }},
        // What the gesture recogniser calls once the cursor moved during a drag.
        {"drag on the board", [this] { board_->handleDragGesture(cellCenter(4)); }},
        {"long press on the board", [this] { pressBoard(cellCenter(0), 0.8f); }},
        {"undo", [this] { post(NOTIFY_ACTION_UNDO); }},
        {"redo", [this] { post(NOTIFY_ACTION_REDO); }},
        {"a value changes",
         [this] {
             // Finds the first empty cell. The search ends because a hint is still on display,
             // which means the puzzle is not finished. The solution's sign is dropped so that a
             // plain digit is entered.
             int32_t cell = 0;
             while (model_->getCellCurrent(cell) != 0) ++cell;
             model_->setCellCurrent(cell, std::abs(model_->getCellSolution(cell)), true, nullptr);
             step(0);
         }},
        {"automatic marks", [this] { post(NOTIFY_AUTOFILL_PENCILMARKS); }},
        {"actions showed", [this] { post(NOTIFY_ACTIONS_SHOWED); }},
        {"puzzle reloading", [this] { post(NOTIFY_SYSTEM_PUZZLE_RELOADING); }},
    };
    // A first move so that undo and redo have something to do.
    model_->getNextMoveHintCategory();
    model_->commitHintMove(model_->getCurrentMoveHintData(), true);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Remembered before the hint appears, to show later that a tap on a cell was used up by
        // closing the hint and did not also move the cursor.
        const Vec2 cursor = board_->getCursor()->position();
        ASSERT_TRUE(showAssistant());
        settle();
        ASSERT_TRUE(board_->getIsAssistantHintDisplayed());
        way.close();
        settle();
        EXPECT_FALSE(board_->getIsAssistantHintDisplayed());
        EXPECT_FALSE(panel()->isVisible());
        if (std::string(way.name) == "tap on a cell") {
            EXPECT_EQ(board_->getCursor()->position(), cursor) << "the tap only closes the hint";
        }
    }
}

// At the second request the cursor and the pad are already hidden. If that were kept as the state
// to return to, the cancel would leave them hidden.
TEST_F(BoardHintTest, ShowingTwiceThenCancellingRestoresTheBoard) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    ASSERT_TRUE(board_->getCursor()->isVisible());
    showAssistant();
    showAssistant();
    settle();
    post("CANCEL_EVENT_NAME");
    settle();
    EXPECT_TRUE(board_->getCursor()->isVisible());
    EXPECT_TRUE(board_->getPadMenu()->isVisible());
}

// The levels: the nudge shows the area and no digit, the pattern adds its cells, the move
// its digit; More goes up a level, and Accept is offered only with the move.
TEST_F(BoardHintTest, MoreGoesFromTheNudgeToThePatternToTheMove) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    SudNextMoveHintData* hint = showAssistant(1);
    ASSERT_TRUE(hint && hint->value > 0 && hint->reasonCells && !hint->reasonCells->empty());
    const int32_t cell = hint->cell;
    settle();
    engine::Menu* buttons = panel()->getButtonsMenu();
    auto panelHas = [&](int tag) { return panel()->getButtonsMenu()->childByTag(tag) != nullptr; };
    EXPECT_EQ(board_->getHintLevel(), 1);
    EXPECT_TRUE(panelHas(VxInformationPanel::kMoreButtonTag));
    EXPECT_FALSE(panelHas(VxInformationPanel::kAcceptButtonTag)) << "no Accept before the move";
    EXPECT_EQ(board_->digitSpriteForCell(cell), nullptr) << "the nudge shows no digit";
    EXPECT_EQ(countNear(*frame(), cellInterior(cell), kTargetPink, 40), 0);
    EXPECT_EQ(board_->cellHighlight(cell)->color(), kShade) << "the target is shaded with its block";
    EXPECT_NE(panel()->getHintText().find(sudHintLevelText(*model_, *hint, 1).words), std::string::npos);
    ASSERT_TRUE(buttons);

    tapWindow(panelButtonCenter(VxInformationPanel::kMoreButtonTag));
    settle();
    EXPECT_EQ(board_->getHintLevel(), 2);
    EXPECT_TRUE(panelHas(VxInformationPanel::kMoreButtonTag));
    EXPECT_EQ(board_->digitSpriteForCell(cell), nullptr) << "the pattern shows no digit either";
    for (int32_t reason : *hint->reasonCells) EXPECT_EQ(board_->cellHighlight(reason)->color(), kShade);
    EXPECT_NE(panel()->getHintText().find(sudHintLevelText(*model_, *hint, 2).words), std::string::npos);

    // The host asking again goes up too.
    post(NOTIFY_ACTION_SHOW_ASSISTANT);
    settle();
    EXPECT_EQ(board_->getHintLevel(), 3);
    EXPECT_TRUE(panelHas(VxInformationPanel::kAcceptButtonTag));
    EXPECT_FALSE(panelHas(VxInformationPanel::kMoreButtonTag));
    ASSERT_TRUE(board_->digitSpriteForCell(cell));
    EXPECT_EQ(board_->digitSpriteForCell(cell)->color(), kTargetPink);
    EXPECT_NE(panel()->getHintText().find(sudHintLevelText(*model_, *hint, 3).words), std::string::npos);
    EXPECT_EQ(model_->getCellCurrent(cell), 0) << "no level changes the model";
}

// A hint never touches the player's marks: showing an elimination (as the host asks, with
// its flag for automatic marks) at every level and cancelling leaves marks, exclusions,
// the marks mode and the history as they were; Accept is one undo step.
TEST_F(BoardHintTest, TheHintLeavesThePlayersMarksAlone) {
    ASSERT_TRUE(open(kWithPair, guitest::kPhone));
    ASSERT_TRUE(advanceTo(SudSolutionTechniqueNakedPair));
    // The player's own marks: a few, not the automatic ones.
    int32_t marked = 0;
    for (int32_t cell = 0; cell < model_->getCellsCount() && marked < 3; ++cell) {
        if (model_->getCellCurrent(cell) != 0) continue;
        model_->addPencilMark(1 + marked, cell, true);
        ++marked;
    }
    const std::vector<std::string> before = marksAndHistory();
    const bool autoMode = board_->getIsAutoPencilmarksModeOn();
    model_->getNextMoveHintCategory();
    engine::RefPtr<SudNextMoveHintData> hint = model_->getCurrentMoveHintData();
    ASSERT_TRUE(hint && hint->isElimination());
    auto flag = engine::Bool::create(true);
    for (int level = 1; level <= 3; ++level) {
        post(NOTIFY_ACTION_SHOW_ASSISTANT, flag.get());
        settle();
        EXPECT_EQ(board_->getHintLevel(), level);
        EXPECT_EQ(marksAndHistory(), before) << "level " << level;
    }
    // The move shows the candidates it removes, on the board only.
    for (const auto& candidate : *hint->removedCandidates)
        EXPECT_TRUE(board_->markSprite(candidate->cell, candidate->value)->isVisible());
    EXPECT_EQ(board_->getIsAutoPencilmarksModeOn(), autoMode);
    post("CANCEL_EVENT_NAME");
    settle();
    EXPECT_EQ(marksAndHistory(), before) << "cancel leaves everything as it was";
    EXPECT_EQ(board_->getIsAutoPencilmarksModeOn(), autoMode);

    // The same hint again, up to its move.
    for (int level = 1; level <= 3; ++level) post(NOTIFY_ACTION_SHOW_ASSISTANT);
    settle();
    ASSERT_EQ(board_->getHintLevel(), 3);
    tapWindow(panelButtonCenter(VxInformationPanel::kAcceptButtonTag));
    settle();
    EXPECT_FALSE(board_->getIsAssistantHintDisplayed());
    for (const auto& candidate : *hint->removedCandidates)
        EXPECT_TRUE(model_->excludedPencilMarksForCell(candidate->cell)->containsValue(candidate->value))
            << candidate->cell << " " << candidate->value;
    post(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(marksAndHistory(), before) << "one undo takes the accepted hint back";
}

// Accept is one undo step whatever the marks mode: in automatic mode the marks the move
// clears or the automatic refill changes belong to the same step, for a placement and for
// an elimination, and one undo gives back every digit and mark as they were.
TEST_F(BoardHintTest, AcceptIsOneUndoStepInEitherMarksMode) {
    struct Case {
        const char* name;
        const char* puzzle;
        SudSolutionTechniqueType technique;  // advanced to first (0: the first hint)
        bool automatic;
    };
    const Case cases[] = {
        {"placement, marks by hand", kClassic, SudSolutionTechniqueType(0), false},
        {"placement, automatic marks", kClassic, SudSolutionTechniqueType(0), true},
        {"elimination, marks by hand", kWithPair, SudSolutionTechniqueNakedPair, false},
        {"elimination, automatic marks", kWithPair, SudSolutionTechniqueNakedPair, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(c.puzzle, guitest::kPhone));
        if (c.technique != 0) {
            ASSERT_TRUE(advanceTo(c.technique));
        }
        if (c.automatic) post(NOTIFY_AUTOFILL_PENCILMARKS);
        ASSERT_EQ(board_->getIsAutoPencilmarksModeOn(), c.automatic);
        auto state = [&] {
            std::vector<std::string> all = marksAndHistory();
            for (int32_t cell = 0; cell < model_->getCellsCount(); ++cell)
                all.push_back(std::to_string(model_->getCellCurrent(cell)));
            return all;
        };
        const std::vector<std::string> before = state();
        SudNextMoveHintData* hint = showAssistant();
        ASSERT_TRUE(hint);
        ASSERT_EQ(hint->isElimination(), c.technique != 0);
        settle();
        tapWindow(panelButtonCenter(VxInformationPanel::kAcceptButtonTag));
        settle();
        ASSERT_FALSE(board_->getIsAssistantHintDisplayed());
        EXPECT_NE(state(), before) << "the move was made";
        post(NOTIFY_ACTION_UNDO);
        settle();
        EXPECT_EQ(state(), before) << "one undo takes the whole move back";
    }
}

// "Show me this cell": the selected empty cell's digit from the solution, at once at the
// move's level (Accept offered), drawn without changing the model; Cancel gives the board
// back, Accept places the digit as one undo step. A given, a filled cell and no selection
// show nothing and say why.
TEST_F(BoardHintTest, ShowMeThisCellRevealsOnlyTheSelectedEmptyCell) {
    using Result = VxSudGuiBoard::RevealResult;
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    const std::vector<int32_t> solution = sudKnownSolution(*model_);
    ASSERT_EQ(int32_t(solution.size()), model_->getCellsCount());
    int32_t given = -1, filled = -1, empty = -1;
    for (int32_t cell = 0; cell < model_->getCellsCount(); ++cell) {
        const int32_t v = model_->getCellCurrent(cell);
        if (v < 0 && given < 0) given = cell;
        if (v == 0 && filled < 0) filled = cell;
        else if (v == 0 && empty < 0) empty = cell;
    }
    ASSERT_TRUE(given >= 0 && filled >= 0 && empty >= 0);
    model_->setCellCurrent(filled, solution[size_t(filled)], true, nullptr);
    model_->addPencilMark(1, empty, true);
    step(0);
    auto select = [&](int32_t cell) {
        int32_t row = 0, col = 0;
        if (cell < 0) {
            model_->setSelectedCell(VxGenModelPosition::nullPosition());
        } else {
            ASSERT_TRUE(model_->getCellRowCol(cell, row, col));
            model_->setSelectedCell(row, col);
        }
        step(0);
    };
    const std::vector<std::string> before = marksAndHistory();
    const struct {
        const char* name;
        int32_t cell;
        Result result;
        const char* message;
    } refused[] = {
        {"a given", given, Result::Given, "SudAssistantRevealGiven"},
        {"a filled cell", filled, Result::Filled, "SudAssistantRevealFilled"},
        {"no cell selected", -1, Result::NoCell, "SudAssistantRevealNoCell"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        select(c.cell);
        EXPECT_EQ(board_->revealSelectedCell(), c.result);
        EXPECT_STREQ(VxSudGuiBoard::revealMessageKey(c.result), c.message);
        EXPECT_FALSE(board_->getIsAssistantHintDisplayed());
        EXPECT_EQ(marksAndHistory(), before);
    }
    EXPECT_EQ(VxSudGuiBoard::revealMessageKey(Result::Shown), nullptr);

    // The empty cell: shown at the move's level, with Accept.
    select(empty);
    ASSERT_EQ(board_->revealSelectedCell(), Result::Shown);
    settle();
    SudNextMoveHintData* hint = model_->getCurrentMoveHintData();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->type, SudSolutionTechniqueRevealedDigit);
    EXPECT_EQ(hint->cell, empty);
    EXPECT_EQ(hint->value, solution[size_t(empty)]);
    EXPECT_TRUE(board_->getIsAssistantHintDisplayed());
    EXPECT_EQ(board_->getHintLevel(), 3);
    EXPECT_FALSE(panel()->getShowsMore());
    ASSERT_TRUE(panel()->getButtonsMenu()->childByTag(VxInformationPanel::kAcceptButtonTag));
    EXPECT_NE(panel()->getHintText().find(sudHintLevelText(*model_, *hint, 3).words), std::string::npos);
    ASSERT_TRUE(board_->digitSpriteForCell(empty));
    EXPECT_EQ(board_->digitSpriteForCell(empty)->color(), kTargetPink);
    EXPECT_GT(countNear(*frame(), cellInterior(empty), kTargetPink, 40), 5) << "the digit in pink";
    EXPECT_EQ(model_->getCellCurrent(empty), 0) << "the model is not changed";
    tapWindow(panelButtonCenter(VxInformationPanel::kCancelButtonTag));
    settle();
    EXPECT_FALSE(board_->getIsAssistantHintDisplayed());
    EXPECT_EQ(board_->digitSpriteForCell(empty), nullptr);
    EXPECT_EQ(marksAndHistory(), before) << "cancel leaves everything as it was";

    // Shown again and accepted: the digit placed, the player's mark kept, one undo step.
    ASSERT_EQ(board_->revealSelectedCell(), Result::Shown);
    settle();
    tapWindow(panelButtonCenter(VxInformationPanel::kAcceptButtonTag));
    settle();
    EXPECT_FALSE(board_->getIsAssistantHintDisplayed());
    EXPECT_EQ(model_->getCellCurrent(empty), solution[size_t(empty)]);
    EXPECT_EQ(board_->revealSelectedCell(), Result::Filled) << "the placed digit is the player's now";
    post(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(model_->getCellCurrent(empty), 0);
    EXPECT_EQ(marksAndHistory(), before) << "one undo takes the revealed digit back";

    // A solved board has no cell to show.
    model_->solve();
    step(0);
    select(empty);
    EXPECT_EQ(board_->revealSelectedCell(), Result::NoCell);
}

// The panel's formula comes under its label: "Chain" for a hint drawn as links (an
// alternating inference chain), "Notation" for one written without them (a cage's sum).
TEST_F(BoardHintTest, FormulaLabelSaysChainOrNotationByTheHint) {
    const struct {
        const char* puzzle;
        SudSolutionTechniqueType technique;
        bool links;
        const char* label;
    } cases[] = {
        {kWithChains, SudSolutionTechniqueAlternatingInferenceChains, true, "SudAssistantChainFormulaLabelText"},
        {"sudoku661/sudoku66110", SudSolutionTechniqueLockedSetInCage, false, "SudAssistantNotationLabelText"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(open(c.puzzle, guitest::kPhone));
        ASSERT_TRUE(advanceTo(c.technique));
        SudNextMoveHintData* hint = showAssistant(3);
        ASSERT_TRUE(hint && hint->details);
        ASSERT_EQ(!hint->chainLinks.empty(), c.links);
        settle();
        const std::string shown = panel()->getFormulaShown();
        EXPECT_EQ(shown.rfind(std::string(c.label) + ":", 0), 0u) << shown;
        // The notation itself follows the label (reflowed: compared without its breaks).
        std::string flat;
        for (char ch : shown.substr(std::string(c.label).size() + 1))
            if (ch != '\n' && ch != ' ') flat += ch;
        std::string details;
        for (char ch : hint->details->value())
            if (ch != ' ') details += ch;
        EXPECT_EQ(flat, details);
        // Below the move's level there is no formula, so no label either.
        post("CANCEL_EVENT_NAME");
        settle();
        showAssistant(2);
        settle();
        EXPECT_EQ(panel()->getFormulaShown(), "");
    }
}

}  // namespace
