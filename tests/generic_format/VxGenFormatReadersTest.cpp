/*
 * Feeds small XML texts to the records of the puzzle format and checks the fields read, the error
 * texts and what the records write back. read() parses a text and passes its first element to the
 * record's fromXML(); reader() does the same on a fresh record, so that one table can cover many
 * record types. Round trips go through toXML() into a pugixml node and back through fromXML(). The
 * tests also pin down what a second read does to a record that already holds data, since the
 * records differ in this: a grid appends, while a path group replaces.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FormatTestSupport.h"
#include <limits>

#include "generic/format/VxGenFormatBlock.h"
#include "generic/format/VxGenFormatColor.h"
#include "generic/format/VxGenFormatColorHint.h"
#include "generic/format/VxGenFormatData.h"
#include "generic/format/VxGenFormatDifficulty.h"
#include "generic/format/VxGenFormatGrid.h"
#include "generic/format/VxGenFormatPalette.h"
#include "generic/format/VxGenFormatPathGroup.h"
#include "generic/format/VxGenFormatPencilMark.h"
#include "generic/format/VxGenFormatPuzzle.h"
#include "generic/format/VxGenFormatTokens.h"

namespace {

using Tokens = VxGenFormatTokens::List;

using formattest::read;
using formattest::reader;

// Covers the conversions between the text of an element and its tokens or numbers.
TEST(VxGenFormatTokens, SplitJoinAndIntegers) {
    // A run of spaces separates only once and a trailing space adds no empty token, so this gives
    // three tokens.
    EXPECT_EQ(VxGenFormatTokens::split("1  2 3 "), (Tokens{"1", "2", "3"}));
    EXPECT_EQ(VxGenFormatTokens::split(""), Tokens{});
    EXPECT_EQ(VxGenFormatTokens::split("7"), Tokens{"7"});
    EXPECT_EQ(VxGenFormatTokens::split("1\t2 3\n4"), (Tokens{"1\t2", "3\n4"}));  // only spaces separate
    EXPECT_EQ(VxGenFormatTokens::join(Tokens{"a", "-3"}), "a -3");
    // The overload for integers writes them in decimal with one space between, signs included.
    EXPECT_EQ(VxGenFormatTokens::join(std::vector<int32_t>{-7, 0, 12}), "-7 0 12");
    EXPECT_EQ(VxGenFormatTokens::join(Tokens{}), "");

    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Leading blanks and a sign are accepted and reading stops at the first character that is not
    // a digit: 12abc gives 12. Without digits the result is 0, and a number beyond 32 bits is held
    // at the nearest limit, so 2147483648 gives 2147483647.
    struct Case {
        const char* token;
        int32_t value;
    } cases[] = {
        {"12", 12},           {" \t-7", -7},        {"+3", 3},           {"x", 0},
        {"", 0},              {"-", 0},             {"12abc", 12},       {"2147483647", kMax},
        {"2147483648", kMax}, {"-2147483648", kMin}, {"-2147483649", kMin}, {"99999999999999999999", kMax},
        {"-99999999999999999999", kMin},
    };
    for (const auto& c : cases) EXPECT_EQ(VxGenFormatTokens::intValue(c.token), c.value) << c.token;
}

TEST(VxGenFormatHeader, ReadsEveryField) {
    auto puzzle = VxGenFormatPuzzle::create();
    // A successful read must leave the caller's text alone, hence a start value that can be
    // recognised afterwards.
    std::string error = "untouched";
    // The name of the outer element is not checked; the reader looks only at what is inside it.
    ASSERT_TRUE(read(*puzzle, R"(<anything>
        <header>
            <guid>g-1</guid><serialNumber>S9</serialNumber><builderVersion>2.1</builderVersion>
            <creationDate>2014-03-09</creationDate>
            <formatVersion major="3" minor="4"/>
            <code family="sudoku" variant="6" model="9x9"/>
            <properties>
                <numeric name="difficulty" value="7"/>
                <numeric name="shared" value="1"/>
                <text name="shared">text wins</text>
                <text name="name">Evening</text>
                <numeric name="twice" value="1"/>
                <numeric name="twice" value="2"/>
                <numeric value="5"/>
            </properties>
        </header></anything>)", &error));
    EXPECT_EQ(error, "untouched");
    // A puzzle without a data element is accepted and has no data record, so callers have to
    // expect null here.
    EXPECT_EQ(puzzle->getData(), nullptr);
    const VxGenFormatHeader& h = *puzzle->getHeader();
    EXPECT_EQ(h.getGuid(), "g-1");
    EXPECT_EQ(h.getSerialNumber(), "S9");
    EXPECT_EQ(h.getBuilderVersion(), "2.1");
    EXPECT_EQ(h.getCreationDate(), "2014-03-09");
    EXPECT_EQ(h.getFormatVersion()->getMajor(), 3);
    EXPECT_EQ(h.getFormatVersion()->getMinor(), 4);
    EXPECT_EQ(h.getCode()->getFamily(), "sudoku");
    EXPECT_EQ(h.getCode()->getVariant(), "6");
    EXPECT_EQ(h.getCode()->getModel(), "9x9");
    EXPECT_EQ(h.getName(), "Evening");
    EXPECT_EQ(h.getDifficulty(), 7);
    EXPECT_EQ(h.getDifficultyName(), "Very hard");
    const auto& p = h.getProperties();
    // Seven property elements give five keys. The two named shared fall together and so do the two
    // named twice, where the later value 2 stays; the element without a name is kept under the
    // empty key.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(std::get<int32_t>(p.at("difficulty")), 7);
    EXPECT_EQ(std::get<std::string>(p.at("shared")), "text wins");
    EXPECT_EQ(std::get<std::string>(p.at("name")), "Evening");
    EXPECT_EQ(std::get<int32_t>(p.at("twice")), 2);
    EXPECT_EQ(std::get<int32_t>(p.at("")), 5);
}

TEST(VxGenFormatHeader, PropertiesOfEveryPropertiesElement) {
    // The name and the difficulty are found in any "properties" element; the dictionary
    // holds the properties of all of them, so the name is also an entry.
    auto header = VxGenFormatHeader::create();
    std::string error;
    ASSERT_TRUE(read(*header, R"(<header><formatVersion major="1" minor="0"/><code family="f" variant="v" model="m"/>
        <properties><numeric name="givens" value="30"/></properties>
        <properties><text name="name">Second</text><numeric name="difficulty" value="2"/></properties>
        </header>)", &error)) << error;
    EXPECT_EQ(header->getName(), "Second");
    EXPECT_EQ(header->getDifficulty(), 2);
    const auto& p = header->getProperties();
    // One entry from the first element and two from the second.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(std::get<int32_t>(p.at("givens")), 30);
    EXPECT_EQ(std::get<int32_t>(p.at("difficulty")), 2);
    EXPECT_EQ(std::get<std::string>(p.at("name")), "Second");
}

// A header needs only its format version and its code. Everything else falls back to an empty
// string, 0 or an empty dictionary.
TEST(VxGenFormatHeader, MinimalHeaderAndDifficultyNames) {
    auto header = VxGenFormatHeader::create();
    std::string error;
    ASSERT_TRUE(read(*header, R"(<header><formatVersion major="1" minor="0"/>
        <code family="f" variant="" model="m"/></header>)", &error)) << error;
    EXPECT_EQ(header->getGuid(), "");
    EXPECT_EQ(header->getSerialNumber(), "");
    EXPECT_EQ(header->getBuilderVersion(), "");
    EXPECT_EQ(header->getCreationDate(), "");
    EXPECT_EQ(header->getName(), "");
    EXPECT_EQ(header->getDifficulty(), 0);
    EXPECT_TRUE(header->getProperties().empty());
    EXPECT_EQ(header->getCode()->getVariant(), "");  // present but empty counts as present

    // Names exist for difficulties 1 to 7. Below or above that range, and for a number too large
    // for 32 bits, the name is empty and the read still succeeds.
    struct Case {
        const char* value;
        const char* name;
    } cases[] = {{"0", ""}, {"8", ""}, {"-1", ""}, {"1", "Ultra easy"}, {"4", "Medium"}, {"7", "Very hard"},
                 {"99999999999", ""}};
    // The same header is read again for each case, so the name also has to follow the latest value
    // and not keep an earlier one.
    for (const auto& c : cases) {
        std::string xml = std::string(R"(<header><formatVersion major="1" minor="0"/>
            <code family="f" variant="v" model="m"/><properties><numeric name="difficulty" value=")") +
                          c.value + R"("/></properties></header>)";
        ASSERT_TRUE(read(*header, xml.c_str(), &error));
        EXPECT_EQ(header->getDifficultyName(), c.name) << c.value;
    }
    // Eight names, because the list has a text for 0 as well. getDifficultyName() does not use
    // that one: the table above expects an empty name for 0.
    EXPECT_EQ(VxGenFormatDifficulty::getNames().size(), 8u);
    EXPECT_EQ(VxGenFormatDifficulty::getNames()[0], "Not available");
    // Both calls must give the same object, so a reference to the list can be kept and compared.
    EXPECT_EQ(&VxGenFormatDifficulty::getNames(), &VxGenFormatDifficulty::getNames());
}

// A record reports the first item it misses, in a fixed order: an empty code element names family,
// not variant or model. The text starts with the record that found the gap, so a fault deep inside
// a puzzle carries the name of the inner record.
TEST(VxGenFormatReaders, ReportMissingItemsInTestOrder) {
    // A missing header or dimensions element is reported by the record around it. A missing
    // formatVersion or code shows up instead as the first missing attribute of that inner record,
    // just as if the element were there but empty. A row without y counts as -1. A row number from
    // 0 up to the last one read is called repeated; other numbers that do not match are out of
    // order, so after row 0 a second 0 is repeated and 2147483647 is out of order.
    struct Case {
        formattest::Reader read;
        const char* xml;
        const char* error;
    } cases[] = {
        {reader<VxGenFormatPuzzle>(), "<root><data/></root>", "generic/format/VxGenFormatPuzzle::fromXML: header empty"},
        {reader<VxGenFormatPuzzle>(), "<root><header><code family='f' variant='v' model='m'/></header></root>",
         "generic/format/VxGenFormatVersion::fromXML: major empty"},
        {reader<VxGenFormatHeader>(), "<header><formatVersion/><code/></header>",
         "generic/format/VxGenFormatVersion::fromXML: major empty"},
        {reader<VxGenFormatHeader>(), "<header><formatVersion major='1'/></header>",
         "generic/format/VxGenFormatVersion::fromXML: minor empty"},
        {reader<VxGenFormatHeader>(), "<header><formatVersion major='1' minor='0'/></header>",
         "generic/format/VxGenFormatCode::fromXML: family empty"},
        {reader<VxGenFormatCode>(), "<code family='f' model='m'/>", "generic/format/VxGenFormatCode::fromXML: variant empty"},
        {reader<VxGenFormatCode>(), "<code family='f' variant='v'/>", "generic/format/VxGenFormatCode::fromXML: model empty"},
        {reader<VxGenFormatCode>(), "<code model='m'/>", "generic/format/VxGenFormatCode::fromXML: family empty"},
        {reader<VxGenFormatData>(), "<data><dimension width='1' height='1'/></data>",
         "generic/format/VxGenFormatData::fromXML: dimensions empty"},
        {reader<VxGenFormatData>(), "<data><dimensions height='1'/></data>",
         "generic/format/VxGenFormatDimensions::fromXML: width empty"},
        {reader<VxGenFormatDimensions>(), "<dimensions width='1'/>", "generic/format/VxGenFormatDimensions::fromXML: height empty"},
        {reader<VxGenFormatDimensions>(), "<dimensions/>", "generic/format/VxGenFormatDimensions::fromXML: width empty"},
        {reader<VxGenFormatRow>(), "<row y='0'/>", "generic/format/VxGenFormatRow::fromXML: text() empty"},
        {reader<VxGenFormatRow>(), "<row y='0'></row>", "generic/format/VxGenFormatRow::fromXML: text() empty"},
        {reader<VxGenFormatGrid>(), "<grid><row y='0'>1</row><row y='1'/></grid>",
         "generic/format/VxGenFormatRow::fromXML: text() empty"},
        {reader<VxGenFormatBlock>(), "<block>1 2</block>", "generic/format/VxGenFormatBlock::fromXML: type empty"},
        {reader<VxGenFormatBlock>(), "<block/>", "generic/format/VxGenFormatBlock::fromXML: type empty"},
        {reader<VxGenFormatBlock>(), "<block type='row' sum='3'/>", "generic/format/VxGenFormatBlock::fromXML: text() empty"},
        {reader<VxGenFormatPencilMark>(), "<pencilMark>1 2</pencilMark>",
         "generic/format/VxGenFormatPencilMark::fromXML: index empty"},
        {reader<VxGenFormatPalette>(), "<palette><color id='0' rgb='0'/></palette>",
         "generic/format/VxGenFormatPalette::fromXML: size empty"},
        {reader<VxGenFormatPalette>(), "<palette size='1'><color rgb='0'/></palette>",
         "generic/format/VxGenFormatColor::fromXML: id empty"},
        {reader<VxGenFormatColor>(), "<color/>", "generic/format/VxGenFormatColor::fromXML: id empty"},
        {reader<VxGenFormatColor>(), "<color id='0'/>", "generic/format/VxGenFormatColor::fromXML: rgb empty"},
        {reader<VxGenFormatColorHint>(), "<hint/>", "generic/format/VxGenFormatColorHint::fromXML: x empty"},
        {reader<VxGenFormatColorHint>(), "<hint x='1' color='2'/>", "generic/format/VxGenFormatColorHint::fromXML: y empty"},
        {reader<VxGenFormatColorHint>(), "<hint x='1' y='2'/>", "generic/format/VxGenFormatColorHint::fromXML: color empty"},
        {reader<VxGenFormatPath>(), "<path id='1'>1 2</path>", "generic/format/VxGenFormatPath::fromXML: color empty"},
        {reader<VxGenFormatPathGroup>(), "<paths><path color='1'/><path/></paths>",
         "generic/format/VxGenFormatPath::fromXML: color empty"},
        // Limits: rows and colours must arrive in order, each once.
        {reader<VxGenFormatGrid>(), "<grid><row y='1'>1</row></grid>",
         "generic/format/VxGenFormatGrid::fromXML: row y 1 out of order (expected 0)"},
        {reader<VxGenFormatGrid>(), "<grid><row>1</row></grid>",
         "generic/format/VxGenFormatGrid::fromXML: row y -1 out of order (expected 0)"},
        {reader<VxGenFormatGrid>(), "<grid><row y='0'>1</row><row y='99999999999'>1</row></grid>",
         "generic/format/VxGenFormatGrid::fromXML: row y 2147483647 out of order (expected 1)"},
        {reader<VxGenFormatGrid>(), "<grid><row y='0'>1</row><row y='0'>2</row></grid>",
         "generic/format/VxGenFormatGrid::fromXML: row y 0 repeated"},
        {reader<VxGenFormatGrid>(), "<grid><row y='0'>1</row><row y='1'>2</row><row y='0'>3</row></grid>",
         "generic/format/VxGenFormatGrid::fromXML: row y 0 repeated"},
        {reader<VxGenFormatPalette>(), "<palette size='2'><color id='0' rgb='0'/><color id='-2' rgb='0'/></palette>",
         "generic/format/VxGenFormatPalette::fromXML: color id -2 out of order (expected 1)"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so the text of an earlier case cannot pass for the one
        // expected here.
        std::string error;
        EXPECT_FALSE(c.read(c.xml, &error)) << c.xml;
        EXPECT_EQ(error, c.error) << c.xml;
    }
}

// How much a failed read leaves behind depends on the record, and a caller that goes on using one
// has to know it.
TEST(VxGenFormatReaders, FailedReadsKeepWhatWasReadBefore) {
    auto code = VxGenFormatCode::create();
    std::string error;
    EXPECT_FALSE(read(*code, "<code family='f' model='m'/>", &error));
    // The family was in the text, but the code stores nothing until all three of its attributes
    // are found.
    EXPECT_EQ(code->getFamily(), "");
    EXPECT_EQ(code->getModel(), "");

    auto header = VxGenFormatHeader::create();
    EXPECT_FALSE(read(*header, "<header><guid>g</guid><formatVersion major='2' minor='1'/></header>", &error));
    // The header fills itself step by step: the guid and the complete format version stay although
    // the code after them is missing.
    EXPECT_EQ(header->getGuid(), "g");
    ASSERT_NE(header->getFormatVersion(), nullptr);
    EXPECT_EQ(header->getFormatVersion()->getMajor(), 2);

    auto grid = VxGenFormatGrid::create();
    EXPECT_FALSE(read(*grid, "<grid><row y='0'>1 2</row><row y='1'/></grid>", &error));
    // The good first row is kept; only the row without text is left out.
    EXPECT_EQ(grid->getRows().size(), 1u);

    auto dims = VxGenFormatDimensions::create();
    EXPECT_FALSE(read(*dims, "<dimensions width='4'/>", &error));
    EXPECT_EQ(dims->getWidth(), 0);  // both are read only when both are present
}

// On reading, y has to match the position of the row. On writing, the position decides and the
// stored y is overwritten.
TEST(VxGenFormatGrid, ReadsRowsInOrderAndRenumbersOnWrite) {
    auto grid = VxGenFormatGrid::create();
    std::string error;
    // The double space and the trailing one in the first row must not produce empty cells.
    ASSERT_TRUE(read(*grid, "<grid><row y='0'>1  2 3 </row><row y='1'>a</row><row y='2'>b c</row></grid>", &error))
        << error;
    const auto& rows = grid->getRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->getCells(), (Tokens{"1", "2", "3"}));
    EXPECT_EQ(rows[1]->getCells(), Tokens{"a"});
    EXPECT_EQ(rows[2]->getCells(), (Tokens{"b", "c"}));
    // Reading again appends to the rows already held.
    ASSERT_TRUE(read(*grid, "<grid><row y='3'>d</row></grid>", &error)) << error;
    // The expected row number goes on from the rows held: with three rows in place the next has to
    // be y 3, so reading a second grid that starts at 0 into the same record would fail.
    EXPECT_EQ(grid->getRows().size(), 4u);

    auto two = VxGenFormatGrid::create();
    ASSERT_TRUE(read(*two, "<grid><row y='0'>1 2</row><row y='1'>3 4</row></grid>", &error));
    // Gives the rows numbers that fit no grid, so that the 0 and 1 found below can only come from
    // their positions.
    two->getRows()[0]->setY(5);
    two->getRows()[1]->setY(9);
    pugi::xml_document doc;
    two->toXML(doc.append_child("placement"));
    auto written = doc.child("placement").children("row").begin();
    // The row had y 5 before writing.
    EXPECT_EQ(written->attribute("y").as_int(), 0);
    EXPECT_STREQ(written->text().get(), "1 2");
    ++written;
    EXPECT_EQ(written->attribute("y").as_int(), 1);
    // Writing changes the record as well: the 9 set above has become 1 in the row itself.
    EXPECT_EQ(two->getRows()[1]->getY(), 1);

    auto copy = VxGenFormatGrid::create();
    // Only because of the renumbering can this be read back; rows 5 and 9 would be refused as out
    // of order.
    ASSERT_TRUE(copy->fromXML(doc.child("placement"), &error)) << error;
    ASSERT_EQ(copy->getRows().size(), 2u);
    EXPECT_EQ(copy->getRows()[1]->getCells(), (Tokens{"3", "4"}));
    EXPECT_EQ(VxGenFormatRow::create(Tokens{"x", "y"})->getCells(), (Tokens{"x", "y"}));
}

// Shows where the sum of a block comes from and which values stand for an absent attribute.
TEST(VxGenFormatBlock, SumValueAndPosition) {
    // The sum attribute goes before value, so 12 wins over 9; value is used when sum is missing.
    // With neither the result is -1, but a sum that is no number gives 0. A missing x or y is -1
    // too.
    struct Case {
        const char* xml;
        int32_t sum, x, y;
        Tokens cells;
    } cases[] = {
        {"<block type='sum' sum='12' value='9'>1 2</block>", 12, -1, -1, {"1", "2"}},
        {"<block type='sum' value='9' x='2' y='3'>4</block>", 9, 2, 3, {"4"}},
        {"<block type='row'>5  6</block>", -1, -1, -1, {"5", "6"}},
        {"<block type='row' sum='abc'>7</block>", 0, -1, -1, {"7"}},
    };
    for (const auto& c : cases) {
        auto block = VxGenFormatBlock::create();
        std::string error;
        ASSERT_TRUE(read(*block, c.xml, &error)) << error;
        EXPECT_EQ(block->getSum(), c.sum) << c.xml;
        EXPECT_EQ(block->getX(), c.x) << c.xml;
        EXPECT_EQ(block->getY(), c.y) << c.xml;
        EXPECT_EQ(block->getCells(), c.cells) << c.xml;
    }
}

// A pencil mark may be empty, unlike a row or a block, for which missing text is an error.
TEST(VxGenFormatPencilMark, EmptyMarksReadAndWriteBack) {
    auto mark = VxGenFormatPencilMark::create();
    std::string error;
    ASSERT_TRUE(read(*mark, "<pencilMark index='17'/>", &error));
    EXPECT_EQ(mark->getIndex(), 17);
    EXPECT_TRUE(mark->getMarks().empty());
    pugi::xml_document doc;
    mark->toXML(doc.append_child("pencilMark"));
    EXPECT_EQ(doc.first_child().attribute("index").as_int(), 17);
    EXPECT_STREQ(doc.first_child().text().get(), "");
    // Starts with index 3 and two marks on purpose: reading the empty element has to clear the
    // marks and not just leave them out.
    auto back = VxGenFormatPencilMark::create(3, Tokens{"1", "2"});
    ASSERT_TRUE(back->fromXML(doc.first_child(), &error));
    EXPECT_EQ(back->getIndex(), 17);
    EXPECT_TRUE(back->getMarks().empty());

    auto full = VxGenFormatPencilMark::create(4, Tokens{"2", "9"});
    pugi::xml_document doc2;
    full->toXML(doc2.append_child("pencilMark"));
    // The third content of the same record; index and marks are replaced each time and nothing
    // adds up.
    ASSERT_TRUE(back->fromXML(doc2.first_child(), &error));
    EXPECT_EQ(back->getIndex(), 4);
    EXPECT_EQ(back->getMarks(), (Tokens{"2", "9"}));
}

// The size attribute must agree with the number of colours, and colour values are hexadecimal
// text.
TEST(VxGenFormatPalette, CountsColoursAndReadsHexadecimal) {
    auto palette = VxGenFormatPalette::create();
    std::string error = "before";
    // Size 3 with only two colours fails.
    EXPECT_FALSE(read(*palette, "<palette size='3'><color id='0' rgb='ff0000'/><color id='1' rgb='00ff00'/></palette>",
                      &error));
    EXPECT_EQ(error, "before");  // a count mismatch sets no text
    ASSERT_TRUE(read(*palette,
                     "<palette size='3'><color id='0' rgb='FF8000'/><color id='1' rgb='0x00ff00'/>"
                     "<color id='2' rgb='ffffffffff'/></palette>",
                     &error));
    const auto& colors = palette->getColors();
    // The same palette was used for the failed read before, and its two colours do not add to
    // these three.
    ASSERT_EQ(colors.size(), 3u);
    // Upper and lower case digits are both accepted, and the 0x in front of the second colour is
    // optional.
    EXPECT_EQ(colors[0]->getRgb(), 0xff8000);
    EXPECT_EQ(colors[1]->getRgb(), 0x00ff00);
    EXPECT_EQ(colors[2]->getRgb(), -1);  // beyond 32 bits: saturated to 0xFFFFFFFF
    auto green = VxGenFormatColor::create();
    ASSERT_TRUE(read(*green, "<color id='4' rgb='00ff00'/>", &error));
    EXPECT_EQ(green->getId(), 4);
    EXPECT_EQ(green->getRgb(), 0x00ff00);  // red 0, green 255, blue 0
    // Text without a hexadecimal digit and a null pointer both give 0, so 0 alone does not tell
    // black from unreadable input.
    EXPECT_EQ(VxGenFormatColor::hexValue("zz"), 0);
    EXPECT_EQ(VxGenFormatColor::hexValue(nullptr), 0);

    auto hint = VxGenFormatColorHint::create();
    // Three different numbers, so that mixed-up attributes would be noticed.
    ASSERT_TRUE(read(*hint, "<hint x='3' y='4' color='2'/>", &error));
    EXPECT_EQ(hint->getX(), 3);
    EXPECT_EQ(hint->getY(), 4);
    EXPECT_EQ(hint->getColor(), 2);
}

// A path needs a colour, while its id and its cells may be missing.
TEST(VxGenFormatPathGroup, WritesPathsThatReadBack) {
    auto group = VxGenFormatPathGroup::create();
    std::string error;
    ASSERT_TRUE(read(*group, "<paths><path color='2' id='7'>3 4 5</path><path color='1'/></paths>", &error));
    ASSERT_EQ(group->getPaths().size(), 2u);
    EXPECT_EQ(group->getPaths()[0]->getId(), 7);
    // The value for a missing id; it has to survive writing and reading below.
    EXPECT_EQ(group->getPaths()[1]->getId(), -1);
    EXPECT_TRUE(group->getPaths()[1]->getCells().empty());
    // A path built in code goes through the same round trip as the two that were read.
    auto extra = VxGenFormatPath::create();
    extra->setColorId(5);
    extra->setId(9);
    extra->setCells(Tokens{"1", "2"});
    group->addPath(extra.get());

    pugi::xml_document doc;
    group->toXML(doc.append_child("paths"));
    auto back = VxGenFormatPathGroup::create();
    ASSERT_TRUE(back->fromXML(doc.first_child(), &error)) << error;
    // Two paths from the text and the one added.
    ASSERT_EQ(back->getPaths().size(), 3u);
    // Compares in order, so the paths must also come back in the sequence in which they were held.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->getPaths()[i]->getId(), group->getPaths()[i]->getId());
        EXPECT_EQ(back->getPaths()[i]->getColorId(), group->getPaths()[i]->getColorId());
        EXPECT_EQ(back->getPaths()[i]->getCells(), group->getPaths()[i]->getCells());
    }
    // Reading again replaces the paths.
    ASSERT_TRUE(read(*back, "<paths><path color='0'/></paths>", &error));
    // Three paths before, one now. A grid given a second text would have kept its old rows.
    EXPECT_EQ(back->getPaths().size(), 1u);
}

}  // namespace
