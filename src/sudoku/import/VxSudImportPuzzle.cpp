/*
 * Builds and checks the puzzle description that the parsers fill before the exact solver gets it.
 * layOut() has to run first: it numbers the cells and sizes givens, whose length is the cell count
 * the rest relies on. addSquare() and addDiagonals() then turn grid positions into blocks of cell
 * indexes through cellAt(), and addBlock() drops repeats. validate() examines the finished
 * description and returns the first problem it meets; toExact() copies the parts the solver needs.
 */
#include "sudoku/import/VxSudImportPuzzle.h"

#include <algorithm>
#include <set>
#include "sudoku/VxSudFormatLimits.h"

namespace {

std::string cellName(int32_t cell) { return "cell " + std::to_string(cell); }

}  // namespace

std::pair<int32_t, int32_t> vxSudImportDefaultBox(int32_t side) {
    switch (side) {
        case 4: return {2, 2};
        case 6: return {3, 2};
        case 9: return {3, 3};
        case 12: return {4, 3};
        case 16: return {4, 4};
        default: return {0, 0};
    }
}

// The bounds are tested before indexing, so callers may probe positions off the grid and treat
// them like gaps.
int32_t VxSudImportPuzzle::cellAt(int32_t row, int32_t col) const {
    if (row < 0 || col < 0 || row >= height || col >= width) return -1;
    return placement[size_t(row) * width + col];
}

// Searches the placement from its start, so the cost grows with the area of the grid. A cell found
// at entry 23 of a grid 9 wide is at row 2, column 5; a cell the placement lacks gives {-1, -1}.
std::pair<int32_t, int32_t> VxSudImportPuzzle::positionOf(int32_t cell) const {
    auto at = std::find(placement.begin(), placement.end(), cell);
    if (at == placement.end()) return {-1, -1};
    int32_t i = int32_t(at - placement.begin());
    return {i / width, i % width};
}

void VxSudImportPuzzle::layOut(int32_t gridWidth, int32_t gridHeight, const std::vector<bool>& present) {
    width = gridWidth;
    height = gridHeight;
    // Positions start as gaps, and those past the end of present stay so. With present = {true,
    // false, true} the placement becomes 0, -1, 1 and givens gets two entries.
    placement.assign(size_t(width) * height, -1);
    int32_t next = 0;
    for (size_t i = 0; i < placement.size(); ++i)
        if (i < present.size() && present[i]) placement[i] = next++;
    givens.assign(next, 0);
}

// Blocks are compared by type and by their cells in order; sum and links play no part. Two
// overlapping squares that share a box list its cells in the same order, so the second copy is
// dropped.
void VxSudImportPuzzle::addBlock(VxSudImportBlock block) {
    for (const auto& b : blocks)
        if (b.type == block.type && b.cells == block.cells) return;
    blocks.push_back(std::move(block));
}

