#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

class VxGenModelIntSet;

// Static helpers of the model: map keys, padded array access, value equality, bit counting.
class VxGenModelUtils {
public:
    // "%d", "%d,%d", "%d,%d,%d".
    static std::string generateMapKey(int32_t a);
    static std::string generateMapKey(int32_t a, int32_t b);
    static std::string generateMapKey(int32_t a, int32_t b, int32_t c);

    // Puts object at index, first padding the array with placeholder elements (T's
    // default value: null pointer, std::nullopt...) up to it. A negative index does nothing.
    template <class T>
    static void safeArrayInsertObject(std::vector<T>& array, T object, int64_t index, const T& placeholder = T{}) {
        if (index < 0) return;
        if (size_t(index) >= array.size()) array.resize(size_t(index) + 1, placeholder);
        array[size_t(index)] = std::move(object);
    }
    // The element at index, or the placeholder (T's default value) when out of range.
    template <class T>
    static T safeArrayObjectAtIndex(const std::vector<T>& array, int64_t index, const T& placeholder = T{}) {
        if (index < 0 || size_t(index) >= array.size()) return placeholder;
        return array[size_t(index)];
    }

    // Value equality of the board: false when either is missing; same object; same
    // dynamic type and equal value (boxed integers, booleans, floats, strings,
    // positions); identity for any other object.
    static bool isObjectsEqual(const engine::Ref* a, const engine::Ref* b);
    // Cell values: equal only when both are present and equal.
    static bool isObjectsEqual(const std::optional<int32_t>& a, const std::optional<int32_t>& b) {
        return a && b && *a == *b;
    }

    // The members in ascending order (empty for null).
    static std::vector<int32_t> createArrayFromIndexSet(const VxGenModelIntSet* set);
    static bool isArrayOfIntsHasValue(const std::vector<int32_t>& array, int32_t value);

    // Builds the 256-entry bit-count table (once per process; later calls do nothing).
    static void initBitsCountingTable();
    // Number of set bits of a value, from the table entries of its four bytes.
    static int32_t countSetBits(int32_t bits);
};
