#include "CliOutput.h"

#include <sstream>

#include "CliSession.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

using nlohmann::json;

namespace {

const char* variantName(const std::string& code) {
    const char* name = SudVariantNameOfCode(code);
    return name ? name : "unknown";
}

json setJson(const VxGenModelIntSet* set) {
    json a = json::array();
    if (set)
        for (int v : *set) a.push_back(v);
    return a;
}

std::string joinSet(const VxGenModelIntSet& set, char (*symbol)(int)) {
    std::string out;
    for (int v : set) {
        if (!out.empty()) out += ' ';
        out += symbol ? std::string(1, symbol(v)) : std::to_string(v);
    }
    return out;
}

json marksJson(const VxSudModelBoard::CellSets& sets) {
    json o = json::object();
    for (const auto& [cell, set] : sets)
        if (set && set->count() > 0) o[std::to_string(cell)] = setJson(set.get());
    return o;
}

std::string playTimeText(long long t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", t / 3600, (t % 3600) / 60, t % 60);
    return buf;
}

}  // namespace

std::string cliTechniqueName(const SudNextMoveHintData& hint) {
    return SudNextMoveHintData::solutionTypeName(hint.advancedType != 0 ? hint.advancedType : hint.type);
}

std::string cliBoardText(const CliSession& session) {
    const VxSudModelBoard& b = *session.board();
    std::ostringstream out;
    const int rows = b.getRowsCount(), cols = b.getColsCount();
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < cols; ++c) {
            int i = b.getCellIndex(r, c);
            char ch = ' ';
            if (i >= 0 && i < b.getCellsCount()) {
                int d = b.getCellDigit(i);
                ch = d == 0 ? '.' : cliDigitSymbol(d);
            }
            line += ch;
            if (c + 1 < cols) line += ' ';
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }
    auto listMarks = [&](const char* title, const VxSudModelBoard::CellSets& sets) {
        std::vector<std::string> items;
        for (const auto& [cell, set] : sets)
            if (set && set->count() > 0) items.push_back(cliCellName(b, cell) + ": " + joinSet(*set, cliDigitSymbol));
        if (items.empty()) return;
        out << title << ":";
        for (const auto& it : items) out << "  " << it;
        out << '\n';
    };
    listMarks("pencil marks", b.allPencilMarks());
    listMarks("excluded", b.allExcludedPencilmarks());
    auto listCells = [&](const char* title, const std::vector<int32_t>& cells) {
        if (cells.empty()) return;
        out << title << ":";
        for (int32_t c : cells) out << ' ' << cliCellName(b, c);
        out << '\n';
    };
    listCells("wrong", b.getWrongCells()->values());
    listCells("clashing", b.getConflictCells()->values());
    const VxGenPuzzle* p = session.puzzle();
    out << "variant " << p->getVariant() << " (" << variantName(p->getVariant()) << "), " << b.getCellsCount()
        << " cells, digits 1-" << (b.getValuesCount() - 1) << '\n';
    out << "state: " << (b.getIsSolved() ? "solved" : b.getIsCleared() ? "cleared" : "in play")
        << ", errors " << b.getErrorsInPuzzle() << ", undo " << (b.hasUndo() ? "yes" : "no") << ", redo "
        << (b.hasRedo() ? "yes" : "no") << ", play time " << playTimeText(p->getPlayTime()) << '\n';
    return out.str();
}

json cliBoardJson(const CliSession& session) {
    const VxSudModelBoard& b = *session.board();
    json current = json::array(), solution = json::array();
    for (int i = 0; i < b.getCellsCount(); ++i) {
        current.push_back(b.getCellCurrent(i));
        solution.push_back(b.getCellSolution(i));
    }
    return json{{"variant", session.puzzle()->getVariant()},
                {"rows", b.getRowsCount()},
                {"cols", b.getColsCount()},
                {"valuesCount", b.getValuesCount()},
                {"current", current},
                {"solution", solution},
                {"pencilMarks", marksJson(b.allPencilMarks())},
                {"excluded", marksJson(b.allExcludedPencilmarks())},
                {"solved", b.getIsSolved()},
                {"cleared", b.getIsCleared()},
                {"errors", b.getErrorsInPuzzle()},
                {"wrongCells", b.getWrongCells()->values()},
                {"conflictCells", b.getConflictCells()->values()},
                {"hasUndo", b.hasUndo()},
                {"hasRedo", b.hasRedo()},
                {"playTime", session.puzzle()->getPlayTime()}};
}

json cliHintJson(const VxSudModelBoard& board, const SudNextMoveHintData& h) {
    int row = -1, col = -1;
    json rowJ = nullptr, colJ = nullptr;
    if (h.cell >= 0 && board.getCellRowCol(h.cell, row, col)) {
        rowJ = row;
        colJ = col;
    }
    json reasonCells = json::array();
    if (h.reasonCells)
        for (int c : *h.reasonCells) reasonCells.push_back(c);
    json pattern = json::object();
    for (const auto& [cell, mask] : h.patternCandidates) {
        json digits = json::array();
        for (int d = 1; d < 32; ++d)
            if (mask & (1 << d)) digits.push_back(d);
        pattern[std::to_string(cell)] = digits;
    }
    json removed = json::array();
    if (h.removedCandidates)
        for (const auto& c : *h.removedCandidates) removed.push_back({{"cell", c->cell}, {"value", c->value}});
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
    if (h.details) out << "\n  " << h.details->value();
    return out.str();
}
