/*
 * Keeps the digits a cell may still take as a bitmask where bit d stands for digit d, so bit 0
 * stays clear. A cell starts with every digit up to its values count, Restrict and SetAllowValue
 * then change the mask, and InvariantValue reads the digit once a single one is left.
 */
#include "sudoku/solver/CConstraintCell.h"

#include <bit>
#include <cstdio>

namespace {

uint32_t allowMaskTable[32] = {};
bool allowMaskTableBuilt = false;

}  // namespace

CConstraintCell::CConstraintCell(int32_t valuesCount, int32_t index) : valuesCount_(valuesCount), index_(index) {
    AllowAll(true);
}

void CConstraintCell::initAllowMask() {
    if (allowMaskTableBuilt) return;
    // Each entry adds its own bit to the entry before: entry 3 is 2 + 4 + 8 = 14.
    for (int32_t i = 1; i < 32; ++i) allowMaskTable[i] = allowMaskTable[i - 1] | (uint32_t(1) << i);
    allowMaskTableBuilt = true;
}

int32_t CConstraintCell::allowMask(int32_t count) {
    if (count < 1 || count > 31) return 0;
    initAllowMask();
    return int32_t(allowMaskTable[count]);
}

void CConstraintCell::AllowAll(bool flag) { allowBitmask_ = flag ? allowMask(valuesCount_) : 0; }

bool CConstraintCell::Restrict(int32_t mask) {
    int32_t restricted = allowBitmask_ & mask;
    // True is returned only if a digit was lost: 14 restricted by 6 gives 6 and true, a second
    // time false.
    if (restricted == allowBitmask_) return false;
    allowBitmask_ = restricted;
    return true;
}

void CConstraintCell::SetAllowValue(int32_t digit, bool flag) {
    if (digit < 1 || digit > 31) return;
    uint32_t bit = uint32_t(1) << digit;
    allowBitmask_ = int32_t(flag ? uint32_t(allowBitmask_) | bit : uint32_t(allowBitmask_) & ~bit);
}

bool CConstraintCell::IsAllowValue(int32_t digit) const {
    return digit >= 1 && digit <= 31 && (uint32_t(allowBitmask_) >> digit & 1u);
}

int32_t CConstraintCell::InvariantValue() const {
    // SetAllowValue accepts digits up to 31, so those above the values count are masked off first.
    uint32_t digits = uint32_t(allowBitmask_) & uint32_t(allowMask(valuesCount_));
    return std::popcount(digits) == 1 ? std::countr_zero(digits) : 0;
}

bool CConstraintCell::IsInvariant() const {
    int32_t v = InvariantValue();
    return v >= 1 && v <= valuesCount_;
}

std::string CConstraintCell::description() const {
    char text[64];
    std::snprintf(text, sizeof text, "<CConstraintCell [%d] %d >", index_, allowBitmask_);
    return text;
}
