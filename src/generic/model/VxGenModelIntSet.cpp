/*
 * Stores small members as bits in 64-bit words and all others in a sorted vector, with one count
 * covering both. Single-value changes adjust the count as they go, while the bulk operations
 * rewrite words and outliers first and then recount. Iterators hold a member value, not a
 * position, and each step searches the set again from that value through nextAfter or prevBefore.
 * Both searches must join three ranges in numeric order: negative outliers, bits, then outliers
 * from kBitLimit on.
 */
#include "generic/model/VxGenModelIntSet.h"

#include <algorithm>
#include <bit>

#include "generic/format/VxGenFormatTokens.h"

namespace {

// Takes 64 bits so that a wider cursor value can be tested without narrowing. A negative value
// fails here and belongs to the outliers.
inline bool inBits(int64_t v) { return v >= 0 && v < VxGenModelIntSet::kBitLimit; }

}  // namespace

VxGenModelIntSet::const_iterator& VxGenModelIntSet::const_iterator::operator++() {
    cursor_ = reverse_ ? set_->prevBefore(cursor_) : set_->nextAfter(cursor_);
    return *this;
}

VxGenModelIntSet::const_iterator& VxGenModelIntSet::const_iterator::operator--() {
    // Stepping back on a reverse iterator means moving up. The sentinel is itself a search key
    // below every member, so stepping back from rend() finds the smallest member.
    if (reverse_)
        cursor_ = cursor_ == kREndCursor ? set_->nextAfter(kREndCursor) : set_->nextAfter(cursor_);
    else
        cursor_ = cursor_ == kEndCursor ? set_->prevBefore(kEndCursor) : set_->prevBefore(cursor_);
    return *this;
}

VxGenModelIntSet::VxGenModelIntSet(std::initializer_list<int32_t> values) {
    // Going through addValue makes duplicates in the list count once.
    for (int32_t v : values) addValue(v);
}

engine::RefPtr<VxGenModelIntSet> VxGenModelIntSet::create() { return engine::makeRef<VxGenModelIntSet>(); }

engine::RefPtr<VxGenModelIntSet> VxGenModelIntSet::create(std::initializer_list<int32_t> values) {
    return engine::makeRef<VxGenModelIntSet>(values);
}

engine::RefPtr<VxGenModelIntSet> VxGenModelIntSet::createFromIntegerMask(int32_t mask) {
    auto set = create();
    // Bit 31 is dropped, so a negative mask still gives only members 0 to 30. The word is written
    // directly, bypassing addValue, so count_ has to be set by hand: mask 5 gives {0, 2} and a
    // count of 2.
    set->inlineWords_[0] = uint64_t(uint32_t(mask) & 0x7fffffffu);
    set->count_ = std::popcount(set->inlineWords_[0]);
    return set;
}

engine::RefPtr<VxGenModelIntSet> VxGenModelIntSet::createFromDecimalIntegerMask(int32_t mask) {
    auto set = create();
    // Digits come off from the right. For a negative number n % 10 is never positive, so the
    // result is empty.
    for (int32_t n = mask; n != 0; n /= 10)
        if (n % 10 > 0) set->addValue(n % 10);
    return set;
}

engine::RefPtr<VxGenModelIntSet> VxGenModelIntSet::createFromArray(const std::vector<std::string>& tokens) {
    auto set = create();
    for (const auto& t : tokens) set->addValue(VxGenFormatTokens::intValue(t));
    return set;
}

engine::RefPtr<VxGenModelIntSet> VxGenModelIntSet::createFromArray(const std::vector<int32_t>& values) {
    auto set = create();
    for (int32_t v : values) set->addValue(v);
    return set;
}

engine::RefPtr<VxGenModelIntSet> VxGenModelIntSet::copy() const { return mutableCopy(); }

engine::RefPtr<VxGenModelIntSet> VxGenModelIntSet::mutableCopy() const {
    auto set = create();
    // The cast picks this class's assignment, which copies words, outliers and count but no fields
    // of a subclass.
    static_cast<VxGenModelIntSet&>(*set) = *this;
    return set;
}

