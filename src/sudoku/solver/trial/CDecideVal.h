#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// A single value the trial search deduced: digit value in cell index.
struct CDecideVal {
    int32_t index = -1;
    int32_t value = 0;

    static CDecideVal createWithIndexAndValue(int32_t index, int32_t value) { return CDecideVal{index, value}; }
    // "<CDecideVal [%d]=%d>".
    std::string description() const {
        char text[48];
        std::snprintf(text, sizeof text, "<CDecideVal [%d]=%d>", index, value);
        return text;
    }
};
