/*
 * Keeps the playing state of one Sudoku: cell values, blocks, conflicts, pencil marks and the
 * digits excluded by the player. init() builds it from a puzzle record and a progress record, and
 * update() writes the progress back. The values and mark sets are the source; the digit index,
 * mark index, conflicts and flat cell tables are derived from them, so a change has to go through
 * the methods that keep both in step or be followed by calculateSolvedCellsCount(). Player changes
 * go into the history, and replay() repeats or reverts them without recording them again.
 */
#include "sudoku/model/VxSudModelBoard.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "generic/format/VxGenFormatTokens.h"
#include "generic/model/VxGenModelCellHistoryNode.h"
#include "generic/model/VxGenModelContext.h"
#include "sudoku/VxSudFormatData.h"
#include "sudoku/VxSudFormatLimits.h"
#include "sudoku/VxSudFormatSave.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

namespace {

// One query serves every board. As a local static it exists from the first call on, whichever
// source file makes that call, and it stays empty until a query is set, so users test it before
// calling.
std::function<bool()>& autoModeQuery() {
    static std::function<bool()> query;
    return query;
}

// Givens are stored as negative numbers, so the digit of a cell is its absolute value: -5 and 5
// are both the digit 5. INT32_MIN has no positive counterpart, and std::abs on it would be
// undefined.
int32_t absValue(int32_t v) { return v == INT32_MIN ? INT32_MAX : std::abs(v); }

const std::string& markType() { return VxGenModelHistoryNode::knownDataType(VxGenModelHistoryNode::KnownType::Mark); }

const std::string& deletedMarkType() {
    return VxGenModelHistoryNode::knownDataType(VxGenModelHistoryNode::KnownType::DeletedMark);
}

const std::string& automodeType() {
    return VxGenModelHistoryNode::knownDataType(VxGenModelHistoryNode::KnownType::Automode);
}

}  // namespace

engine::RefPtr<VxSudModelBoard> VxSudModelBoard::create() {
    return engine::RefPtr<VxSudModelBoard>::adopt(new VxSudModelBoard());
}

// Returns null when init() fails, as it does for puzzle data beyond the limits. A refused progress
// record is no failure: the caller then gets a board at its start position.
engine::RefPtr<VxSudModelBoard> VxSudModelBoard::create(VxSudFormatData* data, VxSudFormatSave* save) {
    auto board = create();
    board->setHistoryStored(false);
    if (!board->init(data, save)) return nullptr;
    return board;
}

VxSudModelBoard::~VxSudModelBoard() = default;

void VxSudModelBoard::setAutoPencilmarksModeQuery(std::function<bool()> query) { autoModeQuery() = std::move(query); }

// ---- Construction.

bool VxSudModelBoard::init(VxGenFormatData* data, VxGenFormatSave* save) {
    // The base class result is kept and returned at the end; the steps below run even when it is
    // false, so that the containers of this class are reset in every case.
    bool ok = VxGenModelBoard::init(data, save);
    blocksById_.clear();
    cellBlocks_.clear();
    cellsByValue_.clear();
    conflicts_.clear();
    pencilMarks_.clear();
    marksByValue_.clear();
    excludedMarks_.clear();
    specialCells_.clear();
    bridgesMap_ = VxGenModelMutableBridgesMap::create();
    blocksMap_ = VxGenModelMutableBlocksMap::create();
    blockUniqueIds_ = VxGenModelIntSet::create();
    sumBlockCount_ = 0;
    markCount_ = 0;

    // A null record or one of another game gives null here, and the steps that need it are
    // skipped.
    auto* sudData = dynamic_cast<VxSudFormatData*>(data);
    auto* sudSave = dynamic_cast<VxSudFormatSave*>(save);
    // Records that break the data limits are not built on: an invalid puzzle file gives
    // a board without cells; an invalid progress record gives a fresh start.
    engine::RefPtr<VxSudFormatSave> fresh;
    // The puzzle is checked first because the progress is checked against it; progress is not
    // looked at once the puzzle is refused.
    if (sudData) {
        std::string error;
        if (!VxSudFormatLimits::checkData(*sudData, &error)) {
            ENGINE_LOGE(VxGenModelContext::current().logTag().c_str(), "VxSudModelBoard::init -> invalid puzzle data: %s",
                        error.c_str());
            sudData = nullptr;
            ok = false;
        } else if (sudSave && !VxSudFormatLimits::checkSave(*sudData, *sudSave, &error)) {
            ENGINE_LOGE(VxGenModelContext::current().logTag().c_str(), "VxSudModelBoard::init -> invalid progress data: %s",
                        error.c_str());
            // The new record is held by fresh, declared outside this block, because sudSave is a
            // plain pointer that is used until the end of the method.
            fresh = VxSudFormatSave::create();
            sudSave = fresh.get();
        }
    }
    // Without a progress record an empty one stands in, since initCells() runs only when both
    // records are there.
    if (sudData && !save) {
        fresh = VxSudFormatSave::create();
        sudSave = fresh.get();
    }

    // The order matters. initCells() sets valuesCount_, which initBlocks() needs to tell whole
    // blocks; initBlockPeers() walks the lists made by initBlocks(); initConflicts() compares the
    // values loaded by initCells().
    if (sudData && sudSave) initCells(sudData, sudSave);
    if (sudData) initBlocks(sudData);
    if (sudSave) initPencilMarks(sudSave);
    initBlockPeers();
    if (sudData) initConflicts(sudData);
    // Reads the blocks and the odd and even cells, so it has to come after both have been loaded.
    stampStructure();
    setSelectedCell(0, 0);
    userSelectedCell_ = VxGenModelPosition::create(0, 0);
    // Fills the flat cell tables, the digit index and the mark count, none of which the steps
    // above complete.
    calculateSolvedCellsCount();
    // The history comes last because isHistoryNodeValid() compares entries with valuesCount_ and
    // the givens in initial_.
    dropInvalidHistoryNodes();
    return ok;
}

