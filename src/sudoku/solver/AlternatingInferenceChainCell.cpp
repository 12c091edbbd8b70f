/*
 * Compares the nodes of an inference chain and turns them into text. Both text forms run through
 * nodeText, which lays out sign, digit and cells, while the function passed in decides how one
 * cell is written: as its plain index, or as a grid position looked up on a board.
 */
#include "sudoku/solver/AlternatingInferenceChainCell.h"

#include <cstdio>

#include "generic/model/VxGenModelBoard.h"

std::string indexToStrPos(int32_t cell, const VxGenModelBoard* board) {
    int32_t row = 0;
    int32_t col = 0;
    // A missing board is treated like an unplaced cell, so a node's details text then has empty
    // brackets, as in "+5[]".
    if (!board || !board->getCellRowCol(cell, row, col)) return std::string();
    char text[24];
    std::snprintf(text, sizeof text, "%c%d", char(65 + col), row + 1);
    return text;
}

bool AlternatingInferenceChainCell::isEqual(const AlternatingInferenceChainCell* other) const {
    if (!other) return false;
    // Registered ids decide alone, without a look at sign or candidate, so both must come from the
    // same node list.
    if (uniqueId >= 0 && other->uniqueId >= 0) return uniqueId == other->uniqueId;
    return isOn == other->isOn && candidate->isEqual(other->candidate.get());
}

namespace {

// The node text with each cell written by cellText.
template <class CellText>
std::string nodeText(const AlternatingInferenceChainCell& node, CellText cellText) {
    const Candidate& c = *node.candidate;
    std::string head = std::string(node.isOn ? "+" : "-") + std::to_string(c.value) + "[";
    if (!c.isGroup) return head + cellText(c.cell) + "]";
    int32_t count = c.groupCells.count();
    // This replaces the whole text, sign and digit included.
    if (count < 2) return "invalid candidate";
    int32_t first = c.groupCells.valueAtIndex(0);
    int32_t last = c.groupCells.valueAtIndex(count - 1);
    if (count == 2) return head + cellText(first) + "," + cellText(last) + "]";
    if (count == 3) return head + cellText(first) + "," + cellText(c.groupCells.valueAtIndex(1)) + "," + cellText(last) + "]";
    return head + cellText(first) + "..(" + std::to_string(count) + ").." + cellText(last) + "]";
}

}  // namespace

std::string AlternatingInferenceChainCell::description() const {
    return nodeText(*this, [](int32_t cell) { return std::to_string(cell); });
}

std::string AlternatingInferenceChainCell::detailsDescription(const VxGenModelBoard* board) const {
    return nodeText(*this, [board](int32_t cell) { return indexToStrPos(cell, board); });
}
