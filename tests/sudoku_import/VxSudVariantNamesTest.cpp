/*
 * Checks the table that pairs variant codes with names in both directions, and the looser reading
 * done by the text format. The table lookups want the exact spelling, while the text format also
 * takes another case, surrounding blanks, a hyphen or the bare code.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sudoku/VxSudConstants.h"
#include "sudoku/import/VxSudImportText.h"

namespace {

TEST(VxSudVariantNames, EveryCodeHasOneNameThatReadsBackAsTheCode) {
    std::set<std::string> codes, names;
    for (const SudVariantName& v : SUD_VARIANT_NAMES) {
        // A repeated key makes insert report false, so a duplicate code or name fails at its own
        // entry.
        EXPECT_TRUE(codes.insert(v.code).second) << v.code;
        EXPECT_TRUE(names.insert(v.name).second) << v.name;
        EXPECT_STREQ(SudVariantNameOfCode(v.code), v.name);
        EXPECT_STREQ(SudVariantCodeOfName(v.name), v.code);
        EXPECT_EQ(VxSudImportText::variantName(v.code), v.name);
    }
    EXPECT_EQ(codes.size(), 10u);
}

TEST(VxSudVariantNames, TheTextFormatReadsNamesCodesAndTheOlderSpelling) {
    struct Case {
        const char* text;
        const char* code;
    };
    const Case cases[] = {
        {"classic", SUD_VARIANT_CLASSIC}, {"Chain", SUD_VARIANT_CHAIN}, {" oddeven ", SUD_VARIANT_ODDEVEN},
        {"Odd-Even", SUD_VARIANT_ODDEVEN}, {"7", SUD_VARIANT_ODDEVEN},  {"0", SUD_VARIANT_CLASSIC},
        {"odd even", ""},                 {"killer", ""},              {"10", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(VxSudImportText::variantCode(c.text), c.code) << '"' << c.text << '"';
    // Unknown input yields an empty string from the text format but a null pointer from the table
    // lookups, so callers must test each differently.
    EXPECT_EQ(VxSudImportText::variantName("x"), "");
    EXPECT_EQ(SudVariantNameOfCode("77"), nullptr);
    EXPECT_EQ(SudVariantCodeOfName("Classic"), nullptr);  // exact spelling; the text format folds case first
}

}  // namespace
