/*
 * Builds text keys, compares boxed values and counts bits for the model. Equality first settles
 * missing and identical objects, then requires the same dynamic type before it tries each known
 * value type in turn. Bit counting sums four lookups in a table that is built on first use.
 */
#include "generic/model/VxGenModelUtils.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include "generic/model/VxGenModelIntSet.h"
#include "generic/model/VxGenModelPosition.h"

namespace {

const std::array<uint8_t, 256>& bitsCountingTable() {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        // Each entry is its low bit plus the entry for the remaining bits, which the rising order
        // has already filled: t[6] = 0 + t[3] = 2.
        for (size_t i = 1; i < t.size(); ++i) t[i] = uint8_t((i & 1) + t[i / 2]);
        return t;
    }();
    return table;
}

// Sets decided when a is a T, so that the caller can tell "different values" from "not this type".
// The static_cast of b is valid only because the caller has already matched the dynamic types.
template <class T>
bool sameBoxedValue(const engine::Ref* a, const engine::Ref* b, bool* decided) {
    auto* x = dynamic_cast<const T*>(a);
    if (!x) return false;
    *decided = true;
    return x->value() == static_cast<const T*>(b)->value();
}

}  // namespace

std::string VxGenModelUtils::generateMapKey(int32_t a) { return std::to_string(a); }

std::string VxGenModelUtils::generateMapKey(int32_t a, int32_t b) {
    // The comma keeps pairs such as (1, 23) and (12, 3) apart.
    return std::to_string(a) + "," + std::to_string(b);
}

std::string VxGenModelUtils::generateMapKey(int32_t a, int32_t b, int32_t c) {
    return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
}

bool VxGenModelUtils::isObjectsEqual(const engine::Ref* a, const engine::Ref* b) {
    if (!a || !b) return false;
    if (a == b) return true;
    if (typeid(*a) != typeid(*b)) return false;
    bool decided = false;
    bool equal = sameBoxedValue<engine::Integer>(a, b, &decided);
    if (!decided) equal = sameBoxedValue<engine::Bool>(a, b, &decided);
    if (!decided) equal = sameBoxedValue<engine::Float>(a, b, &decided);
    if (!decided) equal = sameBoxedValue<engine::String>(a, b, &decided);
    if (decided) return equal;
    if (auto* p = dynamic_cast<const VxGenModelPosition*>(a)) return p->isEqual(b);
    // Distinct sets with the same members are not equal under the base isEqual, which compares
    // identity. Use isEqualToSet to compare members.
    if (auto* s = dynamic_cast<const VxGenModelIntSet*>(a)) return s->isEqual(b);
    return false;
}

std::vector<int32_t> VxGenModelUtils::createArrayFromIndexSet(const VxGenModelIntSet* set) {
    return set ? set->values() : std::vector<int32_t>{};
}

bool VxGenModelUtils::isArrayOfIntsHasValue(const std::vector<int32_t>& array, int32_t value) {
    return std::find(array.begin(), array.end(), value) != array.end();
}

void VxGenModelUtils::initBitsCountingTable() { (void)bitsCountingTable(); }

int32_t VxGenModelUtils::countSetBits(int32_t bits) {
    const auto& table = bitsCountingTable();
    // Unsigned, so the shifts bring in zeros and v >> 24 stays a valid index. For -1 the four
    // entries of 8 add up to 32.
    uint32_t v = uint32_t(bits);
    return table[v & 0xff] + table[(v >> 8) & 0xff] + table[(v >> 16) & 0xff] + table[v >> 24];
}
