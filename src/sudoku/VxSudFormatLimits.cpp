/*
 * Checks a parsed puzzle, or a progress record against its puzzle, and stops at the first value
 * outside the allowed cells or digits. Both checks fill one small helper with the operation name,
 * the cell count taken from the puzzle's source tokens and the caller's error text; its tests
 * return true, or report the problem and fail. The puzzle check runs from dimensions and source
 * values to placement, blocks and special cells, because later loops index by sizes proven
 * earlier. The save check takes its digit range from the puzzle, not from the record.
 */
#include "sudoku/VxSudFormatLimits.h"

#include <vector>

#include "generic/format/VxGenFormatErrors.h"
#include "sudoku/VxSudFormatData.h"
#include "sudoku/VxSudFormatSave.h"

namespace {

constexpr const char* kUnit = "sudoku/VxSudFormatLimits";

// Collects the operation's name and the cell count for the error texts.
struct Checker {
    const char* operation;
    int64_t cellsCount;
    std::string* error;

    // Callers return this result as their own failure, and cell() joins it with ||, so it has to
    // be false.
    bool fail(const std::string& item, const std::string& problem) const {
        return VxGenFormatErrors::invalid(error, kUnit, operation, item, problem);
    }
    std::string cellsText() const { return "out of range (" + std::to_string(cellsCount) + " cells)"; }
    // With an empty source cellsCount is 0 and no index passes.
    bool isCell(int64_t index) const { return index >= 0 && index < cellsCount; }
    bool cell(const std::string& item, int32_t index) const { return isCell(index) || fail(item + " " + std::to_string(index), cellsText()); }
    bool range(const std::string& item, int32_t value, int32_t low, int32_t high) const {
        if (value >= low && value <= high) return true;
        return fail(item + " " + std::to_string(value),
                    "out of range (" + std::to_string(low) + " ... " + std::to_string(high) + ")");
    }
};

std::string at(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// With valuesCount 10 the digits 1 to 9 pass; with 0 or 1 the range is empty, so a mark holding a
// digit fails.
bool checkMarks(const Checker& c, const char* list, const VxSudFormatSave::PencilMarks& marks, int32_t valuesCount) {
    for (size_t i = 0; i < marks.size(); ++i) {
        if (!c.cell(at(list, i) + " index", marks[i]->getIndex())) return false;
        for (const auto& token : marks[i]->getMarks())
            if (!c.range(at(list, i) + " digit", VxGenFormatTokens::intValue(token), 1, valuesCount - 1)) return false;
    }
    return true;
}

}  // namespace

int32_t VxSudFormatLimits::valuesCount(const VxSudFormatData& data) {
    // Starting at -1 makes an empty source give 0, while a source of zeros gives 1.
    int64_t largest = -1;
    for (const auto& token : data.getSource()) {
        // Widened to 64 bits before the sign is dropped, since the lowest 32-bit value has no
        // positive 32-bit counterpart. Tokens -9, 0 and 5 give largest 9 and so a result of 10.
        int64_t v = VxGenFormatTokens::intValue(token);
        largest = std::max(largest, v < 0 ? -v : v);
    }
    return int32_t(std::min<int64_t>(largest + 1, INT32_MAX));
}

bool VxSudFormatLimits::checkData(const VxSudFormatData& data, std::string* error) {
    const auto& source = data.getSource();
    const Checker c{"checkData", int64_t(source.size()), error};
    const int32_t width = data.getDimensions()->getWidth();
    const int32_t height = data.getDimensions()->getHeight();
    // Negative sizes must go first: the casts to size_t below would turn -1 into a huge count.
    if (width < 0) return c.fail("dimensions width " + std::to_string(width), "negative");
    if (height < 0) return c.fail("dimensions height " + std::to_string(height), "negative");

    for (size_t i = 0; i < source.size(); ++i)
        if (!c.range(at("source", i) + " value", VxGenFormatTokens::intValue(source[i]), -kMaxDigit, kMaxDigit))
            return false;

    const auto& rows = data.getPlacement()->getRows();
    // The loop below reads rows[r] for each r under height, so missing rows have to be caught
    // here.
    if (rows.size() < size_t(height))
        return c.fail("placement rows " + std::to_string(rows.size()), "fewer than height " + std::to_string(height));
    // The row count must equal the height exactly, while a row may hold more tokens than the
    // width; the surplus is not examined.
    if (rows.size() > size_t(height))
        return c.fail("placement rows " + std::to_string(rows.size()), "more than height " + std::to_string(height));
    for (size_t r = 0; r < size_t(height); ++r) {
        const auto& cells = rows[r]->getCells();
        if (cells.size() < size_t(width))
            return c.fail(at("placement row", r) + " tokens " + std::to_string(cells.size()),
                          "fewer than width " + std::to_string(width));
        for (size_t col = 0; col < size_t(width); ++col) {
            int32_t index = VxGenFormatTokens::intValue(cells[col]);
            // A negative token marks a place without a cell and is skipped; zero and above must be
            // a real cell index.
            if (index >= 0 && !c.cell(at("placement row", r) + at(" column", col) + " cell", index)) return false;
        }
    }

    const auto& blocks = data.getBlocks();
    for (size_t b = 0; b < blocks.size(); ++b) {
        // Unlike placement, a block has no use for negative tokens: they fail here too.
        for (const auto& token : blocks[b]->getCells())
            if (!c.cell(at("blocks", b) + " cell", VxGenFormatTokens::intValue(token))) return false;
        for (const auto& edge : blocks[b]->getEdges()) {
            int32_t from = 0, to = 0;
            if (!VxSudFormatBlock::edgeCells(edge, &from, &to))
                return c.fail(at("blocks", b) + " edge \"" + edge + "\"", "not two cells joined by -");
            // Both ends must be cells: in a puzzle of 81 cells "79-80" passes and "80-81" fails.
            if (!c.isCell(from) || !c.isCell(to)) return c.fail(at("blocks", b) + " edge " + edge, c.cellsText());
        }
    }

    // No variant puts a cell in more than a few blocks (a multi-grid overlap repeats its
    // box once per grid): more only makes every search over the blocks slower.
    std::vector<int32_t> memberships(source.size(), 0);
    // Runs after the loop above has proven each block cell to be an index, which keeps
    // memberships[cell] in bounds. A cell listed twice in one block counts twice.
    for (size_t b = 0; b < blocks.size(); ++b)
        for (const auto& token : blocks[b]->getCells()) {
            int32_t cell = VxGenFormatTokens::intValue(token);
            // The count is raised before the comparison, so the 16th membership passes and the
            // 17th is reported, naming the block where it occurs.
            if (cell >= 0 && ++memberships[size_t(cell)] > kMaxBlocksPerCell)
                return c.fail(at("blocks", b) + " cell " + std::to_string(cell),
                              "in more than " + std::to_string(kMaxBlocksPerCell) + " blocks");
        }

    const auto& special = data.getSpecialCells();
    for (size_t i = 0; i < special.size(); ++i)
        if (!c.cell(at("specialCells", i) + " index", special[i]->getIndex())) return false;
    return true;
}

bool VxSudFormatLimits::checkSave(const VxSudFormatData& data, const VxSudFormatSave& save, std::string* error) {
    const Checker c{"checkSave", int64_t(data.getSource().size()), error};
    const int32_t values = valuesCount(data);
    const auto& source = save.getSource();
    // An empty source is accepted as a record without values; otherwise there must be one token
    // for each puzzle cell.
    if (!source.empty() && int64_t(source.size()) != c.cellsCount)
        return c.fail("source tokens " + std::to_string(source.size()),
                      "differ from " + std::to_string(c.cellsCount) + " cells");
    // The sign is free but the size is bound by the puzzle: with values 10 the range is -9 to 9.
    for (size_t i = 0; i < source.size(); ++i)
        if (!c.range(at("source", i) + " value", VxGenFormatTokens::intValue(source[i]), 1 - values, values - 1))
            return false;
    return checkMarks(c, "pencilMarks", save.getPencilMarks(), values) &&
           checkMarks(c, "excludedPencilMarks", save.getExcludedPencilMarks(), values);
}
