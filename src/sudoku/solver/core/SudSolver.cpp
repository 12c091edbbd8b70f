#include "sudoku/solver/core/SudSolver.h"

#include <algorithm>
#include <bit>
#include <cstring>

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
    t_.candidateMasks[size_t(cell)] = board_->possibleCellValuesMaskWithoutExcluded(cell);
}

VxGenModelIntSet* SudSolver::possibleCellValues(int32_t cell) {
    if (cell < 0 || cell >= cellsCount()) return nullptr;
    int32_t mask = possibleCellValuesMask(cell);
    auto& set = t_.candidateSets[size_t(cell)];
    if (!set) {
        set = cellValuesFromMask(mask);
        t_.setCells.push_back(cell);
    }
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
    t_.candidateMasks[size_t(cell)] = maskFromCellValues(set);
    t_.candidateSets[size_t(cell)] = set;
    t_.setCells.push_back(cell);
    candidatesChanged();
}

engine::RefPtr<VxGenModelIntSet> SudSolver::updateCellMaskAndValues(int32_t mask, int32_t cell) {
    if (cell < 0 || cell >= cellsCount()) return nullptr;
    engine::RefPtr<VxGenModelIntSet> previous(possibleCellValues(cell));
    t_.candidateMasks[size_t(cell)] = mask & ~1;
    t_.candidateSets[size_t(cell)] = nullptr;  // made from the mask when asked for
    candidatesChanged();
    return previous;
}

std::optional<int32_t> SudSolver::loadedCandidateMask(int32_t cell) const {
    if (cell < 0 || cell >= cellsCount() || t_.candidateMasks[size_t(cell)] < 0) return std::nullopt;
    return t_.candidateMasks[size_t(cell)];
}

engine::OrderedMap<int32_t, engine::RefPtr<VxGenModelIntSet>> SudSolver::cellCandidates() {
    engine::OrderedMap<int32_t, engine::RefPtr<VxGenModelIntSet>> candidates;
    for (int32_t cell = 0; cell < cellsCount(); ++cell) {
        if (t_.candidateMasks[size_t(cell)] >= 0) candidates.emplace(cell, possibleCellValues(cell));
    }
    return candidates;
}

bool SudSolver::removeCandidate(int32_t cell, int32_t digit, SudChangedCells& changed,
                                SudRemovedCandidates& removed) {
    if (!hasCandidate(cell, digit)) return false;
    int32_t mask = t_.candidateMasks[size_t(cell)];
    if (changed.find(cell) == changed.end()) changed.emplace(cell, cellValuesFromMask(mask));
    t_.candidateMasks[size_t(cell)] = mask & ~maskFromCellValue(digit);
    t_.candidateSets[size_t(cell)] = nullptr;
    candidatesChanged();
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

// A block's vacant cells (in the order of cells) into vacant, and the digits its cells hold
// into placed, from the cells' words (bit 0: vacant): every cell is written and only the
// vacant ones kept, without branches. Returns how many were kept. Inlined where the size is
// a constant, so the common sizes run unrolled.
[[gnu::always_inline]] inline size_t gatherBlockCells(size_t size, const int32_t* cells, const uint32_t* words,
                                                      int32_t* vacant, uint32_t& placed) {
    size_t kept = 0;
    uint32_t held = 0;
#pragma GCC unroll 16
    for (size_t i = 0; i < size; ++i) {
        const uint32_t word = words[cells[i]];
        vacant[kept] = cells[i];
        kept += word & 1;
        held |= word;
    }
    placed = held & ~uint32_t(1);
    return kept;
}

constexpr uint32_t kOddDigits = 0xAAAAAAAAu;
constexpr uint32_t kEvenDigits = 0x55555554u;

}  // namespace

SudSolver::SudSolver() : t_(*tables_) {}

SudSolver::~SudSolver() = default;

