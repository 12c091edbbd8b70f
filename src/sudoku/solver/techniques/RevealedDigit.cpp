/*
 * Supplies digits straight from the board's stored solution, for a single requested cell or as a
 * solver step. Both routes go through sudKnownSolution, which rejects a solution that is
 * incomplete or repeats a digit in a block, and both give nothing when it returns an empty list.
 * The hint route fills a hint record directly, while the search route queues a reduction that
 * applyReduction turns into candidate removals.
 */
#include "sudoku/solver/techniques/RevealedDigit.h"

#include <bit>
#include <cstdlib>
#include <vector>

#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudSolver.h"
#include "sudoku/solver/techniques/Chains.h"

std::string RevealedDigit::description() const {
    return "<RevealedDigit [" + std::to_string(cell) + "] value " + std::to_string(value) + ">";
}

// The result is all or nothing: a single bad cell or block yields an empty vector, so callers need
// only test for emptiness and may then index it by board cell.
std::vector<int32_t> sudKnownSolution(const VxSudModelBoard& board) {
    std::vector<int32_t> digits;
    const int32_t digitsCount = board.getValuesCount() - 1;
    for (int32_t cell = 0; cell < board.getCellsCount(); ++cell) {
        const int32_t solution = board.getCellSolution(cell);
        // Givens are stored negated; digits compare by absolute value.
        const int32_t digit = solution == board.nullValue() ? 0 : std::abs(solution);
        // A null value was mapped to 0 and fails here. With a values count of 10 the digits run
        // from 1 to 9, so a given stored as -7 passes as 7.
        if (digit < 1 || digit > digitsCount) return {};
        digits.push_back(digit);
    }
    for (const auto& [id, block] : board.allBlocksByUniqueId()) {
        // One bit per digit met in this block: a first 3 sets bit 3 (value 8), and a second 3
        // finds it set and rejects the solution. Only repeats are tested, so a block with fewer
        // cells than digits passes.
        int64_t seen = 0;
        for (int32_t cell : block->values()) {
            if (cell < 0 || cell >= int32_t(digits.size())) return {};
            const int64_t bit = int64_t(1) << digits[size_t(cell)];
            if (seen & bit) return {};
            seen |= bit;
        }
    }
    return digits;
}

engine::RefPtr<SudNextMoveHintData> sudRevealCellHint(const VxSudModelBoard& board, int32_t cell) {
    // The range checks stand before getCellCurrent so that it is not asked about a cell outside
    // the board.
    if (cell < 0 || cell >= board.getCellsCount() || board.getCellCurrent(cell) != board.emptyValue()) return nullptr;
    const std::vector<int32_t> solution = sudKnownSolution(board);
    if (solution.empty()) return nullptr;
    auto hint = SudNextMoveHintData::create();
    hint->type = SudSolutionTechniqueRevealedDigit;
    hint->cell = cell;
    hint->value = solution[size_t(cell)];
    // A placement, ranked after every simple step (and below the eliminations, so it
    // never asks for the marks of the automatic mode).
    hint->category = 7;
    hint->details = engine::String::create(indexToStrPos(cell, &board) + " = " + std::to_string(hint->value));
    return hint;
}


void RevealedDigitSearch::collectReductions(SudSolver& solver) const {
    const VxSudModelBoard* board = solver.getBoard();
    if (!board) return;
    const std::vector<int32_t> solution = sudKnownSolution(*board);
    if (solution.empty()) return;
    int32_t best = -1;
    int32_t bestDigit = 0;
    int32_t fewest = 0;
    for (int32_t cell = 0; cell < solver.cellsCount(); ++cell) {
        if (!solver.isVacant(cell)) continue;
        const int32_t digit = solution[size_t(cell)];
        const int32_t mask = solver.possibleCellValuesMask(cell);
        const int32_t count = std::popcount(uint32_t(mask));
        // A cell with one candidate is passed over because restricting it would remove nothing.
        // The >= keeps the earlier cell on equal counts: with 4, 3 and 3 candidates at cells 5, 9
        // and 12, cell 9 is chosen.
        if (!solver.hasCandidate(cell, digit) || count < 2 || (best >= 0 && count >= fewest)) continue;
        best = cell;
        bestDigit = digit;
        fewest = count;
    }
    if (best < 0) return;
    auto record = engine::makeRef<RevealedDigit>();
    record->cell = best;
    record->value = bestDigit;
    auto reduction = Reduction::create();
    reduction->type = SudSolutionTechniqueRevealedDigit;
    reduction->patternCandidates[best] = SudSolver::maskFromCellValue(bestDigit);
    reduction->details = engine::String::create(indexToStrPos(best, board) + " = " + std::to_string(bestDigit));
    // The bare subscript inserts an empty entry under key 0, so targets is not empty even though
    // it lists no cells; the cell and digit travel in the record.
    reduction->targets[0];
    reduction->technique = std::move(record);
    solver.appendReduction(std::move(reduction));
}

// Works from the record rather than from targets, and returns false without touching the solver if
// the technique is of another class. A cell with candidates 2, 5 and 7 and solution 5 loses 2 and
// 7.
bool RevealedDigitSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                         SudRemovedCandidates& removed) const {
    const auto* record = dynamic_cast<const RevealedDigit*>(reduction.technique.get());
    if (!record) return false;
    return solver.restrictCandidates(record->cell, SudSolver::maskFromCellValue(record->value), changed, removed);
}
