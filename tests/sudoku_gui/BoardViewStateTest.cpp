// The Sudoku keys of "gui.xml": written on closing, restored on opening, and a file
// that makes no sense resets the view instead of breaking it.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "SudGuiTestSupport.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "sudoku/model/VxSudModelBoard.h"

using guitest::BoardViewFixture;

namespace {

// Each test plants or produces a gui.xml in the puzzle's data directory, lets the fixture build
// the board view from it, then checks the view's state, the file on disk, or both. Text queued
// with withFile reaches the disk only inside open(), so it has to be queued first. reopen() keeps
// the data directory but replaces the model and the board, so state that survives it has come
// through the file.
constexpr const char* kClassic = "sudoku001/sudoku00101";

class BoardViewStateTest : public BoardViewFixture {
protected:
    // The load result is ignored: a missing or malformed file shows up as a first child whose name
    // is not "gui". Node handles point into the returned document, so the caller must keep it
    // alive while using them.
    pugi::xml_document savedGui() {
        pugi::xml_document doc;
        doc.load_file((dir_ + "/gui.xml").c_str());
        return doc;
    }
};

TEST_F(BoardViewStateTest, SudokuKeysAreWrittenInOrderAndRestored) {
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    // Givens are stored as negative digits, empty cells as 0 and entries as positive digits, so
    // the scan stops at the first given and abs() yields its digit.
    int32_t given = 0;
    while (model_->getCellCurrent(given) >= 0) ++given;
    const int32_t digit = std::abs(model_->getCellCurrent(given));
    tapBoard(cellCenter(given));
    ASSERT_EQ(board_->getHighlightedValue(), digit);
    tapPad(kVxSudMenuPencilToggleTag);
    engine::NotificationCenter::shared().post(NOTIFY_AUTOFILL_PENCILMARKS);
    ASSERT_TRUE(board_->getIsAutoPencilmarksModeOn());
    // Must come before savedGui(), which reads whatever is on disk at that moment.
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING);

    pugi::xml_document doc = savedGui();
    pugi::xml_node root = doc.first_child();
    ASSERT_STREQ(root.name(), "gui");
    std::vector<std::string> names;
    for (pugi::xml_node n : root.children()) names.push_back(n.name());
    const std::vector<std::string> expected = {"Scale",         "Position",        "Cursor",
                                               "highlightValue", "excludedValue",  "lockedMenuItemTag",
                                               "pencilmarksMode", "refreshVisual", "autoPencilmarksMode"};
    // Comparing whole lists makes a missing, extra or reordered key fail.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(root.child("highlightValue").attribute("value").as_int(), digit);
    // A quick tap toggles pencil mode without locking the item.
    EXPECT_EQ(root.child("lockedMenuItemTag").attribute("value").as_int(), kVxSudNoLockedItem);
    EXPECT_TRUE(root.child("pencilmarksMode").attribute("value").as_bool());
    EXPECT_TRUE(root.child("autoPencilmarksMode").attribute("value").as_bool());

    // The cell is taken from the file, so the check after reopening holds wherever the cursor
    // stood.
    const int32_t row = root.child("Cursor").attribute("row").as_int();
    const int32_t col = root.child("Cursor").attribute("col").as_int();
    ASSERT_TRUE(reopen());
    EXPECT_EQ(board_->getHighlightedValue(), digit);
    EXPECT_TRUE(board_->getPencilmarksMode());
    EXPECT_TRUE(board_->getIsAutoPencilmarksModeOn());
    EXPECT_TRUE(board_->cellHighlight(given)->isVisible());
    EXPECT_EQ(board_->getCellIndexAt(board_->getCursor()->position()), model_->getCellIndex(row, col));
}