void VxGenModelIntSet::addOtherValue(int32_t v) {
    if (inBits(v)) {
        size_t w = size_t(v) >> 6;
        // Growing must come before wordRef, because resize can move the words and leave the
        // reference dangling. For v = 200, w is 3, so extraWords_ grows to 2 entries and bit 8 of
        // the last one is used.
        if (w >= wordCount()) extraWords_.resize(w + 1 - kInlineWords, 0);
        uint64_t bit = uint64_t(1) << (v & 63);
        uint64_t& word = wordRef(w);
        if (!(word & bit)) {
            word |= bit;
            ++count_;
        }
        return;
    }
    auto it = std::lower_bound(outliers_.begin(), outliers_.end(), v);
    if (it == outliers_.end() || *it != v) {
        // Inserting at the lower bound keeps outliers_ sorted, which every binary search and merge
        // here relies on.
        outliers_.insert(it, v);
        ++count_;
    }
}

void VxGenModelIntSet::removeOtherValue(int32_t v) {
    if (inBits(v)) {
        size_t w = size_t(v) >> 6;
        // A word that was never allocated holds no members, so there is nothing to remove. Words
        // emptied below stay allocated, so sets with equal members can differ in wordCount().
        if (w >= wordCount()) return;
        uint64_t bit = uint64_t(1) << (v & 63);
        uint64_t& word = wordRef(w);
        if (word & bit) {
            word &= ~bit;
            --count_;
        }
        return;
    }
    auto it = std::lower_bound(outliers_.begin(), outliers_.end(), v);
    if (it != outliers_.end() && *it == v) {
        outliers_.erase(it);
        --count_;
    }
}

void VxGenModelIntSet::addValues(const VxGenModelIntSet& other) {
    if (&other == this) return;
    // Only ever grows: the loop below needs a word here for each word of other.
    if (other.wordCount() > wordCount()) extraWords_.resize(other.wordCount() - kInlineWords, 0);
    for (size_t i = 0; i < other.wordCount(); ++i) wordRef(i) |= other.word(i);
    if (!other.outliers_.empty()) {
        // The union goes to a separate vector because set_union may not write over its inputs. A
        // value present in both is kept once.
        std::vector<int32_t> merged;
        merged.reserve(outliers_.size() + other.outliers_.size());
        std::set_union(outliers_.begin(), outliers_.end(), other.outliers_.begin(), other.outliers_.end(),
                       std::back_inserter(merged));
        outliers_.swap(merged);
    }
    // OR-ing whole words does not tell how many members were new, so the count is rebuilt.
    recount();
}

void VxGenModelIntSet::removeValues(const VxGenModelIntSet& other) {
    // Handled first so that removing a set from itself simply empties it.
    if (&other == this) {
        removeAllValues();
        return;
    }
    // Words past the shorter set have no counterpart to clear, so they stay as they are.
    size_t n = std::min(wordCount(), other.wordCount());
    for (size_t i = 0; i < n; ++i) wordRef(i) &= ~other.word(i);
    if (!outliers_.empty() && !other.outliers_.empty()) {
        std::vector<int32_t> rest;
        std::set_difference(outliers_.begin(), outliers_.end(), other.outliers_.begin(), other.outliers_.end(),
                            std::back_inserter(rest));
        outliers_.swap(rest);
    }
    recount();
}

void VxGenModelIntSet::intersectValues(const VxGenModelIntSet& other) {
    if (&other == this) return;
    // Words that other lacks count as zero, so members there are dropped.
    for (size_t i = 0; i < wordCount(); ++i) wordRef(i) &= i < other.wordCount() ? other.word(i) : 0;
    if (!outliers_.empty()) {
        std::vector<int32_t> common;
        std::set_intersection(outliers_.begin(), outliers_.end(), other.outliers_.begin(), other.outliers_.end(),
                              std::back_inserter(common));
        outliers_.swap(common);
    }
    recount();
}

