/*
 * Checks how VxGenFormatSave moves between XML and object, and what it holds when the XML is thin
 * or wrong. The reading tests parse short literal documents into a record and compare its getters
 * and the error text. The writing tests go from the record through writeDocument to nodes or text,
 * and one feeds that text back through fromXML. A string never set, whose getter tests false, is
 * kept apart from one that is set but empty.
 */
#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "generic/format/VxGenFormatSave.h"

namespace {

bool readSave(VxGenFormatSave& save, const char* xml, std::string* error) {
    return formattest::read(save, xml, error);
}

TEST(VxGenFormatSave, EmptyDocumentReadsAsSuccess) {
    auto save = VxGenFormatSave::create();
    // The marker text shows that success leaves the error string as it was instead of clearing it.
    std::string error = "untouched";
    EXPECT_TRUE(readSave(*save, "", &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_FALSE(save->getFirstSave());
    EXPECT_FALSE(save->getSerial());
    EXPECT_EQ(save->getTotal(), 0);
    EXPECT_FALSE(save->getSolved());
}

TEST(VxGenFormatSave, ReadsHeaderWithDefaults) {
    // Absent or unreadable attributes fall back instead of failing the read. A total of
    // 99999999999 does not fit int32_t and comes out as 2147483647, -5 is kept, and
    // solved='nonsense' counts as false.
    struct Case {
        const char* xml;
        const char* firstSave;
        int32_t total;
        bool solved;
        const char* serial;
    } cases[] = {
        {"<s><header><time/><flags/><code/></header></s>", "", 0, false, ""},
        {"<s><header><time firstSave='a' total='12'/><flags solved='true'/><code serial='S'/></header></s>", "a", 12,
         true, "S"},
        {"<s><header><time total='99999999999'/><flags solved='false'/><code/></header></s>", "", 2147483647, false, ""},
        {"<s><header><time total='-5'/><flags solved='nonsense'/><code/></header></s>", "", -5, false, ""},
    };
    for (const auto& c : cases) {
        auto save = VxGenFormatSave::create();
        std::string error;
        ASSERT_TRUE(readSave(*save, c.xml, &error)) << error;
        EXPECT_EQ(save->getFirstSave(), c.firstSave) << c.xml;
        EXPECT_EQ(save->getLastSave(), "") << c.xml;
        EXPECT_EQ(save->getTotal(), c.total) << c.xml;
        EXPECT_EQ(save->getSolved(), c.solved) << c.xml;
        EXPECT_EQ(save->getSerial(), c.serial) << c.xml;
        EXPECT_EQ(save->getMemberRef(), "") << c.xml;  // read records hold every string
    }
}

// Each row lacks one item and the message names it. The first row does have time, flags and code,
// but outside a header, so header is reported.
TEST(VxGenFormatSave, ReportsMissingItemsInOrderAndKeepsEarlierValues) {
    struct Case {
        const char* xml;
        const char* error;
    } cases[] = {
        {"<s><time/><flags/><code/></s>", "generic/format/VxGenFormatSave::fromXML: header empty"},
        {"<s><header><flags/><code/></header></s>", "generic/format/VxGenFormatSave::fromXML: time empty"},
        {"<s><header><time total='3'/><code/></header></s>", "generic/format/VxGenFormatSave::fromXML: flags empty"},
        {"<s><header><time/><flags/></header></s>", "generic/format/VxGenFormatSave::fromXML: code empty"},
    };
    for (const auto& c : cases) {
        auto save = VxGenFormatSave::create();
        std::string error;
        EXPECT_FALSE(readSave(*save, c.xml, &error)) << c.xml;
        EXPECT_EQ(error, c.error);
    }
    auto save = VxGenFormatSave::create();
    std::string error;
    // Time is read before flags, so its values are already stored when the missing flags stop the
    // read. Code comes after flags, so familyRef stays unset.
    ASSERT_FALSE(readSave(*save, "<s><header><time total='3' lastSave='L'/><code/></header></s>", &error));
    EXPECT_EQ(save->getTotal(), 3);
    EXPECT_EQ(save->getLastSave(), "L");
    EXPECT_FALSE(save->getFamilyRef());
    // Reading into the same record again does not reset it first, so the 3 from the previous read
    // survives.
    ASSERT_FALSE(readSave(*save, "<s/>", &error));
    EXPECT_EQ(save->getTotal(), 3);  // a missing header reads nothing
}

TEST(VxGenFormatSave, WritesAllFieldsInOrderAndReadsThemBack) {
    auto save = VxGenFormatSave::create();
    save->setFirstSave("2014-03-09T17:05:42Z");
    save->setLastSave("2014-03-10T08:00:01Z");
    save->setFamilyRef("sudoku");
    save->setVariantRef("3");
    // Holds characters that XML reserves, so the round trip covers escaping too: & and < become
    // entities while > stays plain.
    save->setMemberRef("m & <1>");
    save->setSerial("S-1");
    save->setTotal(-7);
    save->setSolved(true);
    pugi::xml_document doc;
    pugi::xml_node root = VxGenFormatSave::writeDocument(*save, doc);
    EXPECT_STREQ(root.name(), "ssavn:save");
    EXPECT_STREQ(root.attribute("xmlns:ssavn").value(), VxGenFormatSave::kNamespace);

    const std::string text = VxGenFormatSave::documentText(doc);
    // Searches for the part from header to data, which fixes tabs, attribute order and the space
    // before /> but leaves the text around it free.
    EXPECT_NE(text.find("\n\t<header>\n\t\t<time firstSave=\"2014-03-09T17:05:42Z\" lastSave=\"2014-03-10T08:00:01Z\" "
                        "total=\"-7\" />\n\t\t<flags solved=\"true\" />\n\t\t<code familyRef=\"sudoku\" variantRef=\"3\" "
                        "memberRef=\"m &amp; &lt;1>\" serial=\"S-1\" />\n\t</header>\n\t<data />\n"),
              std::string::npos)
        << text;

    pugi::xml_document parsed;
    ASSERT_TRUE(parsed.load_string(text.c_str()));
    auto back = VxGenFormatSave::create();
    std::string error;
    // With pugixml's default options a declaration is not kept as a node, so the first child is
    // the root element.
    ASSERT_TRUE(back->fromXML(parsed.first_child(), &error)) << error;
    formattest::expectSameHeader(*back, *save);
    EXPECT_EQ(back->getTotal(), -7);
}

TEST(VxGenFormatSave, UnsetStringsAreWrittenEmpty) {
    auto save = VxGenFormatSave::create();
    pugi::xml_document doc;
    pugi::xml_node root = VxGenFormatSave::writeDocument(*save, doc);
    pugi::xml_node time = root.child("header").child("time");
    // pugixml gives an empty value for a missing attribute too, so presence is checked before the
    // value.
    ASSERT_TRUE(time.attribute("firstSave"));
    EXPECT_STREQ(time.attribute("firstSave").value(), "");
    EXPECT_STREQ(time.attribute("total").value(), "0");
    EXPECT_STREQ(root.child("header").child("flags").attribute("solved").value(), "false");
    pugi::xml_node code = root.child("header").child("code");
    for (const char* name : {"familyRef", "variantRef", "memberRef", "serial"}) {
        ASSERT_TRUE(code.attribute(name)) << name;
        EXPECT_STREQ(code.attribute(name).value(), "") << name;
    }
    EXPECT_TRUE(root.child("data"));
    EXPECT_FALSE(root.child("data").first_child());
}

}  // namespace
