#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "generic/model/VxGenModelBlocksMap.h"
#include "generic/model/VxGenModelBoard.h"
#include "generic/model/VxGenModelBridgesMap.h"
#include "generic/model/VxGenModelIntSet.h"
#include "sudoku/model/VxSudBlockCellsSet.h"

class VxSudFormatData;
class VxSudFormatSave;
class SudNextMoveHintData;

// Notifications of the Sudoku board, posted like the generic board's.
// A cell's conflict set gained its first member or became empty (cell, none, none).
inline constexpr const char* NOTIFY_CONFLICTS = "conflicts";
// A pencil mark was added (cell, 0, digit) or removed (cell, digit, 0).
inline constexpr const char* NOTIFY_PENCIL_MARKS = "pencilMarks";

// The Sudoku board: cells, grid and blocks built from the puzzle file, conflicts between
// equal digits of a block, the index of cells by digit, the player's pencil marks and
// excluded marks, all recorded in the undo history. Digits run from 1 to
// getValuesCount() - 1; the empty value is 0; a given is stored negated, so digits are
// compared by absolute value.
class VxSudModelBoard final : public VxGenModelBoard {
public:
    using SetPtr = engine::RefPtr<VxGenModelIntSet>;
    using BlockPtr = engine::RefPtr<VxSudBlockCellsSet>;
    using BlockList = std::vector<BlockPtr>;
    // Cell index -> set (conflicting cells, pencil marks, excluded marks), in insertion order.
    using CellSets = engine::OrderedMap<int32_t, SetPtr>;

    // A board to be built by init (the family factory's board).
    static engine::RefPtr<VxSudModelBoard> create();
    // A board built from the records, outside the puzzle lifecycle (its history is kept in
    // memory only); null when they do not describe a valid board.
    static engine::RefPtr<VxSudModelBoard> create(VxSudFormatData* data, VxSudFormatSave* save);
    ~VxSudModelBoard() override;

    // ---- Overrides of the generic board.
    bool getIsCleared() const override;
    int32_t emptyValue() const override { return 0; }
    // Builds cells, grid, blocks, marks and conflicts. Records that are not Sudoku records
    // build no cells; records that break the data limits are refused (false, error logged).
    bool init(VxGenFormatData* data, VxGenFormatSave* save) override;
    void update(VxGenFormatSave* save) override;
    bool hasExtraUserChange() const override { return markCount_ != reportedMarkCount_; }
    bool hasProgressBesideValues() const override;
    void updateExtraUserChange() override { reportedMarkCount_ = markCount_; }
    void clear() override;
    void solve() override;
    void setCellCurrentObject(int32_t index, Value value, bool record, VxGenObjectXml* data) override;
    int32_t getErrorsInPuzzle() const override;
    // Finds the best next move, keeps it as the current hint and returns its category,
    // or -1 when there is none. Defined in VxSudModelBoardAssistant.cpp.
    int32_t getNextMoveHintCategory() override;
    void actualUndo(VxGenModelHistoryNode* node) override;
    void actualRedo(VxGenModelHistoryNode* node) override;
    // The generic recount, then the digit index and the pencil-mark index and count.
    void calculateSolvedCellsCount() override;

    // ---- Fields.
    virtual int32_t getValuesCount() const { return valuesCount_; }
    // Number of links of chain blocks.
    virtual int32_t getBridgesCount() const { return bridgesMap_ ? bridgesMap_->getBridgesCount() : 0; }
    virtual VxGenModelBlocksMap* getBlocksMap() const { return blocksMap_.get(); }
    // The unique ids of this board's blocks.
    virtual const VxGenModelIntSet* getBlocksUniqueIds() const { return blockUniqueIds_.get(); }
    virtual int32_t getSumBlockCount() const { return sumBlockCount_; }
    virtual VxGenModelPosition* getUserSelectedCell() const { return userSelectedCell_.get(); }
    virtual void setUserSelectedCell(VxGenModelPosition* position);
    // The hint now shown, or null.
    virtual SudNextMoveHintData* getCurrentMoveHintData() const;
    virtual void setCurrentMoveHintData(SudNextMoveHintData* hint);