void VxGenModelIntSet::removeAllValues() {
    inlineWords_[0] = inlineWords_[1] = 0;
    extraWords_.clear();
    outliers_.clear();
    count_ = 0;
}

bool VxGenModelIntSet::containsValue(int32_t v) const {
    if (inBits(v)) {
        size_t w = size_t(v) >> 6;
        // The bound check has to come first, since word() does not check its index.
        return w < wordCount() && (word(w) >> (v & 63) & 1);
    }
    return std::binary_search(outliers_.begin(), outliers_.end(), v);
}

// The caller has already compared the inline words, so this starts at the first extra word. A
// false result here says nothing about members below 128.
bool VxGenModelIntSet::intersectsPastInlineWords(const VxGenModelIntSet& other) const {
    static_assert(kInlineWords == 2, "intersects reads the two inline words");
    const size_t n = std::min(wordCount(), other.wordCount());
    for (size_t i = kInlineWords; i < n; ++i)
        if (word(i) & other.word(i)) return true;
    if (outliers_.empty() || other.outliers_.empty()) return false;
    // Both sorted: walk them side by side.
    auto a = outliers_.begin(), b = other.outliers_.begin();
    while (a != outliers_.end() && b != other.outliers_.end()) {
        if (*a == *b) return true;
        if (*a < *b)
            ++a;
        else
            ++b;
    }
    return false;
}

// Rebuilds count_ from the outliers and the set bits. Call it after any change that bypasses the
// per-value bookkeeping.
void VxGenModelIntSet::recount() {
    int32_t n = int32_t(outliers_.size());
    for (size_t i = 0; i < wordCount(); ++i) n += std::popcount(word(i));
    count_ = n;
}

int64_t VxGenModelIntSet::nextAfter(int64_t v) const {
    // Negative outliers first.
    if (v < -1) {
        // The search compares in 64 bits because v may be kREndCursor, which does not fit an
        // int32_t.
        auto it = std::upper_bound(outliers_.begin(), outliers_.end(), v,
                                   [](int64_t a, int32_t b) { return a < int64_t(b); });
        // The next outlier may be one from kBitLimit on. That must wait until the bits have been
        // searched, so only a negative one is returned here.
        if (it != outliers_.end() && *it < 0) return *it;
        v = -1;
    }
    int64_t start = v + 1;
    if (start < int64_t(wordCount()) * 64) {
        size_t w = size_t(start) >> 6;
        // Masks off the bits below start. For v = 69, start is 70, so w is 1 and bits 0 to 5 of
        // that word are cleared.
        uint64_t bits = word(w) & (~uint64_t(0) << (start & 63));
        while (true) {
            if (bits) return int64_t(w) * 64 + std::countr_zero(bits);
            if (++w >= wordCount()) break;
            bits = word(w);
        }
    }
    // Raising the bound to at least kBitLimit - 1 skips the negative outliers, which lie before v
    // or were handled above.
    int64_t from = std::max<int64_t>(v, kBitLimit - 1);
    auto it = std::upper_bound(outliers_.begin(), outliers_.end(), from,
                               [](int64_t a, int32_t b) { return a < int64_t(b); });
    return it == outliers_.end() ? kEndCursor : *it;
}

int64_t VxGenModelIntSet::prevBefore(int64_t v) const {
    // Large outliers first.
    if (v > kBitLimit) {
        auto it = std::lower_bound(outliers_.begin(), outliers_.end(), v,
                                   [](int32_t a, int64_t b) { return int64_t(a) < b; });
        // An outlier below kBitLimit found here would be negative and must come after the bits, so
        // the search falls through with v lowered to kBitLimit.
        if (it != outliers_.begin() && *(it - 1) >= kBitLimit) return *(it - 1);
        v = kBitLimit;
    }
    // Clamped to the last allocated bit, so v may lie far beyond the words.
    int64_t last = std::min<int64_t>(v - 1, int64_t(wordCount()) * 64 - 1);
    if (last >= 0) {
        size_t w = size_t(last) >> 6;
        // Keeps bits up to and including last: for last = 70 the shift is 57, which leaves bits 0
        // to 6.
        int shift = 63 - int(last & 63);
        uint64_t bits = word(w) & (~uint64_t(0) >> shift);
        while (true) {
            if (bits) return int64_t(w) * 64 + 63 - std::countl_zero(bits);
            if (w == 0) break;
            bits = word(--w);
        }
    }
    // Capping at 0 leaves only negative outliers as candidates.
    int64_t below = std::min<int64_t>(v, 0);
    auto it = std::lower_bound(outliers_.begin(), outliers_.end(), below,
                               [](int32_t a, int64_t b) { return int64_t(a) < b; });
    return it == outliers_.begin() ? kREndCursor : *(it - 1);
}