void SudSolver::prepare() {
    const int32_t count = board_->getCellsCount();
    digitsCount_ = board_->getValuesCount() - 1;
    const uint64_t stamp = board_->getStructureStamp();
    if (!stamp || t_.stamp != stamp || t_.cellBlocksStart.size() != size_t(count) + 1) prepareStructure(count);
    t_.stamp = stamp;

    // The board's own blocks and their unique ids, in the order of the structure (the ids
    // follow from the first one, so the blocks themselves are not read). Unique ids are never
    // given twice and a board's blocks stay as made, so the same board with the same first
    // id has the same blocks as on the last request.
    const auto& boardBlocks = board_->allBlocksByUniqueId();
    const int64_t firstId = boardBlocks.empty() ? 0 : boardBlocks.begin()->first;
    if (t_.blocksBoard != board_ || t_.firstBlockId != firstId) {
        t_.firstBlockId = firstId;
        size_t index = 0;
        for (const auto& entry : boardBlocks) {
            if (!entry.second || index >= t_.blocks.size()) continue;
            SudSolverBlock& block = t_.blocks[index++];
            block.set = entry.second.get();
            block.uniqueId = int32_t(t_.firstBlockId + block.relativeId);
        }
        t_.blocksBoard = board_;
    }

    // The cells' digits and the blocks' vacant cells and digits. They are kept from the last
    // request on these tables (a board of the same structure), so only the blocks of the
    // cells that differ are gathered again; a new structure reads everything.
    const std::vector<uint32_t>& words = board_->cellWords();
    const bool kept = t_.cellsRead && t_.blocksMatchCells && t_.cellWords.size() == words.size() &&
                      words.size() == size_t(count) && board_->excludedDigitBits().size() == words.size();
    if (kept) {
        readChangedCells();
        markChangedScanBoxes();
    } else {
        std::fill(t_.boxDirty.begin(), t_.boxDirty.end(), 1);
        board_->readCellDigits(t_.vacant, t_.digits, t_.cellWords, t_.vacantList);
        t_.excludedBits = board_->excludedDigitBits();
        for (size_t b = 0; b < t_.blocks.size(); ++b) gatherBlock(b);
        t_.cellsRead = true;
    }
    t_.cellsSerial = board_->cellTablesSerial();
    t_.cellsRevision = board_->cellTablesRevision();
    // Every request starts from the board's own candidates: the vacant cells' are read at
    // once (a filled cell's only when asked for). The board's rule, from the blocks' digit
    // masks: the digits no block of the cell holds, odd or even cells restricted, less the
    // excluded marks.
    for (int32_t cell : t_.setCells) {
        if (size_t(cell) < t_.candidateSets.size()) t_.candidateSets[size_t(cell)] = nullptr;
    }
    t_.setCells.clear();
    t_.candidateSets.resize(size_t(count));
    t_.candidateMasks.resize(size_t(count));
    const int32_t top = std::min(board_->getValuesCount(), kSudMaxMaskDigit + 1);
    const uint32_t allDigits = top > 1 ? (uint32_t(1) << top) - 2 : 0;
    if (t_.blocksAreBoards) {
        // The board's own candidates of every cell (a filled cell's stay unread: -1) are kept
        // from the last request: only the cells of the changed blocks and those whose
        // exclusions changed are worked out again.
        if (kept && t_.boardMasks.size() == size_t(count)) {
            workOutBoardMasks(t_.maskCells, allDigits);
        } else {
            t_.boardMasks.assign(size_t(count), -1);
            workOutBoardMasks(t_.vacantList, allDigits);
        }
        t_.candidateMasks.assign(t_.boardMasks.begin(), t_.boardMasks.end());
    } else {
        std::fill(t_.candidateMasks.begin(), t_.candidateMasks.end(), -1);
        for (int32_t cell : t_.vacantList) loadCandidates(cell);
    }
    candidatesChanged();
    t_.boardCandidates = true;
    if (++t_.request == 0) {
        std::fill(t_.holderRequests.begin(), t_.holderRequests.end(), 0);
        std::fill(t_.holderAsked.begin(), t_.holderAsked.end(), 0);
        std::fill(t_.crossCandidates.begin(), t_.crossCandidates.end(), SudSolverTables::CrossCandidates{});
        t_.request = 1;
    }
    reductions_.clear();
}

