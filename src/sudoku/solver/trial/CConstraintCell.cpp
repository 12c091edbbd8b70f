/*
 * Supplies the lazily built table behind the all-digits masks, and the text form of a cell.
 */
#include "sudoku/solver/trial/CConstraintCell.h"

#include <cstdio>

namespace {

uint32_t allowMaskTable[32] = {};
bool allowMaskTableBuilt = false;

}  // namespace

void CConstraintCell::initAllowMask() {
    if (allowMaskTableBuilt) return;
    // Each entry adds one bit to the entry before it: entry 2 is 0b110 (6), so entry 3 is 0b1110
    // (14).
    for (int32_t i = 1; i < 32; ++i) allowMaskTable[i] = allowMaskTable[i - 1] | (uint32_t(1) << i);
    allowMaskTableBuilt = true;
}

int32_t CConstraintCell::allowMask(int32_t count) {
    if (count < 1 || count > 31) return 0;
    initAllowMask();
    return int32_t(allowMaskTable[count]);
}

std::string CConstraintCell::description() const {
    char text[64];
    std::snprintf(text, sizeof text, "<CConstraintCell [%d] %d >", index_, allowBitmask_);
    return text;
}
