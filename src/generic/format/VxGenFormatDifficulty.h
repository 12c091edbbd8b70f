#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The difficulty scale of the puzzle header: 1 ("Ultra easy") to 7 ("Very hard").
class VxGenFormatDifficulty {
public:
    static int32_t getMinValue() { return 1; }
    static int32_t getMaxValue() { return 7; }
    // The eight names, index 0 being "Not available"; built once, kept for the process.
    static const std::vector<std::string>& getNames();
};