void SudSolver::workOutBoardMasks(std::span<const int32_t> cells, uint32_t allDigits) {
    // The digits no block of the cell holds, odd or even cells restricted, less the excluded
    // marks (the board keeps them as bits per cell); -1 for a filled cell.
    const uint32_t* placed = t_.placedMasks.data();
    const uint32_t* parity = t_.parityMasks.data();
    const uint32_t* excluded = board_->excludedDigitBits().data();
    const uint8_t* vacant = t_.vacant.data();
    int32_t* masks = t_.boardMasks.data();
    if (!t_.fourBlocks.empty()) {
        // At most four blocks a cell, padded with a block that holds nothing.
        const auto* four = t_.fourBlocks.data();
        for (int32_t cell : cells) {
            const auto& b = four[cell];
            const uint32_t mask = allDigits & parity[cell] & ~excluded[cell] &
                                  ~(placed[b[0]] | placed[b[1]] | placed[b[2]] | placed[b[3]]);
            masks[cell] = vacant[cell] ? int32_t(mask) : -1;
        }
        return;
    }
    const uint32_t* start = t_.cellBlocksStart.data();
    const uint32_t* index = t_.cellBlockIndex.data();
    for (int32_t cell : cells) {
        uint32_t mask = allDigits & parity[cell] & ~excluded[cell];
        for (uint32_t i = start[cell]; i < start[cell + 1]; ++i) mask &= ~placed[index[i]];
        masks[cell] = vacant[cell] ? int32_t(mask) : -1;
    }
}

void SudSolver::gatherBlock(size_t b) {
    SudSolverBlock& block = t_.blocks[b];
    int32_t* vacant = t_.vacantRuns.data() + block.vacantStart;
    size_t kept = 0;
    uint32_t placed = 0;
    const size_t size = block.cells.size();
    if (block.cellsInRange) {
        const int32_t* cells = block.cells.data();
        const uint32_t* words = t_.cellWords.data();
        switch (size) {
            case 9: kept = gatherBlockCells(9, cells, words, vacant, placed); break;
            case 6: kept = gatherBlockCells(6, cells, words, vacant, placed); break;
            case 16: kept = gatherBlockCells(16, cells, words, vacant, placed); break;
            default: kept = gatherBlockCells(size, cells, words, vacant, placed); break;
        }
    } else {
        for (int32_t cell : block.cells) {
            if (isVacant(cell)) vacant[kept++] = cell;
            else if (const int32_t digit = cellDigit(cell); digit > 0 && digit <= kSudMaxMaskDigit)
                placed |= uint32_t(1) << digit;
        }
    }
    block.vacantCells = {vacant, kept};
    block.placedMask = placed;
    t_.placedMasks[b] = placed;
}

