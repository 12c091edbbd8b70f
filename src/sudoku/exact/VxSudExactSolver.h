#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A puzzle as the exact solver sees it, independent of the board model: cells
// 0 … cellCount − 1, digits 1 … digitCount, and blocks, each a group of cells that hold
// distinct digits (rows, columns, boxes, cages, diagonals, chains alike).
struct VxSudExactPuzzle {
    enum class Parity : uint8_t { Any, Odd, Even };

    struct Block {
        std::vector<int32_t> cells;
        // The cage total, or -1 when the block carries no sum.
        int32_t sum = -1;
    };

    int32_t cellCount = 0;
    int32_t digitCount = 9;
    std::vector<Block> blocks;
    // Empty, or one entry per cell.
    std::vector<Parity> parity;
    // Empty, or one entry per cell: 0 for an empty cell, else the given digit.
    std::vector<int32_t> givens;
};

struct VxSudExactOptions {
    // The search stops once it has found this many solutions (2 tells "several").
    int32_t limit = 2;
    // Which deductions run between guesses; naked singles always run.
    bool hiddenSingles = true;
    // A digit confined to where two blocks meet leaves the rest of the second block.
    bool lockedCandidates = true;
    bool cageSums = true;
    // false: deductions only, no guessing (used to grade how hard a puzzle is).
    bool branching = true;
    // The search gives up after this many guesses (0: no bound); outside input cannot
    // keep it busy without end.
    int64_t maxGuesses = 0;
    // A plain 9 x 9 puzzle goes to the faster classic path (VxSudExactClassic) when
    // branching; its guess count is its own, so a grade made from guesses turns it off.
    bool classicPath = true;
};

struct VxSudExactResult {
    // false when the description itself is malformed; error then says why.
    bool valid = true;
    std::string error;
    // Solutions found, 0 … limit.
    int32_t solutionCount = 0;
    // The first solution found, one digit per cell; empty when there is none.
    std::vector<int32_t> solution;
    // Without branching: the deductions stopped before every cell was decided.
    bool stuck = false;
    // Guesses tried by the search.
    int64_t guesses = 0;
    // The search stopped at maxGuesses: the counts are a lower bound, nothing is proven.
    bool exhausted = false;
};

// Counts the solutions of a puzzle up to a limit and returns the first one. Bit masks of
// candidates, propagation (naked and hidden singles, locked candidates, cage sum
// combinations) and fewest-candidates-first branching; digits are tried in ascending order, so the result
// is the same on every run.
class VxSudExactSolver {
public:
    // The largest digit count the candidate masks hold.
    static constexpr int32_t kMaxDigits = 31;

    static VxSudExactResult solve(const VxSudExactPuzzle& puzzle, const VxSudExactOptions& options = {});
    // Empty when the description is well formed, else the reason it is not.
    static std::string validate(const VxSudExactPuzzle& puzzle);

private:
    // blocksChecked: the blocks are known to name only cells of the puzzle.
    static std::string validate(const VxSudExactPuzzle& puzzle, bool blocksChecked);
};