TEST_F(BoardViewStateTest, MissingKeysTakeTheirDefaults) {
    // Covers two kinds of gap: highlightValue is there without its attribute, the other keys are
    // absent altogether. The one real value, pencilmarksMode, shows that the file was read at all.
    withFile("gui.xml", "<gui><highlightValue/><pencilmarksMode value=\"true\"/></gui>");
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    EXPECT_EQ(board_->getHighlightedValue(), 0);
    EXPECT_TRUE(board_->getPencilmarksMode());
    EXPECT_FALSE(board_->getIsAutoPencilmarksModeOn());
    EXPECT_EQ(board_->getLockedMenuItemTag(), kVxSudNoLockedItem);
    // The cursor's default cell of a 9 x 9 board: row 4, column 3.
    EXPECT_EQ(board_->getCellIndexAt(board_->getCursor()->position()), model_->getCellIndex(4, 3));
}

// The name becomes part of the test's name, so it must be unique and purely alphanumeric; the text
// is the file's entire content.
struct HostileFile {
    const char* name;
    const char* text;
};

class HostileGuiFileTest : public BoardViewStateTest, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileGuiFileTest, OpensPlayableAndKeepsTheViewSane) {
    withFile("gui.xml", GetParam().text);
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    // The highlight names a digit of the board or none.
    EXPECT_GE(board_->getHighlightedValue(), 0);
    // Both bounds matter: 2147483647 would pass the lower one alone, and an excluded value of -5
    // the upper one alone.
    EXPECT_LE(board_->getHighlightedValue(), 9);
    EXPECT_GE(board_->getExcludedValue(), 0);
    EXPECT_LE(board_->getExcludedValue(), 9);
    // The board still takes input where the cursor is.
    const int32_t cell = board_->getCellIndexAt(board_->getCursor()->position());
    EXPECT_GE(cell, 0);
    // One empty cell is enough: tapping selects it, the pad enters its solution digit, and the
    // model must then hold that digit as a positive entry.
    for (int32_t c = 0; c < model_->getCellsCount(); ++c) {
        if (model_->getCellCurrent(c) != 0) continue;
        tapBoard(cellCenter(c));
        tapPad(std::abs(model_->getCellSolution(c)));
        EXPECT_EQ(model_->getCellCurrent(c), std::abs(model_->getCellSolution(c)));
        break;
    }
    // The picture is dropped; the call makes the view draw once more with the state it took from
    // the file.
    frame();
}

// The cases range from text that does not parse, through numbers far outside the board and words
// where numbers belong, to well-formed XML under the wrong root.
const HostileFile kHostileFiles[] = {
    {"NotXml", "this is not xml <<<"},
    {"Empty", ""},
    {"HugeNumbers", "<gui><Scale value=\"1e38\"/><Position x=\"-1e30\" y=\"nan\"/><Cursor row=\"99999\" "
                    "col=\"-99999\"/><highlightValue value=\"2147483647\"/><excludedValue value=\"-5\"/>"
                    "<lockedMenuItemTag value=\"123456\"/></gui>"},
    {"Words", "<gui><highlightValue value=\"seven\"/><refreshVisual value=\"maybe\"/><Cursor row=\"x\"/></gui>"},
    {"OtherRoot", "<view><highlightValue value=\"3\"/></view>"},
};

INSTANTIATE_TEST_SUITE_P(Files, HostileGuiFileTest, ::testing::ValuesIn(kHostileFiles),
                         [](const ::testing::TestParamInfo<HostileFile>& info) { return info.param.name; });

TEST_F(BoardViewStateTest, AnUnreadableFileIsWrittenAnewWithTheDefaults) {
    withFile("gui.xml", "this is not xml <<<");
    ASSERT_TRUE(open(kClassic, guitest::kPhone));
    // No closing notification is posted here, so the new file has to be on disk by the time open()
    // returns.
    pugi::xml_document doc = savedGui();
    // This has to stop the test on failure: pugixml reads absent nodes as 0 and false, so the two
    // checks below would pass on an empty document.
    ASSERT_STREQ(doc.first_child().name(), "gui");
    EXPECT_EQ(doc.first_child().child("highlightValue").attribute("value").as_int(), 0);
    EXPECT_FALSE(doc.first_child().child("autoPencilmarksMode").attribute("value").as_bool());
}

}  // namespace
