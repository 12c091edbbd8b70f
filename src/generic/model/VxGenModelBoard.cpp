/*
 * Holds a puzzle's cell values and keeps the running counts, the undo history and the observers in
 * step with them. A single-cell change goes from setCellCurrentObject to storeCellValue, which
 * records it, adjusts the counts and empties the history of a solved board; the event follows
 * last. Undo and redo collect one balanced step from the history and send it down the same path
 * with recording off. clear and solve replace the whole value array instead, so they set the
 * counts anew, drop the history and post one event. init has to run first.
 */
#include "generic/model/VxGenModelBoard.h"

#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "generic/format/VxGenFormatData.h"
#include "generic/format/VxGenFormatPuzzle.h"
#include "generic/format/VxGenFormatSave.h"
#include "generic/model/VxGenModelCellHistoryNode.h"
#include "generic/model/VxGenModelContext.h"
#include "generic/model/VxGenModelUpdateNotification.h"
#include "generic/model/VxGenModelUtils.h"

engine::RefPtr<VxGenModelBoard> VxGenModelBoard::create() {
    return engine::RefPtr<VxGenModelBoard>::adopt(new VxGenModelBoard());
}

// Defined here because the header only forward-declares VxGenFormatData and VxGenFormatSave, and
// releasing the RefPtr members needs the complete types.
VxGenModelBoard::~VxGenModelBoard() = default;

bool VxGenModelBoard::init(VxGenFormatData* data, VxGenFormatSave* save) {
    data_ = data;
    save_ = save;
    // The grid grows as cells are placed: the dimensions are not checked yet here, so
    // nothing is sized by them.
    grid_.clear();
    solution_.clear();
    current_.clear();
    initial_.clear();
    cellRow_.clear();
    cellCol_.clear();
    // Zero matches the arrays just emptied. Code that then fills current_ or solution_ directly
    // has to call calculateSolvedCellsCount, since storeCellValue only adjusts the counts by
    // differences.
    emptyFilledCount_ = 0;
    solvedCount_ = 0;
    filledCount_ = 0;
    wrongCount_ = 0;
    notificationsMuted_ = false;
    groupDepth_ = 0;
    history_ = historyStored_ ? VxGenModelHistory::create() : VxGenModelHistory::createWithFile(std::string());
    return true;
}

bool VxGenModelBoard::getIsCleared() const {
    // Values that are back at their start do not make the board cleared while entries remain in
    // the history. Without a history object the answer is false.
    return filledCount_ == emptyFilledCount_ && history_ && history_->getLength() == 0;
}

// ---- Values.

VxGenModelBoard::Value VxGenModelBoard::getCellSolutionObject(int32_t index) const {
    return VxGenModelUtils::safeArrayObjectAtIndex(solution_, index);
}

VxGenModelBoard::Value VxGenModelBoard::getCellCurrentObject(int32_t index) const {
    return VxGenModelUtils::safeArrayObjectAtIndex(current_, index);
}

int32_t VxGenModelBoard::getCellSolution(int32_t index) const { return getCellSolutionObject(index).value_or(nullValue()); }

int32_t VxGenModelBoard::getCellCurrent(int32_t index) const { return getCellCurrentObject(index).value_or(nullValue()); }

int32_t VxGenModelBoard::getCellInitial(int32_t index) const {
    return VxGenModelUtils::safeArrayObjectAtIndex(initial_, index).value_or(nullValue());
}

bool VxGenModelBoard::getIsCellSolved(int32_t index) const { return cellStates(index, emptyValue()) & kCellSolved; }

bool VxGenModelBoard::getIsCellFilled(int32_t index) const { return cellStates(index, emptyValue()) & kCellFilled; }

uint32_t VxGenModelBoard::cellStates(int32_t index, int32_t empty) const {
    // Missing values become kNullValue before the comparison. With empty -1 and solution 5, a
    // value of 5 gives solved and filled, 3 gives filled and wrong, -1 gives no state, and a
    // missing value gives wrong alone.
    return statesOf(VxGenModelUtils::safeArrayObjectAtIndex(current_, index).value_or(kNullValue),
                    VxGenModelUtils::safeArrayObjectAtIndex(solution_, index).value_or(kNullValue), empty);
}