// Gives the board a number that stands for its structure, so that equal numbers mean equal cells,
// blocks and parity cells. The structure is flattened into one list of integers, which makes the
// comparison with the previous board a plain comparison of two vectors.
void VxSudModelBoard::stampStructure() {
    // The cells, the blocks (unique id, type, whole flag, cells), each cell's blocks and
    // the odd and even cells: all that the solver derives its block tables from. The
    // unique ids count from the first block's (every board numbers its blocks afresh).
    const int64_t firstId = blocksById_.empty() ? 0 : blocksById_.begin()->first;
    std::vector<int64_t> structure{getCellsCount(), valuesCount_};
    // A cell naming a block that the unique ids no longer reach (a repeated id) makes
    // the board one of its own kind.
    bool shareable = true;
    for (const auto& [uniqueId, block] : blocksById_) {
        if (!block || block->getUniqueId() != uniqueId) {
            shareable = false;
            continue;
        }
        // Ids are written relative to the first one: if the first block has id 28, the block with
        // id 30 is written as 2, the same as in a board numbered from 1. The cell count comes
        // before the cells, so that the end of one block cannot be taken for the start of the
        // next.
        structure.insert(structure.end(),
                         {block->getUniqueId() - firstId, block->getType(), block->getHoldsAllValues(), block->count()});
        for (int32_t cell : *block) structure.push_back(cell);
    }
    for (const BlockList& list : cellBlocks_) {
        structure.push_back(int64_t(list.size()));
        for (const BlockPtr& block : list) {
            auto it = block ? blocksById_.find(block->getUniqueId()) : blocksById_.end();
            if (it == blocksById_.end() || it->second != block) shareable = false;
            structure.push_back(block ? block->getUniqueId() - firstId : INT64_MIN);
        }
    }
    for (const auto& [cell, type] : specialCells_)
        structure.insert(structure.end(), {cell, type == SUD_SPECIAL_CELL_ODD ? 1 : type == SUD_SPECIAL_CELL_EVEN ? 2 : 0});

    // Boards of the last structure made on this thread share its stamp (the positions of
    // one puzzle, a puzzle opened again); stamps come from one counter for all threads.
    static std::atomic<uint64_t> stamps{0};
    // The last structure is kept per thread, so it is compared and replaced without a lock; only
    // the atomic counter is shared between threads.
    thread_local std::vector<int64_t> lastStructure;
    thread_local uint64_t lastStamp = 0;
    // A lastStamp of 0 means that this thread has no structure yet. The counter is raised before
    // it is read, so real stamps start at 1.
    if (shareable && lastStamp && structure == lastStructure) {
        structureStamp_ = lastStamp;
        return;
    }
    structureStamp_ = ++stamps;
    // A board that cannot be shared gets a stamp of its own and leaves the remembered structure
    // alone, so no later board can match it.
    if (!shareable) return;
    lastStructure = std::move(structure);
    lastStamp = structureStamp_;
}

// Loads solution, start position and current values, then the position of each cell. In the source
// tokens the sign marks a given: "-5" puts -5 into both solution_ and initial_, while "7" puts 7
// into solution_ and leaves the cell empty in initial_.
void VxSudModelBoard::initCells(VxSudFormatData* data, VxSudFormatSave* save) {
    valuesCount_ = 0;
    givensCount_ = 0;
    for (const auto& token : data->getSource()) {
        int32_t v = VxGenFormatTokens::intValue(token);
        solution_.emplace_back(v);
        // valuesCount_ ends up as the highest digit plus one, because value 0 has a slot too. A
        // puzzle with digits 1 to 9 gives 10, which is why loops over digits run from 1 while d <
        // valuesCount_.
        valuesCount_ = std::max(valuesCount_, absValue(v) + 1);
        if (v < 0) {
            initial_.emplace_back(v);
            ++givensCount_;
        } else {
            initial_.emplace_back(emptyValue());
        }
    }
    // Three starts are possible: a solved record shows the whole solution, a record without values
    // shows the givens alone, and any other record supplies the values cell by cell.
    if (save->getSolved()) {
        current_ = solution_;
    } else if (save->getSource().empty()) {
        current_ = initial_;
    } else {
        const auto& tokens = save->getSource();
        for (size_t i = 0; i < tokens.size(); ++i) {
            // A given keeps the puzzle file's digit whatever the progress file holds there.
            bool given = i < initial_.size() && initial_[i] && *initial_[i] < 0;
            current_.emplace_back(given ? initial_[i] : Value(VxGenFormatTokens::intValue(tokens[i])));
        }
    }
    cellsByValue_.clear();
    // One set per absolute value from 0 to valuesCount_ - 1. The sets stay empty here;
    // calculateSolvedCellsCount() fills them at the end of init().
    for (int32_t v = 0; v < valuesCount_; ++v) cellsByValue_.push_back(VxGenModelIntSet::create());

    // The placement names the cell index found at each row and column, so the numbering of cells
    // comes from the puzzle record and need not be row * width + column.
    VxGenFormatDimensions* dims = data->getDimensions();
    const auto& rows = data->getPlacement()->getRows();
    for (int32_t r = 0; r < dims->getHeight(); ++r) {
        const auto& cells = rows[size_t(r)]->getCells();
        for (int32_t c = 0; c < dims->getWidth(); ++c)
            setCellIndex(VxGenFormatTokens::intValue(cells[size_t(c)]), r, c);
    }
    for (const auto& special : data->getSpecialCells()) specialCells_[special->getIndex()] = special->getType();
}

// Makes one block object per record and shares it between blocksById_ and the list of each cell in
// it. Blocks enter a cell's list in the order of the records, which later sets the order of
// conflict notifications.
void VxSudModelBoard::initBlocks(VxSudFormatData* data) {
    blockUniqueIds_->removeAllValues();
    for (const auto& record : data->getBlocks()) {
        auto block = VxSudBlockCellsSet::createWithFormatBlock(record.get());
        for (const auto& token : record->getCells()) {
            int32_t cell = VxGenFormatTokens::intValue(token);
            // The number is used as an index below, so negative ones have to be passed over.
            if (cell < 0) continue;
            // The table grows only up to the highest cell that a block names, so it can be shorter
            // than the number of cells; blocksForCell() allows for that.
            if (size_t(cell) >= cellBlocks_.size()) cellBlocks_.resize(size_t(cell) + 1);
            cellBlocks_[size_t(cell)].push_back(block);
        }
        // valuesCount_ - 1 is the number of digits. With digits 1 to 9 a row of nine cells holds
        // all values, while a cage of three cells does not.
        block->setHoldsAllValues(int32_t(record->getCells().size()) == valuesCount_ - 1);
        blocksById_[block->getUniqueId()] = block;
        blockUniqueIds_->addValue(block->getUniqueId());
        if (block->getType() == SudBlockTypeSum) ++sumBlockCount_;
        blocksMap_->addBlock(record.get());
        // The links of a chain also become bridges between their two cells; an edge for which
        // edgeCells() returns false adds none.
        if (record->getType() == SUD_BLOCK_CHAIN) {
            for (const auto& edge : record->getEdges()) {
                int32_t a = 0, b = 0;
                if (VxSudFormatBlock::edgeCells(edge, &a, &b)) bridgesMap_->addBridge(a, b, *this);
            }
        }
    }
}

