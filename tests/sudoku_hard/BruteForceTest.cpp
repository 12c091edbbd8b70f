// The bounded trial search: the constraint cells, a propagation step, and the two kinds
// of finding (a digit whose trial contradicts itself, a cell that every trial of
// another cell narrows) with the candidates their hints remove.
#include <gtest/gtest.h>

#include <fstream>

#include "HardTestBoards.h"
#include "sudoku/import/VxSudImport.h"
#include "sudoku/import/VxSudImportLine.h"
#include "sudoku/solver/trial/BruteForceSearch.h"
#include "sudoku/solver/trial/CConstraintCell.h"
#include "sudoku/solver/trial/CSudokuApplyStep.h"
#include "sudoku/solver/trial/CSudokuPuzzle.h"
#include "sudoku/solver/trial/CSudokuSolverStep.h"
#include "sudoku/solver/trial/VxSudSolverBruteForceTechnique.h"

namespace {

using hardtest::PreparedSolver;
using solvertest::at;

TEST(CConstraintCell, MasksAndTheOnlyDigit) {
    CConstraintCell cell = CConstraintCell::createWithValuesCountAndIndex(9, 7);
    EXPECT_EQ(cell.AllowBitmask(), 0x3FE);
    EXPECT_EQ(cell.cellIndex(), 7);
    EXPECT_FALSE(cell.IsInvariant());
    EXPECT_TRUE(cell.RestrictOdd());
    EXPECT_EQ(cell.AllowBitmask(), 0x2AA);  // 1, 3, 5, 7, 9
    EXPECT_FALSE(cell.RestrictOdd());       // nothing changes
    cell.SetAllowValue(1, false);
    cell.SetAllowValue(3, false);
    cell.SetAllowValue(5, false);
    cell.SetAllowValue(9, false);
    EXPECT_TRUE(cell.IsInvariant());
    EXPECT_EQ(cell.InvariantValue(), 7);
    EXPECT_EQ(cell.description(), "<CConstraintCell [7] 128 >");
    EXPECT_TRUE(cell.RestrictEven());
    EXPECT_TRUE(cell.IsError());
    EXPECT_EQ(cell.InvariantValue(), 0);
    cell.AllowAll(true);
    EXPECT_EQ(cell.AllowBitmask(), CConstraintCell::allowMask(9));
    // A digit above the count is not the cell's only digit.
    CConstraintCell small(4, 0);
    small.AllowAll(false);
    small.SetAllowValue(6, true);
    EXPECT_EQ(small.InvariantValue(), 0);
    EXPECT_EQ(CConstraintCell::allowMask(31), int32_t(0xFFFFFFFE));
    EXPECT_EQ(CConstraintCell::allowMask(0), 0);
}

// The search's step on the board, with the board's candidates as the assistant's.
engine::RefPtr<CSudokuSolverStep> stepOn(VxSudModelBoard& board, int32_t difficulty) {
    auto puzzle = CSudokuPuzzle::createWithBoard(&board, nullptr);
    auto step = CSudokuSolverStep::create();
    step->doWithPuzzle(puzzle.get(), difficulty, true);
    return step;
}

TEST(CSudokuSolverStep, ConstraintsFromValuesParityAndExclusions) {
    solvertest::BoardOptions options;
    options.specialCells = {{at(8, 8), "odd"}, {at(8, 7), "even"}};
    auto board = solvertest::makeBoard("5........" + std::string(72, '.'), "", options);
    solvertest::exclude(*board, at(0, 1), {2, 3});
    auto step = stepOn(*board, SudokuStepDifficultyEasy);
    ASSERT_TRUE(step->IsValid());
    const auto& cells = step->getConstraintCells();
    EXPECT_EQ(cells[size_t(at(0, 0))].AllowBitmask(), 1 << 5);
    EXPECT_EQ(cells[size_t(at(0, 1))].AllowBitmask(), 0x3FE & ~(1 << 5) & ~(1 << 2) & ~(1 << 3));
    EXPECT_EQ(cells[size_t(at(8, 0))].AllowBitmask(), 0x3FE & ~(1 << 5));  // column of the 5
    EXPECT_EQ(cells[size_t(at(8, 8))].AllowBitmask(), 0x2AA);
    EXPECT_EQ(cells[size_t(at(8, 7))].AllowBitmask(), 0x154);
    EXPECT_TRUE(step->getDecideVals().empty());
}

TEST(CSudokuSolverStep, SinglesAndContradictionsBeforeAnyTrial) {
    struct Case {
        const char* name;
        std::string givens;
        std::vector<std::pair<int, std::vector<int>>> keep;
        bool valid;
        size_t decided;
    };
    const std::string empty(81, '.');
    const Case cases[] = {
        // A cell left with 4 alone is a single value: the step ends there, no result.
        {"naked single", empty, {{at(4, 4), {4}}}, true, 1},
        // 1 and 2 both forced into A1 and B1 of one row.
        {"two singles clash", empty, {{at(0, 0), {1}}, {at(0, 1), {1}}}, false, 1},
        // Two equal givens in a row leave the first without a digit.
        {"conflicting givens", "3.3" + std::string(78, '.'), {}, false, 0},
        // A cell whose every candidate is excluded.
        {"no candidate", empty, {{at(2, 2), {}}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = solvertest::makeBoard(c.givens);
        for (const auto& [cell, digits] : c.keep) solvertest::keepOnly(*board, cell, digits);
        auto step = stepOn(*board, SudokuStepDifficultyHard);
        EXPECT_EQ(step->IsValid(), c.valid);
        EXPECT_EQ(step->getDecideVals().size(), c.decided);
        EXPECT_EQ(step->getResultCell(), -1);
        EXPECT_EQ(VxSudSolverBruteForceTechnique::findReductionWithBoardAndCurrentPossibleValues(board.get(), nullptr),
                  nullptr);
    }
}

// What the trial search finds on the board, and what its hint removes.
struct Finding {
    int32_t cell = -1;
    int32_t value = -1;
    int32_t mask = -1;
    std::vector<std::string> removed;
    // The hint's reason (the reduction's details).
    std::string reason;
};

Finding findingOn(VxSudModelBoard& board) {
    Finding finding;
    PreparedSolver prepared(board);
    auto reductions = prepared.collect(BruteForceSearch());
    if (reductions.empty()) return finding;
    EXPECT_EQ(reductions.size(), 1u);
    const auto& record = static_cast<const VxSudSolverBruteForceTechnique&>(*reductions[0]->technique);
    finding.cell = record.cell;
    finding.value = record.value;
    finding.mask = record.mask;
    finding.removed = prepared.removedBy(BruteForceSearch(), *reductions[0]);
    if (reductions[0]->details) finding.reason = reductions[0]->details->value();
    EXPECT_EQ(reductions[0]->patternCandidates.size(), 1u);
    EXPECT_EQ(reductions[0]->patternCandidates.begin()->first, record.cell);
    EXPECT_EQ(reductions[0]->patternCandidates.begin()->second, record.value >= 1 ? 1 << record.value : record.mask);
    return finding;
}

TEST(BruteForce, ADigitWhoseTrialContradictsItself) {
    // A1 {1,2}, B1 {1,3}, C1 {1,3}: 1 in A1 leaves 3 alone in both B1 and C1.
    auto board = solvertest::makeBoard(std::string(81, '.'));
    solvertest::keepOnly(*board, at(0, 0), {1, 2});
    solvertest::keepOnly(*board, at(0, 1), {1, 3});
    solvertest::keepOnly(*board, at(0, 2), {1, 3});
    Finding finding = findingOn(*board);
    EXPECT_EQ(finding.cell, at(0, 0));
    EXPECT_EQ(finding.value, 1);
    EXPECT_EQ(finding.mask, -1);
    EXPECT_EQ(finding.removed, (std::vector<std::string>{"1@A1"}));
    // The reason names the contradiction: both other cells would need 3.
    EXPECT_EQ(finding.reason, "1 in A1 would need 3 in both B1 and C1 of row 1");
}

TEST(BruteForce, EveryTrialOfACellNarrowsAnother) {
    // A position met while solving a puzzle by hints: its digits and the eliminations
    // committed so far. No trial fails within the three passes, but whatever digit the
    // trials give some other cell, I6 keeps only 5, 6 or 9: it loses 8.
    const std::string grid =
        ".82...4.7 ....2.18. 1..5..6.2 9.6...341 ..139..2. ..3..17.. ...4..... .95.7...4 ....6...3";
    const std::string solution =
        "682913457 537624189 149587632 926758341 471396528 853241796 768439215 395172864 214865973";
    auto board = solvertest::makeBoard(grid, solution);
    const std::vector<std::pair<int, std::vector<int>>> excluded = {
        {72, {8}}, {63, {8}}, {54, {8}}, {79, {9}}, {62, {9}},    {61, {9}},    {49, {8}}, {48, {8}},
        {41, {8}}, {0, {2, 3}}, {10, {5, 7}}, {45, {4, 5}}, {36, {5}}, {9, {7}}, {55, {2}}};
    for (const auto& [cell, digits] : excluded) solvertest::exclude(*board, cell, digits);
    Finding finding = findingOn(*board);
    EXPECT_EQ(finding.cell, at(5, 8));
    EXPECT_EQ(finding.value, -1);
    EXPECT_EQ(finding.mask, (1 << 5) | (1 << 6) | (1 << 9));
    EXPECT_EQ(finding.removed, (std::vector<std::string>{"8@I6"}));
    // The reason names the cell whose every surviving trial takes 8 from I6.
    EXPECT_EQ(finding.reason, "whichever of 3, 4 or 7 goes into B3, with the singles that follow, I6 cannot hold 8");
    EXPECT_TRUE(finding.mask >> solvertest::digitOf(solvertest::compact(solution)[size_t(at(5, 8))]) & 1);
}

TEST(BruteForce, CageSumsPlayNoPart) {
    // A two-cell cage on A1 and B1; its sum (3 would force {1,2}) changes nothing.
    Finding findings[2];
    int sums[2] = {3, 17};
    for (int i = 0; i < 2; ++i) {
        solvertest::BoardOptions options;
        options.extraBlocks = {{"sum", {at(0, 0), at(0, 1)}, sums[i]}};
        auto board = solvertest::makeBoard(std::string(81, '.'), "", options);
        solvertest::keepOnly(*board, at(0, 0), {1, 2});
        solvertest::keepOnly(*board, at(0, 2), {1, 3});
        solvertest::keepOnly(*board, at(0, 3), {1, 3});
        findings[i] = findingOn(*board);
    }
    EXPECT_EQ(findings[0].cell, at(0, 0));
    EXPECT_EQ(findings[0].value, 1);
    EXPECT_EQ(findings[1].cell, findings[0].cell);
    EXPECT_EQ(findings[1].value, findings[0].value);
    EXPECT_EQ(findings[1].removed, findings[0].removed);
}

TEST(BruteForce, AFindingTheAssistantNoLongerShowsIsSkipped) {
    // The same board as the contradiction above; the assistant's candidates say A1 has
    // lost 1 already, so the search goes on to the next finding.
    auto board = solvertest::makeBoard(std::string(81, '.'));
    solvertest::keepOnly(*board, at(0, 0), {1, 2});
    solvertest::keepOnly(*board, at(0, 1), {1, 3});
    solvertest::keepOnly(*board, at(0, 2), {1, 3});
    CSudokuPuzzle::CandidateMasks candidates(81, 0x3FE);
    candidates[size_t(at(0, 0))] = 1 << 2;
    candidates[size_t(at(0, 1))] = (1 << 1) | (1 << 3);
    candidates[size_t(at(0, 2))] = (1 << 1) | (1 << 3);
    auto reduction = VxSudSolverBruteForceTechnique::findReductionWithBoardAndCurrentPossibleValues(board.get(),
                                                                                                    &candidates);
    ASSERT_NE(reduction, nullptr);
    const auto& record = static_cast<const VxSudSolverBruteForceTechnique&>(*reduction->technique);
    EXPECT_FALSE(record.cell == at(0, 0) && record.value == 1);
    EXPECT_EQ(record.description(), "<BruteForce [" + std::to_string(record.cell) + "] value " +
                                        std::to_string(record.value) + " mask " + std::to_string(record.mask) + ">");
}

TEST(CSudokuApplyStep, AdvancesATrialByItsSingles) {
    auto board = solvertest::makeBoard(std::string(81, '.'));
    solvertest::keepOnly(*board, at(0, 0), {1, 2});
    solvertest::keepOnly(*board, at(0, 1), {1, 3});
    solvertest::keepOnly(*board, at(0, 5), {2, 4});
    auto puzzle = CSudokuPuzzle::createWithBoard(board.get(), nullptr);
    auto copy = puzzle->copy();
    copy->setStepDifficulty(SudokuStepDifficultyMedium);
    copy->FixCell(at(0, 0), 1);
    auto trial = CSudokuApplyStep::createWithPuzzle(copy, at(0, 0), 1);
    auto parent = CSudokuSolverStep::create();
    EXPECT_EQ(trial->DoStepAndCopyErrorsIntoStep(parent.get()), CSudokuApplyStep::kAdvanced);
    EXPECT_EQ(trial->puzzle()->get(at(0, 1)), 3);
    EXPECT_FALSE(puzzle->IsCellDecided(at(0, 1)));  // the copy is separate
    // 2 in A1 leaves F1 with 4; 1 in A1 and 3 forced in F1 would clash with the other.
    auto clash = puzzle->copy();
    clash->FixCell(at(0, 0), 2);
    clash->FixCell(at(0, 5), 2);
    auto failing = CSudokuApplyStep::createWithPuzzle(clash, at(0, 5), 2);
    EXPECT_EQ(failing->DoStepAndCopyErrorsIntoStep(parent.get()), CSudokuApplyStep::kContradiction);
    EXPECT_NE(parent->getErrors().emptyCell, -1);
}

// The search advances a live trial by the values of its last check instead of running
// the propagation step again: over the rounds of every trial of a puzzle, that fixes the
// values the step fixes, answers what it answers, and the next check sees the same.
TEST(CSudokuApplyStep, AdvancingByTheLastCheckIsTheStepItSkips) {
    const auto corpus = solvertest::readCorpus(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus/hard-bruteforce.txt");
    ASSERT_FALSE(corpus.empty());
    auto board = solvertest::makeBoard(corpus[0].puzzle, corpus[0].solution);
    ASSERT_TRUE(board);
    auto puzzle = CSudokuPuzzle::createWithBoard(board.get(), nullptr);
    auto parent = CSudokuSolverStep::create();
    auto valuesOf = [](const CSudokuApplyStep& trial) {
        std::vector<int32_t> values;
        for (int32_t cell = 0; cell < trial.puzzle()->Total(); ++cell) values.push_back(trial.puzzle()->get(cell));
        return values;
    };
    auto masksOf = [](const CSudokuApplyStep& trial) {
        std::vector<int32_t> masks;
        for (const CConstraintCell& cell : trial.checkStep().getConstraintCells()) masks.push_back(cell.AllowBitmask());
        return masks;
    };
    int advanced = 0;
    for (int32_t cell = 0; cell < puzzle->Total(); ++cell) {
        if (puzzle->IsCellDecided(cell)) continue;
        for (int32_t digit = 1; digit <= puzzle->ValuesCount(); ++digit) {
            SCOPED_TRACE("cell " + std::to_string(cell) + " digit " + std::to_string(digit));
            auto makeTrial = [&] {
                auto copy = puzzle->copy();
                copy->setStepDifficulty(SudokuStepDifficultyMedium);
                copy->FixCell(cell, digit);
                return CSudokuApplyStep::createWithPuzzle(copy, cell, digit);
            };
            auto stepped = makeTrial();
            auto reused = makeTrial();
            bool passed = stepped->check();
            ASSERT_EQ(reused->check(), passed);
            for (int round = 0; passed && round < 6; ++round) {
                const int32_t answer = stepped->DoStepAndCopyErrorsIntoStep(parent.get());
                ASSERT_NE(answer, CSudokuApplyStep::kContradiction);
                ASSERT_EQ(reused->advanceByLastCheck(), answer);
                ASSERT_EQ(valuesOf(*reused), valuesOf(*stepped));
                if (answer == CSudokuApplyStep::kAdvanced) ++advanced;
                EXPECT_EQ(reused->isCheckedAsIs(), answer == CSudokuApplyStep::kUnchanged);
                passed = stepped->check();
                ASSERT_EQ(reused->isCheckedAsIs() || reused->check(), passed);
                ASSERT_EQ(masksOf(*reused), masksOf(*stepped));
            }
        }
    }
    EXPECT_GT(advanced, 0);
}

// What a check leaves: validity, decisions in order, errors and every cell's mask.
struct CheckOutcome {
    bool valid = false;
    std::vector<std::pair<int32_t, int32_t>> decisions;
    std::vector<int32_t> errors;
    std::vector<int32_t> masks;
    bool operator==(const CheckOutcome&) const = default;
};

CheckOutcome outcomeOf(const CSudokuSolverStep& step) {
    CheckOutcome o;
    o.valid = step.IsValid();
    for (const CDecideVal& value : step.getDecideVals()) o.decisions.push_back({value.index, value.value});
    const CSudokuSolverStep::Errors& e = step.getErrors();
    o.errors = {e.decisionCell, e.decisionValue, e.emptyCell,  e.puzzleValue,  e.decidedValue,
                e.clashCell,    e.clashBlock,    e.missingBlock, e.missingValue};
    for (const CConstraintCell& cell : step.getConstraintCells()) o.masks.push_back(cell.AllowBitmask());
    return o;
}

// Every trial of every position of a solve by hints (its excluded marks included), advanced
// by its singles for up to four checks: the check from a prepared base (worked out again only
// where the trial's digits change things) leaves what the check from the values alone does.
TEST(CSudokuSolverStep, ATrialsCheckFromItsBaseIsTheCheckFromItsValues) {
    struct Source {
        std::string file;
        size_t line;
        std::vector<int> positions;  // steps of the solve by hints before the position
    };
    const Source sources[] = {{"bench/corpus/hard-bruteforce.txt", 0, {0, 25, 45}},
                              {"bench/corpus/classic-hard.txt", 2, {10, 30}},
                              {"bench/corpus-mega/generated.txt", 0, {0, 160, 175}}};
    int checks = 0, decided = 0, failed = 0;
    for (const Source& source : sources) {
        // The lines of the file, each its puzzle and solution (the exact solver's when the
        // line has none).
        std::vector<solvertest::CorpusLine> corpus;
        std::ifstream in(std::string(SUDOKU_SOURCE_DIR) + "/" + source.file);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            solvertest::CorpusLine c{line.substr(0, line.find(' ')), ""};
            if (line.find(' ') != std::string::npos) c.solution = line.substr(line.find(' ') + 1);
            corpus.push_back(c);
        }
        ASSERT_GT(corpus.size(), source.line) << source.file;
        solvertest::CorpusLine line = corpus[source.line];
        if (line.solution.empty()) {
            VxSudImportPuzzle p;
            std::vector<int32_t> solution;
            std::string error;
            ASSERT_TRUE(VxSudImportLine::parse(line.puzzle, p, error)) << error;
            ASSERT_TRUE(VxSudImport::solveUnique(p, solution, error)) << error;
            for (int32_t d : solution) line.solution += solvertest::charOf(d);
        }
        auto board = solvertest::makeBoard(line.puzzle, line.solution);
        ASSERT_TRUE(board);
        int step = 0;
        for (int position : source.positions) {
            for (; step < position && board->getNextMoveHintCategory() >= 0; ++step)
                ASSERT_EQ(board->commitHintMove(board->getCurrentMoveHintData(), true), 0);
            SCOPED_TRACE(source.file + " step " + std::to_string(step));
            auto puzzle = CSudokuPuzzle::createWithBoard(board.get(), nullptr);
            auto parent = CSudokuSolverStep::create();
            parent->doWithPuzzle(puzzle.get(), SudokuStepDifficultyMedium, false);
            auto base = std::make_shared<CSudokuPuzzle::ConstraintBase>();
            for (int32_t cell = 0; cell < puzzle->Total(); ++cell) {
                base->values.push_back(puzzle->get(cell));
                base->masks.push_back(parent->getConstraintCells()[size_t(cell)].AllowBitmask());
            }
            parent->prepareTrialBase(*base);
            ASSERT_TRUE(base->ready);
            for (int32_t cell = 0; cell < puzzle->Total(); ++cell) {
                if (puzzle->IsCellDecided(cell)) continue;
                for (int32_t digit = 1; digit <= puzzle->ValuesCount(); ++digit) {
                    if (!(base->masks[size_t(cell)] >> digit & 1)) continue;
                    auto fromBase = puzzle->copy();
                    fromBase->setConstraintBase(base);
                    fromBase->FixCell(cell, digit);
                    auto fromValues = puzzle->copy();
                    fromValues->FixCell(cell, digit);
                    auto a = CSudokuSolverStep::create(), b = CSudokuSolverStep::create();
                    for (int round = 0; round < 4; ++round) {
                        a->checkTrial(fromBase.get());
                        b->doWithPuzzle(fromValues.get(), SudokuStepDifficultyEasy, false);
                        ++checks;
                        ASSERT_EQ(outcomeOf(*a), outcomeOf(*b)) << "cell " << cell << " digit " << digit << " round " << round;
                        if (!a->IsValid()) ++failed;
                        if (!a->IsValid() || a->getDecideVals().empty()) break;
                        decided += int(a->getDecideVals().size());
                        for (const CDecideVal& value : a->getDecideVals()) {
                            fromBase->FixCell(value.index, value.value);
                            fromValues->FixCell(value.index, value.value);
                        }
                    }
                }
            }
        }
    }
    // Both kinds of ending were met: trials that contradict themselves and trials that go on.
    EXPECT_GT(checks, 1000);
    EXPECT_GT(decided, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace
