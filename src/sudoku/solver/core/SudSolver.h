#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "generic/model/VxGenModelIntSet.h"
#include "sudoku/solver/core/BlockPairOrTripleValues.h"
#include "sudoku/solver/core/Candidate.h"
#include "sudoku/solver/core/Reduction.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"
#include "sudoku/solver/core/SudSolutionTechniqueType.h"
#include "sudoku/solver/core/ThreadTables.h"

class VxSudModelBoard;
class VxSudBlockCellsSet;

using SudHintPtr = engine::RefPtr<SudNextMoveHintData>;
using SudHintList = std::vector<SudHintPtr>;
using SudRemovedCandidates = std::vector<engine::RefPtr<Candidate>>;
using SudReductionList = std::vector<engine::RefPtr<Reduction>>;

// Highest digit a candidate mask can hold (bit 0 is never set).
inline constexpr int32_t kSudMaxMaskDigit = 30;

// One block of the board as the solver reads it: its cells (kept from one request to the
// next of a board of the same structure) and the tables of the current request.
struct SudSolverBlock {
    // The board's block and its unique id (set afresh on every request).
    const VxSudBlockCellsSet* set = nullptr;
    int32_t uniqueId = -1;
    // The unique id less the first block's.
    int64_t relativeId = 0;
    int32_t type = 0;
    // holdsAllValues: as many cells as the puzzle has digits.
    bool complete = false;
    // The cells, ascending.
    std::vector<int32_t> cells;
    // Bit c set for each cell c of the block.
    std::vector<uint64_t> cellBits;
    // Every cell is one of the board's (0 to the cell count less 1).
    bool cellsInRange = false;
    // The vacant cells, ascending (a run of the tables' flat list of them).
    std::span<const int32_t> vacantCells;
    // Where the block's run of that list starts.
    uint32_t vacantStart = 0;
    // The digits its cells hold (bit d for digit d, digits up to kSudMaxMaskDigit).
    uint32_t placedMask = 0;
    // The digits that are a working candidate of some vacant cell, and of exactly one.
    uint32_t anyMask = 0;
    uint32_t onceMask = 0;
    // The digits of the table in the order they were first met (vacant cells ascending,
    // each cell's candidates ascending).
    std::vector<int32_t> digitOrder;
    // Digit -> the vacant cells that have it as a candidate, ascending.
    std::array<std::vector<int32_t>, kSudMaxMaskDigit + 1> digitCells;

    bool containsCell(int32_t cell) const {
        return cell >= 0 && size_t(cell) / 64 < cellBits.size() && (cellBits[size_t(cell) / 64] >> (cell % 64) & 1);
    }
    // Some cell holds the digit.
    bool holdsDigit(int32_t digit) const {
        return digit > 0 && digit <= kSudMaxMaskDigit && (placedMask >> digit & 1);
    }
    // No vacant cell but cell has the digit as a candidate (the digit being one of cell's).
    bool onlyCellWithCandidate(int32_t cell, int32_t digit) const {
        return containsCell(cell) ? (onceMask >> digit & 1) : !(anyMask >> digit & 1);
    }
};

using SudBlockRefs = std::vector<const SudSolverBlock*>;

// The digits a block holds (bit d for digit d) and the first cell holding each.
struct SudBlockHolders {
    uint32_t held = 0;
    std::array<int32_t, kSudMaxMaskDigit + 1> cells{};
};

