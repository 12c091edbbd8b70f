#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sudoku/solver/core/AdvancedTechnique.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"
#include "sudoku/solver/core/SudSolverSearch.h"

class VxSudModelBoard;

// A digit revealed from the puzzle's solution. The player asks for it, for one cell ("show
// me this cell"), and gets a placement of the solution's digit. It is also the ladder's last
// rung, reached only when every logical rung, forcing nets included, finds nothing within
// its budget (large boards), so a solve by hints never stops short of the solution.
class RevealedDigit : public AdvancedTechnique {
public:
    // "<RevealedDigit [%d] value %d>".
    std::string description() const override;

    int32_t cell = -1;
    int32_t value = 0;
};

// The digit of each cell in the board's stored solution, or nothing when the board holds
// no solution that keeps its own rules (every cell a digit, no digit twice in a block).
std::vector<int32_t> sudKnownSolution(const VxSudModelBoard& board);

// The placement that reveals a vacant cell's solution digit: a record of type Revealed
// digit with the cell and the digit, no eliminations. Null for a cell that is not vacant
// and on a board whose solution is not known.
engine::RefPtr<SudNextMoveHintData> sudRevealCellHint(const VxSudModelBoard& board, int32_t cell);

// Revealed digit (type 28) as a reduction: the open cell with the fewest candidates (the
// lowest on a tie) whose solution digit is still a candidate keeps only that digit.
// Nothing on a board whose solution is not known. The rung after forcing nets.
class RevealedDigitSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};
