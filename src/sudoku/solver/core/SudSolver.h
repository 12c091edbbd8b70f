#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "generic/model/VxGenModelIntSet.h"
#include "sudoku/solver/core/BlockPairOrTripleValues.h"
#include "sudoku/solver/core/Candidate.h"
#include "sudoku/solver/core/Reduction.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"
#include "sudoku/solver/core/SudSolutionTechniqueType.h"

class VxSudModelBoard;
class VxSudBlockCellsSet;

using SudHintPtr = engine::RefPtr<SudNextMoveHintData>;
using SudHintList = std::vector<SudHintPtr>;
using SudRemovedCandidates = std::vector<engine::RefPtr<Candidate>>;
using SudReductionList = std::vector<engine::RefPtr<Reduction>>;

// Highest digit a candidate mask can hold (bit 0 is never set).
inline constexpr int32_t kSudMaxMaskDigit = 30;

// One block of the board as the solver reads it, with the vacant cells and the
// digit -> vacant candidate cells table that collectVacantCellsValuesInfo rebuilds.
struct SudSolverBlock {
    const VxSudBlockCellsSet* set = nullptr;
    int32_t uniqueId = -1;
    int32_t type = 0;
    // holdsAllValues: as many cells as the puzzle has digits.
    bool complete = false;
    // The cells, ascending.
    std::vector<int32_t> cells;
    // The vacant cells, ascending.
    std::vector<int32_t> vacantCells;
    // The digits of the table in the order they were first met (vacant cells ascending,
    // each cell's candidates ascending).
    std::vector<int32_t> digitOrder;
    // Digit -> the vacant cells that have it as a candidate, ascending.
    std::array<std::vector<int32_t>, kSudMaxMaskDigit + 1> digitCells;

    bool containsCell(int32_t cell) const;
};

using SudBlockRefs = std::vector<const SudSolverBlock*>;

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

// The logical solver behind the assistant. A fresh solver serves one request: the
// board model creates it, sets the board and asks possibleSteps once. It reads the
// board's values and candidates (less the excluded marks), never changes the board, and
// returns either every simple placement (one per vacant cell that has one) or the
// eliminations of the first technique of the ladder that removes something.
class SudSolver : public engine::Ref {
public:
    static constexpr int32_t kMaxChainLength = 11;

    static engine::RefPtr<SudSolver> create();
    ~SudSolver() override;

    // The board to solve; not retained, valid for the solver's life.
    void setBoard(VxSudModelBoard* board) { board_ = board; }
    VxSudModelBoard* getBoard() const { return board_; }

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
    int32_t possibleCellValuesMask(int32_t cell);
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
    int32_t cellsCount() const { return int32_t(vacant_.size()); }
    // The digits run from 1 to digitsCount().
    int32_t digitsCount() const { return digitsCount_; }
    bool isVacant(int32_t cell) const { return cell >= 0 && cell < cellsCount() && vacant_[size_t(cell)]; }
    // The digit a cell holds (absolute value; 0 when vacant).
    int32_t cellDigit(int32_t cell) const { return cell >= 0 && cell < cellsCount() ? digits_[size_t(cell)] : 0; }

    // ---- Blocks.
    // Every block, in the iteration order of the board's blocks by unique id.
    const std::vector<SudSolverBlock>& blocks() const { return blocks_; }
    const SudSolverBlock* blockById(int32_t uniqueId) const;
    // The cell's blocks in the board's order, and the complete ones among them.
    SudBlockSpan blocksForCell(int32_t cell) const;
    SudBlockSpan wholeBlocksForCell(int32_t cell) const;
    // The block's vacant cells other than cell (-1 ignores none).
    std::vector<int32_t> vacantCellsInBlockIgnoreCell(const SudSolverBlock& block, int32_t cell) const;
    std::vector<int32_t> vacantCellsInBlockIgnoreCells(const SudSolverBlock& block, const VxGenModelIntSet& cells) const;
    std::vector<int32_t> vacantCellsInBlockSharedWithCells(const SudSolverBlock& block,
                                                           const VxGenModelIntSet& cells) const;
    // The first cell (in the given order) holding the digit, or -1.
    int32_t isBlockContainsValue(const std::vector<int32_t>& cells, int32_t digit) const;
    int32_t isBlockContainsValueExceptIndex(const std::vector<int32_t>& cells, int32_t digit, int32_t cell) const;
    // How many cells of a are in b.
    int32_t intersectionSizeOfBlock1(const SudSolverBlock& a, const SudSolverBlock& b) const;
    // The blocks of the first key cell (board order) that hold every key cell, leaving out
    // the block with unique id exceptId (-1 leaves out none).
    SudBlockRefs commonBlocksForCells(const SudCellIntMap& cells, int32_t exceptId) const;
    // Rebuilds every block's vacant cells and digit table from the working candidates.
    void collectVacantCellsValuesInfo();