// A read-only run of blocks (a cell's blocks in the board's order), iterated like a
// vector.
class SudBlockSpan {
public:
    SudBlockSpan() = default;
    SudBlockSpan(const SudSolverBlock* const* first, size_t count) : first_(first), count_(count) {}
    const SudSolverBlock* const* begin() const { return first_; }
    const SudSolverBlock* const* end() const { return first_ + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const SudSolverBlock* operator[](size_t i) const { return first_[i]; }
    const SudSolverBlock* front() const { return first_[0]; }
    const SudSolverBlock* back() const { return first_[count_ - 1]; }

private:
    const SudSolverBlock* const* first_ = nullptr;
    size_t count_ = 0;
};

// A vacant cell's simple step without its record: what the board model ranks before it
// asks for the one record it shows.
struct SudSimpleStepKind {
    int32_t cell = -1;
    SudSolutionTechniqueType type = SudSolutionTechniqueNotFound;
};

// Holder cell -> line block unique id, each holder once, in the order first met.
using SudLineReasons = std::vector<std::pair<int32_t, int32_t>>;

// A complete block of a cell whose other vacant cells all lie in one cross block, and the
// run of the tables' places (the cross block's other vacant cells) that goes with it.
struct SudCrossPlaces {
    const SudSolverBlock* block = nullptr;
    const SudSolverBlock* cross = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
};

// Everything a solver works on, in one place: the structure derived from the board's
// cells and blocks, and the tables and buffers of a request. A solver hands it on to the
// next solver (a request makes a fresh one); boards of one structure stamp have the same
// blocks, so the structure is kept, and every vector keeps its capacity.
struct SudSolverTables {
    // The structure stamp of the board the structure was built for (0: none).
    uint64_t stamp = 0;
    // ---- Structure.
    std::vector<SudSolverBlock> blocks;
    // Unique id less the first block's -> index in blocks (boards of one structure number
    // their blocks alike from different first ids).
    engine::OrderedMap<int64_t, int32_t> blockIndexById;
    // The first block's unique id on the current board.
    int64_t firstBlockId = 0;
    // The board whose blocks the blocks' set pointers and ids are of (only compared).
    const VxSudModelBoard* blocksBoard = nullptr;
    // Each cell's blocks (and complete blocks): the run from start[cell] to start[cell + 1]
    // of one flat list.
    std::vector<const SudSolverBlock*> cellBlocks;
    std::vector<uint32_t> cellBlocksStart;
    // The same runs as indexes into blocks.
    std::vector<uint32_t> cellBlockIndex;
    // When no cell has more than four blocks: each cell's block indexes, filled up with
    // the index blocks.size() (empty otherwise).
    std::vector<std::array<uint16_t, 4>> fourBlocks;
    std::vector<const SudSolverBlock*> cellWholeBlocks;
    std::vector<uint32_t> cellWholeBlocksStart;
    std::vector<const SudSolverBlock*> cellWholeBoxes;
    std::vector<uint32_t> cellWholeBoxesStart;
    // The digits an odd or even cell allows (all bits for the others).
    std::vector<uint32_t> parityMasks;
    // Each cell's blocks are the board's own, so a vacant cell's candidates follow from
    // the blocks' digit masks (false only on a board whose blocks repeat a unique id).
    bool blocksAreBoards = false;
    // Besides, a block holds a cell exactly when the cell lists the block, and every cell of
    // a block is one of the board's: a digit some block of a cell holds is never the cell's
    // candidate, so scanning can be decided per box for all its cells at once.
    bool blocksMatchCells = false;
    // ---- The request.
    // Every block's vacant cells, one run per block.
    std::vector<int32_t> vacantRuns;
    std::vector<uint8_t> vacant;
    std::vector<int32_t> digits;
    // Working candidates: the mask per cell (-1 until read) and the set made from it
    // (made when first asked for).
    std::vector<int32_t> candidateMasks;
    std::vector<engine::RefPtr<VxGenModelIntSet>> candidateSets;
    // The cells whose set was made or stored (so a request clears only those).
    std::vector<int32_t> setCells;
    // Each cell's digit as a mask bit, bit 0 set for a vacant cell (readCellDigits).
    std::vector<uint32_t> cellWords;
    // The vacant cells, ascending.
    std::vector<int32_t> vacantList;
    // vacant, digits, cellWords, vacantList and the blocks' vacant cells and digit masks
    // hold some board's cells of this structure (the last board prepared on these tables),
    // so the next request reads only the cells that differ.
    bool cellsRead = false;
    // The board tables' serial and revision they were read at.
    uint64_t cellsSerial = 0;
    uint64_t cellsRevision = 0;
    // The blocks a changed cell lies in, by index into blocks (all clear between requests).
    std::vector<uint8_t> blockChanged;
    std::vector<uint32_t> changedBlocks;
    // The cells taken that became vacant or filled.
    std::vector<int32_t> vacancyChanges;
    // The board's own candidates per cell as the request starts (-1 for a filled cell),
    // and the cells to work out again after the log's changes.
    std::vector<int32_t> boardMasks;
    std::vector<int32_t> maskCells;
    // Each cell's excluded digits as bits, as the board had them when last read.
    std::vector<uint32_t> excludedBits;
    // Each block's placedMask, by index into blocks.
    std::vector<uint32_t> placedMasks;
    // The blocks' candidate masks (any, once) and digit tables follow the working
    // candidates; false once a mask changed after they were made.
    bool candidateMasksFresh = false;
    bool digitTablesFresh = false;
    // The working candidates are still the board's own (no candidate changed since read).
    bool boardCandidates = false;
    // ---- Buffers.
    std::vector<int32_t> otherCells;
    std::vector<SudCrossPlaces> crosses;
    std::vector<int32_t> places;
    std::vector<int32_t> shared;
    std::vector<int32_t> rest;
    std::vector<int32_t> keep;
    std::vector<int32_t> blocked;
    std::vector<int32_t> holders;
    std::vector<int32_t> reasons;
    std::vector<const SudSolverBlock*> orderedBlocks;
    // The holders of each of orderedBlocks (naked single's reasons).
    std::vector<SudBlockHolders> orderedHolders;
    // Scanning's reasons along the first lines, the second lines, and the ones reported.
    SudLineReasons lineReasons[3];
    // Cell marks of the current pass: a cell is marked when its entry equals markEpoch.
    std::vector<uint32_t> cellMarks;
    uint32_t markEpoch = 0;
    // The reason list and set of a spare record, kept for the next record that has reasons
    // (the set is nobody else's).
    std::vector<int32_t> spareCells;
    engine::RefPtr<VxGenModelIntSet> spareSet;
    std::vector<SudSimpleStepKind> simpleSteps;
    std::vector<SudSimpleStepKind> laterSteps;
    // Per block (by index into blocks): the first cell holding each digit of 1 to
    // kSudMaxMaskDigit the block holds, made when asked for a second time in a request (its
    // entry of holderRequests equals request then).
    std::vector<std::array<int32_t, kSudMaxMaskDigit + 1>> blockHolders;
    std::vector<uint32_t> holderRequests;
    // The request of a block's first question (answered without the table).
    std::vector<uint32_t> holderAsked;
    uint32_t request = 0;
    // Per block (by index into blocks), made when first asked in a request: the complete
    // blocks of its last vacant cell that hold its first one (count UINT32_MAX: too many to
    // list).
    struct CrossCandidates {
        uint32_t request = 0;
        uint32_t count = 0;
        const SudSolverBlock* blocks[6] = {};
    };
    std::vector<CrossCandidates> crossCandidates;
    // scanFinds holds every vacant cell's scanning step for the current candidates.
    bool scanFindsFresh = false;
    // Scanning's finds per box: the cell, its key (the box's place among the cell's boxes,
    // then the digit), the type, and the lines whose holders are its reasons (1 the first
    // lines, 2 the second, 3 both), ordered by cell and key.
    struct ScanFind {
        int32_t cell;
        uint32_t key;
        SudSolutionTechniqueType type;
        uint32_t lines;
    };
    std::vector<ScanFind> scanFinds;
    // ---- Scanning's lines (structure): for each cell and each of its complete boxes (the
    // runs of cellWholeBoxes; one entry per cell when no cell has two), the indexes into
    // placedMasks of the lines that rule the cell out of that box, first direction and
    // second (blocks.size(), which holds no digit, for none).
    std::vector<std::array<uint32_t, 2>> boxLines;
    // The indexes into blocks of the complete boxes, in block order.
    std::vector<uint32_t> wholeBoxes;
    // No cell lies in two complete boxes (boxLines holds an entry per cell).
    bool oneBoxPerCell = false;
    // Per block index: the complete boxes whose cells have that block as one of their lines
    // or as one of their blocks (structure).
    std::vector<std::vector<uint32_t>> lineBoxes;
    // Scanning's masks of each complete box (by index into blocks) for the board's own
    // candidates, kept from request to request: a box is worked out again only once marked,
    // when one of its cells' candidates, its cells or its lines' digits may have changed.
    struct BoxScan {
        uint32_t any = 0;
        uint32_t once = 0;
        uint32_t first = 0;
        uint32_t oneDirection = 0;
        uint32_t twoDirections = 0;
    };
    std::vector<BoxScan> boxScans;
    std::vector<uint8_t> boxDirty;
};

// The logical solver behind the assistant. A fresh solver serves one request: the
// board model creates it, sets the board and asks possibleSteps once. It reads the
// board's values and candidates (less the excluded marks), never changes the board, and
// returns either every simple placement (one per vacant cell that has one) or the
// eliminations of the first technique of the ladder that removes something.
class SudSolver : public engine::Ref {
public:
    static constexpr int32_t kMaxChainLength = 11;