// Loads the player's marks by cell and, for pencil marks, the reverse index by digit. markCount_
// is left alone here, because calculateSolvedCellsCount() counts the marks later in init().
void VxSudModelBoard::initPencilMarks(VxSudFormatSave* save) {
    // The digits of a mark record (the data limits were checked before).
    auto digitsOf = [this](const VxGenFormatPencilMark& record) {
        auto digits = VxGenModelIntSet::create();
        for (const auto& token : record.getMarks()) {
            int32_t digit = VxGenFormatTokens::intValue(token);
            if (isDigit(digit)) digits->addValue(digit);
        }
        return digits;
    };
    for (const auto& record : save->getPencilMarks()) {
        auto marks = digitsOf(*record);
        pencilMarks_[record->getIndex()] = marks;
        for (int32_t digit : *marks) ensureSet(marksByValue_, digit).addValue(record->getIndex());
    }
    excludedMarks_.clear();
    for (const auto& record : save->getExcludedPencilMarks()) excludedMarks_[record->getIndex()] = digitsOf(*record);
}

// Lists for each cell the other cells of its blocks in one flat vector: those of cell c lie from
// blockPeerStart_[c] up to, but not including, blockPeerStart_[c + 1]. A cell that shares two
// blocks with c appears twice in the list but once in the set. In a classic grid this gives 24
// list entries (three blocks of eight others) and 20 set members.
void VxSudModelBoard::initBlockPeers() {
    blockPeers_.clear();
    blockPeerStart_.assign(1, 0);
    blockPeerSets_.assign(cellBlocks_.size(), VxGenModelIntSet());
    for (size_t cell = 0; cell < cellBlocks_.size(); ++cell) {
        for (const BlockPtr& block : cellBlocks_[cell])
            for (int32_t other : *block) {
                if (other == int32_t(cell)) continue;
                blockPeers_.push_back(other);
                blockPeerSets_[cell].addValue(other);
            }
        // Written even for a cell without blocks, whose range is then empty. The table thus has
        // one entry more than cellBlocks_, and the last cell has an end as well.
        blockPeerStart_.push_back(uint32_t(blockPeers_.size()));
    }
}

// Finds the clashes of the loaded position by comparing each pair of cells in a block once;
// addConflictForCell() records the pair in both directions. Absolute values are compared, so a
// given -5 clashes with an entered 5.
void VxSudModelBoard::initConflicts(VxSudFormatData* data) {
    for (const auto& record : data->getBlocks()) {
        std::vector<int32_t> cells = VxGenFormatTokens::intValues(record->getCells());
        for (size_t i = 0; i < cells.size(); ++i) {
            int32_t vi = getCellCurrent(cells[i]);
            // Without this test two empty cells of a block would count as holding the same digit.
            if (vi == emptyValue() || vi == nullValue()) continue;
            for (size_t j = i + 1; j < cells.size(); ++j) {
                if (cells[j] != cells[i] && absValue(getCellCurrent(cells[j])) == absValue(vi))
                    addConflictForCell(cells[i], cells[j]);
            }
        }
    }
}

// Decides whether a stored entry may be replayed on this puzzle. Entries that are not about a cell
// are left to the base class check; for cell entries the meaning of the two values, and so the
// test, depends on the data type.
bool VxSudModelBoard::isHistoryNodeValid(const VxGenModelHistoryNode& node) const {
    if (!VxGenModelBoard::isHistoryNodeValid(node)) return false;
    auto* cell = dynamic_cast<const VxGenModelCellHistoryNode*>(&node);
    if (!cell) return true;
    const std::string& type = cell->getDataType();
    if (type == HISTORY_DATA_AUTOMODE) return true;
    if (type == HISTORY_DATA_DELETED_MARK) {
        // Masks may only name digits of the puzzle.
        int64_t allowed = ((int64_t(1) << std::min(valuesCount_, 31)) - 1) & ~int64_t(1);
        // With digits 1 to 9 valuesCount_ is 10 and allowed is 1023 without bit 0, that is 1022:
        // bits 1 to 9. The cast to uint32_t keeps a negative value from filling the upper half of
        // the 64-bit number. An entry without one of its values is refused too.
        for (auto v : {cell->getFromValue(), cell->getToValue()})
            if (!v || (int64_t(uint32_t(*v)) & ~allowed) != 0) return false;
        return true;
    }
    // A type the board does not replay is foreign: replayed as a digit it could empty a given.
    if (type != HISTORY_DATA_DEFAULT && type != HISTORY_DATA_MARK) return false;
    // Both ends have to be there and within the puzzle's values: with valuesCount_ 10, a 9 passes
    // and a 10 is refused. Later code uses such values as indexes into cellsByValue_.
    for (auto v : {cell->getFromValue(), cell->getToValue()})
        if (!v || absValue(*v) >= valuesCount_) return false;
    // A given never changes: an entry that would replay a digit into one is foreign.
    if (type == HISTORY_DATA_DEFAULT) {
        const int32_t index = cell->getCellIndex();
        if (size_t(index) < initial_.size() && initial_[size_t(index)] && *initial_[size_t(index)] < 0) return false;
    }
    return true;
}

// ---- Fields.

void VxSudModelBoard::setUserSelectedCell(VxGenModelPosition* position) {
    if (position != userSelectedCell_.get()) userSelectedCell_ = position;
}

SudNextMoveHintData* VxSudModelBoard::getCurrentMoveHintData() const { return currentMoveHintData_.get(); }

void VxSudModelBoard::setCurrentMoveHintData(SudNextMoveHintData* hint) {
    if (hint != currentMoveHintData_.get()) currentMoveHintData_ = hint;
}

bool VxSudModelBoard::getIsCleared() const {
    // Marks are not looked at here; hasProgressBesideValues() tells about them. A board without a
    // history object does not count as cleared.
    return filledCount_ == givensCount_ && history_ && history_->getLength() == 0;
}

// The excluded sets are counted one by one because a set stays in the map after its last digit has
// been removed, so a map with entries may still hold no excluded digit.
bool VxSudModelBoard::hasProgressBesideValues() const {
    if (markCount_ > 0) return true;
    for (const auto& [cell, marks] : excludedMarks_)
        if (marks && marks->count() > 0) return true;
    return false;
}