    const VxGenModelBridgesMap* getBridgesMap() const { return bridgesMap_.get(); }
    int32_t getGivensCount() const { return givensCount_; }
    int32_t getMarkCount() const { return markCount_; }

    // ---- Blocks.
    // The blocks holding the cell in file order, or null for a cell that no block names.
    const BlockList* blocksForCell(int32_t index) const;
    // Unique id -> block, in file order.
    const engine::OrderedMap<int32_t, BlockPtr>& allBlocksByUniqueId() const { return blocksById_; }
    VxSudBlockCellsSet* blockByUniqueId(int32_t uniqueId) const;
    // Some box does not fill its bounding rectangle.
    bool hasIrregularBlocks() const;
    bool isBlockIrregular(const VxSudBlockCellsSet* block) const;
    bool isBlockIrregularOrCrossesIrregularBlock(const VxSudBlockCellsSet* block) const;
    // The cells with a special type ("odd" or "even").
    SetPtr getSpecialCells() const;
    bool isSpecialOddCell(int32_t index) const;
    bool isSpecialEvenCell(int32_t index) const;
    // "odd", "even", or "" for a plain cell.
    std::string specialCellType(int32_t index) const;

    // ---- Values and conflicts.
    // The digit of a cell by absolute value (0 for an empty or missing value).
    int32_t getCellDigit(int32_t index) const;
    // The cells holding the digit (by absolute value); empty for 0 or a non-digit.
    SetPtr cellsWithCurrentValue(int32_t value) const;
    bool hasConflictsForCell(int32_t index) const;
    // The cells of a common block holding the same digit (a new set).
    SetPtr conflictsForCell(int32_t index) const;
    // Some other cell of a block of the cell holds the digit.
    bool checkConflictsForCell(int32_t index, int32_t digit) const;
    // The filled cells whose digit is not the solution's, in index order (a new set): the
    // player's mistakes, whether or not they clash with another digit.
    SetPtr getWrongCells() const;
    // The cells that share a block with a cell of the same digit, in index order (a new set).
    SetPtr getConflictCells() const;
    void addConflictForCell(int32_t a, int32_t b);
    void removeConflictForCell(int32_t a, int32_t b);
    void addConflictsForCell(int32_t index);
    void removeConflictsForCell(int32_t index);
    // What the solver reads on every request, in one pass over cells 0 to getCellsCount() - 1:
    // each cell's emptiness (current value the empty value), digit (getCellDigit) and word
    // (bit d for a filled cell's digit d of 1 to 30, bit 0 for an empty cell), and the empty
    // cells ascending.
    void readCellDigits(std::vector<uint8_t>& vacant, std::vector<int32_t>& digits, std::vector<uint32_t>& words,
                        std::vector<int32_t>& vacantCells) const;
    // The same words and digits, one per cell, kept up to date on every change of a value.
    const std::vector<uint32_t>& cellWords() const { return cellWords_; }
    const std::vector<int32_t>& cellDigits() const { return cellDigits_; }
    // Each cell's excluded marks of 1 to 30 as bits (bit d for digit d), kept up to date.
    const std::vector<uint32_t>& excludedDigitBits() const { return excludedBits_; }
    // The tables above have a serial, new whenever they are filled afresh (init, clear,
    // solve) and never given to another board, and count their changes since: revision.
    uint64_t cellTablesSerial() const { return cellTablesSerial_; }
    uint64_t cellTablesRevision() const { return cellTablesRevision_; }
    // The cells whose word, digit or excluded bits changed since the revision, oldest first
    // (a cell can repeat); null when the log no longer reaches back that far.
    const int32_t* changedCellsSince(uint64_t revision, size_t& count) const;
    // The digits not placed in any block of the cell (the cell's own digit excluded too),
    // odd or even cells restricted to odd or even digits.
    SetPtr possibleCellValues(int32_t index) const;
    // The same less the cell's excluded marks: the candidates the solver starts from.
    SetPtr possibleCellValuesWithoutExcluded(int32_t index) const;
    // The same as a mask (bit d for digit d), made without allocating: the solver reads
    // every vacant cell's candidates this way on every request.
    int32_t possibleCellValuesMaskWithoutExcluded(int32_t index) const;
    // Stamped at init: boards of one stamp have the same cells, blocks and odd and even
    // cells, so what a solver derives from them can be kept from one request to the next
    // (and from one board to another of the same structure).
    uint64_t getStructureStamp() const { return structureStamp_; }

