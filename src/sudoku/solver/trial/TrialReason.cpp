/*
 * Turns the finding of a finished solver step into an English sentence for the player. The small
 * helpers name cells, digits and digit masks, and the block namer is shared by the contradiction
 * wording. The main function reads the step's result cell first, then its result value, to choose
 * between two stories: a trial digit that fails, told with the singles that followed and the
 * contradiction reached, or a cell whose options were narrowed by the trials of another cell.
 * Nothing here changes the board or the step, so the step must already have run.
 */
#include "sudoku/solver/trial/TrialReason.h"

#include <bit>
#include <utility>
#include <vector>

#include "sudoku/VxSudConstants.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/trial/CSudokuSolverStep.h"

namespace {

// Column letter before row number, both counted from zero on the board: row 2, column 3 gives
// "D3". A cell the board cannot place is shown as its plain index.
std::string cellName(const VxSudModelBoard& board, int32_t cell) {
    int32_t row = 0, col = 0;
    if (!board.getCellRowCol(cell, row, col)) return std::to_string(cell);
    return std::string(1, char('A' + col)) + std::to_string(row + 1);
}

// One character per digit up to 35, so 10 reads "A" and 35 reads "Z"; anything outside 1 to 35,
// including 0, falls back to decimal.
std::string digitName(int32_t digit) {
    if (digit >= 1 && digit <= 9) return std::string(1, char('0' + digit));
    if (digit >= 10 && digit < 36) return std::string(1, char('A' + digit - 10));
    return std::to_string(digit);
}

// "5", "5 or 8", "2, 5 or 7" (word "or" / "and").
std::string digitsText(int32_t mask, const char* word) {
    std::string out;
    // Bit d stands for digit d. Bit 0 is dropped because the loop starts at 1, and counting it
    // would put the joining word in the wrong place. With bits 2, 5 and 7 set, left goes 3, 2, 1,
    // 0: a comma after 2, the word after 5, nothing after 7. An empty mask gives an empty string.
    int32_t left = std::popcount(uint32_t(mask) & ~1u);
    for (int32_t d = 1; d < 32; ++d) {
        if (!(uint32_t(mask) >> d & 1u)) continue;
        --left;
        out += digitName(d) + (left == 0 ? "" : left == 1 ? std::string(" ") + word + " " : ", ");
    }
    return out;
}

// The contradiction a failed trial ran into, from the error details of its step.
std::string contradictionText(const VxSudModelBoard& board, const CSudokuSolverStep::Errors& e) {
    // Each phrase starts with a bare verb because the caller puts "would" before it. Unset fields
    // are -1, so the first group that is filled in decides the wording.
    if (e.emptyCell >= 0) return "leave " + cellName(board, e.emptyCell) + " without a digit";
    if (e.missingBlock >= 0) return "leave no place for " + digitName(e.missingValue) + " in " + sudBlockName(board, e.missingBlock);
    if (e.decisionCell >= 0) {
        const std::string cell = cellName(board, e.decisionCell);
        const std::string digit = digitName(e.decisionValue);
        // The clash is tested before the decided and puzzle values, since it names two cells and
        // their common block rather than one cell.
        if (e.clashCell >= 0)
            return "need " + digit + " in both " + cellName(board, e.clashCell) + " and " + cell + " of " +
                   sudBlockName(board, e.clashBlock);
        if (e.decidedValue >= 0) return "need both " + digitName(e.decidedValue) + " and " + digit + " in " + cell;
        if (e.puzzleValue >= 0) return "need " + digit + " in " + cell + ", which holds " + digitName(e.puzzleValue);
        // Digit 0 here means a decision with no digit at all, so it is told like an empty cell.
        if (e.decisionValue == 0) return "leave " + cell + " without a digit";
    }
    // Reached when no error field gives a more exact reason; the sentence still reads correctly.
    return "lead to a contradiction";
}

}  // namespace