    static engine::RefPtr<SudSolver> create();
    // Takes the tables the last solver of this thread left, when there are some.
    SudSolver();
    ~SudSolver() override;

    // The board to solve; not retained, valid for the solver's life.
    void setBoard(VxSudModelBoard* board) { board_ = board; }
    VxSudModelBoard* getBoard() const { return board_; }

    // A record nothing else holds, whose storage (with its reason list and set) the next
    // placement's record takes instead of new ones.
    void reuseRecord(SudHintPtr record) { spareRecord_ = std::move(record); }

    // The next steps: every simple step found (ascending cell order), or else the hints
    // of the first advanced technique that removes a candidate, in the hint order. Empty
    // when nothing was found.
    SudHintList possibleSteps();

    // ---- Candidate masks: bit d for digit d, bit 0 never set.
    static int32_t maskFromCellValue(int32_t digit);
    static int32_t maskFromCellValues(const VxGenModelIntSet* set);
    static int32_t maskFromCellValuesArray(const std::vector<int32_t>* array);
    static engine::RefPtr<VxGenModelIntSet> cellValuesFromMask(int32_t mask);

    // ---- Working candidates, read from the board on first use per cell.
    // The stored set (the same object each time; store it back after changing it).
    VxGenModelIntSet* possibleCellValues(int32_t cell);
    int32_t possibleCellValuesMask(int32_t cell) {
        if (cell < 0 || cell >= cellsCount()) return 0;
        if (t_.candidateMasks[size_t(cell)] < 0) loadCandidates(cell);
        return t_.candidateMasks[size_t(cell)];
    }
    bool hasCandidate(int32_t cell, int32_t digit) {
        return digit > 0 && digit <= kSudMaxMaskDigit && (possibleCellValuesMask(cell) >> digit & 1);
    }
    // The candidates of a vacant cell, or a one-digit set of a filled cell's digit.
    engine::RefPtr<VxGenModelIntSet> possibleCellValuesOrCurrentValue(int32_t cell);
    void updateCellValuesAndMask(VxGenModelIntSet* set, int32_t cell);
    // Stores the mask and the set made from it; returns the set stored before.
    engine::RefPtr<VxGenModelIntSet> updateCellMaskAndValues(int32_t mask, int32_t cell);
    // The working mask of a cell whose candidates were read already.
    std::optional<int32_t> loadedCandidateMask(int32_t cell) const;
    // The working candidates of every cell read so far, ascending cells (for the trial
    // search).
    engine::OrderedMap<int32_t, engine::RefPtr<VxGenModelIntSet>> cellCandidates();