void SudSolver::readChangedCells() {
    const size_t count = t_.cellWords.size();
    const uint32_t* words = board_->cellWords().data();
    const int32_t* digits = board_->cellDigits().data();
    const uint32_t* excluded = board_->excludedDigitBits().data();
    const uint32_t* keptWords = t_.cellWords.data();
    const int32_t* keptDigits = t_.digits.data();
    uint32_t* keptExcluded = t_.excludedBits.data();
    t_.changedBlocks.clear();
    t_.maskCells.clear();
    t_.vacancyChanges.clear();
    // The cell's digit or its exclusions differ from the tables'.
    auto take = [&](size_t i) {
        if (words[i] != keptWords[i] || digits[i] != keptDigits[i]) takeCell(i);
        if (excluded[i] != keptExcluded[i]) {
            keptExcluded[i] = excluded[i];
            t_.maskCells.push_back(int32_t(i));
            for (const SudSolverBlock* box : wholeBoxesForCell(int32_t(i))) t_.boxDirty[size_t(box - t_.blocks.data())] = 1;
        }
    };
    size_t logged = 0;
    const int32_t* log = t_.cellsSerial == board_->cellTablesSerial()
                             ? board_->changedCellsSince(t_.cellsRevision, logged)
                             : nullptr;
    if (log) {
        // The same board: its log names the cells whose digit or exclusions changed.
        for (size_t k = 0; k < logged; ++k)
            if (size_t(log[k]) < count) take(size_t(log[k]));
    } else {
        // Another board of the structure, or too many changes: every cell compared, eight at
        // a time (a compare of a fixed size is a few word compares; most runs are alike).
        constexpr size_t kRun = 8, kBytes = kRun * sizeof(uint32_t);
        static_assert(sizeof(int32_t) == sizeof(uint32_t));
        size_t from = 0;
        for (; from + kRun <= count; from += kRun) {
            if (std::memcmp(words + from, keptWords + from, kBytes) == 0 &&
                std::memcmp(digits + from, keptDigits + from, kBytes) == 0 &&
                std::memcmp(excluded + from, keptExcluded + from, kBytes) == 0)
                continue;
            for (size_t i = from; i < from + kRun; ++i) take(i);
        }
        for (; from < count; ++from) take(from);
    }
    updateVacantList();
    // The board's own candidates are kept for every vacant cell (the vacant cells of the
    // tables' last read).
    const bool masksKept = t_.blocksAreBoards && t_.boardMasks.size() == count;
    int32_t* boardMasks = t_.boardMasks.data();
    for (uint32_t b : t_.changedBlocks) {
        const auto& vacant = t_.blocks[b].vacantCells;
        if (masksKept && t_.blockChanged[b] == 1 && t_.blocks[b].cellsInRange) {
            // Only filled cells: the block's other vacant cells lose the digits it gained (the
            // rest of a cell's rule is as it was, or the cell is listed for working out).
            const uint32_t added = dropFilledCells(b);
            for (int32_t cell : vacant) boardMasks[cell] &= ~int32_t(added);
        } else {
            gatherBlock(b);
            // A digit placed or taken changes the candidates of the block's vacant cells (the
            // changed cells themselves were listed when taken).
            t_.maskCells.insert(t_.maskCells.end(), vacant.begin(), vacant.end());
        }
        t_.blockChanged[b] = 0;
    }
}

void SudSolver::updateVacantList() {
    auto& list = t_.vacantList;
    if (t_.vacancyChanges.size() <= 2) {
        // One placement or its undo: the cell's place in the ascending list.
        for (int32_t cell : t_.vacancyChanges) {
            auto at = std::lower_bound(list.begin(), list.end(), cell);
            if (t_.vacant[size_t(cell)]) list.insert(at, cell);
            else if (at != list.end() && *at == cell) list.erase(at);
        }
        return;
    }
    // Many: the list made again in one branch-free pass.
    const size_t count = t_.vacant.size();
    list.resize(count);
    int32_t* out = list.data();
    const uint8_t* vacant = t_.vacant.data();
    size_t listed = 0;
    for (size_t i = 0; i < count; ++i) {
        out[listed] = int32_t(i);
        listed += vacant[i];
    }
    list.resize(listed);
}

void SudSolver::takeCell(size_t i) {
    const uint32_t word = board_->cellWords()[i];
    // The cell became vacant or filled: the vacant list follows after the cells are taken.
    if ((word ^ t_.cellWords[i]) & 1) t_.vacancyChanges.push_back(int32_t(i));
    t_.maskCells.push_back(int32_t(i));
    // 1: the block's cells changed only by vacant cells being filled (its vacant cells and
    // digits follow without reading the rest); 2: otherwise.
    const uint8_t change = (t_.cellWords[i] & 1) && !(word & 1) ? 1 : 2;
    t_.cellWords[i] = word;
    t_.digits[i] = board_->cellDigits()[i];
    t_.vacant[i] = uint8_t(word & 1);
    for (uint32_t k = t_.cellBlocksStart[i]; k < t_.cellBlocksStart[i + 1]; ++k) {
        const uint32_t b = t_.cellBlockIndex[k];
        if (!t_.blockChanged[b]) t_.changedBlocks.push_back(b);
        t_.blockChanged[b] |= change;
    }
}