VxGenModelIntSet::const_iterator VxGenModelIntSet::begin() const {
    return const_iterator(this, nextAfter(kREndCursor), false);
}

VxGenModelIntSet::const_reverse_iterator VxGenModelIntSet::rbegin() const {
    return const_iterator(this, prevBefore(kEndCursor), true);
}

int32_t VxGenModelIntSet::valueAtIndex(int32_t i) const {
    if (i < 0 || i >= count_) return -1;
    // Splits the outliers at 0: those before firstBits sort ahead of all bit members, the rest
    // after them.
    auto firstBits = std::lower_bound(outliers_.begin(), outliers_.end(), 0);
    int32_t negatives = int32_t(firstBits - outliers_.begin());
    if (i < negatives) return outliers_[size_t(i)];
    i -= negatives;
    for (size_t w = 0; w < wordCount(); ++w) {
        uint64_t bits = word(w);
        int32_t n = std::popcount(bits);
        if (i < n) {
            // Each step clears the lowest set bit, leaving the wanted one lowest. In {-3, 2, 5,
            // 5000}, index 2 becomes 1 after the negative, one bit is cleared, and 5 is returned.
            for (; i > 0; --i) bits &= bits - 1;
            return int32_t(w * 64 + size_t(std::countr_zero(bits)));
        }
        i -= n;
    }
    // The range check on i guarantees that the remainder falls within the large outliers.
    return *(firstBits + i);
}

std::vector<int32_t> VxGenModelIntSet::values() const {
    std::vector<int32_t> out;
    out.reserve(size_t(count_));
    for (int32_t v : *this) out.push_back(v);
    return out;
}

bool VxGenModelIntSet::isEqualToSet(const VxGenModelIntSet* other) const {
    if (!other) return false;
    if (other == this) return true;
    if (count_ != other->count_ || outliers_ != other->outliers_) return false;
    // The sets may have different numbers of allocated words, so missing ones compare as zero.
    size_t n = std::max(wordCount(), other->wordCount());
    for (size_t i = 0; i < n; ++i) {
        uint64_t a = i < wordCount() ? word(i) : 0;
        uint64_t b = i < other->wordCount() ? other->word(i) : 0;
        if (a != b) return false;
    }
    return true;
}

int32_t VxGenModelIntSet::integerMask() const {
    if (!outliers_.empty()) return -1;
    // The shift catches members 31 to 63. Member 31 is refused because it would set the sign bit.
    if (inlineWords_[0] >> 31 || inlineWords_[1]) return -1;
    for (uint64_t w : extraWords_)
        if (w) return -1;
    return int32_t(inlineWords_[0]);
}

int32_t VxGenModelIntSet::decimalIntegerMask() const {
    uint32_t result = 0;
    uint32_t place = 1;
    // Walks from the largest member so that it lands in the units place: {1, 3, 5} adds 5, 30 and
    // 100. Each member advances one place only, so {1, 12} gives 12 + 10 = 22. Unsigned arithmetic
    // makes the wraparound well defined.
    for (auto it = rbegin(); it != rend(); ++it) {
        result += uint32_t(*it) * place;
        place *= 10;
    }
    return int32_t(result);
}

std::string VxGenModelIntSet::description() const {
    std::string out = "[";
    bool first = true;
    for (int32_t v : *this) {
        if (!first) out += ',';
        out += std::to_string(v);
        first = false;
    }
    return out + "]";
}
