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

bool VxGenModelBoard::getIsCellSolved(int32_t index) const { return getCellCurrent(index) == getCellSolution(index); }

bool VxGenModelBoard::getIsCellFilled(int32_t index) const {
    int32_t v = getCellCurrent(index);
    return v != nullValue() && v != emptyValue();
}

void VxGenModelBoard::setCellCurrent(int32_t index, int32_t value, bool record, VxGenObjectXml* data) {
    setCellCurrentObject(index, Value(value), record, data);
}

void VxGenModelBoard::setCellCurrentObject(int32_t index, Value value, bool record, VxGenObjectXml* data) {
    if (index < 0 || index >= getCellsCount()) return;
    if (VxGenModelUtils::isObjectsEqual(current_[size_t(index)], value)) return;
    const Value previous = current_[size_t(index)];
    if (record && history_)
        history_->add(VxGenModelCellHistoryNode::create(index, previous, value, data).get());
    if (getIsCellSolved(index)) --solvedCount_;
    if (getIsCellFilled(index)) --filledCount_;
    if (isCellWrong(index)) --wrongCount_;
    current_[size_t(index)] = value;
    if (getIsCellSolved(index)) ++solvedCount_;
    if (getIsCellFilled(index)) ++filledCount_;
    if (isCellWrong(index)) ++wrongCount_;
    updatePuzzleSolved();
    dispatchEvent(NOTIFY_CELL_CHANGED, index, previous, value);
}

int32_t VxGenModelBoard::getErrorsInPuzzle() const {
    int32_t errors = 0;
    for (int32_t i = 0; i < getCellsCount(); ++i) {
        int32_t v = getCellCurrent(i);
        if (v != getCellSolution(i) && v != nullValue() && v != emptyValue()) ++errors;
    }
    return errors;
}

bool VxGenModelBoard::isCellWrong(int32_t index) const {
    const int32_t v = getCellCurrent(index);
    return v != emptyValue() && v != getCellSolution(index);
}

void VxGenModelBoard::countWrongCells() {
    wrongCount_ = 0;
    for (int32_t i = 0; i < getCellsCount(); ++i)
        if (isCellWrong(i)) ++wrongCount_;
}

void VxGenModelBoard::calculateSolvedCellsCount() {
    solvedCount_ = 0;
    filledCount_ = 0;
    for (int32_t i = 0; i < getCellsCount(); ++i) {
        if (getIsCellSolved(i)) ++solvedCount_;
        if (getIsCellFilled(i)) ++filledCount_;
    }
    countWrongCells();
}

void VxGenModelBoard::updatePuzzleSolved() {
    if (getIsSolved() && history_) history_->reset();
}

void VxGenModelBoard::resetHistory() {
    groupDepth_ = 0;
    if (history_) history_->reset();
}

void VxGenModelBoard::clear() {
    current_ = initial_;
    calculateSolvedCellsCount();
    resetHistory();
    dispatchEvent(NOTIFY_CLEARED);
}

void VxGenModelBoard::solve() {
    current_ = solution_;
    solvedCount_ = filledCount_ = getCellsCount();
    countWrongCells();
    resetHistory();
    dispatchEvent(NOTIFY_SOLVED);
}

// ---- Grid and selection.

void VxGenModelBoard::setCellIndex(int32_t index, int32_t row, int32_t col) {
    if (row < 0 || col < 0) return;
    if (size_t(row) >= grid_.size()) grid_.resize(size_t(row) + 1);
    VxGenModelUtils::safeArrayInsertObject(grid_[size_t(row)], std::optional<int32_t>(index), col);
    if (index >= 0) {
        VxGenModelUtils::safeArrayInsertObject(cellRow_, std::optional<int32_t>(row), index);
        VxGenModelUtils::safeArrayInsertObject(cellCol_, std::optional<int32_t>(col), index);
    }
}

int32_t VxGenModelBoard::getCellIndex(int32_t row, int32_t col) const {
    if (row < 0 || row >= int32_t(grid_.size())) return nullIndex();
    const auto& cells = grid_[size_t(row)];
    if (col < 0 || col >= int32_t(cells.size())) return nullIndex();
    return cells[size_t(col)].value_or(nullIndex());
}

int32_t VxGenModelBoard::getCellIndex(const VxGenModelPosition* position) const {
    return position ? getCellIndex(position->getRow(), position->getCol()) : nullIndex();
}

bool VxGenModelBoard::getCellRowCol(int32_t index, int32_t& row, int32_t& col) const {
    auto r = VxGenModelUtils::safeArrayObjectAtIndex(cellRow_, index);
    auto c = VxGenModelUtils::safeArrayObjectAtIndex(cellCol_, index);
    if (!r || !c) return false;
    row = *r;
    col = *c;
    return true;
}

int32_t VxGenModelBoard::getCellIndexOffset(int32_t rowOffset, int32_t colOffset, int32_t index) const {
    int32_t row = 0, col = 0;
    if (!getCellRowCol(index, row, col)) return nullIndex();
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
    dispatchEvent(NOTIFY_SELECTED_CHANGED, getSelectedCellIndex(), -1, -1);
}

