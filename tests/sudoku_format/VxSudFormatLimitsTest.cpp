/*
 * Checks the limits that stand between reading a sudoku document and building a board from it. A
 * case takes a fixture, changes one spot in its text, reads it into a record and passes that
 * record to checkData or checkSave. A rejected document must give the exact message. An accepted
 * one is walked by buildLikeABoard, whose bounds-checked access throws if the limits let a bad
 * index through. A save is judged against the data of its puzzle, so the puzzle has to be read
 * first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "../generic_format/FormatTestSupport.h"
#include "sudoku/VxSudFormatLimits.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/VxSudFormatSave.h"

namespace {

using formattest::fixture;

// Changes the first occurrence only, so the search text needs enough context to hit the intended
// spot. Throwing when it is absent keeps a case from running on an unchanged document after a
// fixture was edited.
std::string replaceOnce(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos) throw std::invalid_argument("fixture lacks " + from);
    return text.replace(at, from.size(), to);
}

// Reads a document into a new record; the read result goes to *readOk, the record is
// returned whatever happened (the lifecycle builds the board from what was read).
template <class Record>
engine::RefPtr<Record> readRecord(const std::string& xml, bool* readOk, std::string* error) {
    auto record = Record::create();
    *readOk = formattest::read(*record, xml, error);
    return record;
}
engine::RefPtr<VxSudFormatPuzzle> readPuzzle(const std::string& xml, bool* readOk, std::string* error) {
    return readRecord<VxSudFormatPuzzle>(xml, readOk, error);
}
engine::RefPtr<VxSudFormatSave> readSave(const std::string& xml, bool* readOk, std::string* error) {
    return readRecord<VxSudFormatSave>(xml, readOk, error);
}

// Also called for puzzles whose read failed, so getData() has to yield a VxSudFormatData there
// too; the static_cast does not check it.
const VxSudFormatData& dataOf(const VxSudFormatPuzzle& puzzle) {
    return static_cast<const VxSudFormatData&>(*puzzle.getData());
}

// Walks the records the way a board does when it builds itself, with bounds-checked
// access: any index the limits let through that a board would follow out of range throws.
void buildLikeABoard(const VxSudFormatData& data, const VxSudFormatSave* save) {
    // The cell count is the number of source tokens, not width times height. With the last of 16
    // tokens removed, solution has slots 0 to 14, and a placement that still names cell 15 throws.
    const size_t cells = data.getSource().size();
    std::vector<int> solution(cells);
    std::vector<int> byValue(size_t(VxSudFormatLimits::valuesCount(data)));
    // The sign is dropped, so -4 and 4 share slot 4. The lowest int has no positive counterpart
    // for std::abs, so the limits must have turned such a value away before this runs.
    for (const auto& token : data.getSource()) byValue.at(size_t(std::abs(VxGenFormatTokens::intValue(token))))++;
    const auto& rows = data.getPlacement()->getRows();
    // The loops run to the declared dimensions, not to the lists' sizes: a row missing below
    // height throws in rows.at, while tokens beyond width are not touched.
    for (int32_t r = 0; r < data.getDimensions()->getHeight(); ++r)
        for (int32_t c = 0; c < data.getDimensions()->getWidth(); ++c) {
            int32_t index = VxGenFormatTokens::intValue(rows.at(size_t(r))->getCells().at(size_t(c)));
            // A negative index is a gap and takes no slot. Block cells and special cells get no
            // such exemption: cast to size_t, a negative becomes huge and at() throws.
            if (index >= 0) solution.at(size_t(index))++;
        }
    for (const auto& block : data.getBlocks()) {
        for (const auto& token : block->getCells()) solution.at(size_t(VxGenFormatTokens::intValue(token)))++;
        for (const auto& edge : block->getEdges()) {
            // Both start at -1, so an edge that leaves them unset throws below, and the return
            // value needs no check here.
            int32_t a = -1, b = -1;
            VxSudFormatBlock::edgeCells(edge, &a, &b);
            solution.at(size_t(a))++;
            solution.at(size_t(b))++;
        }
    }
    for (const auto& cell : data.getSpecialCells()) solution.at(size_t(cell->getIndex()))++;
    if (!save) return;
    // The save's values are counted in the puzzle's slots, so a save may not use a digit beyond
    // the puzzle's range.
    for (const auto& token : save->getSource()) byValue.at(size_t(std::abs(VxGenFormatTokens::intValue(token))))++;
    for (const auto* marks : {&save->getPencilMarks(), &save->getExcludedPencilMarks()})
        for (const auto& mark : *marks) {
            solution.at(size_t(mark->getIndex()))++;
            // No std::abs here, so a negative mark throws. A mark of 0 would fit slot 0 unnoticed;
            // it is checkSave that refuses it, as marks start at 1.
            for (const auto& digit : mark->getMarks()) byValue.at(size_t(VxGenFormatTokens::intValue(digit)))++;
        }
}

// Some cases use numbers too large for 32 bits. These are clamped while reading, so 99999999999
// arrives as 2147483647 and -99999999999 as -2147483648, and the message shows the clamped value.
TEST(VxSudFormatLimits, RejectsPuzzlesThatBreakTheLimits) {
    const std::string base = fixture("mini4.xml");
    struct Case {
        const char* from;
        const char* to;
        const char* error;  // "" when the document is valid
    } cases[] = {
        {"width=\"4\"", "width=\"-1\"", "sudoku/VxSudFormatLimits::checkData: dimensions width -1 negative"},
        {"height=\"4\"", "height=\"-4\"", "sudoku/VxSudFormatLimits::checkData: dimensions height -4 negative"},
        {"height=\"4\"", "height=\"5\"", "sudoku/VxSudFormatLimits::checkData: placement rows 4 fewer than height 5"},
        {"height=\"4\"", "height=\"99999999999\"",
         "sudoku/VxSudFormatLimits::checkData: placement rows 4 fewer than height 2147483647"},
        {"width=\"4\"", "width=\"5\"",
         "sudoku/VxSudFormatLimits::checkData: placement row[0] tokens 4 fewer than width 5"},
        {">8 9 10 11<", ">8 9 10 16<",
         "sudoku/VxSudFormatLimits::checkData: placement row[2] column[3] cell 16 out of range (16 cells)"},
        {">8 9 10 11<", ">8 9 10 -1<", ""},  // a gap in the grid
        {">8 9 10 11<", ">8 9 10 11 99<", ""},  // tokens beyond width are not used
        {"<source>-1 2", "<source>-31 2",
         "sudoku/VxSudFormatLimits::checkData: source[0] value -31 out of range (-30 ... 30)"},
        {"<source>-1 2", "<source>99999999999 2",
         "sudoku/VxSudFormatLimits::checkData: source[0] value 2147483647 out of range (-30 ... 30)"},
        {"<source>-1 2", "<source>-99999999999 2",
         "sudoku/VxSudFormatLimits::checkData: source[0] value -2147483648 out of range (-30 ... 30)"},
        {" 2 -1</source>", " 2</source>",
         "sudoku/VxSudFormatLimits::checkData: placement row[3] column[3] cell 15 out of range (15 cells)"},
        {">0 5 10 15<", ">0 5 10 -3<", "sudoku/VxSudFormatLimits::checkData: blocks[15] cell -3 out of range (16 cells)"},
        {">0 5 10 15<", ">0 5 10 99999999999<",
         "sudoku/VxSudFormatLimits::checkData: blocks[15] cell 2147483647 out of range (16 cells)"},
        {"5-9\"", "5-16\"", "sudoku/VxSudFormatLimits::checkData: blocks[14] edge 5-16 out of range (16 cells)"},
        {"1-5 5-9", "1 5-9", "sudoku/VxSudFormatLimits::checkData: blocks[14] edge \"1\" not two cells joined by -"},
        {"0-1 1-5", "0--1 1-5",
         "sudoku/VxSudFormatLimits::checkData: blocks[14] edge \"0--1\" not two cells joined by -"},
        {"index=\"0\"", "index=\"16\"",
         "sudoku/VxSudFormatLimits::checkData: specialCells[0] index 16 out of range (16 cells)"},
        {"index=\"1\"", "index=\"-1\"",
         "sudoku/VxSudFormatLimits::checkData: specialCells[1] index -1 out of range (16 cells)"},
    };
    for (const auto& c : cases) {
        bool ok = false;
        std::string error;
        auto puzzle = readPuzzle(replaceOnce(base, c.from, c.to), &ok, &error);
        ASSERT_TRUE(ok) << c.to << ": " << error;
        EXPECT_EQ(VxSudFormatLimits::checkData(dataOf(*puzzle), &error), !*c.error) << c.to;
        if (*c.error) {
            EXPECT_EQ(error, c.error) << c.to;
        } else {
            EXPECT_NO_THROW(buildLikeABoard(dataOf(*puzzle), nullptr)) << c.to;
        }
    }
}

TEST(VxSudFormatLimits, RejectsProgressThatBreaksTheLimits) {
    bool ok = false;
    std::string error;
    // One puzzle serves all cases and sets what a save may hold: 16 cells and values up to 4,
    // hence -4 to 4 in the source and 1 to 4 in the marks.
    auto puzzle = readPuzzle(fixture("mini4.xml"), &ok, &error);
    ASSERT_TRUE(ok) << error;
    const std::string base = fixture("mini4_save.xml");
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"<source>-1 2 0", "<source>-1 2", "sudoku/VxSudFormatLimits::checkSave: source tokens 15 differ from 16 cells"},
        {"<source>-1 2 0", "<source>-1 2 5",
         "sudoku/VxSudFormatLimits::checkSave: source[2] value 5 out of range (-4 ... 4)"},
        {"<source>-1 2 0", "<source>-1 2 -99999999999",
         "sudoku/VxSudFormatLimits::checkSave: source[2] value -2147483648 out of range (-4 ... 4)"},
        {"<source>-1 2 0 -4 3 -4 0 0 0 0 -4 0 -4 0 0 -1</source>", "<source></source>", ""},
        {"<source>-1 2 0", "<source>-1 2 4", ""},  // a wrong digit is an error of play, not of the data
        {"index=\"2\">3 4", "index=\"-1\">3 4",
         "sudoku/VxSudFormatLimits::checkSave: pencilMarks[0] index -1 out of range (16 cells)"},
        {"index=\"2\">3 4", "index=\"2\">3 5",
         "sudoku/VxSudFormatLimits::checkSave: pencilMarks[0] digit 5 out of range (1 ... 4)"},
        {"index=\"6\">1", "index=\"6\">0",
         "sudoku/VxSudFormatLimits::checkSave: pencilMarks[1] digit 0 out of range (1 ... 4)"},
        {"index=\"2\">2", "index=\"16\">2",
         "sudoku/VxSudFormatLimits::checkSave: excludedPencilMarks[0] index 16 out of range (16 cells)"},
        {"index=\"2\">2", "index=\"2\">99999999999",
         "sudoku/VxSudFormatLimits::checkSave: excludedPencilMarks[0] digit 2147483647 out of range (1 ... 4)"},
        {"index=\"13\">7 3 7", "index=\"-99\">7 3 99999999999", ""},  // combinations are only carried along
    };
    for (const auto& c : cases) {
        auto save = readSave(replaceOnce(base, c.from, c.to), &ok, &error);
        ASSERT_TRUE(ok) << c.to << ": " << error;
        EXPECT_EQ(VxSudFormatLimits::checkSave(dataOf(*puzzle), *save, &error), !*c.error) << c.to;
        // The error string is shared by all cases and may still hold an earlier message after a
        // success, so it is compared only on failure.
        if (*c.error) {
            EXPECT_EQ(error, c.error) << c.to;
        } else {
            EXPECT_NO_THROW(buildLikeABoard(dataOf(*puzzle), save.get())) << c.to;
        }
    }
}

TEST(VxSudFormatLimits, RowsOutOfOrderAreRejectedWhileReading) {
    bool ok = true;
    std::string error;
    // The y of each row must match its position counted from 0, so the fourth row needs 3. The
    // reader itself refuses this, before checkData is involved.
    readPuzzle(replaceOnce(fixture("mini4.xml"), "<row y=\"3\">", "<row y=\"7\">"), &ok, &error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "generic/format/VxGenFormatGrid::fromXML: row y 7 out of order (expected 3)");
}

// Every prefix of the fixtures (a file cut short by a crash or a full disk) either
// fails to read, fails the limits, or can be built without going out of bounds.
TEST(VxSudFormatLimits, TruncatedDocumentsAreHarmless) {
    const std::string puzzleText = fixture("mini4.xml");
    const std::string saveText = fixture("mini4_save.xml");
    bool ok = false;
    std::string error;
    auto full = readPuzzle(puzzleText, &ok, &error);
    ASSERT_TRUE(ok);
    int built = 0;
    for (size_t n = 0; n <= puzzleText.size(); ++n) {
        auto puzzle = readPuzzle(puzzleText.substr(0, n), &ok, &error);
        // A successful read is not a condition here: a failed one can leave a partly filled
        // record, and if that passes the limits it has to be buildable too.
        if (VxSudFormatLimits::checkData(dataOf(*puzzle), &error)) {
            ASSERT_NO_THROW(buildLikeABoard(dataOf(*puzzle), nullptr)) << n;
            // Adds 1 only if the read succeeded as well, so the final check proves that the loop
            // reached the building step with a readable document.
            built += ok;
        }
    }
    for (size_t n = 0; n <= saveText.size(); ++n) {
        auto save = readSave(saveText.substr(0, n), &ok, &error);
        if (VxSudFormatLimits::checkSave(dataOf(*full), *save, &error)) {
            ASSERT_NO_THROW(buildLikeABoard(dataOf(*full), save.get())) << n;
        }
    }
    EXPECT_GE(built, 1);  // the whole document at least
}

}  // namespace
