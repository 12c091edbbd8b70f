#pragma once

#include <tsl/ordered_map.h>

namespace engine {

// Dictionary that iterates in insertion order. Erasing keeps the order of the rest
// (erase is linear; results that depend on iteration order stay deterministic).
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash, Equal>;

}  // namespace engine