    // ---- Cells.
    int32_t cellsCount() const { return int32_t(t_.vacant.size()); }
    // The digits run from 1 to digitsCount().
    int32_t digitsCount() const { return digitsCount_; }
    bool isVacant(int32_t cell) const { return cell >= 0 && cell < cellsCount() && t_.vacant[size_t(cell)]; }
    // The digit a cell holds (absolute value; 0 when vacant).
    int32_t cellDigit(int32_t cell) const { return cell >= 0 && cell < cellsCount() ? t_.digits[size_t(cell)] : 0; }

    // ---- Blocks.
    // Every block, in the iteration order of the board's blocks by unique id.
    const std::vector<SudSolverBlock>& blocks() const { return t_.blocks; }
    const SudSolverBlock* blockById(int32_t uniqueId) const;
    // The cell's blocks in the board's order, and the complete ones among them.
    SudBlockSpan blocksForCell(int32_t cell) const { return runOf(t_.cellBlocks, t_.cellBlocksStart, cell); }
    SudBlockSpan wholeBlocksForCell(int32_t cell) const {
        return runOf(t_.cellWholeBlocks, t_.cellWholeBlocksStart, cell);
    }
    // The complete boxes among the cell's blocks, in the board's order.
    SudBlockSpan wholeBoxesForCell(int32_t cell) const { return runOf(t_.cellWholeBoxes, t_.cellWholeBoxesStart, cell); }
    // The block's vacant cells other than cell (-1 ignores none).
    std::vector<int32_t> vacantCellsInBlockIgnoreCell(const SudSolverBlock& block, int32_t cell) const;
    std::vector<int32_t> vacantCellsInBlockIgnoreCells(const SudSolverBlock& block, const VxGenModelIntSet& cells) const;
    std::vector<int32_t> vacantCellsInBlockSharedWithCells(const SudSolverBlock& block,
                                                           const VxGenModelIntSet& cells) const;
    // The first cell (in the given order) holding the digit, or -1.
    int32_t isBlockContainsValue(const std::vector<int32_t>& cells, int32_t digit) const;
    int32_t isBlockContainsValueExceptIndex(const std::vector<int32_t>& cells, int32_t digit, int32_t cell) const;
    // The first cell of the block other than exceptCell holding the digit, or -1 (the
    // block's digit mask answers most calls).
    int32_t holderInBlock(const SudSolverBlock& block, int32_t digit, int32_t exceptCell = -1) const;
    // How many cells of a are in b.
    int32_t intersectionSizeOfBlock1(const SudSolverBlock& a, const SudSolverBlock& b) const;
    // The blocks of the first key cell (board order) that hold every key cell, leaving out
    // the block with unique id exceptId (-1 leaves out none).
    SudBlockRefs commonBlocksForCells(const SudCellIntMap& cells, int32_t exceptId) const;
    // Brings every block's digit table up to the working candidates (rebuilt only when a
    // candidate changed since it was made; the vacant cells are read with the board).
    void collectVacantCellsValuesInfo();