    // ---- Pencil marks (digit first, then cell).
    void addPencilMark(int32_t digit, int32_t index, bool record);
    void removePencilMark(int32_t digit, int32_t index, bool record);
    bool hasPencilMark(int32_t digit, int32_t index) const;
    // The cell's marks (a new set; empty when none).
    SetPtr pencilMarksForCell(int32_t index) const;
    int32_t pencilMarksCountForCell(int32_t index) const;
    bool hasPencilmarks() const { return markCount_ > 0; }
    // The cells marked with the digit (a new set; empty when none).
    SetPtr cellsWithPencilMarkValue(int32_t digit) const;
    // Cell -> marks, in the order cells first got marks.
    const CellSets& allPencilMarks() const { return pencilMarks_; }

    // ---- Excluded marks.
    void userExcludedPencilMark(int32_t digit, int32_t index, bool record);
    // Always recorded.
    void userRemovedExcludedPencilMark(int32_t digit, int32_t index);
    void userRemovedExcludedPencilMarksForCell(int32_t index);
    // Drops every exclusion: at once without record, one recorded entry each with it.
    void resetRemovedExcludedPencilMark(bool record);
    const CellSets& allExcludedPencilmarks() const { return excludedMarks_; }
    // The cell's excluded digits (a new set; empty when none).
    SetPtr excludedPencilMarksForCell(int32_t index) const;
    // Records a switch of the view's automatic pencil-mark mode.
    void autoPencilmarksMode(bool on);

    // ---- Host.
    void refreshPuzzleToolbar() const;
    // How getErrorsInPuzzle learns whether the board view is in automatic pencil-mark
    // mode (the view installs it; without one the mode counts as off).
    static void setAutoPencilmarksModeQuery(std::function<bool()> query);

