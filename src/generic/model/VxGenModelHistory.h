#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "generic/model/VxGenModelHistoryNode.h"
#include "generic/model/VxGenObjectXml.h"

// The recorded changes of one board and the position that separates the applied entries
// (undo side) from the undone ones (redo side). Persisted in "queue.xml": read when the
// history is created, written on the closing notifications when it changed.
class VxGenModelHistory : public engine::Ref {
public:
    // The history of the main puzzle: "queue.xml" in its data directory. Without a main
    // puzzle (or with an identifier that names no directory) the history is not stored.
    static engine::RefPtr<VxGenModelHistory> create();
    // A history kept in the given file (empty: not stored).
    static engine::RefPtr<VxGenModelHistory> createWithFile(const std::string& path);
    ~VxGenModelHistory() override;

    // Number of applied entries.
    virtual int32_t getPosition() const { return position_; }
    // A node read from a "node" element, by its "class"; null for an unknown class or an
    // entry without a data type.
    virtual engine::RefPtr<VxGenModelHistoryNode> decodeHistoryNode(pugi::xml_node element, std::string* error);
    // Writes the node and its "class" into the element.
    virtual void encodeHistoryNode(const VxGenModelHistoryNode* node, pugi::xml_node element);

    // Inserts node at the position, moves past it and drops the redo side.
    void add(VxGenModelHistoryNode* node);
    // Adds a change of one cell (a VxGenModelCellHistoryNode) as add does.
    void addCellChange(const std::string& dataType, int32_t cellIndex, std::optional<int32_t> from,
                       std::optional<int32_t> to, VxGenObjectXml* data);
    // Adds the marker that opens (start) or closes a group. A marker carries nothing but
    // its type, so the history adds one instance of each wherever a group starts or ends.
    void addGroupMarker(bool start);
    // Moves back over the last applied entry and returns it (null when none).
    VxGenModelHistoryNode* undo();
    // Returns the first undone entry and moves past it (null when none).
    VxGenModelHistoryNode* redo();
    bool hasUndo() const { return !nodes_.empty() && position_ > 0; }
    bool hasRedo() const { return !nodes_.empty() && position_ < int32_t(nodes_.size()); }
    // Removes every entry from the position on.
    void trim();
    // Removes every entry.
    void reset();
    // The last applied entry.
    VxGenModelHistoryNode* peek() const { return peekAfter(-1); }
    // The entry at position + offset, or null outside the list.
    VxGenModelHistoryNode* peekAfter(int32_t offset) const;
    int32_t getLength() const { return int32_t(nodes_.size()); }
    VxGenModelHistoryNode* nodeAt(int32_t index) const;
    // Removes the entries for which invalid is true, keeping the position on the same
    // applied entries (a board drops entries that do not fit it, as loading drops entries
    // it cannot decode; neither marks the history changed).
    void removeNodesIf(const std::function<bool(const VxGenModelHistoryNode&)>& invalid);

    bool isDirty() const { return dirty_; }
    const std::string& getFilePath() const { return path_; }
    // Writes the file (when the history has one) and clears the dirty flag. Each write
    // counts one generation, stored in the file, so the progress file written with it
    // can name the history it belongs with. Returns false when the file could not be
    // written; getSaveError() then says why.
    bool save();
    // The generation of the history as read or last written (0 for a file without one).
    int64_t getGeneration() const { return generation_; }
    // Staged: save() writes getStagedPath() instead of the file, and the owner moves it
    // in once the progress file that names it has been written (one commit for both).
    void setStaged(bool staged) { staged_ = staged; }
    // Not writable: save() writes nothing and fails (another process holds the files).
    void setWritable(bool writable) { writable_ = writable; }
    std::string getStagedPath() const { return path_.empty() ? std::string() : path_ + ".next"; }
    const std::string& getSaveError() const { return saveError_; }
    // The staged file was not committed: it is removed and the history counts as changed
    // again, so the next save stages it anew.
    void discardStaged();
    // The closing notifications: save when changed.
    void onClosing(engine::Ref* notification);

    // The main puzzle's "queue.xml" (empty when there is none).
    static std::string mainPuzzleHistoryPath();

protected:
    VxGenModelHistory() = default;
    bool init(const std::string& path);

private:
    void load();

    // Drops the redo side, appends the entry and moves past it.
    void insertAtPosition(engine::RefPtr<VxGenModelHistoryNode>&& node);
    // Drops the redo side and makes room for one more entry (256 at first).
    void makeRoom();

    int32_t position_ = -1;
    std::vector<engine::RefPtr<VxGenModelHistoryNode>> nodes_;
    engine::RefPtr<VxGenModelHistoryNode> groupStart_, groupEnd_;
    bool dirty_ = false;
    bool staged_ = false;
    bool writable_ = true;
    int64_t generation_ = 0;
    std::string path_;
    std::string saveError_;
};
