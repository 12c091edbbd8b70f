#include "sudoku/solver/core/SudSolver.h"

#include <algorithm>
#include <bit>

#include "generic/model/VxGenModelUtils.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudSolverSearch.h"

namespace {

// The hint order of the advanced hints: more removed candidates first; then, position
// by position, the larger candidate key first.
bool removedCandidatesComparator(const SudHintPtr& a, const SudHintPtr& b) {
    const SudRemovedCandidates& ra = *a->removedCandidates;
    const SudRemovedCandidates& rb = *b->removedCandidates;
    if (ra.size() != rb.size()) return ra.size() > rb.size();
    for (size_t i = 0; i < ra.size(); ++i) {
        int32_t ka = ra[i]->sortKey();
        int32_t kb = rb[i]->sortKey();
        if (ka != kb) return ka > kb;
    }
    return false;
}

}  // namespace

bool SudSolverBlock::containsCell(int32_t cell) const { return set->containsValue(cell); }

engine::RefPtr<SudSolver> SudSolver::create() { return engine::makeRef<SudSolver>(); }

int32_t SudSolver::maskFromCellValue(int32_t digit) {
    return digit > 0 && digit <= kSudMaxMaskDigit ? int32_t(1) << digit : 0;
}

int32_t SudSolver::maskFromCellValues(const VxGenModelIntSet* set) {
    // Only digits have bits: members outside 1 ... 30 are left out rather than turning
    // the mask into all bits.
    int32_t mask = 0;
    if (set) {
        for (int32_t v : *set) mask |= maskFromCellValue(v);
    }
    return mask;
}

int32_t SudSolver::maskFromCellValuesArray(const std::vector<int32_t>* array) {
    int32_t mask = 0;
    if (array) {
        for (int32_t v : *array) mask |= maskFromCellValue(v);
    }
    return mask;
}

engine::RefPtr<VxGenModelIntSet> SudSolver::cellValuesFromMask(int32_t mask) {
    return VxGenModelIntSet::createFromIntegerMask(mask & ~1);
}

// ---- Working candidates.

void SudSolver::loadCandidates(int32_t cell) {
    // The set is made from the mask only when somebody asks for it.
    candidateMasks_[size_t(cell)] = board_->possibleCellValuesMaskWithoutExcluded(cell);
}

int32_t SudSolver::possibleCellValuesMask(int32_t cell) {
    if (cell < 0 || cell >= cellsCount()) return 0;
    if (candidateMasks_[size_t(cell)] < 0) loadCandidates(cell);
    return candidateMasks_[size_t(cell)];
}

VxGenModelIntSet* SudSolver::possibleCellValues(int32_t cell) {
    if (cell < 0 || cell >= cellsCount()) return nullptr;
    int32_t mask = possibleCellValuesMask(cell);
    auto& set = candidateSets_[size_t(cell)];
    if (!set) set = cellValuesFromMask(mask);
    return set.get();
}

engine::RefPtr<VxGenModelIntSet> SudSolver::possibleCellValuesOrCurrentValue(int32_t cell) {
    if (isVacant(cell)) return engine::RefPtr<VxGenModelIntSet>(possibleCellValues(cell));
    auto set = VxGenModelIntSet::create();
    if (cellDigit(cell) > 0) set->addValue(cellDigit(cell));
    return set;
}

void SudSolver::updateCellValuesAndMask(VxGenModelIntSet* set, int32_t cell) {
    if (cell < 0 || cell >= cellsCount()) return;
    candidateMasks_[size_t(cell)] = maskFromCellValues(set);
    candidateSets_[size_t(cell)] = set;
}

engine::RefPtr<VxGenModelIntSet> SudSolver::updateCellMaskAndValues(int32_t mask, int32_t cell) {
    if (cell < 0 || cell >= cellsCount()) return nullptr;
    engine::RefPtr<VxGenModelIntSet> previous(possibleCellValues(cell));
    candidateMasks_[size_t(cell)] = mask & ~1;
    candidateSets_[size_t(cell)] = nullptr;  // made from the mask when asked for
    return previous;
}