uint32_t SudSolver::dropFilledCells(size_t b) {
    // The other cells are as they were: the filled ones leave the vacant run (in place,
    // in order) and add their digits.
    SudSolverBlock& block = t_.blocks[b];
    int32_t* run = t_.vacantRuns.data() + block.vacantStart;
    const uint32_t* words = t_.cellWords.data();
    const size_t count = block.vacantCells.size();
    size_t kept = 0;
    uint32_t placed = block.placedMask;
    for (size_t i = 0; i < count; ++i) {
        const int32_t cell = run[i];
        const uint32_t word = words[cell];
        run[kept] = cell;
        kept += word & 1;
        placed |= word;
    }
    placed &= ~uint32_t(1);
    const uint32_t added = placed & ~block.placedMask;
    block.vacantCells = {run, kept};
    block.placedMask = placed;
    t_.placedMasks[b] = placed;
    return added;
}

void SudSolver::prepareStructure(int32_t count) {
    const auto& boardBlocks = board_->allBlocksByUniqueId();
    size_t blockCount = 0;
    for (const auto& entry : boardBlocks) blockCount += entry.second ? 1 : 0;
    // The blocks are refilled in place, so their vectors keep their capacity.
    t_.blocks.resize(blockCount);
    t_.blockIndexById.clear();
    t_.firstBlockId = boardBlocks.empty() ? 0 : boardBlocks.begin()->first;
    size_t index = 0, runs = 0;
    for (const auto& [uniqueId, set] : boardBlocks) {
        if (!set) continue;
        SudSolverBlock& block = t_.blocks[index];
        block.set = set.get();
        block.uniqueId = set->getUniqueId();
        block.type = set->getType();
        block.complete = set->getHoldsAllValues();
        block.cells.clear();
        int32_t highest = count - 1;
        for (int32_t cell : *set) {
            block.cells.push_back(cell);
            highest = std::max(highest, cell);
        }
        block.cellBits.assign(size_t(highest) / 64 + 1, 0);
        block.cellsInRange = highest < count && (block.cells.empty() || block.cells.front() >= 0);
        for (int32_t cell : block.cells) {
            if (cell >= 0) block.cellBits[size_t(cell) / 64] |= uint64_t(1) << (cell % 64);
        }
        block.relativeId = int64_t(block.uniqueId) - t_.firstBlockId;
        t_.blockIndexById[block.relativeId] = int32_t(index);
        block.vacantStart = uint32_t(runs);
        block.vacantCells = {};
        runs += block.cells.size();
        ++index;
    }
    t_.vacantRuns.resize(runs);

    t_.cellBlocks.clear();
    t_.cellBlockIndex.clear();
    // One more mask than blocks: the padding block of fourBlocks, which holds no digit.
    t_.placedMasks.assign(t_.blocks.size() + 1, 0);
    t_.blockHolders.resize(t_.blocks.size());
    t_.holderRequests.assign(t_.blocks.size(), 0);
    t_.holderAsked.assign(t_.blocks.size(), 0);
    t_.crossCandidates.assign(t_.blocks.size(), {});
    t_.blockChanged.assign(t_.blocks.size(), 0);
    t_.cellsRead = false;
    t_.cellWholeBlocks.clear();
    t_.cellWholeBoxes.clear();
    t_.cellBlocksStart.assign(size_t(count) + 1, 0);
    t_.cellWholeBlocksStart.assign(size_t(count) + 1, 0);
    t_.cellWholeBoxesStart.assign(size_t(count) + 1, 0);
    t_.parityMasks.assign(size_t(count), ~uint32_t(0));
    t_.blocksAreBoards = true;
    for (int32_t i = 0; i < count; ++i) {
        t_.cellBlocksStart[size_t(i)] = uint32_t(t_.cellBlocks.size());
        t_.cellWholeBlocksStart[size_t(i)] = uint32_t(t_.cellWholeBlocks.size());
        t_.cellWholeBoxesStart[size_t(i)] = uint32_t(t_.cellWholeBoxes.size());
        if (board_->isSpecialOddCell(i)) t_.parityMasks[size_t(i)] = kOddDigits;
        else if (board_->isSpecialEvenCell(i)) t_.parityMasks[size_t(i)] = kEvenDigits;
        const VxSudModelBoard::BlockList* list = board_->blocksForCell(i);
        if (!list) continue;
        for (const auto& set : *list) {
            const SudSolverBlock* block = set ? blockById(set->getUniqueId()) : nullptr;
            if (!block || block->set != set.get()) t_.blocksAreBoards = false;
            if (!block) continue;
            t_.cellBlocks.push_back(block);
            t_.cellBlockIndex.push_back(uint32_t(block - t_.blocks.data()));
            if (block->complete) t_.cellWholeBlocks.push_back(block);
            if (block->complete && block->type == SudBlockTypeBox) t_.cellWholeBoxes.push_back(block);
        }
    }
    t_.cellBlocksStart[size_t(count)] = uint32_t(t_.cellBlocks.size());
    t_.cellWholeBlocksStart[size_t(count)] = uint32_t(t_.cellWholeBlocks.size());
    t_.cellWholeBoxesStart[size_t(count)] = uint32_t(t_.cellWholeBoxes.size());
    t_.fourBlocks.clear();
    const uint32_t padding = uint32_t(t_.blocks.size());
    bool four = padding <= UINT16_MAX;
    for (int32_t i = 0; four && i < count; ++i) four = blocksForCell(i).size() <= 4;
    for (int32_t i = 0; four && i < count; ++i) {
        std::array<uint16_t, 4> slots{uint16_t(padding), uint16_t(padding), uint16_t(padding), uint16_t(padding)};
        for (uint32_t k = t_.cellBlocksStart[size_t(i)]; k < t_.cellBlocksStart[size_t(i) + 1]; ++k)
            slots[k - t_.cellBlocksStart[size_t(i)]] = uint16_t(t_.cellBlockIndex[k]);
        t_.fourBlocks.push_back(slots);
    }

    // Whether blocks and cells name each other alike.
    bool match = t_.blocksAreBoards;
    for (int32_t i = 0; match && i < count; ++i) {
        for (const SudSolverBlock* block : blocksForCell(i)) match = match && block->containsCell(i);
    }
    for (const SudSolverBlock& block : t_.blocks) {
        match = match && block.cellsInRange;
        for (size_t c = 0; match && c < block.cells.size(); ++c) {
            const SudBlockSpan listed = blocksForCell(block.cells[c]);
            match = std::find(listed.begin(), listed.end(), &block) != listed.end();
        }
    }
    t_.blocksMatchCells = match;
    t_.cellMarks.assign(size_t(count), 0);
    t_.markEpoch = 0;
    prepareScanningLines();
}