void VxGenModelBoard::countCell(uint32_t states, int32_t step) {
    if (states & kCellSolved) solvedCount_ += step;
    if (states & kCellFilled) filledCount_ += step;
    if (states & kCellWrong) wrongCount_ += step;
}

void VxGenModelBoard::setCellCurrent(int32_t index, int32_t value, bool record, VxGenObjectXml* data) {
    setCellCurrentObject(index, Value(value), record, data);
}

void VxGenModelBoard::setCellCurrentObject(int32_t index, Value value, bool record, VxGenObjectXml* data) {
    if (index < 0 || index >= getCellsCount()) return;
    // An equal value stops here, so it leaves no history entry and posts no event.
    if (VxGenModelUtils::isObjectsEqual(current_[size_t(index)], value)) return;
    // Copied before storeCellValue overwrites the slot, because the event carries the old value.
    const Value previous = current_[size_t(index)];
    storeCellValue(index, value, record, data);
    dispatchEvent(NOTIFY_CELL_CHANGED, index, previous, value);
}

void VxGenModelBoard::storeCellValue(int32_t index, Value value, bool record, VxGenObjectXml* data) {
    const Value previous = current_[size_t(index)];
    // Recorded before updatePuzzleSolved runs below, so the entry of the solving move is emptied
    // along with the rest.
    if (record && history_)
        history_->addCellChange(VxGenModelHistoryNode::knownDataType(VxGenModelHistoryNode::KnownType::Default), index,
                                previous, value, data);
    const int32_t empty = emptyValue();
    const int32_t solution = VxGenModelUtils::safeArrayObjectAtIndex(solution_, index).value_or(kNullValue);
    // The old value's share leaves the counts before the new one's enters, both judged against the
    // same solution. With solution 5 and empty -1, going from 3 to 5 takes one from filled and
    // wrong, then adds one to solved and filled: solved rises by 1, wrong falls by 1, filled
    // stays.
    countCell(statesOf(previous.value_or(kNullValue), solution, empty), -1);
    current_[size_t(index)] = value;
    countCell(statesOf(value.value_or(kNullValue), solution, empty), +1);
    updatePuzzleSolved();
}

int32_t VxGenModelBoard::getErrorsInPuzzle() const {
    // Scans the cells afresh on each call. Unlike wrongCount_, it does not count a missing current
    // value as an error.
    int32_t errors = 0;
    for (int32_t i = 0; i < getCellsCount(); ++i) {
        int32_t v = getCellCurrent(i);
        if (v != getCellSolution(i) && v != nullValue() && v != emptyValue()) ++errors;
    }
    return errors;
}

void VxGenModelBoard::calculateSolvedCellsCount() {
    // Rebuilds the counts from zero, which is needed whenever current_ or solution_ changed
    // without storeCellValue.
    solvedCount_ = filledCount_ = wrongCount_ = 0;
    const int32_t empty = emptyValue();
    for (int32_t i = 0; i < getCellsCount(); ++i) countCell(cellStates(i, empty), +1);
}

void VxGenModelBoard::updatePuzzleSolved() {
    // A board without cells compares 0 with 0 and passes as solved, so calling this before the
    // cells exist empties the history. groupDepth_ is left alone, as the solving move may lie
    // inside a group that is still open.
    if (getIsSolved() && history_) history_->reset();
}

void VxGenModelBoard::resetHistory() {
    groupDepth_ = 0;
    if (history_) history_->reset();
}

void VxGenModelBoard::clear() {
    current_ = initial_;
    calculateSolvedCellsCount();
    // The entries describe steps between values that were just replaced; replaying them would
    // write stale values.
    resetHistory();
    dispatchEvent(NOTIFY_CLEARED);
}

void VxGenModelBoard::solve() {
    current_ = solution_;
    // Each value now equals its solution, so both counts are set outright, and getIsSolved and
    // getIsFilled hold by the time the event goes out.
    solvedCount_ = filledCount_ = getCellsCount();
    wrongCount_ = 0;
    const int32_t empty = emptyValue();
    for (int32_t i = 0; i < getCellsCount(); ++i)
        if (cellStates(i, empty) & kCellWrong) ++wrongCount_;
    resetHistory();
    dispatchEvent(NOTIFY_SOLVED);
}

