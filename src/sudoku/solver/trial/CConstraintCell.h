#pragma once

#include <bit>
#include <cstdint>
#include <string>

// The digits still allowed in one cell of the trial search, as a bit mask (bit d for
// digit d, bit 0 never set). A plain value: the search keeps one per cell in a vector
// and copies them freely.
class CConstraintCell {
public:
    CConstraintCell() = default;
    // All digits 1 ... valuesCount allowed.
    CConstraintCell(int32_t valuesCount, int32_t index)
        : CConstraintCell(valuesCount, index, allowMask(valuesCount)) {}
    // The same with the all-digits mask of valuesCount given.
    CConstraintCell(int32_t valuesCount, int32_t index, int32_t allDigits)
        : allowBitmask_(allDigits), allDigits_(allDigits), valuesCount_(valuesCount), index_(index) {}
    static CConstraintCell createWithValuesCountAndIndex(int32_t valuesCount, int32_t index) {
        return CConstraintCell(valuesCount, index);
    }

    // Builds the table of all-digits masks (entry i: bits 1 ... i, i from 1 to 31).
    static void initAllowMask();
    // Bits 1 ... count (0 for a count outside 1 ... 31).
    static int32_t allowMask(int32_t count);

    // All digits allowed when flag is set, none when clear.
    void AllowAll(bool flag) { allowBitmask_ = flag ? allDigits_ : 0; }
    int32_t AllowBitmask() const { return allowBitmask_; }
    int32_t cellIndex() const { return index_; }
    int32_t ValuesCount() const { return valuesCount_; }
    // Keeps only the digits of mask; true when that changed the cell.
    bool Restrict(int32_t mask) {
        const int32_t restricted = allowBitmask_ & mask;
        if (restricted == allowBitmask_) return false;
        allowBitmask_ = restricted;
        return true;
    }
    // Even digits 2, 4 ... 30.
    bool RestrictEven() { return Restrict(0x55555554); }
    // Odd digits 1, 3 ... 29.
    bool RestrictOdd() { return Restrict(0x2AAAAAAA); }
    void SetAllowValue(int32_t digit, bool flag) {
        if (digit < 1 || digit > 31) return;
        const uint32_t bit = uint32_t(1) << digit;
        allowBitmask_ = int32_t(flag ? uint32_t(allowBitmask_) | bit : uint32_t(allowBitmask_) & ~bit);
    }
    bool IsAllowValue(int32_t digit) const {
        return digit >= 1 && digit <= 31 && (uint32_t(allowBitmask_) >> digit & 1u);
    }
    // No digit allowed.
    bool IsError() const { return allowBitmask_ == 0; }
    // The only digit allowed among 1 ... valuesCount, or 0 when none or several are.
    int32_t InvariantValue() const {
        const uint32_t digits = uint32_t(allowBitmask_) & uint32_t(allDigits_);
        return digits != 0 && (digits & (digits - 1)) == 0 ? std::countr_zero(digits) : 0;
    }
    bool IsInvariant() const { return InvariantValue() != 0; }
    // "<CConstraintCell [%d] %d >".
    std::string description() const;

private:
    int32_t allowBitmask_ = 0;
    int32_t allDigits_ = 0;
    int32_t valuesCount_ = 0;
    int32_t index_ = -1;
};