std::optional<int32_t> SudSolver::loadedCandidateMask(int32_t cell) const {
    if (cell < 0 || cell >= cellsCount() || candidateMasks_[size_t(cell)] < 0) return std::nullopt;
    return candidateMasks_[size_t(cell)];
}

engine::OrderedMap<int32_t, engine::RefPtr<VxGenModelIntSet>> SudSolver::cellCandidates() {
    engine::OrderedMap<int32_t, engine::RefPtr<VxGenModelIntSet>> candidates;
    for (int32_t cell = 0; cell < cellsCount(); ++cell) {
        if (candidateMasks_[size_t(cell)] >= 0) candidates.emplace(cell, possibleCellValues(cell));
    }
    return candidates;
}

bool SudSolver::removeCandidate(int32_t cell, int32_t digit, SudChangedCells& changed,
                                SudRemovedCandidates& removed) {
    if (!hasCandidate(cell, digit)) return false;
    int32_t mask = candidateMasks_[size_t(cell)];
    if (changed.find(cell) == changed.end()) changed.emplace(cell, cellValuesFromMask(mask));
    candidateMasks_[size_t(cell)] = mask & ~maskFromCellValue(digit);
    candidateSets_[size_t(cell)] = nullptr;
    removed.push_back(Candidate::create(cell, digit));
    return true;
}

bool SudSolver::restrictCandidates(int32_t cell, int32_t mask, SudChangedCells& changed,
                                   SudRemovedCandidates& removed) {
    int32_t gone = possibleCellValuesMask(cell) & ~mask;
    bool any = false;
    for (uint32_t bits = uint32_t(gone); bits; bits &= bits - 1)
        any |= removeCandidate(cell, std::countr_zero(bits), changed, removed);
    return any;
}

// ---- Request.

namespace {

// What a solver derives from a board's cells and blocks alone, kept by the last solver of
// a board for the next one (a request makes a fresh solver; boards of one structure
// stamp have the same blocks). The vectors keep their capacity, so a request on a known
// board allocates almost nothing.
struct SudSolverStorage {
    uint64_t stamp = 0;
    std::vector<SudSolverBlock> blocks;
    engine::OrderedMap<int32_t, int32_t> blockIndexById;
    std::vector<const SudSolverBlock*> cellBlocks;
    std::vector<uint32_t> cellBlocksStart;
    std::vector<const SudSolverBlock*> cellWholeBlocks;
    std::vector<uint32_t> cellWholeBlocksStart;
    std::vector<bool> vacant;
    std::vector<int32_t> digits;
    std::vector<int32_t> candidateMasks;
    std::vector<engine::RefPtr<VxGenModelIntSet>> candidateSets;
};

SudSolverStorage& storedStructure() {
    thread_local SudSolverStorage storage;
    return storage;
}

}  // namespace

SudSolver::~SudSolver() {
    // Hands the structure on to the next solver of the same board.
    if (!structureStamp_) return;
    SudSolverStorage& s = storedStructure();
    s.stamp = structureStamp_;
    s.blocks.swap(blocks_);
    s.blockIndexById.swap(blockIndexById_);
    s.cellBlocks.swap(cellBlocks_);
    s.cellBlocksStart.swap(cellBlocksStart_);
    s.cellWholeBlocks.swap(cellWholeBlocks_);
    s.cellWholeBlocksStart.swap(cellWholeBlocksStart_);
    s.vacant.swap(vacant_);
    s.digits.swap(digits_);
    s.candidateMasks.swap(candidateMasks_);
    s.candidateSets.swap(candidateSets_);
}

bool SudSolver::takeStoredStructure() {
    SudSolverStorage& s = storedStructure();
    if (!s.stamp || s.stamp != board_->getStructureStamp()) return false;
    s.stamp = 0;
    blocks_.swap(s.blocks);
    blockIndexById_.swap(s.blockIndexById);
    cellBlocks_.swap(s.cellBlocks);
    cellBlocksStart_.swap(s.cellBlocksStart);
    cellWholeBlocks_.swap(s.cellWholeBlocks);
    cellWholeBlocksStart_.swap(s.cellWholeBlocksStart);
    vacant_.swap(s.vacant);
    digits_.swap(s.digits);
    candidateMasks_.swap(s.candidateMasks);
    candidateSets_.swap(s.candidateSets);
    return true;
}