    // ---- Simple steps (one per vacant cell at the most).
    SudHintList findSimpleSteps();
    SudHintPtr findSimpleStep(int32_t cell);
    // The type of findSimpleStep(cell), found without making the record (NotFound when
    // the cell has no simple step).
    SudSolutionTechniqueType simpleStepType(int32_t cell);
    // Every vacant cell that has a simple step, ascending, with its type: findSimpleSteps
    // without the records. With lowestCategoryOnly, only the steps of the lowest category
    // found (the simple steps' order is the order of their categories, so the searches
    // stop at the first category any cell has). Valid until the next call.
    const std::vector<SudSimpleStepKind>& simpleStepKinds(bool lowestCategoryOnly = false);
    SudHintPtr isLastDigit(int32_t cell, int32_t value);
    SudHintPtr isScanningTechinque(int32_t cell, int32_t candidates);
    SudHintPtr createNakedSingle(int32_t cell, int32_t value);
    SudHintPtr isHiddenSingle(int32_t cell, int32_t candidates);
    SudHintPtr isEliminatingNumbers(int32_t cell, int32_t candidates);
    // 5 or 6 when the digit can be ruled out of every other vacant cell of the box by
    // lines through them (reasons, when given: holder cell -> line, each holder once in
    // the order first met), else 0.
    int32_t isImpossibleToPlaceCell(int32_t cell, int32_t value, int32_t boxId, const std::vector<int32_t>& otherCells,
                                    SudLineReasons* reasons);
    // False when sharedCrossBlockForCells finds no block for the block's vacant cells other
    // than cell (a quick test on the first and the last of them).
    bool mayShareCrossBlock(const SudSolverBlock& block, int32_t cell) const;
    // The complete block without cell that holds every cell of cells, or null.
    const SudSolverBlock* sharedCrossBlockForCells(const std::vector<int32_t>& cells, int32_t cell) const;
    // Whether crossBlock's digit must lie in places (vacant cells of the block,
    // ascending); on true, reasons holds the cells showing it
    // and blockIds the three blocks used (cross block, third block, last blocking block).
    bool isBlockMustContainValueInVacantPlacesInvolvedBlocksIds(const SudSolverBlock& crossBlock, int32_t value,
                                                                std::span<const int32_t> places,
                                                                std::vector<int32_t>& reasons, int32_t blockIds[3]);

