/*
 * Turns a solver hint into the two forms the commands print, a JSON object for scripts and lines
 * of text for people. Both take the technique name from the same function and read the hint and
 * board without changing them. The JSON has the same keys for every hint, with null or empty
 * values for what is absent, while the text has one wording for placing a digit and another for
 * removing candidates.
 */
#include "CliOutput.h"

#include <sstream>

#include "CliSession.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

using nlohmann::json;

namespace {

// A missing set gives an empty array, so readers of the JSON can loop over it without testing for
// null.
json setJson(const VxGenModelIntSet* set) {
    json a = json::array();
    if (set)
        for (int v : *set) a.push_back(v);
    return a;
}

// With a null symbol function the values are written as decimal numbers, which suits block ids;
// otherwise each becomes one character.
std::string joinSet(const VxGenModelIntSet& set, char (*symbol)(int)) {
    std::string out;
    for (int v : set) {
        if (!out.empty()) out += ' ';
        out += symbol ? std::string(1, symbol(v)) : std::to_string(v);
    }
    return out;
}

}  // namespace

std::string cliTechniqueName(const SudNextMoveHintData& hint) {
    return SudNextMoveHintData::solutionTypeName(hint.advancedType != 0 ? hint.advancedType : hint.type);
}

json cliHintJson(const VxSudModelBoard& board, const SudNextMoveHintData& h) {
    int row = -1, col = -1;
    json rowJ = nullptr, colJ = nullptr;
    // Row and column stay null together when the hint has no cell or the board cannot place it.
    if (h.cell >= 0 && board.getCellRowCol(h.cell, row, col)) {
        rowJ = row;
        colJ = col;
    }
    json reasonCells = json::array();
    if (h.reasonCells)
        for (int c : *h.reasonCells) reasonCells.push_back(c);
    json pattern = json::object();
    // Bit d of the mask stands for digit d, and bit 0 is not read. A mask of 18 has bits 1 and 4
    // set and gives [1, 4]. The cell becomes a string because JSON object keys must be strings.
    for (const auto& [cell, mask] : h.patternCandidates) {
        json digits = json::array();
        for (int d = 1; d < 32; ++d)
            if (mask & (1 << d)) digits.push_back(d);
        pattern[std::to_string(cell)] = digits;
    }
    json removed = json::array();
    if (h.removedCandidates)
        for (const auto& c : *h.removedCandidates) removed.push_back({{"cell", c->cell}, {"value", c->value}});
    // Cell and block count from 0, so only negative numbers mean absent. For value, 0 means absent
    // too.
    return json{{"category", h.category},
                {"type", int(h.type)},
                {"advancedType", int(h.advancedType)},
                {"technique", cliTechniqueName(h)},
                {"cell", h.cell >= 0 ? json(h.cell) : json(nullptr)},
                {"row", rowJ},
                {"col", colJ},
                {"value", h.value > 0 ? json(h.value) : json(nullptr)},
                {"block", h.block >= 0 ? json(h.block) : json(nullptr)},
                {"reasonCells", reasonCells},
                {"reasonBlocks", setJson(h.reasonBlocks.get())},
                {"blocks", setJson(&h.blocks)},
                {"patternCandidates", pattern},
                {"removed", removed},
                {"details", h.details ? json(h.details->value()) : json(nullptr)}};
}

std::string cliHintText(const VxSudModelBoard& board, const SudNextMoveHintData& h) {
    std::ostringstream out;
    out << cliTechniqueName(h) << " (category " << h.category << ")";
    // A hint either places one digit or only removes candidates, and h.value and h.cell are worded
    // only in the first case.
    if (!h.isElimination()) {
        out << ": " << cliDigitSymbol(h.value) << " in " << cliCellName(board, h.cell) << " (cell " << h.cell << ")";
        if (h.block >= 0) out << ", block " << h.block;
        if (h.reasonCells && !h.reasonCells->empty()) {
            out << ", because of";
            for (int c : *h.reasonCells) out << ' ' << cliCellName(board, c);
        }
    } else {
        out << ": remove";
        for (const auto& c : *h.removedCandidates)
            out << ' ' << cliDigitSymbol(c->value) << '@' << cliCellName(board, c->cell);
        if (h.blocks.count() > 0) out << ", blocks " << joinSet(h.blocks, nullptr);
    }
    // The explanation is optional and goes on an indented line of its own, for both kinds of hint.
    if (h.details) out << "\n  " << h.details->value();
    return out.str();
}