// ---- Blocks.

const VxSudModelBoard::BlockList* VxSudModelBoard::blocksForCell(int32_t index) const {
    // A cell that no block names has no list.
    if (index < 0 || size_t(index) >= cellBlocks_.size() || cellBlocks_[size_t(index)].empty()) return nullptr;
    // The pointer leads into cellBlocks_, which init() clears and refills, so it must not be kept
    // across another init().
    return &cellBlocks_[size_t(index)];
}

VxSudBlockCellsSet* VxSudModelBoard::blockByUniqueId(int32_t uniqueId) const {
    auto it = blocksById_.find(uniqueId);
    return it == blocksById_.end() ? nullptr : it->second.get();
}

// Compares the number of cells with the area of the smallest rectangle around them. Nine cells in
// rows 0 to 2 and columns 0 to 2 fill 3 * 3 and pass; nine cells spread over four rows and three
// columns would need 12 and fail. The cells have to be distinct for this to hold. A cell without a
// position makes the result false.
bool VxSudModelBoard::isRectangleOfCells(const std::vector<int32_t>& cells) const {
    // For an empty list these start values stay in place and the product below is 100000000, not
    // 0, so an empty list is no rectangle.
    int64_t minRow = 10000, maxRow = -1, minCol = 10000, maxCol = -1;
    for (int32_t cell : cells) {
        int32_t row = 0, col = 0;
        if (!getCellRowCol(cell, row, col)) return false;
        minRow = std::min<int64_t>(minRow, row);
        maxRow = std::max<int64_t>(maxRow, row);
        minCol = std::min<int64_t>(minCol, col);
        maxCol = std::max<int64_t>(maxCol, col);
    }
    return int64_t(cells.size()) == (maxRow - minRow + 1) * (maxCol - minCol + 1);
}

// Looks at blocks of the box type only, so the shape of a cage or chain does not make a puzzle
// irregular.
bool VxSudModelBoard::hasIrregularBlocks() const {
    auto boxes = blocksMap_ ? blocksMap_->blocksByType(SUD_BLOCK_BOX) : VxGenModelIntSet::create();
    for (int32_t index : *boxes) {
        const auto* cells = blocksMap_->blockCellsByIndex(index);
        if (cells && !isRectangleOfCells(VxGenFormatTokens::intValues(*cells))) return true;
    }
    return false;
}

bool VxSudModelBoard::isBlockIrregular(const VxSudBlockCellsSet* block) const {
    if (!block || block->getType() != SudBlockTypeBox) return false;
    return !isRectangleOfCells(block->values());
}

// A block crosses another when they share a cell, so the search goes through the other blocks of
// each of its cells. The block itself is passed over by its id, having been tested first.
bool VxSudModelBoard::isBlockIrregularOrCrossesIrregularBlock(const VxSudBlockCellsSet* block) const {
    if (!block) return false;
    if (isBlockIrregular(block)) return true;
    for (int32_t cell : *block) {
        const BlockList* blocks = blocksForCell(cell);
        if (!blocks) continue;
        for (const auto& other : *blocks)
            if (other->getUniqueId() != block->getUniqueId() && isBlockIrregular(other.get())) return true;
    }
    return false;
}

VxSudModelBoard::SetPtr VxSudModelBoard::getSpecialCells() const {
    auto set = VxGenModelIntSet::create();
    for (const auto& [index, type] : specialCells_) set->addValue(index);
    return set;
}

std::string VxSudModelBoard::specialCellType(int32_t index) const {
    auto it = specialCells_.find(index);
    return it == specialCells_.end() ? std::string() : it->second;
}

bool VxSudModelBoard::isSpecialOddCell(int32_t index) const { return specialCellType(index) == SUD_SPECIAL_CELL_ODD; }

bool VxSudModelBoard::isSpecialEvenCell(int32_t index) const {
    return specialCellType(index) == SUD_SPECIAL_CELL_EVEN;
}

// ---- Sets by cell.

VxGenModelIntSet* VxSudModelBoard::setOf(const CellSets& sets, int32_t index) const {
    // Returns null instead of making an entry, which lets readers ask about a cell without adding
    // empty sets; ensureSet() is for writers. The set is the map's own, so changing it changes the
    // board.
    auto it = sets.find(index);
    return it == sets.end() ? nullptr : it->second.get();
}

VxGenModelIntSet& VxSudModelBoard::ensureSet(CellSets& sets, int32_t index) {
    // One lookup: a new entry goes in (last in order, as before) and gets its set.
    auto [it, inserted] = sets.try_emplace(index);
    if (inserted) it.value() = VxGenModelIntSet::create();
    return *it->second;
}

namespace {

// The caller gets a set of its own in both cases and may change it, or walk it while the board
// changes.
VxSudModelBoard::SetPtr copyOrEmpty(const VxGenModelIntSet* set) {
    return set ? set->mutableCopy() : VxGenModelIntSet::create();
}

}  // namespace

// ---- Values and conflicts.

int32_t VxSudModelBoard::getCellDigit(int32_t index) const { return currentDigit(index); }

// Copies the cell tables for a caller that works on many cells at once, and lists the empty cells
// in ascending order. The vectors passed in are overwritten, so a caller can reuse their storage.
void VxSudModelBoard::readCellDigits(std::vector<uint8_t>& vacant, std::vector<int32_t>& digits,
                                     std::vector<uint32_t>& words, std::vector<int32_t>& vacantCells) const {
    const size_t count = cellWords_.size();
    words.assign(cellWords_.begin(), cellWords_.end());
    digits.assign(cellDigits_.begin(), cellDigits_.end());
    vacant.resize(count);
    vacantCells.resize(count);
    // Plain pointers and no branches: empty and filled cells alternate unpredictably.
    uint8_t* vacantOut = vacant.data();
    int32_t* listOut = vacantCells.data();
    const uint32_t* wordIn = cellWords_.data();
    size_t listed = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t isEmpty = wordIn[i] & 1;
        vacantOut[i] = uint8_t(isEmpty);
        // Each index is written, but the position moves on only after an empty cell, so the next
        // write replaces the index of a filled one. With cells 0 and 2 empty and 1 filled, slot 1
        // first gets 1 and then 2, and the list ends as 0, 2. This is why the vector needs room
        // for count entries until the final resize.
        listOut[listed] = int32_t(i);
        listed += isEmpty;
    }
    vacantCells.resize(listed);
}