void VxGenModelBoard::setSelectedCell(const VxGenModelPosition* position) {
    if (position) setSelectedCell(position->getRow(), position->getCol());
}

// ---- History.

void VxGenModelBoard::startHistoryGroup() {
    if (history_) history_->add(VxGenModelHistoryNode::groupMarker(true));
    if (groupDepth_++ == 0) dispatchEvent(NOTIFY_GROUP_START);
}

void VxGenModelBoard::endHistoryGroup() {
    VxGenModelHistoryNode* last = history_ ? history_->peek() : nullptr;
    if (last) {
        if (last->isGroupStart()) {
            // An empty group leaves no marker behind.
            history_->undo();
            history_->trim();
        } else {
            history_->add(VxGenModelHistoryNode::groupMarker(false));
        }
        if (groupDepth_ > 0 && --groupDepth_ == 0) dispatchEvent(NOTIFY_GROUP_END);
    } else if (groupDepth_ > 0) {
        groupDepth_ = 0;
    }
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
    while (VxGenModelHistoryNode* node = take()) {
        bool opens = backwards ? node->isGroupEnd() : node->isGroupStart();
        bool closes = backwards ? node->isGroupStart() : node->isGroupEnd();
        if (closes) {
            --depth;
        } else if (opens) {
            ++depth;
            step.group = true;
        } else {
            step.entries.emplace_back(node);
        }
        if (depth == 0) break;
    }
    return step;
}

}  // namespace

void VxGenModelBoard::undo(bool discard) {
    if (!history_) return;
    Step step = collectStep([this] { return history_->undo(); }, true);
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
    if (entries.empty()) return;
    bool& flag = backwards ? inUndo_ : inRedo_;
    flag = true;
    dispatchEvent(backwards ? NOTIFY_UNDO_START : NOTIFY_REDO_START);
    if (group) {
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
    if (auto* cell = dynamic_cast<VxGenModelCellHistoryNode*>(node))
        setCellCurrentObject(cell->getCellIndex(), cell->getFromValue(), false, cell->getData());
}

void VxGenModelBoard::actualRedo(VxGenModelHistoryNode* node) {
    if (auto* cell = dynamic_cast<VxGenModelCellHistoryNode*>(node))
        setCellCurrentObject(cell->getCellIndex(), cell->getToValue(), false, cell->getData());
}

bool VxGenModelBoard::isHistoryNodeValid(const VxGenModelHistoryNode& node) const {
    auto* cell = dynamic_cast<const VxGenModelCellHistoryNode*>(&node);
    return !cell || (cell->getCellIndex() >= 0 && cell->getCellIndex() < getCellsCount());
}

void VxGenModelBoard::dropInvalidHistoryNodes() {
    if (!history_) return;
    int32_t before = history_->getLength();
    history_->removeNodesIf([this](const VxGenModelHistoryNode& n) { return !isHistoryNodeValid(n); });
    if (int32_t dropped = before - history_->getLength())
        ENGINE_LOGW(VxGenModelContext::current().logTag().c_str(),
                    "VxGenModelBoard::init -> history file %s: %d entries that do not fit the board dropped",
                    history_->getFilePath().c_str(), int(dropped));
}

// ---- Notifications.

bool VxGenModelBoard::isObserved(const char* name) const {
    const engine::NotificationCenter& center = engine::NotificationCenter::shared();
    if (observedGeneration_ != center.registrationGeneration()) {
        observedGeneration_ = center.registrationGeneration();
        observedNames_.clear();
    }
    // Names are string constants (the NOTIFY_ names), so their pointers identify them;
    // another pointer to the same text only takes an entry of its own.
    for (const auto& [known, observed] : observedNames_)
        if (known == name) return observed;
    const bool observed = center.hasObservers(name);
    observedNames_.emplace_back(name, observed);
    return observed;
}

void VxGenModelBoard::dispatchEvent(const char* name) {
    if (notificationsMuted_ || !isObserved(name)) return;
    engine::NotificationCenter::shared().post(name, VxGenModelUpdateNotification::create(name, this).get());
}

void VxGenModelBoard::dispatchEvent(const char* name, int32_t index, Value oldValue, Value newValue) {
    if (notificationsMuted_ || !isObserved(name)) return;
    engine::NotificationCenter::shared().post(
        name, VxGenModelUpdateNotification::create(name, this, index, oldValue, newValue).get());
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
    VxGenFormatSave* previous = save_.get();
    const VxGenModelContext& context = VxGenModelContext::current();
    VxGenFormatHeader* header = context.mainPuzzleHeader();
    VxGenFormatCode* code = header ? header->getCode() : nullptr;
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
    save->setFirstSave(previous && previous->getTotal() != 0 ? previous->getFirstSave() : stamp);
    save->setTotal(int32_t(context.mainPuzzlePlayTime()));
    save_ = save;
}
