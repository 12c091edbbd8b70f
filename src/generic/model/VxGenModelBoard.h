#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/base/Ref.h"
#include "generic/model/VxGenModelHistory.h"
#include "generic/model/VxGenModelPosition.h"
#include "generic/model/VxGenObjectXml.h"

class VxGenFormatData;
class VxGenFormatSave;

// Names of the board's notifications; each is posted with a VxGenModelUpdateNotification.
inline constexpr const char* NOTIFY_CELL_CHANGED = "modelboard_cellChanged";
inline constexpr const char* NOTIFY_SOLVED = "modelboard_solved";
inline constexpr const char* NOTIFY_CLEARED = "modelboard_cleared";
inline constexpr const char* NOTIFY_SELECTED_CHANGED = "modelboard_selectedChanged";
inline constexpr const char* NOTIFY_GROUP_START = "modelboard_groupStart";
inline constexpr const char* NOTIFY_GROUP_END = "modelboard_groupEnd";
inline constexpr const char* NOTIFY_UNDO_START = "modelboard_undoStart";
inline constexpr const char* NOTIFY_UNDO_END = "modelboard_undoEnd";
inline constexpr const char* NOTIFY_REDO_START = "modelboard_redoStart";
inline constexpr const char* NOTIFY_REDO_END = "modelboard_redoEnd";
inline constexpr const char* NOTIFY_HINT_CHANGED = "modelboard_hintChanged";

// The family-independent board: cells with solution, initial and current values, the grid
// placing them, the solved and filled counts, the selection and the undo history. Every
// change of a current value goes through setCellCurrentObject, which records it, keeps the
// counts and posts "modelboard_cellChanged".
//
// A value is std::optional<int32_t>; a missing value equals nothing, not even another
// missing one. A given cell holds its digit negated.
class VxGenModelBoard : public engine::Ref {
public:
    using Value = std::optional<int32_t>;
    static constexpr int32_t kNullValue = INT32_MIN;
    static constexpr int32_t kNullIndex = INT32_MIN;

    // A board to be built by init (the family factory's board).
    static engine::RefPtr<VxGenModelBoard> create();
    ~VxGenModelBoard() override;

    virtual bool getIsInUndoUpdate() const { return inUndo_; }
    virtual bool getIsInRedoUpdate() const { return inRedo_; }
    virtual int32_t getRowsCount() const { return int32_t(grid_.size()); }
    virtual int32_t getColsCount() const { return grid_.empty() ? 0 : int32_t(grid_[0].size()); }
    virtual int32_t getCellsCount() const { return int32_t(solution_.size()); }
    virtual bool getIsSolved() const { return solvedCount_ == getCellsCount(); }
    // Nothing entered and an empty history.
    virtual bool getIsCleared() const;
    virtual bool getIsFilled() const { return filledCount_ == getCellsCount(); }
    virtual bool getIsEmpty() const { return filledCount_ == emptyFilledCount_; }
    virtual int32_t nullValue() const { return kNullValue; }
    // The value of a cell with nothing entered: -1 here, 0 on the Sudoku board.
    virtual int32_t emptyValue() const { return -1; }
    virtual int32_t nullIndex() const { return kNullIndex; }
    // Builds the empty board and its history; the family fills the cells.
    virtual bool init(VxGenFormatData* data, VxGenFormatSave* save);
    // Fills a new progress record from the board and the previous record; it becomes
    // the board's record.
    virtual void update(VxGenFormatSave* save);
    virtual bool hasExtraUserChange() const { return false; }
    // Progress that lives outside the cell values (the Sudoku board's pencil and
    // excluded marks); a board holding it is never saved as cleared.
    virtual bool hasProgressBesideValues() const { return false; }
    virtual void updateExtraUserChange() {}
    // Back to the initial values; the history is emptied.
    virtual void clear();
    // Shows the solution; the history is emptied.
    virtual void solve();
    virtual Value getCellSolutionObject(int32_t index) const;
    virtual Value getCellCurrentObject(int32_t index) const;
    // The single way to change a current value; records the change when record is true.
    virtual void setCellCurrentObject(int32_t index, Value value, bool record, VxGenObjectXml* data);
    virtual bool getIsCellSolved(int32_t index) const;
    virtual bool getIsCellFilled(int32_t index) const;
    // Cells whose value is entered and differs from the solution.
    virtual int32_t getErrorsInPuzzle() const;
    virtual int32_t getNextMoveHintCategory() { return -1; }
    // Replays one history entry backwards / forwards.
    virtual void actualUndo(VxGenModelHistoryNode* node);
    virtual void actualRedo(VxGenModelHistoryNode* node);
    // Recounts the solved and filled cells.
    virtual void calculateSolvedCellsCount();
    // Empties the history once the board is solved.
    virtual void updatePuzzleSolved();

