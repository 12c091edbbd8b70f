/*
 * Compares and prints the records of naked, hidden and pointing subsets. Equality is built in
 * layers: a larger record checks the class, leaves the shared fields to the next smaller one and
 * adds its own last cell. The texts all come from describe, which is told the name, the number of
 * cells and how to show the digits.
 */
#include "sudoku/solver/NakedPair.h"

#include <typeinfo>

#include "generic/model/VxGenModelIntSet.h"

namespace {

// Both objects must have exactly the same dynamic class, so a naked and a hidden pair with equal
// cells and digits still differ. That match also makes the static_cast valid, as self is already a
// T.
template <class T>
const T* sameClass(const AdvancedTechnique* self, const AdvancedTechnique* other) {
    if (!other || typeid(*other) != typeid(*self)) return nullptr;
    return static_cast<const T*>(other);
}

}  // namespace

bool NakedPair::isEqual(const AdvancedTechnique* other) const {
    auto* o = sameClass<NakedPair>(this, other);
    // Cells are compared by position, so 4, 9 and 9, 4 are different pairs. The block is left out:
    // the same pair recorded for two blocks counts as equal.
    return o && cell1 == o->cell1 && cell2 == o->cell2 && digits == o->digits;
}

bool NakedTriple::isEqual(const AdvancedTechnique* other) const {
    auto* o = sameClass<NakedTriple>(this, other);
    // The qualified name bypasses virtual dispatch; a plain isEqual(other) would call this method
    // again without end.
    return o && NakedPair::isEqual(other) && cell3 == o->cell3;
}

bool NakedQuad::isEqual(const AdvancedTechnique* other) const {
    auto* o = sameClass<NakedQuad>(this, other);
    return o && NakedTriple::isEqual(other) && cell4 == o->cell4;
}

std::string NakedPair::describe(const char* name, int32_t cellCount, bool digitAsMask) const {
    std::string text = std::string("<") + name;
    for (int32_t i = 0; i < cellCount; ++i) text += " " + std::to_string(cellAt(i));
    // Naked and hidden subsets have as many digits as cells, so cellCount bounds the digit loop
    // below as well. The pointing records ask for the raw mask instead.
    if (digitAsMask) {
        text += " mask(" + std::to_string(digits) + ")";
    } else {
        auto set = VxGenModelIntSet::createFromIntegerMask(digits);
        text += " (";
        for (int32_t i = 0; i < cellCount; ++i) {
            if (i > 0) text += " ";
            text += std::to_string(set->valueAtIndex(i));
        }
        text += ")";
    }
    return text + " block(" + std::to_string(blockId) + ")>";
}

std::string NakedPair::description() const { return describe("NakedPair", 2, false); }
std::string HiddenPair::description() const { return describe("HiddenPair", 2, false); }
std::string PointingPair::description() const { return describe("PointingPair", 2, true); }
std::string NakedTriple::description() const { return describe("NakedTriple", 3, false); }
std::string HiddenTriple::description() const { return describe("HiddenTriple", 3, false); }
std::string PointingTriple::description() const { return describe("PointingTriple", 3, true); }
std::string NakedQuad::description() const { return describe("NakedQuad", 4, false); }
std::string HiddenQuad::description() const { return describe("HiddenQuad", 4, false); }
