/*
 * Tests splitting a string at a separator and joining integers or strings with one, mainly at the
 * edges: empty input, repeated separators and negative numbers.
 */
#include <gtest/gtest.h>

#include "generic/app/VxAppUtils.h"

namespace {

using Strings = std::vector<std::string>;

TEST(VxAppUtilsStrings, SplitDropsEmptyPieces) {
    // Separators at the ends or next to each other add nothing: ",1,,2," gives 1 and 2. Empty text
    // gives an empty list, not a list with one empty string.
    struct Case {
        const char* text;
        const char* sep;
        Strings expected;
    } cases[] = {
        {"", " ", {}},
        {"5", " ", {"5"}},
        {"   ", " ", {}},
        {",1,,2,", ",", {"1", "2"}},
        {"1 2  3", " ", {"1", "2", "3"}},
        {"3-5-7", "-", {"3", "5", "7"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VxAppUtils::stringComponentsSeparatedByString(c.text, c.sep), c.expected) << c.text;
}

TEST(VxAppUtilsStrings, JoinIntegersAndStrings) {
    EXPECT_EQ(VxAppUtils::arrayComponentsJoinedByString(std::vector<int32_t>{1, 2, 3}, ","), "1,2,3");
    EXPECT_EQ(VxAppUtils::arrayComponentsJoinedByString(std::vector<int32_t>{-7, 0}, " "), "-7 0");
    EXPECT_EQ(VxAppUtils::arrayComponentsJoinedByString(std::vector<int32_t>{}, " "), "");
    EXPECT_EQ(VxAppUtils::arrayComponentsJoinedByString(Strings{"a", "b"}, " "), "a b");
}

}  // namespace
