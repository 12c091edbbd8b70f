/*
 * Keeps the undo history as one list of entries with a cursor, position_: entries before it are
 * applied, entries from it on can be redone. New changes go in at the cursor and drop whatever
 * could still be redone, while undo and redo only move the cursor and hand back the entry for the
 * caller to replay. init registers for the two closing notifications and loads the list from an
 * XML file; a closing saves it again if dirty_ is set. With an empty path the history lives in
 * memory only.
 */
#include "generic/model/VxGenModelHistory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "generic/model/VxGenModelCellHistoryNode.h"
#include "generic/model/VxGenModelContext.h"

namespace {

// The generation after g. A file may say anything: past the largest value (or below 0) the
// count starts again at 1, which only has to differ from the one before.
int64_t nextGeneration(int64_t g) { return g <= 0 || g == INT64_MAX ? 1 : g + 1; }

}  // namespace

engine::RefPtr<VxGenModelHistory> VxGenModelHistory::create() { return createWithFile(mainPuzzleHistoryPath()); }

// Gives "" when no puzzle is open or its directory is refused; load and save then leave the disk
// alone.
std::string VxGenModelHistory::mainPuzzleHistoryPath() {
    const VxGenModelContext& context = VxGenModelContext::current();
    std::string id = context.mainPuzzleId();
    if (id.empty()) return std::string();
    std::string dir = context.dataDir(id);
    return dir.empty() ? std::string() : dir + "/queue.xml";
}

engine::RefPtr<VxGenModelHistory> VxGenModelHistory::createWithFile(const std::string& path) {
    auto h = engine::RefPtr<VxGenModelHistory>::adopt(new VxGenModelHistory());
    if (!h->init(path)) return nullptr;
    return h;
}

// The observers registered in init capture this as a raw pointer, so they must be gone before the
// object is.
VxGenModelHistory::~VxGenModelHistory() { engine::NotificationCenter::shared().removeAllObservers(this); }

bool VxGenModelHistory::init(const std::string& path) {
    auto& center = engine::NotificationCenter::shared();
    for (const char* name : {NOTIFY_SYSTEM_APP_CLOSING, NOTIFY_SYSTEM_PUZZLE_CLOSING})
        center.addObserver(this, name, [this](engine::Ref* n) { onClosing(n); });
    path_ = path;
    load();
    return true;
}

// Starts from an empty history, so a missing, unreadable or malformed file leaves no entries,
// position 0 and generation 0.
void VxGenModelHistory::load() {
    nodes_.clear();
    position_ = 0;
    generation_ = 0;
    if (!path_.empty() && engine::FileUtils::exists(path_)) {
        std::string readError;
        std::optional<std::string> content = engine::FileUtils::readFile(path_, &readError);
        if (!content)
            ENGINE_LOGE(VxGenModelContext::current().logTag().c_str(), "VxGenModelHistory::init -> %s", readError.c_str());
        pugi::xml_document doc;
        // Read as the other files are: UTF-8, or the encoding a byte order mark names.
        const std::string text = content.value_or(std::string());
        pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
        if (parsed) {
            pugi::xml_node root = doc.document_element();
            generation_ = root.attribute("generation").as_llong(0);
            // Entries that cannot be decoded are skipped; the saved position counts the
            // entries of the file, so it is mapped onto the entries kept.
            std::vector<bool> kept;
            for (pugi::xml_node el : root.children("node")) {
                std::string error;
                auto node = decodeHistoryNode(el, &error);
                kept.push_back(bool(node));
                if (node) nodes_.push_back(node);
            }
            int32_t count = int32_t(kept.size());
            if (int32_t skipped = count - int32_t(nodes_.size()))
                ENGINE_LOGW(VxGenModelContext::current().logTag().c_str(),
                            "VxGenModelHistory::init -> data file %s: %d entries that cannot be read skipped",
                            path_.c_str(), int(skipped));
            int32_t saved = root.attribute("position").as_int(0);
            // A saved position outside the file's entries counts as all applied. With 5 entries, a
            // saved position of 3 and entry 1 skipped, the loop counts entries 0 and 2, so
            // position_ becomes 2.
            int32_t applied = (saved >= 0 && saved < count) ? saved : count;
            position_ = 0;
            for (int32_t i = 0; i < applied; ++i)
                if (kept[size_t(i)]) ++position_;
        } else if (content) {
            // Reached only when the file was read but did not parse; a failed read has already
            // been logged above.
            ENGINE_LOGW(VxGenModelContext::current().logTag().c_str(), "VxGenModelHistory::init -> data file %s load error. %s",
                        path_.c_str(), parsed.description());
        }
    }
    // Loading is no change: closing a puzzle right after opening it writes nothing.
    dirty_ = false;
}

