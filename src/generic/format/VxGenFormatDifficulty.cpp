/*
 * Keeps the difficulty names in a function-local static list indexed by value, so 4 gives
 * "Medium".
 */
#include "generic/format/VxGenFormatDifficulty.h"

const std::vector<std::string>& VxGenFormatDifficulty::getNames() {
    static const std::vector<std::string> names{"Not available", "Ultra easy", "Very easy", "Easy",
                                                "Medium",        "Medium plus", "Hard",     "Very hard"};
    return names;
}
