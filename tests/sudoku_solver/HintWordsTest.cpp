// The words of the hints from the model's records: the phrases and the strings resource
// agree, the cage arithmetic adds up on a real killer position, and the host's text is
// used where it has one.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "KillerPuzzles.h"
#include "generic/app/VxFakeHost.h"
#include "SolverTestBoards.h"
#include "sudoku/solver/core/SudHintText.h"

namespace {

using namespace solvertest;

TEST(HintWords, EveryPhraseIsInTheStringsResourceWithTheSameText) {
    std::map<std::string, std::string> strings;
    std::ifstream file(std::string(SUDOKU_SOURCE_DIR) + "/resources/strings/en.strings");
    ASSERT_TRUE(file.good());
    for (std::string line; std::getline(file, line);) {
        const size_t eq = line.find(" = ");
        if (eq != std::string::npos && line[0] != '#') strings[line.substr(0, eq)] = line.substr(eq + 3);
    }
    ASSERT_FALSE(sudHintPhraseTable().empty());
    std::set<std::string> keys;
    for (const auto& [key, english] : sudHintPhraseTable()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(keys.insert(key).second) << "listed twice";
        ASSERT_TRUE(strings.count(key));
        EXPECT_EQ(strings[key], english);
    }
}

TEST(HintWords, FieldsAreFilledAndUnknownOnesStay) {
    VxFakeHost host;
    host.answerAll("Sudoku");  // every key answered by itself: no translation
    EXPECT_EQ(sudHintPhrase("SudHintRemove", {{"digits", "2 and 6"}, {"cells", "F1"}}), "remove 2 and 6 from F1");
    EXPECT_EQ(sudHintPhrase("SudHintRemove", {{"digits", "2"}}), "remove 2 from {cells}");
    EXPECT_EQ(sudDigitsText((1 << 2) | (1 << 5) | (1 << 7), "or"), "2, 5 or 7");
    EXPECT_EQ(sudDigitsText(1 << 10, "and"), "A");
    // A translation is used, with the same fields.
    host.answer("getLocalizedString", std::string("ohne {digits} in {cells}"));
    EXPECT_EQ(sudHintPhrase("SudHintRemove", {{"digits", "2"}, {"cells", "F1"}}), "ohne 2 in F1");
}

// Innies and Outies on the position a killer's solve by hints reaches: the sentence's
// arithmetic is the houses' total less each part, and its result is the record's total.
TEST(HintWords, InniesAndOutiesShowTheirArithmetic) {
    VxFakeHost host;
    host.answerAll("Sudoku");
    const KillerPuzzle puzzle = makeKillerPuzzle(6, 4);
    auto board = makeBoard(puzzle.emptyGrid(), puzzle.solution, puzzle.options());
    ASSERT_TRUE(board);
    int checked = 0;
    for (int step = 0; step < 200 && !board->getIsSolved(); ++step) {
        ASSERT_GE(board->getNextMoveHintCategory(), 0);
        SudNextMoveHintData* hint = board->getCurrentMoveHintData();
        if (hint->advancedType == SudSolutionTechniqueInniesAndOuties) {
            const SudHintLevelText pattern = sudHintLevelText(*board, *hint, 2);
            const SudHintLevelText move = sudHintLevelText(*board, *hint, 3);
            SCOPED_TRACE(move.words);
            EXPECT_EQ(move.words.rfind(pattern.words.substr(0, pattern.words.size() - 1), 0), 0u)
                << "level 3 goes on from level 2";
            EXPECT_NE(move.words.find("remove "), std::string::npos);
            // "... total 21; less ..., 21 - 6 - 11 = 4 is left for ..." or, for outies only,
            // "... take 6 + 20 = 26, ...: 26 - 21 = 5."
            std::smatch m;
            const std::regex inniesSum("total ([0-9]+); less .*, ([0-9]+)((?: [-+] [0-9]+)*) = (-?[0-9]+) is left for ");
            const std::regex outiesSum(": ([0-9]+) - ([0-9]+) = ([0-9]+)");
            if (std::regex_search(move.words, m, inniesSum)) {
                EXPECT_EQ(m[1], m[2]);
                int value = std::stoi(m[2]);
                const std::string parts = m[3];
                std::smatch p;
                for (auto it = parts.cbegin(); std::regex_search(it, parts.cend(), p, std::regex("([-+]) ([0-9]+)"));
                     it = p.suffix().first)
                    value += (p[1] == "-" ? -1 : 1) * std::stoi(p[2]);
                EXPECT_EQ(value, std::stoi(m[4]));
                ++checked;
            } else if (std::regex_search(move.words, m, outiesSum)) {
                EXPECT_EQ(std::stoi(m[1]) - std::stoi(m[2]), std::stoi(m[3]));
                ++checked;
            } else {
                ADD_FAILURE() << "no arithmetic";
            }
            const std::string nudge = sudHintLevelText(*board, *hint, 1).words;
            for (const auto& candidate : *hint->removedCandidates) {
                int32_t row = 0, col = 0;
                board->getCellRowCol(candidate->cell, row, col);
                EXPECT_EQ(nudge.find(std::string(1, char('A' + col)) + std::to_string(row + 1)), std::string::npos)
                    << nudge;
            }
        }
        board->commitHintMove(hint, true);
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