void SudSolver::refreshCandidateMasks() {
    if (t_.candidateMasksFresh) return;
    // The scanning finds were made with the complete boxes' masks of these candidates.
    const bool boxesMade = t_.scanFindsFresh;
    for (SudSolverBlock& block : t_.blocks) {
        if (boxesMade && block.complete && block.type == SudBlockTypeBox) continue;
        uint32_t any = 0, twice = 0;
        for (int32_t cell : block.vacantCells) {
            // A vacant cell's mask is read with the board (an unread one is read here).
            const int32_t read = t_.candidateMasks[size_t(cell)];
            const uint32_t mask = uint32_t(read >= 0 ? read : possibleCellValuesMask(cell));
            twice |= any & mask;
            any |= mask;
        }
        block.anyMask = any;
        block.onceMask = any & ~twice;
    }
    t_.candidateMasksFresh = true;
}

void SudSolver::markCells(std::span<const int32_t> cells) {
    if (++t_.markEpoch == 0) {
        std::fill(t_.cellMarks.begin(), t_.cellMarks.end(), 0);
        t_.markEpoch = 1;
    }
    for (int32_t cell : cells) {
        if (cell >= 0 && size_t(cell) < t_.cellMarks.size()) t_.cellMarks[size_t(cell)] = t_.markEpoch;
    }
}

const std::vector<int32_t>& SudSolver::otherVacantCells(const SudSolverBlock& block, int32_t cell) {
    t_.otherCells.clear();
    for (int32_t c : block.vacantCells) {
        if (c != cell) t_.otherCells.push_back(c);
    }
    return t_.otherCells;
}

bool SudSolver::startRequest() {
    VxGenModelUtils::initBitsCountingTable();
    currentTechnique_ = SudSolutionTechniqueNotFound;
    if (!board_) return false;
    prepare();
    return true;
}

