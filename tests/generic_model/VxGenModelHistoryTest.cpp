/*
 * Exercises the undo history: a list of entries plus a position that counts how many of them are
 * applied. Undo and redo move the position, adding cuts off what lies behind it, and loading or
 * removing entries has to keep it in step with the list. The tests write XML files by hand or let
 * the history save itself, then load the result into a second history and compare. Closing
 * notifications trigger the saving, and only when something changed. The last part checks the XML
 * wrapper that carries an entry's extra data.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "generic/app/VxAppNotifications.h"
#include "generic/model/VxGenModelCellHistoryNode.h"
#include "generic/model/VxGenModelHistory.h"

namespace {

namespace fs = std::filesystem;
using engine::RefPtr;

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the directory unique, so test processes running side by
        // side do not touch each other's files.
        dir_ = fs::temp_directory_path() /
               ("history-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "queue.xml").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void writeFile(const std::string& text) { ASSERT_TRUE(engine::FileUtils::writeFileAtomically(path_, text)); }
    // The placeholder makes a file that is not there differ from an empty one in a failed
    // comparison.
    std::string readFile() { return engine::FileUtils::readFile(path_).value_or("<missing>"); }

    static RefPtr<VxGenModelCellHistoryNode> cell(int index, int from, int to, const char* type = "default") {
        return VxGenModelCellHistoryNode::create(type, index, from, to, nullptr);
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(HistoryTest, AddingAfterUndoDropsTheRedoSide) {
    // No file exists at this path yet, so the history starts empty at position 0.
    auto h = VxGenModelHistory::createWithFile(path_);
    EXPECT_EQ(h->getPosition(), 0);
    EXPECT_FALSE(h->hasUndo());
    // The temporary RefPtr lets go at the end of the statement, so the history has to hold its own
    // reference to the entry.
    for (int i = 0; i < 3; ++i) h->add(cell(i, 0, i + 1).get());
    // Undo returns the entry it takes back: at position 3 that is entry 2, and the position
    // becomes 2.
    EXPECT_EQ(h->undo(), h->nodeAt(2));
    EXPECT_EQ(h->undo(), h->nodeAt(1));
    EXPECT_TRUE(h->hasRedo());
    // Two undos left the position at 1, so entries 1 and 2 are dropped and the new one becomes
    // entry 1, giving length 2 and position 2.
    h->add(cell(7, 0, 4).get());
    EXPECT_EQ(h->getLength(), 2);
    EXPECT_EQ(h->getPosition(), 2);
    EXPECT_FALSE(h->hasRedo());
    EXPECT_EQ(h->redo(), nullptr);
    EXPECT_EQ(static_cast<VxGenModelCellHistoryNode*>(h->peek())->getCellIndex(), 7);
    EXPECT_EQ(h->peekAfter(0), nullptr);
}

TEST_F(HistoryTest, LoadedPositionIsClampedToTheEntries) {
    struct Case {
        const char* position;
        // With three entries, 7 is cut to 3 and a negative position also means that all are
        // applied, while a missing attribute means none.
        int expected;
    } cases[] = {{"position=\"7\"", 3}, {"position=\"-1\"", 3}, {"", 0}, {"position=\"2\"", 2}};
    for (const auto& c : cases) {
        writeFile(std::string("<history ") + c.position +
                  "><node dataType=\"default\" cellIndex=\"1\" fromValue=\"0\" toValue=\"3\" class=\"CellHistoryNode\"/>"
                  "<node dataType=\"group_start\" class=\"HistoryNode\"/>"
                  "<node dataType=\"group_end\" class=\"HistoryNode\"/></history>");
        auto h = VxGenModelHistory::createWithFile(path_);
        EXPECT_EQ(h->getLength(), 3) << c.position;
        EXPECT_EQ(h->getPosition(), c.expected) << c.position;
        // Correcting the position while loading does not count as a change, so merely opening such
        // a file does not cause it to be rewritten.
        EXPECT_FALSE(h->isDirty());
    }
}

TEST_F(HistoryTest, RoundTripWritesTheFileLayout) {
    auto h = VxGenModelHistory::createWithFile(path_);
    h->add(VxGenModelHistoryNode::create(HISTORY_GROUP_START).get());
    h->add(cell(4, 0, 7).get());
    h->add(cell(4, 0, 2, "mark").get());
    h->add(VxGenModelHistoryNode::create(HISTORY_GROUP_END).get());
    pugi::xml_document extra;
    pugi::xml_node el = extra.append_child("data");
    el.append_attribute("k").set_value("v");
    el.append_child("item").append_attribute("n").set_value(3);
    auto data = VxGenObjectXml::create(el);
    h->add(VxGenModelCellHistoryNode::create("default", 5, -1, 8, data.get()).get());
    // One undo before saving makes position 4 differ from the length 5, and shows that an undone
    // entry is still written and can be redone after loading.
    h->undo();
    // Only the closing notifications write the file.
    EXPECT_FALSE(fs::exists(path_));
    // The history is not called directly; the checks that follow expect the file to be complete
    // when post returns.
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    EXPECT_FALSE(h->isDirty());
    // The comparison is exact, so attribute order, tabs and line ends all count as part of the
    // format. Extra data becomes a child element of its entry.
    EXPECT_EQ(readFile(),
              "<?xml version=\"1.0\"?>\n"
              "<history position=\"4\">\n"
              "\t<node dataType=\"group_start\" class=\"HistoryNode\" />\n"
              "\t<node dataType=\"default\" cellIndex=\"4\" fromValue=\"0\" toValue=\"7\" class=\"CellHistoryNode\" />\n"
              "\t<node dataType=\"mark\" cellIndex=\"4\" fromValue=\"0\" toValue=\"2\" class=\"CellHistoryNode\" />\n"
              "\t<node dataType=\"group_end\" class=\"HistoryNode\" />\n"
              "\t<node dataType=\"default\" cellIndex=\"5\" fromValue=\"-1\" toValue=\"8\" class=\"CellHistoryNode\">\n"
              "\t\t<data k=\"v\">\n"
              "\t\t\t<item n=\"3\" />\n"
              "\t\t</data>\n"
              "\t</node>\n"
              "</history>\n");

    auto again = VxGenModelHistory::createWithFile(path_);
    ASSERT_EQ(again->getLength(), 5);
    EXPECT_EQ(again->getPosition(), 4);
    EXPECT_TRUE(again->nodeAt(0)->isGroupStart());
    EXPECT_TRUE(again->nodeAt(3)->isGroupEnd());
    auto* last = dynamic_cast<VxGenModelCellHistoryNode*>(again->nodeAt(4));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getDataType(), "default");
    EXPECT_EQ(last->getFromValue(), -1);
    EXPECT_EQ(last->getToValue(), 8);
    ASSERT_NE(last->getData(), nullptr);
    EXPECT_STREQ(last->getData()->object().attribute("k").value(), "v");
    EXPECT_EQ(last->getData()->object().child("item").attribute("n").as_int(), 3);
    // The class attribute decides the type on loading: entry 1 comes back as a cell change, while
    // group marker 0 stays a plain node and the cast gives null.
    EXPECT_EQ(dynamic_cast<VxGenModelCellHistoryNode*>(again->nodeAt(1)), again->nodeAt(1));
    EXPECT_EQ(dynamic_cast<VxGenModelCellHistoryNode*>(again->nodeAt(0)), nullptr);
}

TEST_F(HistoryTest, UnchangedHistoryIsNotWrittenAtClosing) {
    writeFile("<history position=\"0\"><node dataType=\"group_start\" class=\"HistoryNode\"/></history>");
    auto h = VxGenModelHistory::createWithFile(path_);
    // Replaces the file behind the history's back; if the text survives the notification, nothing
    // was written.
    writeFile("<sentinel/>");
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_EQ(readFile(), "<sentinel/>");
    // Moving the position from 0 to 1 is a change by itself, even though the entries stay the
    // same.
    h->redo();
    engine::NotificationCenter::shared().post(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_NE(readFile(), "<sentinel/>");
}

TEST_F(HistoryTest, ResetEmptiesAndMarksChanged) {
    auto h = VxGenModelHistory::createWithFile(path_);
    for (int i = 0; i < 20; ++i) h->add(cell(i, 0, 1).get());
    // Saving first clears the changed flag, so the one seen below comes from reset alone.
    h->save();
    h->reset();
    EXPECT_EQ(h->getLength(), 0);
    EXPECT_EQ(h->getPosition(), 0);
    EXPECT_TRUE(h->isDirty());
    EXPECT_FALSE(h->hasUndo());
}

TEST_F(HistoryTest, UndecodableEntriesAreSkippedAndPositionFollows) {
    writeFile("<history position=\"4\">"
              "<node dataType=\"default\" cellIndex=\"1\" fromValue=\"0\" toValue=\"3\" class=\"CellHistoryNode\"/>"
              "<node dataType=\"default\" cellIndex=\"2\" class=\"Bogus\"/>"
              "<node cellIndex=\"2\" fromValue=\"0\" toValue=\"3\" class=\"CellHistoryNode\"/>"
              "<node dataType=\"default\" fromValue=\"5\" class=\"CellHistoryNode\"/>"
              "<node dataType=\"default\" cellIndex=\"3\" fromValue=\"0\" toValue=\"1\" class=\"CellHistoryNode\"/>"
              "</history>");
    auto h = VxGenModelHistory::createWithFile(path_);
    // An unknown class or a missing dataType drops an entry, but missing numbers do not, so five
    // become three.
    ASSERT_EQ(h->getLength(), 3);
    // Four entries of the file were applied; two of them are gone.
    EXPECT_EQ(h->getPosition(), 2);
    // An entry with missing attributes keeps what it could read.
    auto* partial = static_cast<VxGenModelCellHistoryNode*>(h->nodeAt(1));
    // The index was not in the file and falls back to 0.
    EXPECT_EQ(partial->getCellIndex(), 0);
    EXPECT_EQ(partial->getFromValue(), 5);
    // Position 2 of 3 means the last entry is dropped before the new one goes in, hence length 3
    // and position 3 after loading again.
    h->add(cell(9, 0, 2).get());
    h->save();
    auto again = VxGenModelHistory::createWithFile(path_);
    EXPECT_EQ(again->getLength(), 3);
    EXPECT_EQ(again->getPosition(), 3);
}

TEST_F(HistoryTest, CoderReportsMissingAttributes) {
    pugi::xml_document doc;
    pugi::xml_node el = doc.append_child("node");
    std::string error;
    auto plain = VxGenModelHistoryNode::create("x");
    EXPECT_FALSE(plain->initWithCoder(el, &error));
    EXPECT_EQ(error, "generic/model/VxGenModelHistoryNode::initWithCoder: dataType empty");
    // The old type "x" is gone although reading failed, so a node should not be used further after
    // a false result.
    EXPECT_EQ(plain->getDataType(), "");
    el.append_attribute("dataType").set_value("mark");
    el.append_attribute("cellIndex").set_value(4);
    auto c = VxGenModelCellHistoryNode::create("x");
    EXPECT_FALSE(c->initWithCoder(el, &error));
    // Both fromValue and toValue are missing, and the message names the latter. The index that was
    // present has been read all the same.
    EXPECT_EQ(error, "generic/model/VxGenModelCellHistoryNode::initWithCoder: toValue empty");
    EXPECT_EQ(c->getCellIndex(), 4);
}

TEST_F(HistoryTest, UnparsableFileStartsEmptyWithAWarning) {
    writeFile("<history position=\"1\"><node");
    // The capture has to exist before the history is created, since the warning is logged during
    // loading.
    engine::ScopedLogCapture log;
    auto h = VxGenModelHistory::createWithFile(path_);
    EXPECT_EQ(h->getLength(), 0);
    // The file's position 1 is not taken over, as there are no entries it could refer to.
    EXPECT_EQ(h->getPosition(), 0);
    EXPECT_TRUE(log.contains(engine::LogPriority::Warning, "VxGenModelHistory::init -> data file " + path_ + " load error. "));
}

TEST_F(HistoryTest, RemovingEntriesKeepsTheAppliedOnes) {
    auto h = VxGenModelHistory::createWithFile(path_);
    for (int i = 0; i < 5; ++i) h->add(cell(i, 0, 1).get());
    h->undo();
    h->undo();  // applied: 0 1 2
    // Removes one applied entry (1) and one undone entry (4). Entries 0, 2 and 3 remain, and the
    // position falls only by the applied one, from 3 to 2, so peek still gives entry 2.
    h->removeNodesIf([](const VxGenModelHistoryNode& n) {
        // The cast holds because this history contains nothing but cell changes.
        int i = static_cast<const VxGenModelCellHistoryNode&>(n).getCellIndex();
        return i == 1 || i == 4;
    });
    EXPECT_EQ(h->getLength(), 3);
    EXPECT_EQ(h->getPosition(), 2);
    EXPECT_EQ(static_cast<VxGenModelCellHistoryNode*>(h->peek())->getCellIndex(), 2);
}

TEST_F(HistoryTest, EntriesKeepTheirValuesWhileHeldAndNewOnesTheirOwn) {
    auto h = VxGenModelHistory::createWithFile(path_);
    // More entries than the list's first room; a few of them stay held outside the history.
    auto fill = [&](int base) {
        for (int i = 0; i < 300; ++i) {
            // Odd entries go through addCellChange and even ones through a ready-made node; both
            // ways must give the same kind of entry. Only odd multiples of 3 are marks: 9 is one,
            // 7 is not.
            if (i % 2)
                h->addCellChange(i % 3 ? "default" : "mark", i, base + i, base - i, nullptr);
            else
                h->add(cell(i, base + i, base - i).get());
        }
    };
    auto expectEntries = [&](int base) {
        ASSERT_EQ(h->getLength(), 300);
        for (int i = 0; i < 300; ++i) {
            auto* node = dynamic_cast<VxGenModelCellHistoryNode*>(h->nodeAt(i));
            ASSERT_NE(node, nullptr) << i;
            EXPECT_EQ(node->getCellIndex(), i);
            EXPECT_EQ(node->getFromValue(), base + i);
            EXPECT_EQ(node->getToValue(), base - i);
            EXPECT_EQ(node->getDataType(), i % 2 && i % 3 == 0 ? "mark" : "default") << i;
        }
    };
    fill(1000);
    expectEntries(1000);
    std::vector<RefPtr<VxGenModelHistoryNode>> held;
    // Picks entries from both ends and the middle, made in both ways, and keeps them alive across
    // the reset.
    for (int i : {0, 1, 150, 298, 299}) held.emplace_back(h->nodeAt(i));
    h->reset();
    // Filling again with another base would show up in the held entries if the history reused
    // their storage while someone still refers to them.
    fill(5000);
    expectEntries(5000);
    for (size_t k = 0; k < held.size(); ++k) {
        auto* node = static_cast<VxGenModelCellHistoryNode*>(held[k].get());
        // The index was stored in the node itself, so the expected values can be worked out from
        // it: 150 must still hold 1150 and 850.
        const int i = node->getCellIndex();
        EXPECT_EQ(node->getFromValue(), 1000 + i);
        EXPECT_EQ(node->getToValue(), 1000 - i);
        // No new entry may be the same object as one still held.
        for (int j = 0; j < h->getLength(); ++j) EXPECT_NE(h->nodeAt(j), node);
    }
}

TEST_F(HistoryTest, DataTypesAreKeptAsGivenAndOnlyMarkersAreGroupMarkers) {
    struct Case {
        std::string type;
        bool start, end;
    } cases[] = {{"default", false, false}, {"mark", false, false},     {"deletedmark", false, false},
                 {"automode", false, false}, {"group_start", true, false}, {"group_end", false, true},
                 {"group", false, false},    {"custom type", false, false}, {"", false, false}};
    // Each entry first takes the last case's type, then its own, so a change of type is seen too.
    std::string previous = "group_start";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto plain = VxGenModelHistoryNode::create(previous);
        auto change = VxGenModelCellHistoryNode::create(previous, 3, 1, 2, nullptr);
        pugi::xml_document doc;
        pugi::xml_node el = doc.append_child("node");
        el.append_attribute("dataType").set_value(c.type.c_str());
        el.append_attribute("cellIndex").set_value(3);
        el.append_attribute("fromValue").set_value(1);
        el.append_attribute("toValue").set_value(2);
        // An empty dataType that is present is accepted, unlike a missing one. The null error
        // pointer shows that the message is optional.
        EXPECT_TRUE(plain->initWithCoder(el, nullptr));
        EXPECT_TRUE(change->initWithCoder(el, nullptr));
        for (VxGenModelHistoryNode* node : {plain.get(), static_cast<VxGenModelHistoryNode*>(change.get())}) {
            EXPECT_EQ(node->getDataType(), c.type);
            EXPECT_EQ(node->isGroupStart(), c.start);
            EXPECT_EQ(node->isGroupEnd(), c.end);
            pugi::xml_document out;
            node->encodeWithCoder(out.append_child("node"));
            // pugixml returns an empty string for a missing attribute too, so the case with the
            // empty type does not tell whether the attribute was written.
            EXPECT_EQ(std::string(out.child("node").attribute("dataType").value()), c.type);
        }
        // Here the type arrives through create instead of the coder, and the marker test has to
        // agree on both ways.
        EXPECT_EQ(VxGenModelCellHistoryNode::create(c.type, 0, 0, 0, nullptr)->isGroupStart(), c.start);
        previous = c.type;
    }
}

}  // namespace

namespace {

// A value that writes itself as one attribute and reads it back.
struct Counter : VxGenObjectXmlInit {
    int value = 0;
    void encodeToXml(pugi::xml_node object) const override { object.append_attribute("count").set_value(value); }
    // On failure the value stays as it was, and the message is written only if the caller passed a
    // string for it.
    bool initWithXml(pugi::xml_node object, std::string* error) override {
        pugi::xml_attribute a = object.attribute("count");
        if (!a) {
            if (error) *error = "count missing";
            return false;
        }
        value = a.as_int();
        return true;
    }
};

TEST(ObjectXml, ValuesWriteThemselvesAndReadBack) {
    Counter c;
    c.value = 12;
    // Creating the wrapper has the counter write itself into XML; copyToObject later hands that
    // XML to another object to read.
    auto obj = VxGenObjectXml::create(&c);
    ASSERT_TRUE(obj);
    Counter back;
    EXPECT_TRUE(obj->copyToObject(&back));
    EXPECT_EQ(back.value, 12);
    // The cast selects the overload that takes an object; a null object gives no wrapper at all.
    EXPECT_FALSE(VxGenObjectXml::create(static_cast<const VxGenObjectXmlInit*>(nullptr)));

    pugi::xml_document doc;
    // An element without attributes still gets a wrapper. The failure appears only on reading, and
    // the object's own message reaches the caller.
    auto empty = VxGenObjectXml::create(doc.append_child("data"));
    std::string error;
    EXPECT_FALSE(empty->copyToObject(&back, &error));
    EXPECT_EQ(error, "count missing");
}

}  // namespace
