#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

// Ordered set of distinct 32-bit integers (cell indexes, digits, block ids), iterated
// in ascending order. Members 0 ... kBitLimit-1 live in a bit set (the first 128
// inline, so digit sets and small boards never allocate); other members in a sorted
// vector.
class VxGenModelIntSet : public engine::Ref {
public:
    static constexpr int32_t kBitLimit = 4096;

    // Bidirectional iterator over the members. It holds the current member, so the set
    // may be changed while iterating: ++ moves to the next member still in the set.
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = int32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const int32_t*;
        using reference = int32_t;

        const_iterator() = default;
        int32_t operator*() const { return int32_t(cursor_); }
        const_iterator& operator++();
        const_iterator operator++(int) {
            const_iterator t = *this;
            ++*this;
            return t;
        }
        const_iterator& operator--();
        const_iterator operator--(int) {
            const_iterator t = *this;
            --*this;
            return t;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.cursor_ == b.cursor_ && a.reverse_ == b.reverse_;
        }

    private:
        friend class VxGenModelIntSet;
        const_iterator(const VxGenModelIntSet* set, int64_t cursor, bool reverse)
            : set_(set), cursor_(cursor), reverse_(reverse) {}
        const VxGenModelIntSet* set_ = nullptr;
        int64_t cursor_ = 0;
        bool reverse_ = false;
    };
    // Descending iteration uses the same iterator moving the other way.
    using const_reverse_iterator = const_iterator;

    VxGenModelIntSet() = default;
    VxGenModelIntSet(std::initializer_list<int32_t> values);
    VxGenModelIntSet(const VxGenModelIntSet& other) = default;
    VxGenModelIntSet& operator=(const VxGenModelIntSet& other) = default;

    static engine::RefPtr<VxGenModelIntSet> create();
    static engine::RefPtr<VxGenModelIntSet> create(std::initializer_list<int32_t> values);
    // The v in 0 ... 30 whose bit is set in mask.
    static engine::RefPtr<VxGenModelIntSet> createFromIntegerMask(int32_t mask);
    // The non-zero decimal digits of the number: 105 gives {1, 5}.
    static engine::RefPtr<VxGenModelIntSet> createFromDecimalIntegerMask(int32_t mask);
    // Tokens by their integer value (VxGenFormatTokens::intValue); duplicates collapse.
    static engine::RefPtr<VxGenModelIntSet> createFromArray(const std::vector<std::string>& tokens);
    static engine::RefPtr<VxGenModelIntSet> createFromArray(const std::vector<int32_t>& values);

    // A new set with the same members; subclasses copy their own fields too.
    virtual engine::RefPtr<VxGenModelIntSet> copy() const;
    // A new plain set with the same members.
    engine::RefPtr<VxGenModelIntSet> mutableCopy() const;

    int32_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Members below 128 (digits, the cells of the smaller boards) are set and cleared in
    // place; the rest go through the out-of-line path.
    void addValue(int32_t v) {
        if (uint32_t(v) >= kInlineBits) return addOtherValue(v);
        uint64_t& word = inlineWords_[uint32_t(v) >> 6];
        const uint64_t bit = uint64_t(1) << (v & 63);
        count_ += (word & bit) == 0;
        word |= bit;
    }
    void removeValue(int32_t v) {
        if (uint32_t(v) >= kInlineBits) return removeOtherValue(v);
        uint64_t& word = inlineWords_[uint32_t(v) >> 6];
        const uint64_t bit = uint64_t(1) << (v & 63);
        count_ -= (word & bit) != 0;
        word &= ~bit;
    }
    void addValues(const VxGenModelIntSet& other);
    void removeValues(const VxGenModelIntSet& other);
    // Keeps only the members that other also holds.
    void intersectValues(const VxGenModelIntSet& other);
    void removeAllValues();
    bool containsValue(int32_t v) const;
    // Some member is also a member of other.
    bool intersects(const VxGenModelIntSet& other) const {
        if ((inlineWords_[0] & other.inlineWords_[0]) | (inlineWords_[1] & other.inlineWords_[1])) return true;
        // A set of members below 128 only meets the other in the inline words.
        return !(extraWords_.empty() && outliers_.empty()) && intersectsPastInlineWords(other);
    }

    const_iterator begin() const;
    const_iterator end() const { return const_iterator(this, kEndCursor, false); }
    const_reverse_iterator rbegin() const;
    const_reverse_iterator rend() const { return const_iterator(this, kREndCursor, true); }

    // The i-th smallest member (from 0), or -1 when i is out of range.
    int32_t valueAtIndex(int32_t i) const;
    // The members in ascending order.
    std::vector<int32_t> values() const;

    // Identity: true only for this same object.
    virtual bool isEqual(const engine::Ref* other) const { return other == this; }
    // Same members (false for null).
    bool isEqualToSet(const VxGenModelIntSet* other) const;
    // Bit v set for each member v; -1 when any member lies outside 0 ... 30; 0 when empty.
    int32_t integerMask() const;
    // Bit v set for each member v of 0 ... 31; other members are left out.
    uint32_t lowMembersMask() const { return uint32_t(inlineWords_[0]); }
    // Members as decimal digits, smallest most significant: {1, 3, 5} gives 135.
    // Wraps around (modulo 2^32) for sets too large to fit.
    int32_t decimalIntegerMask() const;
    // "[1,3,5]".
    virtual std::string description() const;

private:
    static constexpr int64_t kEndCursor = INT64_MAX;
    static constexpr int64_t kREndCursor = INT64_MIN;
    static constexpr size_t kInlineWords = 2;
    static constexpr uint32_t kInlineBits = 64 * kInlineWords;

    // intersects for the members past the inline words.
    bool intersectsPastInlineWords(const VxGenModelIntSet& other) const;
    // addValue / removeValue of a member outside the inline words.
    void addOtherValue(int32_t v);
    void removeOtherValue(int32_t v);

    size_t wordCount() const { return kInlineWords + extraWords_.size(); }
    uint64_t word(size_t i) const { return i < kInlineWords ? inlineWords_[i] : extraWords_[i - kInlineWords]; }
    uint64_t& wordRef(size_t i) { return i < kInlineWords ? inlineWords_[i] : extraWords_[i - kInlineWords]; }
    // Smallest member greater than v, or kEndCursor.
    int64_t nextAfter(int64_t v) const;
    // Largest member smaller than v, or kREndCursor.
    int64_t prevBefore(int64_t v) const;
    void recount();

    uint64_t inlineWords_[kInlineWords] = {0, 0};
    std::vector<uint64_t> extraWords_;
    std::vector<int32_t> outliers_;  // sorted; members below 0 or from kBitLimit on
    int32_t count_ = 0;
};