void SudSolver::prepare() {
    const int32_t count = board_->getCellsCount();
    digitsCount_ = board_->getValuesCount() - 1;
    const bool known = structureStamp_ == board_->getStructureStamp() || takeStoredStructure();
    structureStamp_ = board_->getStructureStamp();
    vacant_.assign(size_t(count), false);
    digits_.assign(size_t(count), 0);
    for (int32_t i = 0; i < count; ++i) {
        vacant_[size_t(i)] = board_->getCellCurrent(i) == board_->emptyValue();
        digits_[size_t(i)] = board_->getCellDigit(i);
    }
    if (!known) {
        prepareStructure(count);
    } else {
        // Whatever the last request left in the per-request tables goes.
        for (SudSolverBlock& block : blocks_) {
            block.vacantCells.clear();
            block.digitOrder.clear();
            for (auto& cells : block.digitCells) cells.clear();
        }
    }
    // Every request starts from the board's own candidates.
    candidateMasks_.assign(size_t(count), -1);
    candidateSets_.assign(size_t(count), nullptr);
    reductions_.clear();
}

void SudSolver::prepareStructure(int32_t count) {
    blocks_.clear();
    blockIndexById_.clear();
    blocks_.reserve(board_->allBlocksByUniqueId().size());
    for (const auto& [uniqueId, set] : board_->allBlocksByUniqueId()) {
        if (!set) continue;
        SudSolverBlock block;
        block.set = set.get();
        block.uniqueId = set->getUniqueId();
        block.type = set->getType();
        block.complete = set->getHoldsAllValues();
        block.cells = set->values();
        blockIndexById_[block.uniqueId] = int32_t(blocks_.size());
        blocks_.push_back(std::move(block));
    }

    cellBlocks_.clear();
    cellWholeBlocks_.clear();
    cellBlocksStart_.assign(size_t(count) + 1, 0);
    cellWholeBlocksStart_.assign(size_t(count) + 1, 0);
    for (int32_t i = 0; i < count; ++i) {
        cellBlocksStart_[size_t(i)] = uint32_t(cellBlocks_.size());
        cellWholeBlocksStart_[size_t(i)] = uint32_t(cellWholeBlocks_.size());
        const VxSudModelBoard::BlockList* list = board_->blocksForCell(i);
        if (!list) continue;
        for (const auto& set : *list) {
            const SudSolverBlock* block = set ? blockById(set->getUniqueId()) : nullptr;
            if (!block) continue;
            cellBlocks_.push_back(block);
            if (block->complete) cellWholeBlocks_.push_back(block);
        }
    }
    cellBlocksStart_[size_t(count)] = uint32_t(cellBlocks_.size());
    cellWholeBlocksStart_[size_t(count)] = uint32_t(cellWholeBlocks_.size());
}

SudHintList SudSolver::possibleSteps() {
    VxGenModelUtils::initBitsCountingTable();
    if (!board_) return {};
    prepare();
    collectVacantCellsValuesInfo();
    currentTechnique_ = SudSolutionTechniqueNotFound;

    SudHintList steps = findSimpleSteps();
    if (!steps.empty()) return steps;

    steps = findAdvancedTechniquesSteps();
    if (steps.size() > 1) std::stable_sort(steps.begin(), steps.end(), removedCandidatesComparator);
    return steps;
}

SudHintList SudSolver::findSimpleSteps() {
    SudHintList steps;
    for (int32_t cell = 0; cell < cellsCount(); ++cell) {
        if (!isVacant(cell)) continue;
        if (SudHintPtr step = findSimpleStep(cell)) steps.push_back(std::move(step));
    }
    return steps;
}

SudHintPtr SudSolver::findSimpleStep(int32_t cell) {
    const int32_t candidates = possibleCellValuesMask(cell);
    const bool single = VxGenModelUtils::countSetBits(candidates) == 1;
    const int32_t digit = std::countr_zero(uint32_t(candidates));
    if (single) {
        if (SudHintPtr hint = isLastDigit(cell, digit)) return hint;
    }
    if (SudHintPtr hint = isScanningTechinque(cell, candidates)) return hint;
    if (single) return createNakedSingle(cell, digit);
    if (SudHintPtr hint = isHiddenSingle(cell, candidates)) return hint;
    return isEliminatingNumbers(cell, candidates);
}