std::string sudBlockName(const VxSudModelBoard& board, int32_t uniqueId) {
    const VxSudBlockCellsSet* block = board.blockByUniqueId(uniqueId);
    // An unknown or empty block has no first cell to name it by, so this check must come before
    // the front() and back() calls below.
    if (!block || block->empty()) return "block " + std::to_string(uniqueId);
    std::vector<int32_t> cells = block->values();
    int32_t row = 0, col = 0;
    // The first cell is enough for rows and columns, as all cells of such a block share that
    // coordinate.
    board.getCellRowCol(cells.front(), row, col);
    const std::string first = cellName(board, cells.front());
    switch (block->getType()) {
        case SudBlockTypeRow: return "row " + std::to_string(row + 1);
        case SudBlockTypeColumn: return "column " + std::string(1, char('A' + col));
        case SudBlockTypeSum: return "the cage of " + std::to_string(block->getSum()) + " at " + first;
        case SudBlockTypeDiagonal: return "the diagonal " + first + "-" + cellName(board, cells.back());
        case SudBlockTypeChain: return "the chain at " + first;
        default: break;
    }
    // Boxes are numbered from 1 by their position among the boxes in the board's map of unique
    // ids, skipping other block types: the third box met is "box 3", whatever its id.
    int32_t ordinal = 0;
    for (const auto& [id, b] : board.allBlocksByUniqueId()) {
        if (b->getType() != SudBlockTypeBox) continue;
        ++ordinal;
        if (id == uniqueId) break;
    }
    // The irregular boxes of a jigsaw are its regions, as the board text calls them.
    return (board.isBlockIrregular(block) ? "region " : "box ") + std::to_string(ordinal);
}

std::string trialReasonText(const VxSudModelBoard& board, const CSudokuSolverStep& step) {
    const int32_t cell = step.getResultCell();
    // No result cell means no finding, and the empty string tells the caller so.
    if (cell < 0) return std::string();
    // From the second pass on, the trials have been advanced by the singles they force.
    const bool followed = step.getPass() > 0;
    if (step.getResultValue() >= 1) {
        // The singles named (the first few), so the player can follow the trial.
        constexpr size_t kShown = 8;
        // The cells of the contradiction itself are said in it.
        const CSudokuSolverStep::Errors& errors = step.getErrors();
        // Filtered before the limit is applied, so the skipped cells do not use up any of the
        // shown places.
        std::vector<std::pair<int32_t, int32_t>> list;
        for (const auto& single : step.getFollowed())
            if (single.first != errors.decisionCell && single.first != errors.clashCell) list.push_back(single);
        std::string singles;
        for (size_t i = 0; i < list.size() && i < kShown; ++i)
            singles += (i ? ", " : "") + digitName(list[i].second) + " in " + cellName(board, list[i].first);
        if (list.size() > kShown) singles += ", ...";
        std::string with;
        // No single is left to name, yet a later pass did follow some, so the sentence mentions
        // them without a list.
        if (!singles.empty()) with = ", with the singles that follow (" + singles + "),";
        else if (followed) with = ", with the singles that follow,";
        return digitName(step.getResultValue()) + " in " + cellName(board, cell) + with + " would " +
               contradictionText(board, step.getErrors());
    }
    // From here on the finding is a narrowed cell, not a failed digit.
    const CSudokuSolverStep::Narrowing& n = step.getNarrowing();
    const std::string narrowed = cellName(board, cell);
    // No one cell explains the narrowing alone, so the digits that remain are listed instead of
    // those removed.
    if (n.byCell < 0) return "every trial leaves " + narrowed + " only " + digitsText(step.getResultMask(), "and");
    const std::string by = cellName(board, n.byCell);
    const std::string outcome = narrowed + " cannot hold " + digitsText(n.removedDigits, "or");
    // With a single surviving digit there is no choice to describe, so "whichever of" would read
    // wrongly.
    if (std::popcount(uint32_t(n.byDigits)) == 1)
        return by + " can take only " + digitsText(n.byDigits, "or") + (followed ? "; with it and the singles that follow, " : "; with it, ") + outcome;
    return "whichever of " + digitsText(n.byDigits, "or") + " goes into " + by +
           (followed ? ", with the singles that follow, " : ", ") + outcome;
}
