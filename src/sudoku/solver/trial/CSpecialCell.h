#pragma once

#include <cstdint>

// An odd or even cell of the trial search's puzzle.
struct CSpecialCell {
    static constexpr int32_t kEven = 0;
    static constexpr int32_t kOdd = 1;

    int32_t index = -1;
    // kOdd or kEven.
    int32_t type = kEven;

    static CSpecialCell createWithIndexAnType(int32_t index, int32_t type) { return CSpecialCell{index, type}; }
};
