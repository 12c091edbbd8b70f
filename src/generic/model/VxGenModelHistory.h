#pragma once

#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Ref.h"
#include "generic/model/VxGenModelHistoryNode.h"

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
    // Writes the file (when the history has one) and clears the dirty flag.
    void save();
    // The closing notifications: save when changed.
    void onClosing(engine::Ref* notification);

    // The main puzzle's "queue.xml" (empty when there is none).
    static std::string mainPuzzleHistoryPath();

protected:
    VxGenModelHistory() = default;
    bool init(const std::string& path);

private:
    void load();

    int32_t position_ = -1;
    std::vector<engine::RefPtr<VxGenModelHistoryNode>> nodes_;
    bool dirty_ = false;
    std::string path_;
};
