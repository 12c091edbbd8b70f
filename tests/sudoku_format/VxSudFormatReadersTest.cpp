/*
 * Checks the readers that turn puzzle and progress XML into sudoku records, and the writer that
 * turns a save back into XML. A read fills the record handed to it and returns whether it
 * succeeded; on failure the message names the reader and the item it missed. The tests go from
 * whole fixtures down to single elements and look at what is stored, which item is reported first,
 * and which absent or empty parts are accepted. A save is also written, read again and compared
 * with the first record.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../generic_format/FormatTestSupport.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/VxSudFormatLimits.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/VxSudFormatSave.h"

namespace {

using Tokens = VxGenFormatTokens::List;
using Ints = std::vector<int32_t>;

using formattest::fixture;

using formattest::read;
using formattest::reader;

TEST(VxSudFormatPuzzle, ReadsTheWholeFile) {
    auto puzzle = VxSudFormatPuzzle::create();
    std::string error;
    ASSERT_TRUE(read(*puzzle, fixture("mini4.xml"), &error)) << error;
    EXPECT_EQ(puzzle->getHeader()->getSerialNumber(), "S-0001");
    EXPECT_EQ(puzzle->getHeader()->getCode()->getVariant(), SUD_VARIANT_CHAIN);
    EXPECT_EQ(puzzle->getHeader()->getName(), "Little chain");
    EXPECT_EQ(puzzle->getHeader()->getDifficultyName(), "Easy");

    // The puzzle hands out its data through a more general type; the cast proves that the sudoku
    // kind was made. The assertion has to come before the first use, as a failed cast gives null.
    auto* data = dynamic_cast<VxSudFormatData*>(puzzle->getData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getDimensions()->getWidth(), 4);
    EXPECT_EQ(data->getDimensions()->getHeight(), 4);
    EXPECT_EQ(VxGenFormatTokens::intValues(data->getSource()),
              (Ints{-1, 2, 3, -4, 3, -4, 1, 2, 2, 1, -4, 3, -4, 3, 2, -1}));
    // Tokens stay text in the record and become numbers only on demand, which is why rows, cells
    // and edges are compared with strings such as "12".
    const auto& rows = data->getPlacement()->getRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3]->getCells(), (Tokens{"12", "13", "14", "15"}));

    const auto& blocks = data->getBlocks();
    ASSERT_EQ(blocks.size(), 16u);
    EXPECT_EQ(blocks[4]->getType(), SUD_BLOCK_COL);
    EXPECT_EQ(blocks[4]->getX(), 0);
    EXPECT_EQ(blocks[12]->getType(), SUD_BLOCK_SUM);
    EXPECT_EQ(blocks[12]->getSum(), 3);
    EXPECT_EQ(blocks[13]->getSum(), 7);  // taken from "value"
    EXPECT_EQ(blocks[14]->getType(), SUD_BLOCK_CHAIN);
    EXPECT_EQ(blocks[14]->getEdges(), (Tokens{"0-1", "1-5", "5-9"}));
    EXPECT_TRUE(blocks[0]->getEdges().empty());
    EXPECT_EQ(blocks[15]->getCells(), (Tokens{"0", "5", "10", "15"}));

    const auto& special = data->getSpecialCells();
    ASSERT_EQ(special.size(), 2u);
    EXPECT_EQ(special[1]->getIndex(), 1);
    EXPECT_EQ(special[1]->getType(), SUD_SPECIAL_CELL_EVEN);

    EXPECT_TRUE(VxSudFormatLimits::checkData(*data, &error)) << error;
    // Five values, 0 to 4: the largest number in the source is 4 once signs are dropped, and 0
    // needs a slot as well.
    EXPECT_EQ(VxSudFormatLimits::valuesCount(*data), 5);
}

TEST(VxSudFormatData, OptionalListsAndEdges) {
    auto data = VxSudFormatData::create();
    std::string error;
    // The source element is present but has no text, which is accepted; blocks and specialCells
    // may be left out altogether.
    ASSERT_TRUE(read(*data, "<data><source></source><placement/><dimensions width='0' height='0'/></data>", &error))
        << error;
    EXPECT_TRUE(data->getSource().empty());
    EXPECT_TRUE(data->getBlocks().empty());
    EXPECT_TRUE(data->getSpecialCells().empty());
    // With 0 by 0 cells there is no row to demand and no index to judge, so the empty lists pass.
    EXPECT_TRUE(VxSudFormatLimits::checkData(*data, &error)) << error;

    auto row = VxSudFormatBlock::create();
    ASSERT_TRUE(read(*row, "<block type='row'>1 2</block>", &error));
    ASSERT_TRUE(read(*row, "", &error));  // an absent element reads as success, changing nothing
    EXPECT_EQ(row->getType(), "row");

    int32_t a = 0, b = 0;
    ASSERT_TRUE(VxSudFormatBlock::edgeCells("12-13", &a, &b));
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 13);
    // Exactly one dash may join the two cell numbers, so a negative cell cannot be written:
    // "-12-13" and "12--13" are refused rather than read as holding -12 or -13.
    for (const char* bad : {"12", "12-13-14", "-12-13", "12-", "-", "12--13"})
        EXPECT_FALSE(VxSudFormatBlock::edgeCells(bad, &a, &b)) << bad;

    auto cell = VxSudFormatSpecialCell::create();
    EXPECT_EQ(cell->getIndex(), 0);
    ASSERT_TRUE(read(*cell, "", &error));
    // The index is stored before the type is looked for, so a failed read leaves a partly filled
    // record behind.
    EXPECT_FALSE(read(*cell, "<specialCell index='5'/>", &error));
    EXPECT_EQ(cell->getIndex(), 5);  // kept although "type" is missing
}

TEST(VxSudFormatReaders, ReportMissingItemsInTestOrder) {
    // Just enough header to satisfy the header reader, so that the puzzle reader gets on to the
    // data.
    const char* header = "<header><formatVersion major='1' minor='0'/><code family='s' variant='0' model='m'/></header>";
    const std::string noData = std::string("<r>") + header + "</r>";
    const std::string noHeaderNoData = "<r/>";
    // Several documents lack more than one item, and the expected message shows which is looked
    // for first. An empty data element reports the source, ahead of placement and dimensions. A
    // chain block without edges is reported although the dimensions are missing too, so blocks are
    // read before them. The path in the message names the class whose check failed, which may be a
    // generic one or a sudoku one.
    struct Case {
        formattest::Reader read;
        std::string xml;
        const char* error;
    } cases[] = {
        {reader<VxSudFormatPuzzle>(), noHeaderNoData, "generic/format/VxGenFormatPuzzle::fromXML: header empty"},
        {reader<VxSudFormatPuzzle>(), noData, "sudoku/VxSudFormatPuzzle::fromXML: data empty"},
        {reader<VxSudFormatPuzzle>(), std::string("<r>") + header + "<data/></r>",
         "sudoku/VxSudFormatData::fromXML: source empty"},
        {reader<VxSudFormatData>(), "<data><source>1</source><dimensions width='1' height='1'/></data>",
         "sudoku/VxSudFormatData::fromXML: placement empty"},
        {reader<VxSudFormatData>(), "<data><source>1</source><placement><row y='0'>0</row></placement></data>",
         "generic/format/VxGenFormatData::fromXML: dimensions empty"},
        {reader<VxSudFormatData>(), "<data><source>1</source><placement><row y='0'/></placement></data>",
         "generic/format/VxGenFormatRow::fromXML: text() empty"},
        {reader<VxSudFormatData>(),
         "<data><source>1</source><placement/><blocks><block>0</block></blocks><dimensions width='1' height='1'/></data>",
         "generic/format/VxGenFormatBlock::fromXML: type empty"},
        {reader<VxSudFormatData>(),
         "<data><source>1</source><placement/><blocks><block type='chain'>0</block></blocks></data>",
         "sudoku/VxSudFormatBlock::fromXML: edges empty"},
        {reader<VxSudFormatData>(),
         "<data><source>1</source><placement/><specialCells><specialCell type='odd'/></specialCells></data>",
         "sudoku/VxSudFormatSpecialCell::fromXML: index empty"},
        {reader<VxSudFormatBlock>(), "<block type='chain'>0 1</block>", "sudoku/VxSudFormatBlock::fromXML: edges empty"},
        {reader<VxSudFormatBlock>(), "<block type='chain' edges='0-1'/>",
         "generic/format/VxGenFormatBlock::fromXML: text() empty"},
        {reader<VxSudFormatSpecialCell>(), "<specialCell/>", "sudoku/VxSudFormatSpecialCell::fromXML: index empty"},
        {reader<VxSudFormatSpecialCell>(), "<specialCell index='3'/>", "sudoku/VxSudFormatSpecialCell::fromXML: type empty"},
        {reader<VxSudFormatExcludedCombinations>(), "<combination>1 2</combination>",
         "sudoku/VxSudFormatExcludedCombinations::fromXML: index empty"},
        {reader<VxSudFormatSave>(), "<s><data><source/></data></s>", "generic/format/VxGenFormatSave::fromXML: header empty"},
        {reader<VxSudFormatSave>(), "<s><header><time/><flags/><code/></header></s>", "sudoku/VxSudFormatSave::fromXML: data empty"},
        {reader<VxSudFormatSave>(), "<s><header><time/><flags/><code/></header><data><empty/><pencilMarks/></data></s>",
         "sudoku/VxSudFormatSave::fromXML: source empty"},
        {reader<VxSudFormatSave>(),
         "<s><header><time/><flags/><code/></header><data><source/><pencilMarks><pencilMark/></pencilMarks></data></s>",
         "generic/format/VxGenFormatPencilMark::fromXML: index empty"},
        {reader<VxSudFormatSave>(),
         "<s><header><time/><flags/><code/></header><data><source/>"
         "<excludedPencilMarks><pencilMark>1</pencilMark></excludedPencilMarks></data></s>",
         "generic/format/VxGenFormatPencilMark::fromXML: index empty"},
        {reader<VxSudFormatSave>(),
         "<s><header><time/><flags/><code/></header><data><source/>"
         "<excludedCombinations><combination/></excludedCombinations></data></s>",
         "sudoku/VxSudFormatExcludedCombinations::fromXML: index empty"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(c.read(c.xml, &error)) << c.xml;
        EXPECT_EQ(error, c.error) << c.xml;
    }
    // A row block needs no edges; an unknown block type is read as it is.
    std::string error;
    EXPECT_TRUE(reader<VxSudFormatBlock>()("<block type='row'>0 1</block>", &error)) << error;
    // The edge text "x" passes because reading does not split edges into cells; that is left to
    // checkData, which reports a malformed chain edge.
    EXPECT_TRUE(reader<VxSudFormatBlock>()("<block type='cage' edges='x'>0 1</block>", &error)) << error;
}

TEST(VxSudFormatSave, ReadsTheFixtureAndWritesItBack) {
    auto save = VxSudFormatSave::create();
    std::string error;
    ASSERT_TRUE(read(*save, fixture("mini4_save.xml"), &error)) << error;
    EXPECT_EQ(save->getTotal(), 125);
    EXPECT_EQ(save->getMemberRef(), "m7");
    EXPECT_EQ(save->getSource().size(), 16u);
    ASSERT_EQ(save->getPencilMarks().size(), 2u);
    EXPECT_EQ(save->getPencilMarks()[0]->getMarks(), (Tokens{"3", "4"}));
    ASSERT_EQ(save->getExcludedPencilMarks().size(), 1u);
    EXPECT_EQ(save->getExcludedPencilMarks()[0]->getIndex(), 2);
    ASSERT_EQ(save->getExcludedBlockCombinations().size(), 1u);
    EXPECT_EQ(save->getExcludedBlockCombinations()[0]->getIndex(), 13);
    // The fixture lists 7 3 7; the set keeps each value once and in ascending order, giving 3 and
    // 7.
    EXPECT_EQ(save->getExcludedBlockCombinations()[0]->getCombinations()->values(), (Ints{3, 7}));

    auto puzzle = VxSudFormatPuzzle::create();
    ASSERT_TRUE(read(*puzzle, fixture("mini4.xml"), &error)) << error;
    auto& data = static_cast<VxSudFormatData&>(*puzzle->getData());
    EXPECT_TRUE(VxSudFormatLimits::checkSave(data, *save, &error)) << error;

    pugi::xml_document doc;
    VxGenFormatSave::writeDocument(*save, doc);
    const std::string text = VxGenFormatSave::documentText(doc);
    EXPECT_NE(text.find("<combination index=\"13\">3 7</combination>"), std::string::npos) << text;
    // The two tabs show the depth of source inside data, and all 16 numbers have to stay on one
    // line.
    EXPECT_NE(text.find("\n\t\t<source>-1 2 0 -4 3 -4 0 0 0 0 -4 0 -4 0 0 -1</source>\n"), std::string::npos) << text;

    auto back = VxSudFormatSave::create();
    ASSERT_TRUE(read(*back, text, &error)) << error;
    formattest::expectSameHeader(*back, *save);
    EXPECT_EQ(back->getSource(), save->getSource());
    // The lists hold references to separate records, so marks are compared by content. The size
    // test comes first because the loop indexes both lists with one counter.
    auto sameMarks = [](const VxSudFormatSave::PencilMarks& a, const VxSudFormatSave::PencilMarks& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i]->getIndex() != b[i]->getIndex() || a[i]->getMarks() != b[i]->getMarks()) return false;
        return true;
    };
    EXPECT_TRUE(sameMarks(back->getPencilMarks(), save->getPencilMarks()));
    EXPECT_TRUE(sameMarks(back->getExcludedPencilMarks(), save->getExcludedPencilMarks()));
    ASSERT_EQ(back->getExcludedBlockCombinations().size(), 1u);
    EXPECT_EQ(back->getExcludedBlockCombinations()[0]->getIndex(), 13);
    EXPECT_TRUE(back->getExcludedBlockCombinations()[0]->getCombinations()->isEqualToSet(
        save->getExcludedBlockCombinations()[0]->getCombinations()));
}

TEST(VxSudFormatSave, BoardWithoutMarksAndClearedBoard) {
    // Only serial, total and source are set; the header written from the remaining defaults must
    // still be complete enough for the read at the end.
    auto save = VxSudFormatSave::create();
    save->setSerial("S-0001");
    save->setTotal(0);
    save->setSource(Tokens{"-1", "0", "2"});
    pugi::xml_document doc;
    // The returned root is a handle into doc, not a copy, so the changes made through it below
    // show up when documentText writes doc.
    pugi::xml_node root = VxGenFormatSave::writeDocument(*save, doc);
    // In pugixml a missing child is a null node that tests false, so these chained lookups need no
    // checks in between. Empty mark lists are left out of the document instead of being written as
    // empty elements.
    EXPECT_TRUE(root.child("data").child("source"));
    EXPECT_FALSE(root.child("data").child("pencilMarks"));
    EXPECT_FALSE(root.child("data").child("excludedPencilMarks"));
    EXPECT_FALSE(root.child("data").child("excludedCombinations"));

    // A progress file with an empty source reads with an empty source.
    auto empty = VxSudFormatSave::create();
    std::string error;
    // An empty source element counts as present, unlike a missing one beside other entries, which
    // is an error.
    ASSERT_TRUE(read(*empty, "<s><header><time/><flags/><code/></header><data><source/></data></s>", &error));
    EXPECT_TRUE(empty->getSource().empty());
    EXPECT_TRUE(empty->getPencilMarks().empty());

    // The lifecycle's cleared board: "data" holds only "empty", read as no entries and no marks.
    root.remove_child("data");
    // With "empty" as the only child the missing source is accepted; the reader refuses the same
    // element when pencilMarks stands beside it.
    root.append_child("data").append_child("empty");
    auto cleared = VxSudFormatSave::create();
    EXPECT_TRUE(read(*cleared, VxGenFormatSave::documentText(doc), &error)) << error;
    // Clearing replaces only the data element, so the serial and total in the header survive.
    EXPECT_EQ(cleared->getSerial(), "S-0001");
    EXPECT_EQ(cleared->getTotal(), 0);
    EXPECT_TRUE(cleared->getSource().empty());
}

}  // namespace
