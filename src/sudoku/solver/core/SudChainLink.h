#pragma once

#include <cstdint>
#include <vector>

// One link of a chain as a hint shows it on the board: from one end (a candidate, or a
// group of candidates of one digit) to the next. A strong link holds when at least one
// end is true (the one false makes the other true); a weak link when at most one is
// (the one true makes the other false).
struct SudChainLink {
    // The cells of each end (one cell, or a group's cells) and its digit.
    std::vector<int32_t> fromCells;
    int32_t fromValue = 0;
    std::vector<int32_t> toCells;
    int32_t toValue = 0;
    bool strong = false;

    bool operator==(const SudChainLink&) const = default;
};

using SudChainLinks = std::vector<SudChainLink>;
