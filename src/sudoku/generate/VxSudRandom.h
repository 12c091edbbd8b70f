#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// A small seeded generator (splitmix64): the same seed gives the same sequence on every
// platform, which the standard distributions do not promise.
class VxSudRandom {
public:
    explicit VxSudRandom(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number in 0 … bound − 1 (bound > 0).
    int32_t below(int32_t bound) { return int32_t(next() % uint64_t(bound)); }
    // Fisher-Yates, drawing from this generator.
    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[size_t(below(int32_t(i)))]);
    }

private:
    uint64_t state_;
};