// Brings the flat tables in step with current_ for one cell, and has to run after each change of
// its value. In the word, bit 0 stands for an empty cell and bit d for digit d: a given -5 becomes
// digit 5 and word 32, an empty cell becomes word 1. A digit above 30 has no bit and is found in
// cellDigits_ only.
void VxSudModelBoard::refreshCellWord(int32_t index) {
    if (index < 0 || size_t(index) >= cellWords_.size()) return;
    // Cells past the stored values read as the null value.
    const int32_t none = nullValue();
    const int32_t v = size_t(index) < current_.size() && current_[size_t(index)] ? *current_[size_t(index)] : none;
    const int32_t digit = v == none ? 0 : absValue(v);
    const bool isEmpty = v == emptyValue();
    const bool hasBit = !isEmpty && digit > 0 && digit <= 30;
    // The masked shift count stays below 32 for any digit, since a wider shift would be undefined;
    // where hasBit is false the shifted value is 0 anyway.
    const uint32_t word = (uint32_t(hasBit) << (digit & 31)) | uint32_t(isEmpty);
    // A cell that did not change makes no log entry, so readers of the log are not sent to it.
    if (cellDigits_[size_t(index)] == digit && cellWords_[size_t(index)] == word) return;
    cellDigits_[size_t(index)] = digit;
    cellWords_[size_t(index)] = word;
    logCellChange(index);
}

// Writes each change twice, kChangeLogSize apart, so that a run that passes the end of the ring
// can still be read as one piece. If the size were 4, changes 3, 4 and 5 would lie in slots 3 and
// 7, 0 and 4, 1 and 5, and reading from slot 3 gives all three in order.
void VxSudModelBoard::logCellChange(int32_t index) {
    const size_t slot = size_t(cellTablesRevision_ % kChangeLogSize);
    changeLog_[slot] = index;
    changeLog_[slot + kChangeLogSize] = index;
    ++cellTablesRevision_;
}

// Gives the cells changed since a revision the caller has noted, oldest first; a cell changed
// twice appears twice. Null means that the log no longer reaches back that far, or that the
// revision is ahead of the board, and the tables have to be read in full. No change at all gives a
// pointer with count 0. Revisions compare only under the same cellTablesSerial_.
const int32_t* VxSudModelBoard::changedCellsSince(uint64_t revision, size_t& count) const {
    count = 0;
    if (revision > cellTablesRevision_ || cellTablesRevision_ - revision > kChangeLogSize) return nullptr;
    count = size_t(cellTablesRevision_ - revision);
    return changeLog_.data() + revision % kChangeLogSize;
}

// Copies one cell's excluded digits from its set into the bit table, and has to follow each change
// to that set. A cell without a set gets 0.
void VxSudModelBoard::refreshExcludedBits(int32_t index) {
    if (index < 0 || size_t(index) >= excludedBits_.size()) return;
    const VxGenModelIntSet* excluded = setOf(excludedMarks_, index);
    // Digits 1 to 30 only: bit 0 and bit 31 are no digit's.
    const uint32_t bits = excluded ? excluded->lowMembersMask() & 0x7FFFFFFEu : 0;
    if (excludedBits_[size_t(index)] == bits) return;
    excludedBits_[size_t(index)] = bits;
    logCellChange(index);
}

// Only cells that had excluded digits are logged as changed.
void VxSudModelBoard::clearExcludedBits() {
    for (size_t i = 0; i < excludedBits_.size(); ++i) {
        if (!excludedBits_[i]) continue;
        excludedBits_[i] = 0;
        logCellChange(int32_t(i));
    }
}

// Rebuilds the tables from current_ and excludedMarks_. The refresh calls log changes while they
// fill the tables, so the revision goes back to 0 only at the end; the new serial tells readers
// that revisions noted earlier are void.
void VxSudModelBoard::refreshCellTables() {
    const size_t count = size_t(std::max(getCellsCount(), 0));
    cellWords_.assign(count, 0);
    cellDigits_.assign(count, 0);
    excludedBits_.assign(count, 0);
    for (size_t i = 0; i < count; ++i) refreshCellWord(int32_t(i));
    for (const auto& [cell, set] : excludedMarks_) refreshExcludedBits(cell);
    // Filled afresh: a new serial, and no change before it.
    static std::atomic<uint64_t> serials{0};
    cellTablesSerial_ = ++serials;
    cellTablesRevision_ = 0;
}

// The sign does not matter, so -5 and 5 ask for the same cells. A value that is no digit of the
// puzzle gives an empty set.
VxSudModelBoard::SetPtr VxSudModelBoard::cellsWithCurrentValue(int32_t value) const {
    int32_t digit = absValue(value);
    if (!isDigit(digit) || size_t(digit) >= cellsByValue_.size()) return VxGenModelIntSet::create();
    return cellsByValue_[size_t(digit)]->mutableCopy();
}

bool VxSudModelBoard::hasConflictsForCell(int32_t index) const {
    const VxGenModelIntSet* set = isCell(index) ? setOf(conflicts_, index) : nullptr;
    return set && !set->empty();
}

VxSudModelBoard::SetPtr VxSudModelBoard::conflictsForCell(int32_t index) const {
    return copyOrEmpty(setOf(conflicts_, index));
}

// Tells whether digit would clash if it stood in this cell, going by the digits on the board and
// not by the recorded conflicts. The cell itself is skipped, so the answer does not depend on what
// it holds now.
bool VxSudModelBoard::checkConflictsForCell(int32_t index, int32_t digit) const {
    if (digit <= 0) return false;
    const BlockList* blocks = blocksForCell(index);
    if (!blocks) return false;
    for (const auto& block : *blocks)
        for (int32_t cell : *block)
            if (cell != index && getCellDigit(cell) == digit) return true;
    return false;
}

// Records the clash on both sides, which removeConflictForCell() relies on. The notification is
// tied to a set that holds exactly one member after the addition, so a cell that already clashed
// with another one sends none.
void VxSudModelBoard::addConflictForCell(int32_t a, int32_t b) {
    // Both references lead to the set objects and not to the map entries that hold them, so setA
    // stays usable when the entry for b is added.
    VxGenModelIntSet& setA = ensureSet(conflicts_, a);
    VxGenModelIntSet& setB = ensureSet(conflicts_, b);
    setA.addValue(b);
    setB.addValue(a);
    if (setA.count() == 1) dispatchEvent(NOTIFY_CONFLICTS, a, std::nullopt, std::nullopt);
    if (setB.count() == 1) dispatchEvent(NOTIFY_CONFLICTS, b, std::nullopt, std::nullopt);
}