    // The stored integers, or nullValue() when there is none.
    int32_t getCellSolution(int32_t index) const;
    int32_t getCellCurrent(int32_t index) const;
    int32_t getCellInitial(int32_t index) const;
    void setCellCurrent(int32_t index, int32_t value, bool record, VxGenObjectXml* data);

    bool getIsInGroupUpdate() const { return groupDepth_ > 0; }
    bool hasUndo() const { return history_ && history_->hasUndo(); }
    bool hasRedo() const { return history_ && history_->hasRedo(); }
    VxGenModelHistory* getHistory() const { return history_.get(); }
    VxGenFormatData* getData() const { return data_.get(); }
    VxGenFormatSave* getSave() const { return save_.get(); }
    int32_t getSolvedCount() const { return solvedCount_; }
    int32_t getFilledCount() const { return filledCount_; }
    int32_t getEmptyFilledCount() const { return emptyFilledCount_; }
    // Cells whose value is not the empty value and differs from the solution (a missing
    // value among them), kept with the solved and filled counts.
    int32_t getWrongCount() const { return wrongCount_; }

    // Grid: the index at (row, col), the negative placement entry of a gap, or nullIndex()
    // outside the grid.
    int32_t getCellIndex(int32_t row, int32_t col) const;
    int32_t getCellIndex(const VxGenModelPosition* position) const;
    // The index at the cell's position moved by the offsets.
    int32_t getCellIndexOffset(int32_t rowOffset, int32_t colOffset, int32_t index) const;
    // A new position of the cell, or the shared null position for an unplaced index.
    engine::RefPtr<VxGenModelPosition> getCellPosition(int32_t index) const;
    // Row and column of a placed cell; false for an unplaced index.
    bool getCellRowCol(int32_t index, int32_t& row, int32_t& col) const {
        if (index < 0 || size_t(index) >= cellRow_.size() || size_t(index) >= cellCol_.size()) return false;
        const std::optional<int32_t>& r = cellRow_[size_t(index)];
        const std::optional<int32_t>& c = cellCol_[size_t(index)];
        if (!r || !c) return false;
        row = *r;
        col = *c;
        return true;
    }
    // Places a cell (a negative index marks a gap of the grid).
    void setCellIndex(int32_t index, int32_t row, int32_t col);

    int32_t getSelectedCellIndex() const { return getCellIndex(selectedRow_, selectedCol_); }
    engine::RefPtr<VxGenModelPosition> getSelectedCell() const { return getCellPosition(getSelectedCellIndex()); }
    int32_t getSelectedRow() const { return selectedRow_; }
    int32_t getSelectedCol() const { return selectedCol_; }
    void setSelectedCell(int32_t row, int32_t col);
    void setSelectedCell(const VxGenModelPosition* position);

    // Brackets several changes into one undo step; groups nest.
    void startHistoryGroup();
    void endHistoryGroup();
    // Undoes / redoes one step (one entry or one whole group). With discard the undone
    // entries are dropped.
    void undo(bool discard = false);
    void redo();

    // Posts a model notification (nothing while notifications are muted). The object
    // posted is made only when some observer listens for the name; names are string
    // constants (the NOTIFY_ names), told apart by their address.
    void dispatchEvent(const char* name) { dispatchEvent(name, -1, std::nullopt, std::nullopt); }
    void dispatchEvent(const char* name, int32_t index, Value oldValue, Value newValue) {
        if (willDispatch(name)) postEvent(name, index, oldValue, newValue);
    }

protected:
    VxGenModelBoard() = default;