    // ---- Assistant operations, defined in VxSudModelBoardAssistant.cpp.
    // Makes every empty cell's marks its possible, not excluded digits and removes the
    // marks of filled cells; every change recorded, no group opened.
    void autofilMarks();
    // The best next move of the solver, or null. A spare record (one nothing else holds)
    // lends its storage to a placement's record.
    engine::RefPtr<SudNextMoveHintData> findoutNextMoves(engine::RefPtr<SudNextMoveHintData> spare = nullptr);
    // "Show me this cell": makes the placement of a vacant cell's solution digit the
    // current hint (the assistant's own hints never reveal a digit); returns its category,
    // or -1 (and no current hint) for a cell that is not vacant or an unknown solution.
    int32_t revealCellHint(int32_t cell);
    // A current hint exists and is an elimination (category above 9).
    bool getIsNextMoveHintRequiredAutoMode() const;
    // Applies the hint (one history group when record); returns the wrong digits after.
    int32_t commitHintMove(SudNextMoveHintData* hint, bool record);
    // Distance of two grid positions, truncated.
    static int32_t cellsDistance(int32_t row1, int32_t col1, int32_t row2, int32_t col2);
    // The rank key category * 1000000 + distance * 100 + n.
    static int32_t moveFullId(int32_t distance, int32_t category, int32_t n);

protected:
    VxSudModelBoard() = default;
    bool isHistoryNodeValid(const VxGenModelHistoryNode& node) const override;

private:
    // Sets the structure stamp: the last stamp made on this thread when the cells and
    // blocks are the same as that board's, else a new one.
    void stampStructure();
    void initCells(VxSudFormatData* data, VxSudFormatSave* save);
    void initBlocks(VxSudFormatData* data);
    void initPencilMarks(VxSudFormatSave* save);
    void initConflicts(VxSudFormatData* data);
    // Lists each cell's block peers (below): built once the blocks are, which stay as
    // built for the board's life (as the structure stamp assumes).
    void initBlockPeers();
    // The digit of the cell as getCellDigit gives it, read from the values directly.
    int32_t currentDigit(int32_t index) const {
        if (index < 0 || size_t(index) >= current_.size()) return 0;
        const int32_t v = current_[size_t(index)].value_or(kNullValue);
        return v == kNullValue ? 0 : v < 0 ? -v : v;
    }
    // The cell's word and digit (readCellDigits) from its current value.
    void refreshCellWord(int32_t index);
    // The cell's excluded bits from its excluded set.
    void refreshExcludedBits(int32_t index);
    // No cell excluded (each cleared cell logged as changed).
    void clearExcludedBits();
    // Every cell's word, digit and excluded bits (after the values were replaced at once).
    void refreshCellTables();
    // Empties conflicts, marks, the digit and mark indexes and the exclusions (clear, solve).
    void dropPlayerState();
    // Replays a history entry backwards (undo) or forwards (redo).
    void replay(VxGenModelHistoryNode* node, bool backwards);
    // Replaces the cell's excluded set by the digits of the mask (undo/redo of "deletedmark").
    void setExcludedMask(int32_t index, int32_t mask);
    bool isDigit(int32_t value) const { return value >= 1 && value < valuesCount_; }
    bool isCell(int32_t index) const { return index >= 0 && index < getCellsCount(); }
    VxGenModelIntSet* setOf(const CellSets& sets, int32_t index) const;
    VxGenModelIntSet& ensureSet(CellSets& sets, int32_t index);
    bool isRectangleOfCells(const std::vector<int32_t>& cells) const;

    int32_t valuesCount_ = 0;
    engine::RefPtr<VxGenModelMutableBlocksMap> blocksMap_;
    SetPtr blockUniqueIds_;
    int32_t sumBlockCount_ = 0;
    engine::OrderedMap<int32_t, BlockPtr> blocksById_;
    std::vector<BlockList> cellBlocks_;
    // The cells of each cell's blocks but itself, block after block in file order (a cell
    // sharing two blocks is listed twice), as blocksForCell would walk them: the cells
    // of cell i are blockPeers_[blockPeerStart_[i]] up to blockPeers_[blockPeerStart_[i + 1]].
    std::vector<int32_t> blockPeers_;
    std::vector<uint32_t> blockPeerStart_;
    // The same cells as a set per cell: a new digit whose cells (cellsByValue_) meet none
    // of them clashes with nothing, and the walk is skipped.
    std::vector<VxGenModelIntSet> blockPeerSets_;
    std::vector<SetPtr> cellsByValue_;
    engine::RefPtr<VxGenModelMutableBridgesMap> bridgesMap_;
    CellSets conflicts_;
    CellSets pencilMarks_;
    engine::OrderedMap<int32_t, std::string> specialCells_;
    CellSets marksByValue_;  // digit -> cells
    CellSets excludedMarks_;
    // Per cell, as readCellDigits and excludedDigitBits give them.
    std::vector<uint32_t> cellWords_;
    std::vector<int32_t> cellDigits_;
    std::vector<uint32_t> excludedBits_;
    uint64_t cellTablesSerial_ = 0;
    uint64_t cellTablesRevision_ = 0;
    // The last changes: change r (counted from the fill) at r % kChangeLogSize, kept twice
    // over so that any window of them reads as one run.
    static constexpr size_t kChangeLogSize = 32;
    std::array<int32_t, 2 * kChangeLogSize> changeLog_{};
    void logCellChange(int32_t index);
    engine::RefPtr<VxGenModelPosition> userSelectedCell_;
    engine::RefPtr<SudNextMoveHintData> currentMoveHintData_;
    int32_t givensCount_ = 0;
    int32_t markCount_ = 0;
    int32_t reportedMarkCount_ = -1;
    uint64_t structureStamp_ = 0;
};
