/*
 * Takes puzzles through the whole import and back. importPuzzle parses the text, insists on a
 * single solution, grades it and settles serial, name and id; writeDocument puts that result into
 * an XML document; checkDocument reads such a document and compares its stored solution with the
 * puzzle's. The result struct carries everything between these calls, so a document can only be
 * written after a successful import. Failures return false with a reason, whose exact wording the
 * tests compare.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "generic/format/VxGenFormatHeader.h"
#include "sudoku/VxSudFormatData.h"
#include "sudoku/VxSudFormatLimits.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/import/VxSudImport.h"

namespace {

// Besides being solvable, this grid must keep an estimate of 2 or lower, and its cells 2 and 3
// must stay open because a test below swaps their digits.
const char* const kEasy = "36...1.2.7..9536......6...7......2..9.3...4.6..4......5...1......8237..9.2.5...74";

// Chains stand in for boxes, so the blocks are four rows, four columns and four chains, the first
// chain at index 8. The even mark is on cell 1, which solves to 2.
const char* const kEveryElement = R"(variant: chain
name: Four by four
grid:
....
.432
..23
....
chains:
ABAB
CDCD
ABAB
CDCD
parity:
.e..
....
....
....
)";

}  // namespace

TEST(VxSudImport, RefusesPuzzlesWithoutExactlyOneSolution) {
    struct Case {
        const char* format;
        std::string input;
        const char* error;
    };
    // An input can parse and still fail when it is solved. The two cells of cage a take 1 and 2 in
    // either order, so the sum 3 decides nothing; in the parity case 1, 2 and 3 leave only 4 for
    // cell 3, which is marked o.
    std::vector<Case> cases = {
        {"line", std::string(81, '.'), "the puzzle has several solutions"},
        {"line", "11" + std::string(79, '.'), "the puzzle has no solution"},
        // Both cages fit several fillings: the sums do not settle the grid.
        {"text", "grid:\n....\n....\n....\n....\ncages:\naa..\n....\n....\n....\nsums: a=3\n",
         "the puzzle has several solutions"},
        // An odd cell where only an even digit fits.
        {"text", "grid:\n123.\n....\n....\n....\nparity:\n...o\n....\n....\n....\n", "the puzzle has no solution"},
    };
    for (const auto& c : cases) {
        VxSudImportResult result;
        std::string error;
        EXPECT_FALSE(VxSudImport::importPuzzle(c.format, c.input, {}, result, error)) << c.input;
        EXPECT_EQ(error, c.error) << c.input;
    }
}

TEST(VxSudImport, GradesThroughTheHookOrTheDefaultEstimate) {
    VxSudImportResult result;
    std::string error;
    ASSERT_TRUE(VxSudImport::importPuzzle("line", kEasy, {}, result, error)) << error;
    EXPECT_LE(result.difficulty, 2);
    VxSudImportResult hard;
    ASSERT_TRUE(VxSudImport::importPuzzle(
        "line", "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..", {}, hard, error));
    EXPECT_GE(hard.difficulty, 4);

    VxSudImportOptions options;
    int32_t calls = 0;
    // The count is captured by reference so that the test sees calls made inside importPuzzle: one
    // import must make exactly one.
    options.difficulty = [&calls](const VxSudImportPuzzle& p, const std::vector<int32_t>& solution) {
        ++calls;
        EXPECT_EQ(int32_t(solution.size()), p.cellCount());
        return 6;
    };
    ASSERT_TRUE(VxSudImport::importPuzzle("line", kEasy, options, result, error));
    EXPECT_EQ(result.difficulty, 6);
    EXPECT_EQ(calls, 1);
    // Grades outside the scale are brought back to it.
    options.difficulty = [](const VxSudImportPuzzle&, const std::vector<int32_t>&) { return 12; };
    ASSERT_TRUE(VxSudImport::importPuzzle("line", kEasy, options, result, error));
    EXPECT_EQ(result.difficulty, 7);
    // A grader that cannot tell leaves the estimate.
    options.difficulty = [](const VxSudImportPuzzle&, const std::vector<int32_t>&) { return 0; };
    // The result still holds 7 from the run before, while this grid's estimate is at most 2, so a
    // stale grade could not pass the comparison.
    ASSERT_TRUE(VxSudImport::importPuzzle("line", kEasy, options, result, error));
    EXPECT_EQ(result.difficulty, VxSudImport::estimateDifficulty(result.puzzle));
}

TEST(VxSudImport, WritesAPuzzleFileTheRecordsReadBack) {
    VxSudImportOptions options;
    options.serial = "4711";
    VxSudImportResult result;
    std::string error;
    ASSERT_TRUE(VxSudImport::importPuzzle("text", kEveryElement, options, result, error)) << error;
    // The id joins the family, the variant and the serial: sudoku, 9 and 4711.
    EXPECT_EQ(result.id, "sudoku94711");
    pugi::xml_document document;
    VxSudImport::writeDocument(result, document);

    auto record = VxSudFormatPuzzle::create();
    ASSERT_TRUE(record->fromXML(document.document_element(), &error)) << error;
    auto* data = static_cast<VxSudFormatData*>(record->getData());
    ASSERT_TRUE(VxSudFormatLimits::checkData(*data, &error)) << error;
    VxGenFormatHeader* header = record->getHeader();
    EXPECT_EQ(header->getSerialNumber(), "4711");
    EXPECT_EQ(header->getName(), "Four by four");
    EXPECT_EQ(header->getDifficulty(), result.difficulty);
    EXPECT_EQ(header->getCode()->getFamily(), "sudoku");
    EXPECT_EQ(header->getCode()->getVariant(), "9");
    EXPECT_EQ(header->getCode()->getModel(), "4x4");
    EXPECT_EQ(data->getDimensions()->getWidth(), 4);
    EXPECT_EQ(data->getDimensions()->getHeight(), 4);
    // One token per cell holds its solution digit, negative where it is given: cell 5 is a given 4
    // and becomes -4, while cell 1 is open and stays positive.
    ASSERT_EQ(data->getSource().size(), 16u);
    EXPECT_EQ(data->getSource()[5], "-4");  // a given is negated
    EXPECT_EQ(data->getSource()[11], "-3");
    EXPECT_EQ(data->getSource()[1], std::to_string(result.solution[1]));
    ASSERT_EQ(data->getPlacement()->getRows().size(), 4u);
    EXPECT_EQ(data->getPlacement()->getRows()[3]->getCells(), (VxGenFormatTokens::List{"12", "13", "14", "15"}));
    ASSERT_EQ(data->getBlocks().size(), 12u);
    EXPECT_EQ(data->getBlocks()[8]->getType(), "chain");
    EXPECT_EQ(data->getBlocks()[8]->getEdges(), (VxGenFormatTokens::List{"0-2", "0-8", "2-10"}));
    ASSERT_EQ(data->getSpecialCells().size(), 1u);
    EXPECT_EQ(data->getSpecialCells()[0]->getIndex(), 1);
    EXPECT_EQ(data->getSpecialCells()[0]->getType(), "even");

    // Reading it back gives the same description, and the check accepts it.
    VxSudImportResult back;
    ASSERT_TRUE(VxSudImport::checkDocument(document.document_element(), back, error)) << error;
    EXPECT_EQ(back.id, result.id);
    EXPECT_EQ(back.puzzle.givens, result.puzzle.givens);
    EXPECT_EQ(back.puzzle.placement, result.puzzle.placement);
    EXPECT_EQ(back.puzzle.blocks.size(), result.puzzle.blocks.size());
    EXPECT_EQ(back.puzzle.blocks[8].edges, result.puzzle.blocks[8].edges);
    EXPECT_EQ(back.solution, result.solution);
}

TEST(VxSudImport, CheckFindsAWrongSolutionAndBrokenLimits) {
    VxSudImportResult result;
    std::string error;
    ASSERT_TRUE(VxSudImport::importPuzzle("line", kEasy, {}, result, error));
    pugi::xml_document document;
    VxSudImport::writeDocument(result, document);
    pugi::xml_node source = document.document_element().child("data").child("source");

    // Two open cells of the first row swapped: still distinct in the row, no longer the solution.
    std::vector<int32_t> swapped = result.solution;
    std::swap(swapped[2], swapped[3]);
    std::vector<int32_t> tokens(swapped.size());
    // The signs have to be rebuilt from the givens, where 0 marks an open cell; without them the
    // document would describe a puzzle with no givens.
    for (size_t c = 0; c < swapped.size(); ++c) tokens[c] = result.puzzle.givens[c] ? -swapped[c] : swapped[c];
    source.text().set(VxGenFormatTokens::join(tokens).c_str());
    VxSudImportResult back;
    EXPECT_FALSE(VxSudImport::checkDocument(document.document_element(), back, error));
    EXPECT_EQ(error, "the stored solution is not the puzzle's solution");

    // Three tokens make only cells 0 to 2, while the placement still lists 81, so cell 3 is the
    // first one out of range.
    source.text().set("1 2 3");
    EXPECT_FALSE(VxSudImport::checkDocument(document.document_element(), back, error));
    EXPECT_EQ(error, "the puzzle file is inconsistent: the placement names cell 3, outside the puzzle");
    // This has to come last, since source is a handle to a node inside the removed subtree.
    document.document_element().remove_child("data");
    EXPECT_FALSE(VxSudImport::checkDocument(document.document_element(), back, error));
    EXPECT_EQ(error, "the puzzle file has no \"data\"");
}

TEST(VxSudImport, DefaultSerialAndNameFollowTheContent) {
    VxSudImportResult a, b, c;
    std::string error;
    ASSERT_TRUE(VxSudImport::importPuzzle("line", kEasy, {}, a, error));
    ASSERT_TRUE(VxSudImport::importPuzzle("line", kEasy, {}, b, error));
    std::string other = "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..";
    ASSERT_TRUE(VxSudImport::importPuzzle("line", other, {}, c, error));
    // With empty options the serial comes from the puzzle itself, so importing the same line twice
    // must agree. Name and id are then built on that serial.
    EXPECT_EQ(a.serial.size(), 8u);
    EXPECT_EQ(a.serial, b.serial);
    EXPECT_NE(a.serial, c.serial);
    EXPECT_EQ(a.puzzle.name, "Classic " + a.serial);
    EXPECT_EQ(a.id, "sudoku0" + a.serial);
}