// ---- Grid and selection.

void VxGenModelBoard::setCellIndex(int32_t index, int32_t row, int32_t col) {
    // A negative row would turn into a huge size in the resize below. Rows grow on demand: placing
    // a cell in row 3 of an empty grid makes four rows, the first three of them empty.
    if (row < 0 || col < 0) return;
    if (size_t(row) >= grid_.size()) grid_.resize(size_t(row) + 1);
    VxGenModelUtils::safeArrayInsertObject(grid_[size_t(row)], std::optional<int32_t>(index), col);
    // Only real cells get the reverse lookup. A gap lives in grid_ alone, so getCellRowCol cannot
    // find it and several gaps may share one negative number.
    if (index >= 0) {
        VxGenModelUtils::safeArrayInsertObject(cellRow_, std::optional<int32_t>(row), index);
        VxGenModelUtils::safeArrayInsertObject(cellCol_, std::optional<int32_t>(col), index);
    }
}

int32_t VxGenModelBoard::getCellIndex(int32_t row, int32_t col) const {
    if (row < 0 || row >= int32_t(grid_.size())) return nullIndex();
    const auto& cells = grid_[size_t(row)];
    // Checked against this row's own length, because rows grow separately and can differ.
    if (col < 0 || col >= int32_t(cells.size())) return nullIndex();
    return cells[size_t(col)].value_or(nullIndex());
}

int32_t VxGenModelBoard::getCellIndex(const VxGenModelPosition* position) const {
    return position ? getCellIndex(position->getRow(), position->getCol()) : nullIndex();
}

int32_t VxGenModelBoard::getCellIndexOffset(int32_t rowOffset, int32_t colOffset, int32_t index) const {
    int32_t row = 0, col = 0;
    if (!getCellRowCol(index, row, col)) return nullIndex();
    // The moved position may leave the grid: a cell in row 0 with a row offset of -1 yields
    // nullIndex(). It may also hit a gap and yield that gap's negative entry.
    return getCellIndex(row + rowOffset, col + colOffset);
}

engine::RefPtr<VxGenModelPosition> VxGenModelBoard::getCellPosition(int32_t index) const {
    int32_t row = 0, col = 0;
    if (!getCellRowCol(index, row, col)) return engine::RefPtr<VxGenModelPosition>(VxGenModelPosition::nullPosition());
    return VxGenModelPosition::create(row, col);
}

void VxGenModelBoard::setSelectedCell(int32_t row, int32_t col) {
    if (row == selectedRow_ && col == selectedCol_) return;
    selectedRow_ = row;
    selectedCol_ = col;
    // Asking first spares the grid lookup when nobody listens. The event names only the newly
    // selected cell, not the one before it.
    if (willDispatch(NOTIFY_SELECTED_CHANGED)) postEvent(NOTIFY_SELECTED_CHANGED, getSelectedCellIndex(), -1, -1);
}

void VxGenModelBoard::setSelectedCell(const VxGenModelPosition* position) {
    // A null position leaves the selection as it is.
    if (position) setSelectedCell(position->getRow(), position->getCol());
}

// ---- History.

void VxGenModelBoard::startHistoryGroup() {
    if (history_) history_->addGroupMarker(true);
    // Each level adds its own marker, but only the outermost posts: the first start takes the
    // depth from 0 to 1 with an event, a nested one from 1 to 2 without.
    if (groupDepth_++ == 0) dispatchEvent(NOTIFY_GROUP_START);
}

void VxGenModelBoard::endHistoryGroup() {
    VxGenModelHistoryNode* last = history_ ? history_->peek() : nullptr;
    if (last) {
        // Nothing was recorded since the start marker. Once it is removed, an outer group that
        // held only empty groups ends with its own start marker last and folds away too.
        if (last->isGroupStart()) {
            // An empty group leaves no marker behind.
            history_->undo();
            history_->trim();
        } else {
            history_->addGroupMarker(false);
        }
        if (groupDepth_ > 0 && --groupDepth_ == 0) dispatchEvent(NOTIFY_GROUP_END);
    } else if (groupDepth_ > 0) {
        // The history is empty, for instance because a move inside the group solved the board. No
        // start marker is left to match, so the depth drops straight to 0.
        groupDepth_ = 0;
    }
    // A solved board keeps no history, and that includes a marker added just above.
    updatePuzzleSolved();
}