    // ---- The ladder of advanced techniques.
    SudHintList findAdvancedTechniquesSteps();
    // The ladder's hints in the hint order: what possibleSteps returns when no vacant cell
    // has a simple step.
    SudHintList advancedSteps();
    void collectReductionsAfterAdvancedTechnique();
    // Runs the search of the current technique in one complete block.
    void collectAdvancedTechniquesInBlock(const SudSolverBlock& block);
    // One hint per reduction that removes something; the candidates are restored after.
    SudHintList applyReductions();
    bool applyReduction(Reduction& reduction, SudChangedCells& changed, SudRemovedCandidates& removed);
    void addAdvancedTechniquesInfo(SudNextMoveHintData& hint, const Reduction& reduction) const;
    SudSolutionTechniqueType getCurrentTechnique() const { return currentTechnique_; }
    // Reads the board afresh, as possibleSteps starts (no reductions, no technique);
    // false without a board. Then simpleStepKinds, findSimpleStep and advancedSteps give
    // possibleSteps' answer piece by piece.
    bool startRequest();
    // startRequest with the digit tables made: for running single searches.
    void prepareForBoard();
    // Reads the board afresh and runs only the search of one technique; its reductions,
    // not yet applied (diagnostics and tests).
    const SudReductionList& reductionsForTechnique(SudSolutionTechniqueType type);

    const SudReductionList& getReductions() const { return reductions_; }
    // Appends unless an equal reduction is there already; true when appended.
    bool addReduction(engine::RefPtr<Reduction> reduction);
    // True while the ladder runs: a search may then leave out a reduction that removes
    // nothing from the working candidates (it would give no hint), before making it.
    bool removingOnly() const { return removingOnly_; }
    // Appends without looking for an equal one.
    void appendReduction(engine::RefPtr<Reduction> reduction) { reductions_.push_back(std::move(reduction)); }

    // Removal with the bookkeeping every technique shares: the cell's set before its first
    // change goes into changed, each digit that goes into removed. A digit that is not a
    // candidate is skipped. True when something was removed.
    bool removeCandidate(int32_t cell, int32_t digit, SudChangedCells& changed, SudRemovedCandidates& removed);
    // Keeps only the digits of mask.
    bool restrictCandidates(int32_t cell, int32_t mask, SudChangedCells& changed, SudRemovedCandidates& removed);