// Picks the node type from the "class" attribute, creates it with an empty data type and lets
// initWithCoder fill it. An unknown class gives null, which load counts as a skipped entry.
engine::RefPtr<VxGenModelHistoryNode> VxGenModelHistory::decodeHistoryNode(pugi::xml_node element,
                                                                           std::string* error) {
    const char* cls = element.attribute("class").value();
    engine::RefPtr<VxGenModelHistoryNode> node;
    if (std::strcmp(cls, "CellHistoryNode") == 0)
        node = VxGenModelCellHistoryNode::create(std::string());
    else if (std::strcmp(cls, "HistoryNode") == 0)
        node = VxGenModelHistoryNode::create(std::string());
    if (!node) return nullptr;
    node->initWithCoder(element, error);
    // An entry without a data type has nothing to replay.
    if (!element.attribute("dataType")) return nullptr;
    return node;
}

void VxGenModelHistory::encodeHistoryNode(const VxGenModelHistoryNode* node, pugi::xml_node element) {
    node->encodeWithCoder(element);
    // decodeHistoryNode compares this name with its own strings, so a new node class needs a
    // branch there or its entries are skipped on the next load.
    element.append_attribute("class").set_value(node->coderClassName());
}

void VxGenModelHistory::add(VxGenModelHistoryNode* node) {
    if (node) insertAtPosition(engine::RefPtr<VxGenModelHistoryNode>(node));
}

void VxGenModelHistory::addCellChange(const std::string& dataType, int32_t cellIndex, std::optional<int32_t> from,
                                      std::optional<int32_t> to, VxGenObjectXml* data) {
    if (auto node = VxGenModelCellHistoryNode::create(dataType, cellIndex, from, to, data))
        insertAtPosition(std::move(node));
}

// One start node and one end node are made on first use and shared by every group added here, so
// the list may hold the same pointer many times. A marker must therefore not be changed once
// inserted.
void VxGenModelHistory::addGroupMarker(bool start) {
    engine::RefPtr<VxGenModelHistoryNode>& marker = start ? groupStart_ : groupEnd_;
    if (!marker)
        marker = VxGenModelHistoryNode::create(VxGenModelHistoryNode::knownDataType(
            start ? VxGenModelHistoryNode::KnownType::GroupStart : VxGenModelHistoryNode::KnownType::GroupEnd));
    insertAtPosition(engine::RefPtr<VxGenModelHistoryNode>(marker));
}

void VxGenModelHistory::insertAtPosition(engine::RefPtr<VxGenModelHistoryNode>&& node) {
    // The usual append, with the cursor at the end and capacity to spare, skips makeRoom. After
    // undoing 2 of 5 entries the cursor is 3: makeRoom drops entries 3 and 4, the new one becomes
    // entry 3 and the cursor 4.
    if (position_ < 0 || size_t(position_) != nodes_.size() || nodes_.size() == nodes_.capacity()) makeRoom();
    // makeRoom leaves room for one more entry (or throws), so the list never grows here and
    // the append below needs none of the growing code.
    if (nodes_.size() == nodes_.capacity()) return;
    nodes_.emplace_back(std::move(node));
    ++position_;
    dirty_ = true;
}

void VxGenModelHistory::makeRoom() {
    if (position_ < 0) position_ = 0;
    if (size_t(position_) < nodes_.size()) nodes_.erase(nodes_.begin() + position_, nodes_.end());
    // Room for a whole solve of a 9 x 9 board (three entries a move) from the first entry
    // on, then twice as much each time it is full.
    constexpr size_t kFirstCapacity = 256;
    // Capacity goes 0, 256, 512, 1024. Dropping entries above already frees slots, so this grows
    // only a list that is really full.
    if (nodes_.size() == nodes_.capacity()) nodes_.reserve(std::max(kFirstCapacity, 2 * nodes_.capacity()));
}