namespace {

// The entries of one undo or redo step, in replay order, and whether they form a group.
struct Step {
    std::vector<engine::RefPtr<VxGenModelHistoryNode>> entries;
    bool group = false;
};

// Takes entries until the group markers balance: closing markers count up, opening
// markers count down (undo walks backwards, so its closing marker is "group_end").
template <class Take>
Step collectStep(Take take, bool backwards) {
    Step step;
    int32_t depth = 0;
    // For the history start, A, B, end, undo meets end (depth 1), B, A, start (depth 0) and
    // collects B, A; redo meets them the other way round and collects A, B.
    while (VxGenModelHistoryNode* node = take()) {
        bool opens = backwards ? node->isGroupEnd() : node->isGroupStart();
        bool closes = backwards ? node->isGroupStart() : node->isGroupEnd();
        if (closes) {
            --depth;
        } else if (opens) {
            ++depth;
            step.group = true;
        } else {
            // The reference keeps the node alive through the replay, even if the history is
            // trimmed or reset meanwhile.
            step.entries.emplace_back(node);
        }
        // Tested after the entry is handled, so a lone entry outside a group ends the step at once
        // with depth still 0.
        if (depth == 0) break;
    }
    return step;
}

}  // namespace

void VxGenModelBoard::undo(bool discard) {
    if (!history_) return;
    Step step = collectStep([this] { return history_->undo(); }, true);
    // Trimming waits until the whole step has been walked, so its markers go together with its
    // entries.
    if (discard) history_->trim();
    replayStep(step.entries, step.group, true);
}

void VxGenModelBoard::redo() {
    if (!history_) return;
    Step step = collectStep([this] { return history_->redo(); }, false);
    replayStep(step.entries, step.group, false);
}

void VxGenModelBoard::replayStep(const std::vector<engine::RefPtr<VxGenModelHistoryNode>>& entries, bool group,
                                 bool backwards) {
    // An exhausted history, or a step of markers alone, posts no events.
    if (entries.empty()) return;
    bool& flag = backwards ? inUndo_ : inRedo_;
    // Set before the start event and cleared before the end event, so observers of the end already
    // see the update as finished.
    flag = true;
    dispatchEvent(backwards ? NOTIFY_UNDO_START : NOTIFY_REDO_START);
    if (group) {
        // Raises the depth so that getIsInGroupUpdate answers true during the replay, as it did
        // when the group was recorded.
        ++groupDepth_;
        dispatchEvent(NOTIFY_GROUP_START);
    }
    for (const auto& node : entries) {
        if (backwards)
            actualUndo(node.get());
        else
            actualRedo(node.get());
    }
    if (group) {
        --groupDepth_;
        dispatchEvent(NOTIFY_GROUP_END);
    }
    flag = false;
    dispatchEvent(backwards ? NOTIFY_UNDO_END : NOTIFY_REDO_END);
    updatePuzzleSolved();
}

void VxGenModelBoard::actualUndo(VxGenModelHistoryNode* node) {
    // Recording is off because a replayed change must not add entries to the history being walked.
    // Other node types are passed over here; a subclass can override this to handle them.
    if (auto* cell = dynamic_cast<VxGenModelCellHistoryNode*>(node))
        setCellCurrentObject(cell->getCellIndex(), cell->getFromValue(), false, cell->getData());
}

void VxGenModelBoard::actualRedo(VxGenModelHistoryNode* node) {
    if (auto* cell = dynamic_cast<VxGenModelCellHistoryNode*>(node))
        setCellCurrentObject(cell->getCellIndex(), cell->getToValue(), false, cell->getData());
}

bool VxGenModelBoard::isHistoryNodeValid(const VxGenModelHistoryNode& node) const {
    auto* cell = dynamic_cast<const VxGenModelCellHistoryNode*>(&node);
    // Nodes that are not cell changes, such as group markers, always pass.
    return !cell || (cell->getCellIndex() >= 0 && cell->getCellIndex() < getCellsCount());
}