    // ---- Queries of the subset and intersection techniques.
    // The block's vacant cells (ascending) and their masks; returns how many.
    int32_t collectVacantCellsAndValuesMaskInBlock(const SudSolverBlock& block, std::vector<int32_t>& cells,
                                                   std::vector<int32_t>& masks);
    // Digits with exactly two (pairs) or three (triples) candidate cells in the block,
    // ascending digit; either list may be null. True when any was appended.
    bool isBlockContainsPairsOfTriplesVales(const SudSolverBlock& block, std::vector<BlockPairOrTripleValues>* pairs,
                                            std::vector<BlockPairOrTripleValues>* triples);
    // Unique ids of the complete blocks other than block that hold every cell of values;
    // null when none, or when a cell lies in fewer than two complete blocks.
    engine::RefPtr<VxGenModelIntSet> crossWholeBlockForCells(const BlockPairOrTripleValues& values,
                                                            const SudSolverBlock& block) const;
    // The vacant cells of cells, other than the named ones, that have digit as a
    // candidate (ascending); nothing when there is none.
    std::optional<std::vector<int32_t>> isBlockContainsPossibleValueExcept2Indexes(const VxGenModelIntSet& cells,
                                                                                   int32_t digit, int32_t cellA,
                                                                                   int32_t cellB);
    std::optional<std::vector<int32_t>> isBlockContainsPossibleValueExcept3Indexes(const VxGenModelIntSet& cells,
                                                                                   int32_t digit, int32_t cellA,
                                                                                   int32_t cellB, int32_t cellC);
    // Naked-subset elimination in one block: every vacant non-pattern cell sharing a digit
    // with the pattern's mask loses all of its digits.
    bool removePossibleValues(const SudCellIntMap& pattern, const SudSolverBlock& block, SudChangedCells& changed,
                              SudRemovedCandidates& removed);

    // ---- Chain search limits (used by the chain techniques).
    int32_t maxChainLength = kMaxChainLength;
    int32_t chainLengthLimit = kMaxChainLength;

private:
    // What the search of Eliminating numbers found: the digit, the block, and the unique
    // ids of the blocks used (its reason cells are left in the tables' reasons).
    struct EliminatingNumbersFind {
        int32_t value = 0;
        const SudSolverBlock* block = nullptr;
        int32_t blockIds[3] = {-1, -1, -1};
    };