// Steps the cursor back and returns the entry it passed, still owned by the list. The entry stays
// available to redo until trim or a new change erases it.
VxGenModelHistoryNode* VxGenModelHistory::undo() {
    if (!hasUndo()) return nullptr;
    dirty_ = true;
    --position_;
    return nodes_[size_t(position_)].get();
}

VxGenModelHistoryNode* VxGenModelHistory::redo() {
    if (!hasRedo()) return nullptr;
    dirty_ = true;
    return nodes_[size_t(position_++)].get();
}

// Drops the entries that could be redone; dirty_ is set only if there were some.
void VxGenModelHistory::trim() {
    if (position_ < 0) return;
    if (position_ < int32_t(nodes_.size())) {
        nodes_.erase(nodes_.begin() + position_, nodes_.end());
        dirty_ = true;
    }
}

void VxGenModelHistory::reset() {
    // With the cursor at 0 every entry lies after it, so trim empties the whole list.
    position_ = 0;
    trim();
}

// Offset 0 is the entry redo would return and -1 the one undo would return; outside the list the
// result is null.
VxGenModelHistoryNode* VxGenModelHistory::peekAfter(int32_t offset) const { return nodeAt(position_ + offset); }

VxGenModelHistoryNode* VxGenModelHistory::nodeAt(int32_t index) const {
    if (index < 0 || index >= int32_t(nodes_.size())) return nullptr;
    return nodes_[size_t(index)].get();
}

void VxGenModelHistory::removeNodesIf(const std::function<bool(const VxGenModelHistoryNode&)>& invalid) {
    std::vector<engine::RefPtr<VxGenModelHistoryNode>> kept;
    int32_t position = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (invalid(*nodes_[i])) continue;
        kept.push_back(nodes_[i]);
        // The cursor moves back by one for each removed entry that lay before it: with position 3
        // and entry 1 removed it becomes 2, still between the same neighbours.
        if (int32_t(i) < position_) ++position;
    }
    if (kept.size() == nodes_.size()) return;
    nodes_ = std::move(kept);
    position_ = position;
}

bool VxGenModelHistory::save() {
    bool ok = true;
    saveError_.clear();
    // A history that may not write fails here with dirty_ unchanged; one without a path passes and
    // counts as saved.
    if (!path_.empty() && !writable_) {
        saveError_ = path_ + ": not saved: the puzzle is open elsewhere";
        return false;
    }
    if (!path_.empty()) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("history");
        root.append_attribute("position").set_value(position_);
        // Only a history written in pairs with a progress file carries its generation.
        if (staged_) root.append_attribute("generation").set_value(static_cast<long long>(nextGeneration(generation_)));
        for (const auto& node : nodes_) encodeHistoryNode(node.get(), root.append_child("node"));
        std::ostringstream out;
        doc.save(out, "\t", pugi::format_indent, pugi::encoding_auto);
        if (engine::FileUtils::writeFileAtomically(staged_ ? getStagedPath() : path_, out.str(), &saveError_)) {
            // The count advances only after a successful write, so a retry uses the same number:
            // from 7 the staged file says 8, and generation_ becomes 8 once it is written.
            generation_ = nextGeneration(generation_);
        } else {
            ok = false;
            ENGINE_LOGW(VxGenModelContext::current().logTag().c_str(), "VxGenModelHistory::save -> %s", saveError_.c_str());
        }
    }
    // A history that could not be written stays changed, so the next closing tries again.
    if (ok) dirty_ = false;
    return ok;
}

void VxGenModelHistory::discardStaged() {
    const std::string staged = getStagedPath();
    // Saving into the staged file had cleared dirty_; with that file removed its changes are on
    // disk no longer, so the next closing must write them again.
    if (!staged.empty() && engine::FileUtils::exists(staged) && engine::FileUtils::removeFile(staged)) dirty_ = true;
}

void VxGenModelHistory::onClosing(engine::Ref*) {
    // If both closing notifications arrive, the second finds dirty_ cleared by a successful first
    // save and writes nothing.
    if (dirty_) save();
}
