// The view-state file "gui.xml": defaults, restore, hostile files, saving on closing and
// the reset when the board is cleared.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "GenGuiTestSupport.h"
#include "engine/base/FileUtils.h"
#include "generic/app/VxAppNotifications.h"

using engine::Vec2;
using guitest::GuiFixture;
using guitest::TestBoard;

namespace {

class ViewStateTest : public GuiFixture {
protected:
    std::string guiPath() const { return board->getGuiDataPath(); }
    // Parses the file anew on each call, so a test can look at it before and after an event. A
    // missing or empty file gives an empty text, which fails the check here because it has no root
    // element.
    pugi::xml_document savedState() const {
        pugi::xml_document doc;
        const std::string text = engine::FileUtils::readFile(guiPath()).value_or("");
        EXPECT_TRUE(doc.load_string(text.c_str())) << text;
        return doc;
    }
    void expectCursorCell(int32_t row, int32_t col) const {
        // The cell is checked three ways: by looking up the cursor's place, by an exact match with
        // the cell's centre and by the model's selection, which has to follow the cursor.
        auto cell = board->getCursorPositionAt(board->getCursor()->position());
        EXPECT_EQ(cell->getRow(), row);
        EXPECT_EQ(cell->getCol(), col);
        EXPECT_EQ(board->getCursor()->position(), board->getCellCenterByIndex(model->getCellIndex(row, col)));
        EXPECT_EQ(model->getSelectedRow(), row);
        EXPECT_EQ(model->getSelectedCol(), col);
    }
};

TEST_F(ViewStateTest, AMissingFileIsResetAndWritten) {
    ASSERT_TRUE(openPuzzle());
    ASSERT_TRUE(show({320, 480}));
    // 9 cells of 33 make 297, and the 320-wide window leaves 280 after 20 on each side.
    EXPECT_NEAR(board->scale(), 280.0f / 297, 1e-5);
    // The reset puts the cursor on the middle cell.
    expectCursorCell(4, 4);
    auto doc = savedState();
    pugi::xml_node root = doc.child("gui");
    ASSERT_TRUE(root);
    EXPECT_NEAR(root.child("Scale").attribute("value").as_float(), board->scale(), 1e-6);
    EXPECT_NEAR(root.child("Position").attribute("x").as_float(), board->position().x, 1e-4);
    // The -1 default tells a missing attribute from a stored 0.
    EXPECT_EQ(root.child("Cursor").attribute("row").as_int(-1), 4);
    EXPECT_EQ(root.child("Cursor").attribute("col").as_int(-1), 4);
    // Indented with tabs.
    EXPECT_NE(engine::FileUtils::readFile(guiPath())->find("\n\t<Scale"), std::string::npos);
}

TEST_F(ViewStateTest, AFileWithoutCursorPutsItOnRowFourColumnThree) {
    // Row 4, column 3 differs from the reset's middle cell (4, 4), so the check tells a file
    // accepted without a Cursor from a rejected one. A root named state is accepted too. The entry
    // is added before openPuzzle, which writes it beside the puzzle.
    files.emplace_back("gui.xml", "<state><Scale value=\"1.5\"/></state>");
    ASSERT_TRUE(openPuzzle());
    ASSERT_TRUE(show({320, 480}));
    expectCursorCell(4, 3);
}

TEST_F(ViewStateTest, SavedZoomAndPositionAreRestoredOnlyWhenZoomIsEnabled) {
    files.emplace_back("gui.xml",
                       "<gui><Scale value=\"2\"/><Position x=\"-100\" y=\"-50\"/><Cursor row=\"3\" col=\"3\"/></gui>");
    ASSERT_TRUE(openPuzzle());
    play();  // a cleared board always opens at its initial zoom
    ASSERT_TRUE(show({320, 480}));
    EXPECT_FLOAT_EQ(board->scale(), 2.0f);
    EXPECT_FLOAT_EQ(board->getLastZoom(), 2.0f);
    EXPECT_EQ(board->position(), Vec2(-100, -50));
    expectCursorCell(3, 3);
    // The cursor keeps itself inside the window.
    EXPECT_TRUE(board->getCursor()->testCurrentPosition());

    // Only the view is rebuilt over the open puzzle: with zoom off the saved scale is passed over,
    // but the saved cursor is not.
    TestBoard::Options noZoom;
    noZoom.zoomEnabled = false;
    ASSERT_TRUE(show({320, 480}, noZoom));
    EXPECT_NEAR(board->scale(), 280.0f / 297, 1e-5);
    expectCursorCell(3, 3);
}

TEST_F(ViewStateTest, ACleanBoardIgnoresTheSavedZoom) {
    files.emplace_back("gui.xml", "<gui><Scale value=\"2\"/><Position x=\"-100\" y=\"-50\"/><Cursor row=\"2\" col=\"2\"/></gui>");
    ASSERT_TRUE(openPuzzle());
    ASSERT_TRUE(model->getIsCleared());
    ASSERT_TRUE(show({320, 480}));
    EXPECT_NEAR(board->scale(), 280.0f / 297, 1e-5);
    // Just the zoom is passed over; the cursor still comes from the file.
    expectCursorCell(2, 2);
}

TEST_F(ViewStateTest, MalformedOrHostileFilesResetTheState) {
    // One bad value rejects the whole file: a bad Scale also sends the cursor to the middle. 1e999
    // overflows to infinity. Rows and columns run from 0 to 8, so 9 and -1 are the nearest values
    // outside.
    const char* files_[] = {
        "",
        "not xml at all",
        "<gui><Scale value=\"2\"",
        "<gui><Scale value=\"nan\"/></gui>",
        "<gui><Scale value=\"inf\"/></gui>",
        "<gui><Position x=\"1e999\" y=\"0\"/></gui>",
        "<gui><Cursor row=\"2147483647\" col=\"-2147483648\"/></gui>",
        "<gui><Cursor row=\"9\" col=\"0\"/></gui>",
        "<gui><Cursor row=\"0\" col=\"-1\"/></gui>",
        "<gui><Cursor row=\"99999999999999999999\" col=\"1\"/></gui>",
    };
    for (const char* text : files_) {
        SCOPED_TRACE(text);
        files = {{"gui.xml", text}};
        ASSERT_TRUE(openPuzzle());
        // With a move made the board is not cleared; otherwise it would open at its initial zoom
        // whatever the file said, and the scale check would prove nothing.
        play();
        ASSERT_TRUE(show({320, 480}));
        EXPECT_NEAR(board->scale(), 280.0f / 297, 1e-5);
        expectCursorCell(4, 4);
        // The file was written anew.
        EXPECT_EQ(savedState().child("gui").child("Cursor").attribute("row").as_int(-1), 4);
    }
}

TEST_F(ViewStateTest, ScaleExtremesAreKeptWithinTheBounds) {
    for (const char* scale : {"1e30", "-5", "0", "junk"}) {
        SCOPED_TRACE(scale);
        // The cursor on row 8, column 0 is kept, so unlike nan or inf these scales do not reject
        // the file; the scale alone is forced into the bounds.
        files = {{"gui.xml", std::string("<gui><Scale value=\"") + scale + "\"/><Cursor row=\"8\" col=\"0\"/></gui>"}};
        ASSERT_TRUE(openPuzzle());
        play();
        ASSERT_TRUE(show({320, 480}));
        EXPECT_GE(board->scale(), board->getMinZoom() - 1e-6f);
        EXPECT_LE(board->scale(), board->getMaxZoom() + 1e-6f);
        expectCursorCell(8, 0);
    }
}

TEST_F(ViewStateTest, ClosingSavesUnlessTheBoardIsCleared) {
    ASSERT_TRUE(openPuzzle());
    play();
    ASSERT_TRUE(show({320, 480}));
    board->zoom(2.0f, Vec2(0, 0));
    board->pan(Vec2(-10, -20), nullptr);
    board->getCursor()->setPosition(board->getCellCenterByIndex(model->getCellIndex(6, 1)));
    // The save is done within post, so the file can be read right after it.
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    auto doc = savedState();
    EXPECT_FLOAT_EQ(doc.child("gui").child("Scale").attribute("value").as_float(), 2.0f);
    EXPECT_FLOAT_EQ(doc.child("gui").child("Position").attribute("x").as_float(), -10);
    EXPECT_FLOAT_EQ(doc.child("gui").child("Position").attribute("y").as_float(), -20);
    EXPECT_EQ(doc.child("gui").child("Cursor").attribute("row").as_int(), 6);
    EXPECT_EQ(doc.child("gui").child("Cursor").attribute("col").as_int(), 1);

    // A cleared board resets and saves at once, and never saves on closing.
    model->clear();
    ASSERT_TRUE(model->getIsCleared());
    EXPECT_NEAR(board->scale(), 280.0f / 297, 1e-5);
    EXPECT_EQ(savedState().child("gui").child("Cursor").attribute("row").as_int(), 4);
    // The view now differs from the file, 2 against about 0.943, so a save on closing would show
    // in the last check.
    board->zoom(2.0f, Vec2(0, 0));
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_NEAR(savedState().child("gui").child("Scale").attribute("value").as_float(), 280.0f / 297, 1e-5);
}

TEST_F(ViewStateTest, WithoutACursorTheCursorElementIsEmpty) {
    ASSERT_TRUE(openPuzzle());
    play();
    TestBoard::Options bare;
    // initializeGui then makes no cursor node, so the save has to succeed without one.
    bare.withCursor = false;
    ASSERT_TRUE(show({320, 480}, bare));
    ASSERT_TRUE(board->saveGuiDataToXML());
    pugi::xml_node cursor = savedState().child("gui").child("Cursor");
    EXPECT_TRUE(cursor);
    EXPECT_FALSE(cursor.first_attribute());
}

}  // namespace
