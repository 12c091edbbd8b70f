/*
 * Turns a solver hint into JSON or into words for the command line, and holds small helpers for
 * names and variant fields. The JSON form carries the hint's data together with the texts of all
 * its levels. The text form gives just the prepared words at low levels, and from level 3 on
 * spells out the placement or the removals itself. Candidate digits travel as bit masks in which
 * bit d stands for digit d, and both forms unpack them.
 */
#include "CliOutput.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "CliSession.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/import/VxSudImportText.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudHintText.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"
#include "sudoku/solver/techniques/RevealedDigit.h"
#include "sudoku/solver/trial/TrialReason.h"

using nlohmann::json;

namespace {

// A null set gives an empty array, so an absent set and an empty one look the same to the reader.
json setJson(const VxGenModelIntSet* set) {
    json a = json::array();
    if (set)
        for (int v : *set) a.push_back(v);
    return a;
}

}  // namespace

std::string cliTechniqueName(const SudNextMoveHintData& hint) {
    // The advanced type is the more exact name and wins when set; zero means there is none, and
    // the basic type is named instead.
    return SudNextMoveHintData::solutionTypeName(hint.advancedType != 0 ? hint.advancedType : hint.type);
}

json cliHintJson(const VxSudModelBoard& board, const SudNextMoveHintData& h) {
    int row = -1, col = -1;
    // Row and column stay null unless the hint has a cell and the board can place it, so readers
    // never get a made-up position such as -1.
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
        // Bit 0 is skipped because digits start at 1. A mask of 40 has bits 3 and 5 set and gives
        // [3, 5].
        for (int d = 1; d < 32; ++d)
            if (mask & (1 << d)) digits.push_back(d);
        pattern[std::to_string(cell)] = digits;
    }
    json removed = json::array();
    if (h.removedCandidates)
        for (const auto& c : *h.removedCandidates) removed.push_back({{"cell", c->cell}, {"value", c->value}});
    json levels = json::array();
    // Every level is written, whatever the player has asked to see; showing them step by step is
    // left to the reader of the JSON.
    for (int level = 1; level <= kSudHintLevels; ++level) {
        const SudHintLevelText text = sudHintLevelText(board, h, level);
        levels.push_back({{"level", level}, {"title", text.title}, {"text", text.words}});
    }
    // Values that mark something as absent become null: a negative cell or block, a value of zero
    // or less, and missing details. Lists stay arrays even when empty.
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
                {"details", h.details ? json(h.details->value()) : json(nullptr)},
                {"levels", levels}};
}

std::string cliBlockName(const VxSudModelBoard& board, int uniqueId) { return sudBlockName(board, uniqueId); }

void cliAddVariantFields(json& object, const std::string& code) {
    // Only a code of exactly one decimal digit becomes a number: "3" gives 3, while "12" or a
    // letter gives -1 and is told apart by its name alone.
    const bool digit = code.size() == 1 && code[0] >= '0' && code[0] <= '9';
    object["variant"] = digit ? code[0] - '0' : -1;
    object["variantName"] = VxSudImportText::variantName(code);
}

namespace {

// Cells as grid names, each once, in the order given.
std::string cellList(const VxSudModelBoard& board, const std::vector<int32_t>& cells) {
    std::string out;
    std::vector<int32_t> seen;
    for (int32_t c : cells) {
        // A linear search is enough for the short lists of a hint and keeps the given order, which
        // a sorted set would lose.
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.push_back(c);
        out += (out.empty() ? "" : " ") + cliCellName(board, c);
    }
    return out;
}

// The digits of a mask in rising order, separated by blanks: 40, with bits 3 and 5 set, gives "3
// 5".
std::string digitList(int32_t mask) {
    std::string out;
    for (int d = 1; d < 31; ++d)
        if (mask & (1 << d)) out += (out.empty() ? "" : " ") + std::string(1, cliDigitSymbol(d));
    return out;
}

}  // namespace

// Below level 3 only the title and words of that level are returned, so the answer is not given
// away early. From level 3 on the text names the technique, then the placement or the removals,
// then the words and the notation.
std::string cliHintText(const VxSudModelBoard& board, const SudNextMoveHintData& h, int level) {
    const SudHintLevelText words = sudHintLevelText(board, h, level);
    if (level < 3) return words.title + ": " + words.words;
    std::ostringstream out;
    out << cliTechniqueName(h);
    // The cast gives null for any other technique and for a hint without one, so the pointer also
    // serves as the test below.
    const auto* reveal = dynamic_cast<const RevealedDigit*>(h.technique.get());
    if (reveal && h.advancedType == SudSolutionTechniqueRevealedDigit) {
        // The reveal is a placement for the player, whatever candidates it takes away.
        out << ": " << cliDigitSymbol(reveal->value) << " in " << cliCellName(board, reveal->cell);
    } else if (!h.isElimination()) {
        out << ": " << cliDigitSymbol(h.value) << " in " << cliCellName(board, h.cell);
        if (h.block >= 0) out << " (" << cliBlockName(board, h.block) << ")";
        if (h.reasonCells && !h.reasonCells->empty()) out << ", because of " << cellList(board, *h.reasonCells);
    } else {
        // The removals grouped: the digits of each cell, cells with the same digits together.
        std::vector<std::pair<int32_t, std::vector<int32_t>>> byDigits;  // digit mask -> cells
        std::map<int32_t, int32_t> maskOf;
        std::vector<int32_t> order;
        // The list is dereferenced without a null test, so isElimination must be true only for
        // hints that carry one.
        for (const auto& c : *h.removedCandidates) {
            if (!maskOf.count(c->cell)) order.push_back(c->cell);
            // Collects the digits of a cell into one mask: removing 3 and then 5 gives 8, then 40.
            // A cell enters the order only at its first removal.
            maskOf[c->cell] |= 1 << c->value;
        }
        // Sorting by cell index makes the text independent of the order in which the solver found
        // the removals.
        std::sort(order.begin(), order.end());
        for (int32_t cell : order) {
            // Cells with equal masks share a group: if two cells both lose 3 and 5, the text names
            // the digits once and then both cells. Groups come in the order of their lowest cell.
            auto it = std::find_if(byDigits.begin(), byDigits.end(), [&](const auto& g) { return g.first == maskOf[cell]; });
            if (it == byDigits.end()) byDigits.push_back({maskOf[cell], {cell}});
            else it->second.push_back(cell);
        }
        std::string blocks;
        for (int id : h.blocks) blocks += (blocks.empty() ? "" : ", ") + cliBlockName(board, id);
        if (!blocks.empty()) out << " in " << blocks;
        out << ": remove";
        for (size_t i = 0; i < byDigits.size(); ++i)
            out << (i ? ";" : "") << ' ' << digitList(byDigits[i].first) << " from " << cellList(board, byDigits[i].second);
        if (!h.patternCandidates.empty()) {
            out << "; the pattern:";
            // Copied and sorted so that the pattern is listed by cell index, whatever order its
            // container has.
            std::vector<std::pair<int32_t, int32_t>> pattern(h.patternCandidates.begin(), h.patternCandidates.end());
            std::sort(pattern.begin(), pattern.end());
            for (const auto& [cell, mask] : pattern) out << ' ' << cliCellName(board, cell) << " {" << digitList(mask) << "}";
        }
    }
    if (!words.words.empty()) out << "\n  " << words.words;
    // The notation is left out for every RevealedDigit technique, even if the branch for reveals
    // above was not taken.
    if (!words.notation.empty() && !reveal) out << "\n  " << words.notation;
    return out.str();
}