SudHintList SudSolver::possibleSteps() {
    if (!startRequest()) return {};
    SudHintList steps = findSimpleSteps();
    if (!steps.empty()) return steps;
    return advancedSteps();
}

SudHintList SudSolver::advancedSteps() {
    SudHintList steps = findAdvancedTechniquesSteps();
    if (steps.size() > 1) std::stable_sort(steps.begin(), steps.end(), removedCandidatesComparator);
    return steps;
}

SudHintList SudSolver::findSimpleSteps() {
    SudHintList steps;
    for (int32_t cell : t_.vacantList) {
        if (SudHintPtr step = findSimpleStep(cell)) steps.push_back(std::move(step));
    }
    return steps;
}

SudHintPtr SudSolver::findSimpleStep(int32_t cell) {
    const int32_t candidates = possibleCellValuesMask(cell);
    const bool single = std::popcount(uint32_t(candidates)) == 1;
    const int32_t digit = std::countr_zero(uint32_t(candidates));
    if (single) {
        if (SudHintPtr hint = isLastDigit(cell, digit)) return hint;
    }
    if (SudHintPtr hint = isScanningTechinque(cell, candidates)) return hint;
    if (single) return createNakedSingle(cell, digit);
    if (SudHintPtr hint = isHiddenSingle(cell, candidates)) return hint;
    return isEliminatingNumbers(cell, candidates);
}

SudSolutionTechniqueType SudSolver::simpleStepType(int32_t cell) {
    // The order of findSimpleStep.
    const int32_t candidates = possibleCellValuesMask(cell);
    const bool single = std::popcount(uint32_t(candidates)) == 1;
    if (single && lastDigitBlock(cell)) return SudSolutionTechniqueLastDigit;
    int32_t value = 0;
    const SudSolverBlock* block = nullptr;
    if (SudSolutionTechniqueType type = findScanning(cell, candidates, value, block)) return type;
    if (single) return SudSolutionTechniqueNakedSingle;
    if (hasHiddenSingle(cell, candidates)) return SudSolutionTechniqueHiddenSingle;
    EliminatingNumbersFind found;
    if (findEliminatingNumbers(cell, candidates, found)) return SudSolutionTechniqueEliminatingNumbers;
    return SudSolutionTechniqueNotFound;
}