bool VxSudImportPuzzle::addSquare(int32_t top, int32_t left, int32_t side, int32_t boxWidth, int32_t boxHeight,
                                  std::string& error) {
    // The whole square is checked before the first block is added, so cellAt() cannot put a -1
    // into the rows, columns and boxes below.
    for (int32_t r = 0; r < side; ++r)
        for (int32_t c = 0; c < side; ++c)
            if (cellAt(top + r, left + c) < 0) {
                error = "the " + std::to_string(side) + "x" + std::to_string(side) + " grid at r" +
                        std::to_string(top + 1) + "c" + std::to_string(left + 1) + " has no cell at r" +
                        std::to_string(top + r + 1) + "c" + std::to_string(left + c + 1);
                return false;
            }
    for (int32_t r = 0; r < side; ++r) {
        VxSudImportBlock row{SUD_BLOCK_ROW, {}, -1, {}};
        for (int32_t c = 0; c < side; ++c) row.cells.push_back(cellAt(top + r, left + c));
        addBlock(std::move(row));
    }
    for (int32_t c = 0; c < side; ++c) {
        VxSudImportBlock col{SUD_BLOCK_COL, {}, -1, {}};
        for (int32_t r = 0; r < side; ++r) col.cells.push_back(cellAt(top + r, left + c));
        addBlock(std::move(col));
    }
    if (boxWidth <= 0 || boxHeight <= 0) return true;
    // A side of 6 with 3x2 boxes passes: 6 divides by 3 and by 2, and 3 * 2 = 6. On failure the
    // rows and columns are already in blocks, so the caller has to give up the puzzle, as both
    // parsers do.
    if (side % boxWidth != 0 || side % boxHeight != 0 || boxWidth * boxHeight != side) {
        error = "boxes of " + std::to_string(boxWidth) + "x" + std::to_string(boxHeight) + " do not tile a " +
                std::to_string(side) + "x" + std::to_string(side) + " grid";
        return false;
    }
    for (int32_t br = 0; br < side; br += boxHeight)
        for (int32_t bc = 0; bc < side; bc += boxWidth) {
            VxSudImportBlock box{SUD_BLOCK_BOX, {}, -1, {}};
            for (int32_t r = 0; r < boxHeight; ++r)
                for (int32_t c = 0; c < boxWidth; ++c) box.cells.push_back(cellAt(top + br + r, left + bc + c));
            addBlock(std::move(box));
        }
    return true;
}

// Takes the cells without looking for gaps, so it must follow an addSquare() that accepted the
// same square. For a side of 9 the anti diagonal runs from column left + 8 down to column left.
void VxSudImportPuzzle::addDiagonals(int32_t top, int32_t left, int32_t side, bool mainDiagonal, bool antiDiagonal) {
    if (mainDiagonal) {
        VxSudImportBlock d{SUD_BLOCK_DIAGONAL, {}, -1, {}};
        for (int32_t i = 0; i < side; ++i) d.cells.push_back(cellAt(top + i, left + i));
        addBlock(std::move(d));
    }
    if (antiDiagonal) {
        VxSudImportBlock d{SUD_BLOCK_DIAGONAL, {}, -1, {}};
        for (int32_t i = 0; i < side; ++i) d.cells.push_back(cellAt(top + i, left + side - 1 - i));
        addBlock(std::move(d));
    }
}