    // ---- Simple steps (one per vacant cell at the most).
    SudHintList findSimpleSteps();
    SudHintPtr findSimpleStep(int32_t cell);
    SudHintPtr isLastDigit(int32_t cell, int32_t value);
    SudHintPtr isScanningTechinque(int32_t cell, int32_t candidates);
    SudHintPtr createNakedSingle(int32_t cell, int32_t value);
    SudHintPtr isHiddenSingle(int32_t cell, int32_t candidates);
    SudHintPtr isEliminatingNumbers(int32_t cell, int32_t candidates);
    // 5 or 6 when the digit can be ruled out of every other vacant cell of the box by
    // lines through them (reasons: holder cell -> line), else 0.
    int32_t isImpossibleToPlaceCell(int32_t cell, int32_t value, int32_t boxId, const std::vector<int32_t>& otherCells,
                                    SudCellIntMap& reasons);
    // The complete block without cell that holds every cell of cells, or null.
    const SudSolverBlock* sharedCrossBlockForCells(const std::vector<int32_t>& cells, int32_t cell) const;
    // Cells showing that crossBlock's digit must lie in places, or nothing; adds the
    // blocks used to blockIds.
    std::optional<std::vector<int32_t>> isBlockMustContainValueInVacantPlacesInvolvedBlocksIds(
        const SudSolverBlock& crossBlock, int32_t value, const std::vector<int32_t>& places,
        VxGenModelIntSet& blockIds);

    // ---- The ladder of advanced techniques.
    SudHintList findAdvancedTechniquesSteps();
    void collectReductionsAfterAdvancedTechnique();
    // Runs the search of the current technique in one complete block.
    void collectAdvancedTechniquesInBlock(const SudSolverBlock& block);
    // One hint per reduction that removes something; the candidates are restored after.
    SudHintList applyReductions();
    bool applyReduction(Reduction& reduction, SudChangedCells& changed, SudRemovedCandidates& removed);
    void addAdvancedTechniquesInfo(SudNextMoveHintData& hint, const Reduction& reduction) const;
    SudSolutionTechniqueType getCurrentTechnique() const { return currentTechnique_; }
    // Reads the board afresh and rebuilds the block tables, as a request starts (no
    // reductions, no technique): for running single searches.
    void prepareForBoard();
    // Reads the board afresh and runs only the search of one technique; its reductions,
    // not yet applied (diagnostics and tests).
    const SudReductionList& reductionsForTechnique(SudSolutionTechniqueType type);

    const SudReductionList& getReductions() const { return reductions_; }
    // Appends unless an equal reduction is there already; true when appended.
    bool addReduction(engine::RefPtr<Reduction> reduction);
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
    // Reads the board's cells and blocks.
    void prepare();
    // The block tables of the board, built afresh.
    void prepareStructure(int32_t count);
    // Takes the tables the last solver of a board of the same structure left; false when
    // there are none.
    bool takeStoredStructure();
    void loadCandidates(int32_t cell);
    SudHintPtr makeSimpleHint(int32_t cell, int32_t value, int32_t block, SudSolutionTechniqueType type) const;

    VxSudModelBoard* board_ = nullptr;
    int32_t digitsCount_ = 0;
    std::vector<bool> vacant_;
    std::vector<int32_t> digits_;
    std::vector<SudSolverBlock> blocks_;
    engine::OrderedMap<int32_t, int32_t> blockIndexById_;
    // Each cell's blocks (and complete blocks): the run from start[cell] to start[cell + 1]
    // of one flat list.
    std::vector<const SudSolverBlock*> cellBlocks_;
    std::vector<uint32_t> cellBlocksStart_;
    std::vector<const SudSolverBlock*> cellWholeBlocks_;
    std::vector<uint32_t> cellWholeBlocksStart_;
    // Reused buffer of the simple steps (a block's other vacant cells).
    std::vector<int32_t> otherCells_;
    // Working candidates: the mask per cell (-1 until read) and the set made from it
    // (made when first asked for).
    std::vector<int32_t> candidateMasks_;
    std::vector<engine::RefPtr<VxGenModelIntSet>> candidateSets_;
    SudReductionList reductions_;
    SudSolutionTechniqueType currentTechnique_ = SudSolutionTechniqueNotFound;
    // The structure stamp of the board the block tables were built for (0: none).
    uint64_t structureStamp_ = 0;
};