    // Replays the entries of one undo or redo step between its notifications.
    void replayStep(const std::vector<engine::RefPtr<VxGenModelHistoryNode>>& entries, bool group, bool backwards);
    // What setCellCurrentObject does between its checks and its notification: records the
    // change (when record), stores the value, keeps the counts and empties the history once
    // the board is solved. The index is a cell's; the value differs from the present one.
    void storeCellValue(int32_t index, Value value, bool record, VxGenObjectXml* data);
    // Resets the history and the group depth (clear, solve).
    void resetHistory();
    // Boards made outside the puzzle lifecycle keep their history in memory only, so they
    // never read or write the open puzzle's "queue.xml".
    void setHistoryStored(bool stored) { historyStored_ = stored; }
    // Drops loaded history entries the board cannot replay.
    virtual bool isHistoryNodeValid(const VxGenModelHistoryNode& node) const;
    void dropInvalidHistoryNodes();

    engine::RefPtr<VxGenFormatData> data_;
    engine::RefPtr<VxGenFormatSave> save_;
    int32_t emptyFilledCount_ = 0;
    int32_t solvedCount_ = 0;
    int32_t filledCount_ = 0;
    int32_t wrongCount_ = 0;
    bool notificationsMuted_ = false;
    engine::RefPtr<VxGenModelHistory> history_;
    int32_t groupDepth_ = 0;
    std::vector<Value> solution_;
    std::vector<Value> current_;
    std::vector<Value> initial_;
    // grid_[row][col]: the cell index, a negative gap entry, or nullopt for a padded slot.
    std::vector<std::vector<std::optional<int32_t>>> grid_;
    std::vector<std::optional<int32_t>> cellRow_;
    std::vector<std::optional<int32_t>> cellCol_;
    bool inUndo_ = false;
    bool inRedo_ = false;
    int32_t selectedRow_ = -1;
    int32_t selectedCol_ = -1;
    bool historyStored_ = true;

    // A notification of the name would be posted now (not muted, and someone listens):
    // callers skip working out what it would carry otherwise.
    bool willDispatch(const char* name) const { return !notificationsMuted_ && isObserved(name); }

private:
    // What the counts make of a cell: its value equals the solution's, is filled (neither
    // the null nor the empty value), is wrong (not the empty value and not the solution's).
    static constexpr uint32_t kCellSolved = 1, kCellFilled = 2, kCellWrong = 4;
    uint32_t cellStates(int32_t index, int32_t empty) const;
    // The same of a value and the solution's value (kNullValue where none is stored).
    static uint32_t statesOf(int32_t value, int32_t solution, int32_t empty) {
        return (value == solution ? kCellSolved : 0u) | (value != kNullValue && value != empty ? kCellFilled : 0u) |
               (value != empty && value != solution ? kCellWrong : 0u);
    }
    // Adds step (+1 or -1) to each count the states name.
    void countCell(uint32_t states, int32_t step);
    // Answers of isObserved by name pointer: a small open-addressing table, probed from the
    // slot of the pointer's hash to the next free slot.
    struct ObservedName {
        const char* name = nullptr;
        bool observed = false;
    };
    static constexpr size_t kObservedSlots = 32;
    // Some observer of the notification centre listens for the name; the answers are kept
    // until the centre's registrations change (a board posts a few names very often).
    bool isObserved(const char* name) const {
        if (observedGeneration_ == center_.registrationGeneration()) {
            for (size_t probe = 0, i = observedSlot(name); probe < kObservedSlots; ++probe, i = (i + 1) % kObservedSlots) {
                if (observedNames_[i].name == name) return observedNames_[i].observed;
                if (!observedNames_[i].name) break;
            }
        }
        return askObservers(name);
    }
    // Names are string constants (the NOTIFY_ names), so their pointers identify them;
    // another pointer to the same text is only asked about on its own.
    static size_t observedSlot(const char* name) {
        return size_t((uint64_t(uintptr_t(name)) * 0x9E3779B97F4A7C15ull) >> 59);
    }
    // The centre's answer, kept in the name's slot (the table emptied first when the
    // registrations changed).
    bool askObservers(const char* name) const;
    void postEvent(const char* name, int32_t index, Value oldValue, Value newValue);

    engine::NotificationCenter& center_ = engine::NotificationCenter::shared();
    mutable uint64_t observedGeneration_ = UINT64_MAX;
    mutable std::array<ObservedName, kObservedSlots> observedNames_{};
};