// The order of the checks matters: later ones index placed, givens and covered on the strength of
// the earlier ones.
std::string VxSudImportPuzzle::validate() const {
    if (variant.size() != 1 || variant[0] < '0' || variant[0] > '9')
        return "the variant code \"" + variant + "\" is not one of 0 to 9";
    if (digitCount < 1 || digitCount > VxSudFormatLimits::kMaxDigit)
        return "the digit count " + std::to_string(digitCount) + " is outside 1 to " +
               std::to_string(VxSudFormatLimits::kMaxDigit);
    const int32_t n = cellCount();
    if (n == 0) return "the puzzle has no cells";
    if (width <= 0 || height <= 0 || placement.size() != size_t(width) * height)
        return "the placement does not match the dimensions";
    std::vector<int32_t> placed(n, 0);
    // Together with the next loop this shows that cells and filled positions match one to one: no
    // index out of range, none twice, none left out.
    for (int32_t index : placement) {
        if (index < 0) continue;
        if (index >= n) return "the placement names " + cellName(index) + ", outside the puzzle";
        if (placed[index]++) return "the placement holds " + cellName(index) + " twice";
    }
    for (int32_t c = 0; c < n; ++c) {
        if (!placed[c]) return "the placement has no position for " + cellName(c);
        // 0 passes, since it stands for an empty cell.
        if (givens[c] < 0 || givens[c] > digitCount)
            return cellName(c) + " has the given " + std::to_string(givens[c]) + ", outside 1 to " +
                   std::to_string(digitCount);
    }
    std::vector<bool> covered(n, false);
    for (size_t b = 0; b < blocks.size(); ++b) {
        const auto& block = blocks[b];
        std::string which = "block " + std::to_string(b) + " (" + block.type + ")";
        // A type name the board does not know makes a plain block of distinct digits.
        if (block.cells.empty()) return which + " has no cells";
        // Finds repeated cells here and later tells whether both ends of a chain link belong to
        // the block.
        std::set<int32_t> seen;
        for (int32_t c : block.cells) {
            if (c < 0 || c >= n) return which + " names " + cellName(c) + ", outside the puzzle";
            if (!seen.insert(c).second) return which + " holds " + cellName(c) + " twice";
            covered[c] = true;
        }
        const int32_t k = int32_t(block.cells.size());
        if (k > digitCount)
            return which + " has " + std::to_string(k) + " cells for " + std::to_string(digitCount) + " digits";
        if (block.type == SUD_BLOCK_SUM) {
            // The smallest sum uses the digits 1 to k, the largest the k highest. Three cells with
            // 9 digits: low = 3 * 4 / 2 = 6 and high = 27 - 3 = 24, which is 9 + 8 + 7. The bounds
            // need k <= digitCount, checked above.
            int32_t low = k * (k + 1) / 2, high = k * digitCount - k * (k - 1) / 2;
            if (block.sum < low || block.sum > high)
                return which + " has the sum " + std::to_string(block.sum) + "; " + std::to_string(k) +
                       " distinct digits make " + std::to_string(low) + " to " + std::to_string(high);
        } else if (block.sum != -1) {
            return which + " carries a sum but is not a cage";
        }
        if (block.type == SUD_BLOCK_CHAIN) {
            if (block.edges.empty()) return which + " has no links";
            for (auto [a, e] : block.edges)
                if (a == e || !seen.count(a) || !seen.count(e))
                    return which + " has the link " + std::to_string(a) + "-" + std::to_string(e) +
                           " between cells that are not two of its own";
            // Grows the set of cells reachable from the first one. A link with exactly one end in
            // the set brings in the other, and passes repeat until none does: the links 1-2, 0-1
            // starting from cell 0 need one pass for 1 and another for 2.
            std::set<int32_t> joined = {block.cells.front()};
            for (bool grew = true; grew;) {
                grew = false;
                for (auto [a, e] : block.edges)
                    if (joined.count(a) != joined.count(e)) joined.insert({a, e}), grew = true;
            }
            if (joined.size() != seen.size()) return which + " has links that leave some of its cells apart";
        } else if (!block.edges.empty()) {
            return which + " has links but is not a chain";
        }
    }
    for (int32_t c = 0; c < n; ++c)
        if (!covered[c]) return cellName(c) + " belongs to no block";
    std::set<int32_t> special;
    for (const auto& s : specialCells) {
        if (s.index < 0 || s.index >= n) return "the special " + cellName(s.index) + " is outside the puzzle";
        if (s.type != SUD_SPECIAL_CELL_ODD && s.type != SUD_SPECIAL_CELL_EVEN)
            return "the special " + cellName(s.index) + " has the type \"" + s.type + "\", not odd or even";
        if (!special.insert(s.index).second) return "the special " + cellName(s.index) + " is listed twice";
    }
    return {};
}

VxSudExactPuzzle VxSudImportPuzzle::toExact(bool withSums) const {
    VxSudExactPuzzle p;
    p.cellCount = cellCount();
    p.digitCount = digitCount;
    p.givens = givens;
    // Without sums a cage still goes over as a group of cells, with -1 in place of its total.
    for (const auto& block : blocks) p.blocks.push_back({block.cells, withSums ? block.sum : -1});
    if (!specialCells.empty()) {
        // parity stays empty when there are no special cells; otherwise it has one entry per cell,
        // Any unless marked.
        p.parity.assign(p.cellCount, VxSudExactPuzzle::Parity::Any);
        for (const auto& s : specialCells)
            if (s.index >= 0 && s.index < p.cellCount)
                p.parity[s.index] = s.type == SUD_SPECIAL_CELL_ODD ? VxSudExactPuzzle::Parity::Odd : VxSudExactPuzzle::Parity::Even;
    }
    return p;
}