// Takes the pair out on both sides and notifies for a cell that is left without conflicts. The
// emptied sets stay in the map, so a cell's conflict state is read from the set's size and not
// from its presence.
void VxSudModelBoard::removeConflictForCell(int32_t a, int32_t b) {
    if (VxGenModelIntSet* setA = setOf(conflicts_, a)) {
        setA->removeValue(b);
        if (setA->empty()) dispatchEvent(NOTIFY_CONFLICTS, a, std::nullopt, std::nullopt);
    }
    if (VxGenModelIntSet* setB = setOf(conflicts_, b)) {
        setB->removeValue(a);
        if (setB->empty()) dispatchEvent(NOTIFY_CONFLICTS, b, std::nullopt, std::nullopt);
    }
}

// Looks for clashes of an entered digit. Givens are negative and end here at once, as do empty
// cells and cells past the peer table.
void VxSudModelBoard::addConflictsForCell(int32_t index) {
    const int32_t v = index >= 0 && size_t(index) < current_.size() ? current_[size_t(index)].value_or(kNullValue)
                                                                     : kNullValue;
    if (v < 1 || size_t(index) + 1 >= blockPeerStart_.size()) return;
    // A quick way out for the usual entry without a clash: no peer is among the cells holding v.
    // It needs cellsByValue_ to be right for the other cells.
    if (size_t(v) < cellsByValue_.size() && !blockPeerSets_[size_t(index)].intersects(*cellsByValue_[size_t(v)]))
        return;
    // The block peers in the blocks' order: the conflicts and their notifications come in
    // the order of a walk over the cell's blocks.
    const uint32_t end = blockPeerStart_[size_t(index) + 1];
    for (uint32_t i = blockPeerStart_[size_t(index)]; i < end; ++i)
        if (currentDigit(blockPeers_[i]) == v) addConflictForCell(index, blockPeers_[i]);
}

void VxSudModelBoard::removeConflictsForCell(int32_t index) {
    // No cell has conflicts while no digit clashes (the common case): nothing to look up.
    VxGenModelIntSet* set = conflicts_.empty() ? nullptr : setOf(conflicts_, index);
    if (!set) return;
    // Works on a copy, because removeConflictForCell() takes members out of the very set that
    // would be walked.
    const VxGenModelIntSet others = *set;
    for (int32_t cell : others) removeConflictForCell(index, cell);
    conflicts_.erase(index);
}

// Starts from all digits and takes away those found in the cell's blocks. The cell's own digit is
// not spared, so a filled cell that lies in a block does not get its digit back as possible.
VxSudModelBoard::SetPtr VxSudModelBoard::possibleCellValues(int32_t index) const {
    auto digits = VxGenModelIntSet::create();
    for (int32_t d = 1; d < valuesCount_; ++d) digits->addValue(d);
    if (const BlockList* blocks = blocksForCell(index)) {
        for (const auto& block : *blocks)
            for (int32_t cell : *block)
                if (int32_t d = getCellDigit(cell)) digits->removeValue(d);
    }
    bool odd = isSpecialOddCell(index), even = isSpecialEvenCell(index);
    if (odd || even) {
        // One test serves both kinds. In an odd cell 4 gives true == true and goes; in an even
        // cell 3 gives false == false and goes.
        for (int32_t d = 1; d < valuesCount_; ++d)
            if ((d % 2 == 0) == odd) digits->removeValue(d);
    }
    return digits;
}

// Gives the result of possibleCellValuesWithoutExcluded() as a bit mask, bit d for digit d,
// without making any sets.
int32_t VxSudModelBoard::possibleCellValuesMaskWithoutExcluded(int32_t index) const {
    // Digits above 30 have no bit (the masks' width).
    const int32_t top = std::min(valuesCount_, 31);
    // With digits 1 to 9, top is 10 and the mask 1024 - 2 = 1022, bits 1 to 9. The limit of 31 on
    // top keeps the shift within 32 bits.
    uint32_t digits = top > 1 ? ((uint32_t(1) << top) - 2) : 0;
    if (const BlockList* blocks = blocksForCell(index)) {
        for (const auto& block : *blocks)
            for (int32_t cell : *block)
                if (int32_t d = getCellDigit(cell); d > 0 && d < 31) digits &= ~(uint32_t(1) << d);
    }
    bool odd = isSpecialOddCell(index), even = isSpecialEvenCell(index);
    // The first constant has the odd bits set, the second the even ones from bit 2 on, so bit 0
    // never stands for a digit.
    if (odd) digits &= 0xAAAAAAAAu;
    else if (even) digits &= 0x55555554u;
    if (index >= 0 && size_t(index) < excludedBits_.size()) digits &= ~excludedBits_[size_t(index)];
    return int32_t(digits);
}

VxSudModelBoard::SetPtr VxSudModelBoard::possibleCellValuesWithoutExcluded(int32_t index) const {
    auto digits = possibleCellValues(index);
    if (const VxGenModelIntSet* excluded = setOf(excludedMarks_, index)) digits->removeValues(*excluded);
    return digits;
}

void VxSudModelBoard::setCellCurrentObject(int32_t index, Value value, bool record, VxGenObjectXml* data) {
    if (!isCell(index)) return;
    const Value previous = current_[size_t(index)];
    // Only digits of the puzzle (or the empty value) are entered; cellsByValue has no
    // entry for anything else.
    if (!previous || !value || absValue(*value) >= valuesCount_ || absValue(*previous) >= valuesCount_) return;
    // Entering the value that is already there leaves no history entry and sends no notification.
    if (*previous == *value) return;
    // The conflicts and the index entry of the old digit go while the cell still holds it; those
    // of the new digit can be made only after the store below.
    removeConflictsForCell(index);
    cellsByValue_[size_t(absValue(*previous))]->removeValue(index);
    // The generic change without its notification: this one comes once the conflicts and
    // the digit index are up to date.
    storeCellValue(index, value, record, data);
    // Has to come after the store, since it reads current_, as addConflictsForCell() does on the
    // next line.
    refreshCellWord(index);
    addConflictsForCell(index);
    cellsByValue_[size_t(absValue(*value))]->addValue(index);
    dispatchEvent(NOTIFY_CELL_CHANGED, index, previous, value);
}

// ---- Pencil marks.