const std::vector<SudSimpleStepKind>& SudSolver::simpleStepKinds(bool lowestCategoryOnly) {
    std::vector<SudSimpleStepKind>& steps = t_.simpleSteps;
    steps.clear();
    if (!lowestCategoryOnly) {
        for (int32_t cell : t_.vacantList) {
            if (SudSolutionTechniqueType type = simpleStepType(cell)) steps.push_back({cell, type});
        }
        return steps;
    }

    // Each pass finds the cells whose step is of the next category, knowing that no cell
    // has a step of an earlier one (so, e.g., every single candidate left is a Naked Single).
    auto single = [&](int32_t cell) { return std::popcount(uint32_t(possibleCellValuesMask(cell))) == 1; };
    if (t_.blocksMatchCells) {
        // A block with one vacant cell is one of that cell's blocks.
        for (const SudSolverBlock& block : t_.blocks) {
            if (block.vacantCells.size() == 1 && single(block.vacantCells[0]))
                steps.push_back({block.vacantCells[0], SudSolutionTechniqueLastDigit});
        }
        std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.cell < b.cell; });
        steps.erase(std::unique(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.cell == b.cell; }),
                    steps.end());
    } else {
        for (int32_t cell : t_.vacantList) {
            if (single(cell) && lastDigitBlock(cell)) steps.push_back({cell, SudSolutionTechniqueLastDigit});
        }
    }
    if (!steps.empty()) return steps;
    std::vector<SudSimpleStepKind>& twoDirections = t_.laterSteps;
    twoDirections.clear();
    if (t_.blocksMatchCells && t_.boardCandidates) {
        scanningKinds(steps, twoDirections);
    } else {
        for (int32_t cell : t_.vacantList) {
            int32_t value = 0;
            const SudSolverBlock* box = nullptr;
            const SudSolutionTechniqueType type = findScanning(cell, possibleCellValuesMask(cell), value, box);
            if (type == SudSolutionTechniqueScanningOneDirection) steps.push_back({cell, type});
            else if (type == SudSolutionTechniqueScanningTwoDirections) twoDirections.push_back({cell, type});
        }
    }
    if (steps.empty()) steps.swap(twoDirections);
    if (!steps.empty()) return steps;
    for (int32_t cell : t_.vacantList) {
        if (single(cell)) steps.push_back({cell, SudSolutionTechniqueNakedSingle});
    }
    if (!steps.empty()) return steps;
    if (t_.blocksMatchCells) {
        // Every complete block of a cell holds it: the cell's digits of a once mask of one of
        // its complete blocks are hidden there. The blocks mark their vacant cells that have one.
        refreshCandidateMasks();
        markCells({});
        for (const SudSolverBlock& block : t_.blocks) {
            if (!block.complete || !block.onceMask) continue;
            for (int32_t cell : block.vacantCells) {
                if (uint32_t(possibleCellValuesMask(cell)) & block.onceMask) t_.cellMarks[size_t(cell)] = t_.markEpoch;
            }
        }
        for (int32_t cell : t_.vacantList) {
            if (isMarked(cell)) steps.push_back({cell, SudSolutionTechniqueHiddenSingle});
        }
    } else {
        for (int32_t cell : t_.vacantList) {
            if (hasHiddenSingle(cell, possibleCellValuesMask(cell)))
                steps.push_back({cell, SudSolutionTechniqueHiddenSingle});
        }
    }
    if (!steps.empty()) return steps;
    for (int32_t cell : t_.vacantList) {
        EliminatingNumbersFind found;
        if (findEliminatingNumbers(cell, possibleCellValuesMask(cell), found))
            steps.push_back({cell, SudSolutionTechniqueEliminatingNumbers});
    }
    return steps;
}

SudHintPtr SudSolver::makeSimpleHint(int32_t cell, int32_t value, int32_t block, SudSolutionTechniqueType type) {
    SudHintPtr hint;
    if (spareRecord_ && spareRecord_->referenceCount() == 1) {
        hint = std::move(spareRecord_);
        if (hint->reasonCells && hint->reasonCells->capacity() > t_.spareCells.capacity())
            t_.spareCells.swap(*hint->reasonCells);
        if (!t_.spareSet && hint->reasonBlocks && hint->reasonBlocks->referenceCount() == 1)
            t_.spareSet = std::move(hint->reasonBlocks);
        hint->clear();
    } else {
        hint = SudNextMoveHintData::create();
    }
    hint->cell = cell;
    hint->value = value;
    hint->block = block;
    hint->type = type;
    return hint;
}

void SudSolver::openReasons(SudNextMoveHintData& hint) {
    hint.reasonCells.emplace(std::move(t_.spareCells));
    hint.reasonCells->clear();
    t_.spareCells.clear();
    if (t_.spareSet) {
        t_.spareSet->removeAllValues();
        hint.reasonBlocks = std::move(t_.spareSet);
    } else {
        hint.reasonBlocks = VxGenModelIntSet::create();
    }
}

// ---- The ladder.

SudHintList SudSolver::findAdvancedTechniquesSteps() {
    // Only the reductions that remove something become hints, each judged against the same
    // candidates; a search may leave out the others.
    removingOnly_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{removingOnly_};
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
    if (startRequest()) collectVacantCellsValuesInfo();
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
            hint->technique = reduction->technique;
            hint->removedCandidates = std::move(removed);
            addAdvancedTechniquesInfo(*hint, *reduction);
            if (sudSolverSearchForType(reduction->type).addsCommonBlocks()) {
                for (const SudSolverBlock* block : commonBlocksForCells(reduction->patternCandidates, -1))
                    hint->blocks.addValue(block->uniqueId);
            }
            hints.push_back(std::move(hint));
        }
        // Each reduction is judged against the same candidates.
        for (const auto& [cell, set] : changed) updateCellValuesAndMask(set->mutableCopy().get(), cell);
    }
    return hints;
}