SudHintPtr SudSolver::makeSimpleHint(int32_t cell, int32_t value, int32_t block, SudSolutionTechniqueType type) const {
    auto hint = SudNextMoveHintData::create();
    hint->cell = cell;
    hint->value = value;
    hint->block = block;
    hint->type = type;
    return hint;
}

// ---- The ladder.

SudHintList SudSolver::findAdvancedTechniquesSteps() {
    for (const SudSolverLadderStep& step : sudSolverLadder()) {
        reductions_.clear();
        currentTechnique_ = step.type;
        collectReductionsAfterAdvancedTechnique();
        if (reductions_.empty()) continue;
        SudHintList hints = applyReductions();
        if (!hints.empty()) return hints;
    }
    return {};
}

void SudSolver::prepareForBoard() {
    VxGenModelUtils::initBitsCountingTable();
    currentTechnique_ = SudSolutionTechniqueNotFound;
    if (!board_) return;
    prepare();
    collectVacantCellsValuesInfo();
}

const SudReductionList& SudSolver::reductionsForTechnique(SudSolutionTechniqueType type) {
    VxGenModelUtils::initBitsCountingTable();
    reductions_.clear();
    if (!board_) return reductions_;
    prepare();
    currentTechnique_ = type;
    collectReductionsAfterAdvancedTechnique();
    return reductions_;
}

void SudSolver::collectReductionsAfterAdvancedTechnique() {
    collectVacantCellsValuesInfo();
    sudSolverSearchForType(currentTechnique_).collectReductions(*this);
}

void SudSolver::collectAdvancedTechniquesInBlock(const SudSolverBlock& block) {
    auto* technique = dynamic_cast<const SudSolverBlockSearch*>(&sudSolverSearchForType(currentTechnique_));
    if (technique && block.complete) technique->collectInBlock(*this, block);
}

bool SudSolver::addReduction(engine::RefPtr<Reduction> reduction) {
    for (const auto& existing : reductions_) {
        if (reduction->isEqual(existing.get())) return false;
    }
    reductions_.push_back(std::move(reduction));
    return true;
}

bool SudSolver::applyReduction(Reduction& reduction, SudChangedCells& changed, SudRemovedCandidates& removed) {
    return sudSolverSearchForType(reduction.type).applyReduction(*this, reduction, changed, removed);
}

void SudSolver::addAdvancedTechniquesInfo(SudNextMoveHintData& hint, const Reduction& reduction) const {
    hint.advancedType = reduction.type;
    hint.blocks.addValues(reduction.blocks);
    for (const auto& [cell, mask] : reduction.patternCandidates) hint.patternCandidates[cell] = mask;
}

SudHintList SudSolver::applyReductions() {
    SudHintList hints;
    for (const auto& reduction : reductions_) {
        SudChangedCells changed;
        SudRemovedCandidates removed;
        if (applyReduction(*reduction, changed, removed) && !removed.empty()) {
            reduction->changedCells = changed;
            std::stable_sort(removed.begin(), removed.end(),
                             [](const auto& a, const auto& b) { return a->sortKey() > b->sortKey(); });
            auto hint = SudNextMoveHintData::create();
            hint->type = SudSolutionTechniqueRemovedCandidates;
            hint->cell = removed.front()->cell;
            hint->details = reduction->details;
            hint->chainLinks = reduction->chainLinks;
            hint->removedCandidates = std::move(removed);
            addAdvancedTechniquesInfo(*hint, *reduction);
            if (sudSolverSearchForType(reduction->type).addsCommonBlocks()) {
                for (const SudSolverBlock* block : commonBlocksForCells(hint->patternCandidates, -1))
                    hint->blocks.addValue(block->uniqueId);
            }
            hints.push_back(std::move(hint));
        }
        // Each reduction is judged against the same candidates.
        for (const auto& [cell, set] : changed) updateCellValuesAndMask(set->mutableCopy().get(), cell);
    }
    return hints;
}