void VxSudModelBoard::addPencilMark(int32_t digit, int32_t index, bool record) {
    if (!isCell(index) || !isDigit(digit)) return;
    VxGenModelIntSet& marks = ensureSet(pencilMarks_, index);
    ensureSet(marksByValue_, digit).addValue(index);
    // A mark that is already there changes neither the count nor the history, and sends no
    // notification.
    if (marks.containsValue(digit)) return;
    marks.addValue(digit);
    ++markCount_;
    // A mark entry goes from 0 to the digit when added and from the digit to 0 when removed:
    // adding 4 records 0 and 4. replay() tells the two apart by the second value.
    if (record && history_)
        history_->addCellChange(markType(), index, 0, digit, nullptr);
    dispatchEvent(NOTIFY_PENCIL_MARKS, index, 0, digit);
}

// Removing a mark that is not there has no effect on the count or the history, so callers need not
// ask first.
void VxSudModelBoard::removePencilMark(int32_t digit, int32_t index, bool record) {
    if (!isCell(index)) return;
    VxGenModelIntSet* marks = setOf(pencilMarks_, index);
    if (!marks) return;
    if (VxGenModelIntSet* cells = setOf(marksByValue_, digit)) cells->removeValue(index);
    if (!marks->containsValue(digit)) return;
    marks->removeValue(digit);
    --markCount_;
    if (record && history_)
        history_->addCellChange(markType(), index, digit, 0, nullptr);
    dispatchEvent(NOTIFY_PENCIL_MARKS, index, digit, 0);
}

bool VxSudModelBoard::hasPencilMark(int32_t digit, int32_t index) const {
    const VxGenModelIntSet* marks = setOf(pencilMarks_, index);
    return marks && marks->containsValue(digit);
}

VxSudModelBoard::SetPtr VxSudModelBoard::pencilMarksForCell(int32_t index) const {
    return copyOrEmpty(setOf(pencilMarks_, index));
}

int32_t VxSudModelBoard::pencilMarksCountForCell(int32_t index) const {
    const VxGenModelIntSet* marks = setOf(pencilMarks_, index);
    return marks ? marks->count() : 0;
}

VxSudModelBoard::SetPtr VxSudModelBoard::cellsWithPencilMarkValue(int32_t digit) const {
    return copyOrEmpty(setOf(marksByValue_, digit));
}

// ---- Excluded marks.

void VxSudModelBoard::userExcludedPencilMark(int32_t digit, int32_t index, bool record) {
    if (!isCell(index) || !isDigit(digit)) return;
    VxGenModelIntSet& excluded = ensureSet(excludedMarks_, index);
    // The history entry holds all excluded digits of the cell before and after, as masks, so the
    // old mask is taken ahead of the change. Excluding 3 where 5 is already excluded records 32
    // and 40.
    int32_t before = excluded.integerMask();
    if (excluded.containsValue(digit)) return;
    excluded.addValue(digit);
    refreshExcludedBits(index);
    if (record && history_)
        history_->addCellChange(deletedMarkType(), index, before, excluded.integerMask(), nullptr);
    refreshPuzzleToolbar();
}

// Unlike its counterpart this has no record switch: with a history present, each digit given back
// becomes an entry that can be undone.
void VxSudModelBoard::userRemovedExcludedPencilMark(int32_t digit, int32_t index) {
    if (!isCell(index)) return;
    VxGenModelIntSet& excluded = ensureSet(excludedMarks_, index);
    int32_t before = excluded.integerMask();
    if (!excluded.containsValue(digit)) return;
    excluded.removeValue(digit);
    refreshExcludedBits(index);
    if (history_)
        history_->addCellChange(deletedMarkType(), index, before, excluded.integerMask(), nullptr);
    refreshPuzzleToolbar();
}

void VxSudModelBoard::userRemovedExcludedPencilMarksForCell(int32_t index) {
    // The digits come as a copy, since each call below removes one from the cell's set. Each
    // removal is a history entry of its own.
    auto digits = excludedPencilMarksForCell(index);
    for (int32_t digit : *digits) userRemovedExcludedPencilMark(digit, index);
}

// Without recording, everything goes at once and no history entry is made. With recording, each
// digit is given back singly so that each can be undone, and the emptied sets stay in the map.
void VxSudModelBoard::resetRemovedExcludedPencilMark(bool record) {
    if (!record) {
        excludedMarks_.clear();
        clearExcludedBits();
        return;
    }
    std::vector<int32_t> cells;
    for (const auto& [cell, set] : excludedMarks_) cells.push_back(cell);
    for (int32_t cell : cells) userRemovedExcludedPencilMarksForCell(cell);
}

VxSudModelBoard::SetPtr VxSudModelBoard::excludedPencilMarksForCell(int32_t index) const {
    return copyOrEmpty(setOf(excludedMarks_, index));
}

// Replaces all excluded digits of the cell at once and records nothing, as replay() needs it.
void VxSudModelBoard::setExcludedMask(int32_t index, int32_t mask) {
    if (!isCell(index)) return;
    excludedMarks_[index] = VxGenModelIntSet::createFromIntegerMask(mask);
    refreshExcludedBits(index);
    refreshPuzzleToolbar();
}

// Only records the switch; the board does not keep the mode itself. The cell index 0 has no
// meaning here, and replay() does not use it for this type.
void VxSudModelBoard::autoPencilmarksMode(bool on) {
    if (history_)
        history_->addCellChange(automodeType(), 0, on ? 0 : 1, on ? 1 : 0, nullptr);
}

void VxSudModelBoard::refreshPuzzleToolbar() const { VxGenModelContext::current().refreshPuzzleToolbar(); }

// ---- Replays.

void VxSudModelBoard::actualUndo(VxGenModelHistoryNode* node) { replay(node, true); }

void VxSudModelBoard::actualRedo(VxGenModelHistoryNode* node) { replay(node, false); }