void VxGenModelBoard::dropInvalidHistoryNodes() {
    if (!history_) return;
    int32_t before = history_->getLength();
    // The test relies on getCellsCount, which is the size of solution_. The cells must be loaded
    // by now, or each cell entry would count as invalid and be dropped.
    history_->removeNodesIf([this](const VxGenModelHistoryNode& n) { return !isHistoryNodeValid(n); });
    if (int32_t dropped = before - history_->getLength())
        ENGINE_LOGW(VxGenModelContext::current().logTag().c_str(),
                    "VxGenModelBoard::init -> history file %s: %d entries that do not fit the board dropped",
                    history_->getFilePath().c_str(), int(dropped));
}

// ---- Notifications.

bool VxGenModelBoard::askObservers(const char* name) const {
    // Any change of registrations may alter any answer, so the whole table is emptied rather than
    // one slot.
    if (observedGeneration_ != center_.registrationGeneration()) {
        observedGeneration_ = center_.registrationGeneration();
        observedNames_.fill(ObservedName{});
    }
    static_assert(kObservedSlots == 32, "the first slot is the top five bits of the hash");
    // The hash shift by 59 leaves 5 of 64 bits, a start slot from 0 to 31; probing wraps from 31
    // to 0.
    for (size_t probe = 0, i = observedSlot(name); probe < kObservedSlots; ++probe, i = (i + 1) % kObservedSlots) {
        ObservedName& slot = observedNames_[i];
        if (slot.name == name) return slot.observed;
        // Slots are never freed singly, so a free one proves the name is not stored further on,
        // and it can be claimed here. Negative answers are kept as well.
        if (!slot.name) {
            slot.name = name;
            slot.observed = center_.hasObservers(name);
            return slot.observed;
        }
    }
    // A full table (more names than slots): the centre answers each time.
    return center_.hasObservers(name);
}

void VxGenModelBoard::postEvent(const char* name, int32_t index, Value oldValue, Value newValue) {
    // The temporary reference holds the notification only until post returns.
    center_.post(name, VxGenModelUpdateNotification::create(name, this, index, oldValue, newValue).get());
}

// ---- Progress record.

namespace {

// "%FT%TZ" of the engine clock's time in UTC; "" when formatting fails.
std::string utcTimeStamp() {
    std::time_t t = std::time_t(engine::Clock::wholeSeconds());
    std::tm tm{};
    char buf[100];
    if (!gmtime_r(&t, &tm) || std::strftime(buf, sizeof buf, "%FT%TZ", &tm) == 0) return std::string();
    return buf;
}

}  // namespace

void VxGenModelBoard::update(VxGenFormatSave* save) {
    if (!save) return;
    // A plain pointer is enough because save_ keeps the old record alive until the last line
    // replaces it.
    VxGenFormatSave* previous = save_.get();
    const VxGenModelContext& context = VxGenModelContext::current();
    VxGenFormatHeader* header = context.mainPuzzleHeader();
    VxGenFormatCode* code = header ? header->getCode() : nullptr;
    // A value in the previous record wins; the main puzzle's header only fills what is missing,
    // and with neither the field stays unset.
    auto pick = [](const VxGenFormatSave::OptionalString& kept, const std::string* fallback) {
        if (kept) return kept;
        return fallback ? VxGenFormatSave::OptionalString(*fallback) : VxGenFormatSave::OptionalString();
    };
    VxGenFormatSave::OptionalString none;
    save->setFamilyRef(pick(previous ? previous->getFamilyRef() : none, code ? &code->getFamily() : nullptr));
    save->setVariantRef(pick(previous ? previous->getVariantRef() : none, code ? &code->getVariant() : nullptr));
    save->setSerial(pick(previous ? previous->getSerial() : none, header ? &header->getSerialNumber() : nullptr));
    save->setMemberRef(previous ? previous->getMemberRef() : none);
    save->setSolved(getIsSolved());
    std::string stamp = utcTimeStamp();
    save->setLastSave(stamp);
    // The first-save time carries over only if the previous record had play time. With a total of
    // 0 or no record, this save counts as the first.
    save->setFirstSave(previous && previous->getTotal() != 0 ? previous->getFirstSave() : stamp);
    save->setTotal(int32_t(context.mainPuzzlePlayTime()));
    save_ = save;
}