    // A cell's run of one of the flat block lists.
    SudBlockSpan runOf(const std::vector<const SudSolverBlock*>& list, const std::vector<uint32_t>& start,
                       int32_t cell) const {
        if (cell < 0 || size_t(cell) + 1 >= start.size()) return {};
        return {list.data() + start[size_t(cell)], start[size_t(cell) + 1] - start[size_t(cell)]};
    }
    // Reads the board's cells and blocks.
    void prepare();
    // The block tables of the board, built afresh.
    void prepareStructure(int32_t count);
    // The block's vacant cells and digit mask from the cells' words.
    void gatherBlock(size_t b);
    // Takes the cells whose digit or exclusions differ (the board's log names them when the
    // tables were last read from this board), gathers their blocks again and lists in
    // maskCells the cells whose own candidates may differ.
    void readChangedCells();
    // The board's own candidates of the cells into boardMasks (-1 for a filled cell).
    void workOutBoardMasks(std::span<const int32_t> cells, uint32_t allDigits);
    // gatherBlock for a block whose changed cells were all vacant and are all filled now;
    // returns the digits the block gained.
    uint32_t dropFilledCells(size_t b);
    // Takes cell i's word and digit from the board, noting its blocks as changed and the cell
    // among those whose own candidates may differ.
    void takeCell(size_t i);
    // The vacant list after the vacancy changes of the cells taken.
    void updateVacantList();
    void loadCandidates(int32_t cell);
    // Every block's any and once masks from the working candidates, when a candidate changed.
    void refreshCandidateMasks();
    void candidatesChanged() {
        t_.candidateMasksFresh = t_.digitTablesFresh = t_.boardCandidates = t_.scanFindsFresh = false;
    }
    // The scanning steps of every vacant cell, decided per complete box (only while
    // blocksMatchCells and boardCandidates hold): the cells whose step is Scanning in one
    // direction, and those whose step is Scanning in two, ascending.
    void scanningKinds(std::vector<SudSimpleStepKind>& one, std::vector<SudSimpleStepKind>& two);
    // Whether some digit of candidates has the cell as its only place in a complete block
    // of the cell (hiddenSingleBlock finds one).
    bool hasHiddenSingle(int32_t cell, int32_t candidates);
    // Marks the cells of the list (and unmarks every other cell).
    void markCells(std::span<const int32_t> cells);
    // The block's vacant cells other than cell, into the tables' otherCells.
    const std::vector<int32_t>& otherVacantCells(const SudSolverBlock& block, int32_t cell);
    bool isMarked(int32_t cell) const {
        return cell >= 0 && size_t(cell) < t_.cellMarks.size() && t_.cellMarks[size_t(cell)] == t_.markEpoch;
    }
    // A new record, made in the spare record's storage when there is one.
    SudHintPtr makeSimpleHint(int32_t cell, int32_t value, int32_t block, SudSolutionTechniqueType type);
    // Gives the record empty reason cells and reason blocks (the spare's, when kept).
    void openReasons(SudNextMoveHintData& hint);
    // The simple steps' searches without their records (value: the digit found; block:
    // the block that explains it).
    const SudSolverBlock* lastDigitBlock(int32_t cell) const;
    // lines, when given, is the find's entry of scanFinds (0 when the cell was searched).
    SudSolutionTechniqueType findScanning(int32_t cell, int32_t candidates, int32_t& value,
                                          const SudSolverBlock*& box, uint32_t* lines = nullptr);
    // The lines' entry of boxLines for a cell of a complete box.
    const std::array<uint32_t, 2>& boxLinesOf(int32_t cell, const SudSolverBlock& box) const {
        if (t_.oneBoxPerCell) return t_.boxLines[size_t(cell)];
        return t_.boxLines[t_.cellWholeBoxesStart[size_t(cell)] + boxPlace(cell, box)];
    }
    // The box's place among the cell's complete boxes.
    uint32_t boxPlace(int32_t cell, const SudSolverBlock& box) const;
    // Fills boxLines, wholeBoxes, oneBoxPerCell and lineBoxes from the block tables.
    void prepareScanningLines();
    // Marks the boxes whose scanning masks the changed blocks read from the board may change
    // (a cell whose exclusions changed marks its boxes when read).
    void markChangedScanBoxes();
    // The reasons of a scanning find (isImpossibleToPlaceCell's, from the lines it names).
    void scanningReasons(int32_t cell, const SudSolverBlock& box, int32_t value, uint32_t lines,
                         SudLineReasons& reasons) const;
    const SudSolverBlock* hiddenSingleBlock(int32_t cell, int32_t candidates, int32_t& value);
    bool findEliminatingNumbers(int32_t cell, int32_t candidates, EliminatingNumbersFind& found);

    VxSudModelBoard* board_ = nullptr;
    int32_t digitsCount_ = 0;
    // Lent by this thread's pool for the solver's life, so the next solver of a board of
    // the same layout finds the structure made.
    ThreadTables<SudSolverTables> tables_;
    SudSolverTables& t_;
    SudReductionList reductions_;
    SudSolutionTechniqueType currentTechnique_ = SudSolutionTechniqueNotFound;
    SudHintPtr spareRecord_;
    bool removingOnly_ = false;
};