// Carries out one history entry in either direction. The mark calls pass false for record, as
// otherwise an undo would write new entries into the history it is walking.
void VxSudModelBoard::replay(VxGenModelHistoryNode* node, bool backwards) {
    auto* cell = dynamic_cast<VxGenModelCellHistoryNode*>(node);
    if (!cell) return;
    const std::string& type = cell->getDataType();
    int32_t from = cell->getFromValue().value_or(0), to = cell->getToValue().value_or(0);
    int32_t index = cell->getCellIndex();
    if (type == HISTORY_DATA_MARK) {
        // An entry with a "to" digit added that mark; one with "to" 0 removed the "from" one.
        bool added = to != 0;
        // Adding happens when an addition is redone or a removal undone. Undoing an entry 0 to 4
        // removes 4; undoing an entry 4 to 0 adds 4, taken from the first value.
        if (added != backwards)
            addPencilMark(added ? to : from, index, false);
        else
            removePencilMark(added ? to : from, index, false);
    } else if (type == HISTORY_DATA_DELETED_MARK) {
        setExcludedMask(index, backwards ? from : to);
    } else if (type == HISTORY_DATA_AUTOMODE) {
        bool on = (backwards ? from : to) != 0;
        // Whoever holds the mode learns of the change through this notification.
        engine::NotificationCenter::shared().post(NOTIFY_AUTOFILL_PENCILMARKS, engine::Bool::create(on).get());
        refreshPuzzleToolbar();
    } else if (type != HISTORY_DATA_DEFAULT || (size_t(index) < initial_.size() && initial_[size_t(index)] &&
                                                *initial_[size_t(index)] < 0)) {
        // Only a digit entry changes a cell's digit, and never a given's.
        return;
    } else if (backwards) {
        VxGenModelBoard::actualUndo(node);
    } else {
        VxGenModelBoard::actualRedo(node);
    }
}

// ---- Board state.

int32_t VxSudModelBoard::getErrorsInPuzzle() const {
    // Counts filled cells that differ from the solution. The numbers are compared with their
    // signs, which works because a given is negative in both places and an entry positive in both.
    int32_t errors = 0;
    for (int32_t i = 0; i < getCellsCount(); ++i) {
        int32_t v = getCellCurrent(i);
        if (v != emptyValue() && v != getCellSolution(i)) ++errors;
    }
    const auto& query = autoModeQuery();
    // In auto mode the marks of empty cells count too: one error for each mark that the blocks or
    // parity rule out, and one if the solution digit is not marked. With 2 and 7 possible, 7 the
    // solution and 2 and 4 marked, the cell adds two errors.
    if (query && query()) {
        for (int32_t i = 0; i < getCellsCount(); ++i) {
            if (getCellCurrent(i) != emptyValue()) continue;
            const VxGenModelIntSet* marks = setOf(pencilMarks_, i);
            auto possible = possibleCellValues(i);
            if (marks)
                for (int32_t d : *marks)
                    if (!possible->containsValue(d)) ++errors;
            if (!marks || !marks->containsValue(absValue(getCellSolution(i)))) ++errors;
        }
    }
    return errors;
}

VxSudModelBoard::SetPtr VxSudModelBoard::getWrongCells() const {
    SetPtr wrong = VxGenModelIntSet::create();
    for (int32_t i = 0; i < getCellsCount(); ++i) {
        // Unlike getErrorsInPuzzle() this compares digits without their signs and takes no account
        // of marks.
        int32_t digit = getCellDigit(i);
        if (digit != 0 && digit != absValue(getCellSolution(i))) wrong->addValue(i);
    }
    return wrong;
}

VxSudModelBoard::SetPtr VxSudModelBoard::getConflictCells() const {
    SetPtr cells = VxGenModelIntSet::create();
    for (int32_t i = 0; i < getCellsCount(); ++i)
        if (hasConflictsForCell(i)) cells->addValue(i);
    return cells;
}

// Rebuilds all that is derived from the values and marks, apart from the conflicts. It is needed
// after a change that does not go through setCellCurrentObject() or the mark methods, such as
// loading or solving.
void VxSudModelBoard::calculateSolvedCellsCount() {
    VxGenModelBoard::calculateSolvedCellsCount();
    refreshCellTables();
    for (auto& set : cellsByValue_) set->removeAllValues();
    for (int32_t i = 0; i < getCellsCount(); ++i) {
        int32_t v = getCellCurrent(i);
        if (v != nullValue() && size_t(absValue(v)) < cellsByValue_.size())
            cellsByValue_[size_t(absValue(v))]->addValue(i);
    }
    markCount_ = 0;
    // The index by digit is made again from pencilMarks_, which is the source for both the index
    // and the count.
    for (auto& [digit, set] : marksByValue_) set->removeAllValues();
    for (const auto& [cell, marks] : pencilMarks_) {
        for (int32_t digit : *marks) {
            ensureSet(marksByValue_, digit).addValue(cell);
            ++markCount_;
        }
    }
}

// Empties the sets without history entries or conflict and mark notifications. current_ is not
// touched, so the digit index does not match the values until it is filled again.
void VxSudModelBoard::dropPlayerState() {
    conflicts_.clear();
    pencilMarks_.clear();
    for (auto& [digit, set] : marksByValue_) set->removeAllValues();
    for (auto& set : cellsByValue_) set->removeAllValues();
    excludedMarks_.clear();
    clearExcludedBits();
}

void VxSudModelBoard::clear() {
    dropPlayerState();
    VxGenModelBoard::clear();
}

void VxSudModelBoard::solve() {
    dropPlayerState();
    VxGenModelBoard::solve();
    // Fills the digit index emptied above, and the cell tables, from the values that the base
    // class leaves.
    calculateSolvedCellsCount();
}

// Writes the position into a progress record in the form that initCells() and initPencilMarks()
// read. A record of another type gets only what the base class writes.
void VxSudModelBoard::update(VxGenFormatSave* save) {
    VxGenModelBoard::update(save);
    auto* sudSave = dynamic_cast<VxSudFormatSave*>(save);
    if (!sudSave) return;
    if (!current_.empty()) {
        VxGenFormatTokens::List source;
        source.reserve(current_.size());
        // Values keep their signs, so a given 5 is written as "-5". A board without cells leaves
        // the record's source as it is.
        for (int32_t i = 0; i < getCellsCount(); ++i) source.push_back(std::to_string(getCellCurrent(i)));
        sudSave->setSource(std::move(source));
    }
    auto records = [](const CellSets& sets) {
        VxSudFormatSave::PencilMarks list;
        // A cell whose set has been emptied still gets a record, with no digits in it.
        for (const auto& [cell, digits] : sets) {
            VxGenFormatTokens::List tokens;
            for (int32_t d : *digits) tokens.push_back(std::to_string(d));
            list.push_back(VxGenFormatPencilMark::create(cell, std::move(tokens)));
        }
        return list;
    };
    sudSave->setPencilMarks(records(pencilMarks_));
    sudSave->setExcludedPencilMarks(records(excludedMarks_));
}
