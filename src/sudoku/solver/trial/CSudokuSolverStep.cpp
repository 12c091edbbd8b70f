#include "sudoku/solver/trial/CSudokuSolverStep.h"

#include <algorithm>
#include <bit>

#include "sudoku/VxSudConstants.h"
#include "sudoku/solver/trial/CSudokuApplyStep.h"

namespace {

// Calls f(digit) for every digit of the mask, ascending.
template <class F>
void forEachDigit(int32_t mask, F&& f) {
    // Clearing the lowest set bit each round visits the digits in ascending order: 0b1100 gives 2,
    // then 3. Bit 0 is masked off because it stands for no digit.
    for (uint32_t bits = uint32_t(mask) & ~1u; bits != 0; bits &= bits - 1) f(int32_t(std::countr_zero(bits)));
}

// Digits of a block by how many of its cells allow them: in none, in exactly one
// vacant cell. A digit the block holds already is allowed only in its own cell (the
// values of a valid step do not repeat in a block), and registering it there again
// would decide nothing, so it is left out of once.
struct DigitPlaces {
    uint32_t none = 0;
    uint32_t once = 0;
};

DigitPlaces countDigitPlaces(const std::vector<CConstraintCell>& cells, const CSudokuPuzzle& puzzle,
                             const std::vector<int32_t>& blockCells, uint32_t allDigits) {
    uint32_t seen = 0;
    uint32_t twice = 0;
    uint32_t held = 0;
    for (int32_t cell : blockCells) {
        const uint32_t mask = uint32_t(cells[size_t(cell)].AllowBitmask());
        // twice has to be updated before seen, or each digit would count as repeated at once.
        // Cells allowing {1, 2} and {2, 3} leave seen at 0b1110 and twice at 0b0100, so 1 and 3
        // have one place, and with four digits 4 has none.
        twice |= seen & mask;
        seen |= mask;
        if (puzzle.IsCellDecided(cell)) held |= mask;
    }
    return DigitPlaces{allDigits & ~seen, allDigits & seen & ~twice & ~held};
}

// The block's cell that allows the digit (the last one, when several do).
int32_t placeOf(const std::vector<CConstraintCell>& cells, const std::vector<int32_t>& blockCells, int32_t digit) {
    int32_t place = -1;
    for (int32_t cell : blockCells)
        if (cells[size_t(cell)].IsAllowValue(digit)) place = cell;
    return place;
}

}  // namespace

// What checkTrial works with while it runs, kept per thread (a check is done before the next
// begins): per block, the digits without a place and those of one place (held ones left
// out); the cells whose mask or decided state the trial changed (marked by stamp), the blocks
// holding them (their counts copied from the base), the candidates for naked singles and
// the added cells.
struct CSudokuSolverStep::TrialScratch {
    int32_t firstEmpty = -1;
    std::vector<uint32_t> placeNone;
    std::vector<uint32_t> placeOnce;
    uint32_t stamp = 0;
    std::vector<uint32_t> cellStamp;
    std::vector<int32_t> touched;
    std::vector<uint32_t> blockStamp;
    std::vector<int32_t> dirtyBlocks;
    std::vector<uint8_t> counts;
    std::vector<uint32_t> one;
    std::vector<uint32_t> held;
    std::vector<char> heldStale;
    std::vector<int32_t> singles;
    std::vector<int32_t> added;
    // The blocks with a digit of no place or of one place, in the shape's order.
    std::vector<int32_t> active;
};

// RegisterDecideVal looks digits up by cell in decidedDigit_, so the lookup is rebuilt together
// with the list.
void CSudokuSolverStep::setDecideVals(std::vector<CDecideVal> values) {
    decideVals_ = std::move(values);
    std::fill(decidedDigit_.begin(), decidedDigit_.end(), 0);
    for (const CDecideVal& value : decideVals_)
        if (isDecision(value)) decidedDigit_[size_t(value.index)] = value.value;
}

void CSudokuSolverStep::reset() {
    decideVals_.clear();
    valid_ = true;
    pass_ = 0;
    resultCell_ = resultValue_ = resultMask_ = -1;
    resultFound_ = false;
    narrowing_ = Narrowing{};
    followed_.clear();
    errors_ = Errors{};
}

// Returns false only for a contradiction; true with no values means that nothing could be deduced.
bool CSudokuSolverStep::doWithPuzzle(CSudokuPuzzle* puzzle, int32_t difficulty, bool stopAtFirst) {
    reset();
    puzzle_ = puzzle;
    if (!puzzle) {
        valid_ = false;
        return false;
    }
    valuesCount_ = puzzle->ValuesCount();
    difficulty_ = difficulty;
    stopAtFirst_ = stopAtFirst;
    const CSudokuPuzzle::Shape& shape = puzzle->shape();
    const int32_t total = puzzle->Total();
    constraintCells_.resize(size_t(total));
    allDigits_ = CConstraintCell::allowMask(valuesCount_);
    for (int32_t cell = 0; cell < total; ++cell)
        constraintCells_[size_t(cell)] = CConstraintCell(valuesCount_, cell, allDigits_);
    decidedDigit_.assign(size_t(total), 0);

    if (!constraintsFromBase(*puzzle)) {
        for (const CSpecialCell& special : puzzle->getSpecialCells()) {
            if (special.index < 0 || special.index >= total) continue;
            if (special.type == CSpecialCell::kOdd)
                constraintCells_[size_t(special.index)].RestrictOdd();
            else
                constraintCells_[size_t(special.index)].RestrictEven();
        }
        // A placed digit leaves every cell of the cell's blocks, then the cell allows it
        // alone; two equal digits in a block thus leave the first of them with nothing.
        for (int32_t cell = 0; cell < total; ++cell) {
            if (!puzzle->IsCellDecided(cell)) continue;
            const int32_t v = puzzle->get(cell);
            // For v = 3 this keeps every bit but bit 3; a value without a usable bit keeps them
            // all, so the peers lose nothing.
            const int32_t keep = v >= 1 && v <= 31 ? ~int32_t(uint32_t(1) << v) : -1;
            for (int32_t other : shape.peers[size_t(cell)]) constraintCells_[size_t(other)].Restrict(keep);
            constraintCells_[size_t(cell)].AllowAll(false);
            constraintCells_[size_t(cell)].SetAllowValue(v, true);
        }
        // The marks have to come after the placed digits, because placing one overwrites the
        // cell's mask. A placed digit that is also marked as excluded thus leaves its cell empty,
        // and Verify fails.
        for (int32_t cell : shape.excludedCells) constraintCells_[size_t(cell)].Restrict(~shape.excludedMasks[size_t(cell)]);
    }
    if (!Verify()) return false;
    // Trials are started only above medium difficulty, so only then are the masks saved. They must
    // be taken before the trial stage narrows constraintCells_, since the trial copies start from
    // what the values alone imply.
    if (difficulty_ > SudokuStepDifficultyMedium) {
        valueMasks_.resize(size_t(total));
        for (int32_t cell = 0; cell < total; ++cell) valueMasks_[size_t(cell)] = constraintCells_[size_t(cell)].AllowBitmask();
    }

    ApplyEasyConstraints();
    if (Verify()) {
        // Runs at every difficulty, so even a trial's easy check finds single-digit cells and
        // digits left without a place.
        ApplyMediumConstraints(false);
        Verify();
    }
    if (!valid_ || !decideVals_.empty()) return valid_;
    // Trials are checked at easy difficulty and do not get here, which keeps the search one level
    // deep.
    if (difficulty_ > SudokuStepDifficultyMedium) ApplyInvariantConstraints();
    return valid_;
}

bool CSudokuSolverStep::constraintsFromBase(const CSudokuPuzzle& puzzle) {
    // A trial only adds digits that its constraints allowed, so no added digit repeats a
    // base digit of its blocks: the constraints of the values are those of the base
    // values, less what each added digit takes from its peers (the same steps in the
    // same cell order as from the start).
    const CSudokuPuzzle::ConstraintBase* base = puzzle.getConstraintBase();
    const int32_t total = puzzle.Total();
    if (!base || int32_t(base->values.size()) != total || int32_t(base->masks.size()) != total) return false;
    for (int32_t cell = 0; cell < total; ++cell) {
        // A cell filled in the base must still hold the same digit; an empty one may stay empty or
        // take a digit its base mask allows. With mask 0b10100, 0 and 4 pass but 3 does not.
        // Refusing happens before any constraint is touched, so the caller can build them from
        // scratch.
        const int32_t was = base->values[size_t(cell)];
        const int32_t v = puzzle.get(cell);
        if (was != CSudokuPuzzle::kEmptyValue ? v != was
                                              : v != was && !(v >= 1 && v <= 31 && (base->masks[size_t(cell)] >> v & 1)))
            return false;
    }
    const CSudokuPuzzle::Shape& shape = puzzle.shape();
    for (int32_t cell = 0; cell < total; ++cell) constraintCells_[size_t(cell)].Restrict(base->masks[size_t(cell)]);
    for (int32_t cell = 0; cell < total; ++cell) {
        const int32_t v = puzzle.get(cell);
        // Only cells filled since the base was taken need work, so a fresh trial updates the peers
        // of a single cell.
        if (v == base->values[size_t(cell)]) continue;
        const int32_t keep = v >= 1 && v <= 31 ? ~int32_t(uint32_t(1) << v) : -1;
        for (int32_t other : shape.peers[size_t(cell)]) constraintCells_[size_t(other)].Restrict(keep);
        constraintCells_[size_t(cell)].AllowAll(false);
        constraintCells_[size_t(cell)].SetAllowValue(v, true);
        // Setting the digit replaced the mask that came from the base, so the excluded marks are
        // taken off again.
        constraintCells_[size_t(cell)].Restrict(~shape.excludedMasks[size_t(cell)]);
    }
    return true;
}

CSudokuSolverStep::Places CSudokuSolverStep::placesOfBlock(size_t index) const {
    if (fromBase_) return Places{scratch_->placeNone[index], scratch_->placeOnce[index]};
    const DigitPlaces places =
        countDigitPlaces(constraintCells_, *puzzle_, puzzle_->shape().blocks[index].cells, uint32_t(allDigits_));
    return Places{places.none, places.once};
}

void CSudokuSolverStep::prepareTrialBase(CSudokuPuzzle::ConstraintBase& base) const {
    constexpr size_t kSlots = CSudokuPuzzle::ConstraintBase::kDigitSlots;
    base.ready = false;
    const CSudokuPuzzle::Shape& shape = puzzle_->shape();
    const size_t total = base.values.size();
    if (base.masks.size() != total || size_t(shape.cellCount) != total || valuesCount_ < 1 || valuesCount_ > 31) return;
    const uint32_t allDigits = uint32_t(allDigits_);
    base.cells.clear();
    base.cells.reserve(total);
    base.firstEmpty = -1;
    base.nakedSingles.clear();
    for (size_t cell = 0; cell < total; ++cell) {
        CConstraintCell constraint(valuesCount_, int32_t(cell), allDigits_);
        constraint.Restrict(base.masks[cell]);
        if (constraint.IsError() && base.firstEmpty < 0) base.firstEmpty = int32_t(cell);
        if (base.values[cell] == CSudokuPuzzle::kEmptyValue && constraint.IsInvariant())
            base.nakedSingles.push_back(int32_t(cell));
        base.cells.push_back(constraint);
    }
    const size_t blocks = shape.blocks.size();
    base.blocksOfCell.assign(total, {});
    base.counts.assign(blocks * kSlots, 0);
    base.none.assign(blocks, 0);
    base.one.assign(blocks, 0);
    base.held.assign(blocks, 0);
    base.activeBlocks.clear();
    for (size_t b = 0; b < blocks; ++b) {
        const auto& cells = shape.blocks[b].cells;
        // The counts are kept in bytes.
        if (cells.size() > 255) return;
        uint8_t* counts = &base.counts[b * kSlots];
        for (int32_t cell : cells) {
            if (cell < 0 || size_t(cell) >= total) return;
            base.blocksOfCell[size_t(cell)].push_back(int32_t(b));
            const uint32_t mask = uint32_t(base.cells[size_t(cell)].AllowBitmask());
            forEachDigit(int32_t(mask), [&](int32_t d) { ++counts[d]; });
            if (base.values[size_t(cell)] != CSudokuPuzzle::kEmptyValue) base.held[b] |= mask;
        }
        for (int32_t d = 1; d < int32_t(kSlots); ++d) {
            if (counts[d] == 0) base.none[b] |= uint32_t(1) << d;
            if (counts[d] == 1) base.one[b] |= uint32_t(1) << d;
        }
        base.none[b] &= allDigits;
        base.one[b] &= allDigits;
        if (base.none[b] | (base.one[b] & ~base.held[b])) base.activeBlocks.push_back(int32_t(b));
    }
    base.ready = true;
}

bool CSudokuSolverStep::checkTrial(CSudokuPuzzle* puzzle) {
    constexpr size_t kSlots = CSudokuPuzzle::ConstraintBase::kDigitSlots;
    const CSudokuPuzzle::ConstraintBase* base = puzzle ? puzzle->getConstraintBase() : nullptr;
    const int32_t total = puzzle ? puzzle->Total() : 0;
    if (!base || !base->ready || total == 0 || int32_t(base->cells.size()) != total ||
        base->cells.front().ValuesCount() != puzzle->ValuesCount() ||
        puzzle->shape().blocks.size() != base->none.size())
        return doWithPuzzle(puzzle, SudokuStepDifficultyEasy, false);
    thread_local TrialScratch scratch;
    TrialScratch& t = scratch;
    // The cells the trial added to the base's values, as constraintsFromBase takes them.
    t.added.clear();
    auto fits = [&](int32_t cell) {
        const int32_t was = base->values[size_t(cell)];
        const int32_t v = puzzle->get(cell);
        return was == CSudokuPuzzle::kEmptyValue && v >= 1 && v <= 31 && (base->masks[size_t(cell)] >> v & 1);
    };
    if (const std::vector<int32_t>* fixed = puzzle->cellsFixedSinceBase()) {
        // Only the cells fixed since the base can differ from it.
        for (int32_t cell : *fixed)
            if (puzzle->get(cell) != base->values[size_t(cell)]) t.added.push_back(cell);
        std::sort(t.added.begin(), t.added.end());
        t.added.erase(std::unique(t.added.begin(), t.added.end()), t.added.end());
        for (int32_t cell : t.added)
            if (!fits(cell)) return doWithPuzzle(puzzle, SudokuStepDifficultyEasy, false);
    } else {
        for (int32_t cell = 0; cell < total; ++cell) {
            if (puzzle->get(cell) == base->values[size_t(cell)]) continue;
            if (!fits(cell)) return doWithPuzzle(puzzle, SudokuStepDifficultyEasy, false);
            t.added.push_back(cell);
        }
    }

    reset();
    puzzle_ = puzzle;
    valuesCount_ = puzzle->ValuesCount();
    difficulty_ = SudokuStepDifficultyEasy;
    stopAtFirst_ = false;
    allDigits_ = CConstraintCell::allowMask(valuesCount_);
    const CSudokuPuzzle::Shape& shape = puzzle->shape();
    constraintCells_ = base->cells;
    decidedDigit_.assign(size_t(total), 0);

    // The added digits leave their peers (in cell order, as from the start); every cell
    // whose mask that changes is noted, and so is every added cell.
    if (++t.stamp == 0 || t.cellStamp.size() != size_t(total)) {
        t.cellStamp.assign(size_t(total), 0);
        t.stamp = 1;
    }
    t.touched.clear();
    auto touch = [&](int32_t cell) {
        if (t.cellStamp[size_t(cell)] == t.stamp) return;
        t.cellStamp[size_t(cell)] = t.stamp;
        t.touched.push_back(cell);
    };
    for (int32_t cell : t.added) {
        const int32_t v = puzzle->get(cell);
        const int32_t keep = ~int32_t(uint32_t(1) << v);
        for (int32_t other : shape.peers[size_t(cell)])
            if (constraintCells_[size_t(other)].Restrict(keep)) touch(other);
        CConstraintCell& constraint = constraintCells_[size_t(cell)];
        constraint.AllowAll(false);
        constraint.SetAllowValue(v, true);
        constraint.Restrict(~shape.excludedMasks[size_t(cell)]);
        touch(cell);
    }

    // The blocks of the changed cells: their counts less what the cells lost, their held
    // digits with those of the added cells.
    const size_t blocks = base->none.size();
    if (t.blockStamp.size() != blocks || t.stamp == 1) {
        t.blockStamp.assign(blocks, 0);
        t.counts.resize(blocks * kSlots);
        t.one.resize(blocks);
        t.held.resize(blocks);
        t.heldStale.resize(blocks);
    }
    t.placeNone = base->none;
    t.placeOnce.resize(blocks);
    for (size_t b = 0; b < blocks; ++b) t.placeOnce[b] = base->one[b] & ~base->held[b];
    t.dirtyBlocks.clear();
    t.firstEmpty = base->firstEmpty;
    t.singles.clear();
    for (int32_t cell : t.touched) {
        const uint32_t was = uint32_t(base->cells[size_t(cell)].AllowBitmask());
        const uint32_t now = uint32_t(constraintCells_[size_t(cell)].AllowBitmask());
        // Masks only lose digits from the base's; anything else is worked out from the start.
        if (now & ~was) return doWithPuzzle(puzzle, SudokuStepDifficultyEasy, false);
        if (now == 0 && (t.firstEmpty < 0 || cell < t.firstEmpty)) t.firstEmpty = cell;
        const bool decided = puzzle->IsCellDecided(cell);
        const bool decidedInBase = base->values[size_t(cell)] != CSudokuPuzzle::kEmptyValue;
        if (!decided && constraintCells_[size_t(cell)].IsInvariant()) t.singles.push_back(cell);
        const uint32_t lost = was & ~now;
        for (int32_t b : base->blocksOfCell[size_t(cell)]) {
            if (t.blockStamp[size_t(b)] != t.stamp) {
                t.blockStamp[size_t(b)] = t.stamp;
                t.dirtyBlocks.push_back(b);
                std::copy_n(&base->counts[size_t(b) * kSlots], kSlots, &t.counts[size_t(b) * kSlots]);
                t.one[size_t(b)] = base->one[size_t(b)];
                t.held[size_t(b)] = base->held[size_t(b)];
                t.heldStale[size_t(b)] = 0;
            }
            uint8_t* counts = &t.counts[size_t(b) * kSlots];
            forEachDigit(int32_t(lost), [&](int32_t d) {
                const uint32_t bit = uint32_t(1) << d;
                const uint8_t left = --counts[d];
                if (left == 1) {
                    t.one[size_t(b)] |= bit;
                } else if (left == 0) {
                    t.one[size_t(b)] &= ~bit;
                    t.placeNone[size_t(b)] |= bit;
                }
            });
            if (decidedInBase && lost) t.heldStale[size_t(b)] = 1;
            if (decided && !decidedInBase) t.held[size_t(b)] |= now;
        }
    }
    const uint32_t allDigits = uint32_t(allDigits_);
    for (int32_t b : t.dirtyBlocks) {
        uint32_t held = t.held[size_t(b)];
        if (t.heldStale[size_t(b)]) {
            held = 0;
            for (int32_t cell : shape.blocks[size_t(b)].cells)
                if (puzzle->IsCellDecided(cell)) held |= uint32_t(constraintCells_[size_t(cell)].AllowBitmask());
        }
        t.placeNone[size_t(b)] &= allDigits;
        t.placeOnce[size_t(b)] = t.one[size_t(b)] & allDigits & ~held;
    }
    t.active.clear();
    for (int32_t b : base->activeBlocks)
        if (t.blockStamp[size_t(b)] != t.stamp) t.active.push_back(b);
    for (int32_t b : t.dirtyBlocks)
        if (t.placeNone[size_t(b)] | t.placeOnce[size_t(b)]) t.active.push_back(b);
    std::sort(t.active.begin(), t.active.end());
    // Naked singles: the base's among the cells left as they were, and the changed ones.
    for (int32_t cell : base->nakedSingles)
        if (t.cellStamp[size_t(cell)] != t.stamp) t.singles.push_back(cell);
    std::sort(t.singles.begin(), t.singles.end());

    scratch_ = &t;
    fromBase_ = true;
    if (Verify()) {
        ApplyEasyConstraints();
        if (Verify()) {
            ApplyMediumConstraints(false);
            Verify();
        }
    }
    fromBase_ = false;
    scratch_ = nullptr;
    return valid_;
}

template <class Visit>
void CSudokuSolverStep::forEachPlacesBlock(Visit&& visit) const {
    // From a prepared base only the blocks with a digit of no place or of one place are
    // listed (in the shape's order); the others would decide nothing.
    if (fromBase_) {
        for (int32_t index : scratch_->active) visit(size_t(index));
        return;
    }
    for (size_t index = 0; index < puzzle_->shape().blocks.size(); ++index) visit(index);
}

void CSudokuSolverStep::ApplyEasyConstraints() {
    const auto& blocks = puzzle_->shape().blocks;
    forEachPlacesBlock([&](size_t index) {
        const auto& block = blocks[index];
        if (block.type != SudBlockTypeBox && block.type != SudBlockTypeChain) return;
        const Places places = placesOfBlock(index);
        forEachDigit(int32_t(places.once),
                     [&](int32_t d) { RegisterDecideVal(placeOf(constraintCells_, block.cells, d), d, false); });
    });
}

void CSudokuSolverStep::ApplyMediumConstraints(bool checkOnly) {
    const int32_t total = int32_t(constraintCells_.size());
    // A filled cell allows its own digit alone; registering it would decide nothing.
    if (fromBase_) {
        for (int32_t cell : scratch_->singles)
            RegisterDecideVal(cell, constraintCells_[size_t(cell)].InvariantValue(), checkOnly);
    } else {
        for (int32_t cell = 0; cell < total; ++cell)
            if (!puzzle_->IsCellDecided(cell) && constraintCells_[size_t(cell)].IsInvariant())
                RegisterDecideVal(cell, constraintCells_[size_t(cell)].InvariantValue(), checkOnly);
    }
    const auto& blocks = puzzle_->shape().blocks;
    forEachPlacesBlock([&](size_t index) {
        const auto& block = blocks[index];
        if (!block.holdsAllValues) return;
        const Places places = placesOfBlock(index);
        forEachDigit(int32_t(places.none | places.once), [&](int32_t d) {
            if (places.none >> d & 1u) {
                valid_ = false;
                errors_.missingBlock = block.uniqueId;
                errors_.missingValue = d;
            } else {
                RegisterDecideVal(placeOf(constraintCells_, block.cells, d), d, checkOnly);
            }
        });
    });
}

void CSudokuSolverStep::failDecision(int32_t cell, int32_t digit) {
    valid_ = false;
    errors_.decisionCell = cell;
    errors_.decisionValue = digit;
}

// Accepts a value only if it agrees with the puzzle, with what this step already decided for the
// cell, and with equal digits decided in its blocks. The same value found twice, say by cell and
// by block, is ignored the second time; a different one is a contradiction.
void CSudokuSolverStep::RegisterDecideVal(int32_t cell, int32_t digit, bool checkOnly) {
    if (digit == 0) {
        failDecision(cell, digit);
        return;
    }
    if (puzzle_->IsCellDecided(cell)) {
        if (puzzle_->get(cell) != digit) {
            failDecision(cell, digit);
            errors_.puzzleValue = puzzle_->get(cell);
        }
        return;
    }
    if (int32_t decided = decidedDigit_[size_t(cell)]) {
        if (decided != digit) {
            failDecision(cell, digit);
            errors_.decidedValue = decided;
        }
        return;
    }
    if (digit < 1 || digit > 31) {
        failDecision(cell, digit);
        return;
    }
    // The masks do not yet reflect values decided in this run, so two cells of one block could
    // both claim 7; this scan catches that.
    for (const CDecideVal& value : decideVals_) {
        if (value.value != digit || !isDecision(value)) continue;
        const int32_t other = value.index;
        int32_t block = puzzle_->shape().commonBlock(other, cell);
        if (block >= 0) {
            failDecision(cell, digit);
            errors_.clashCell = other;
            errors_.clashBlock = block;
            return;
        }
    }
    // With checkOnly the tests above can still make the step invalid, but no value is recorded.
    if (checkOnly) return;
    decideVals_.push_back(CDecideVal::createWithIndexAndValue(cell, digit));
    decidedDigit_[size_t(cell)] = digit;
}

bool CSudokuSolverStep::Verify() {
    if (fromBase_) {
        if (scratch_->firstEmpty < 0) return valid_;
        valid_ = false;
        errors_.emptyCell = scratch_->firstEmpty;
        return false;
    }
    for (const CConstraintCell& cell : constraintCells_) {
        if (cell.IsError()) {
            valid_ = false;
            errors_.emptyCell = cell.cellIndex();
            return false;
        }
    }
    return valid_;
}

bool CSudokuSolverStep::disallowTrial(CSudokuApplyStep& trial, const CSudokuSolverStep& failed) {
    constraintCells_[size_t(trial.cell())].SetAllowValue(trial.digit(), false);
    trial.drop();
    if (!stopAtFirst_ || !puzzle_->isAssistantCandidate(trial.cell(), trial.digit())) return false;
    resultCell_ = trial.cell();
    resultValue_ = trial.digit();
    resultFound_ = true;
    if (&failed != this) copyErrorsFromStep(failed);
    // The singles the trial followed before its contradiction: what its copy decided
    // beyond the puzzle in earlier passes (in cell order), then what its failed step
    // decided (in the order found).
    followed_.clear();
    const CSudokuPuzzle& tried = *trial.puzzle();
    for (int32_t cell = 0; cell < tried.Total() && cell < puzzle_->Total(); ++cell)
        if (cell != trial.cell() && tried.IsCellDecided(cell) && !puzzle_->IsCellDecided(cell))
            followed_.push_back({cell, tried.get(cell)});
    if (&failed != this) {
        for (const CDecideVal& value : failed.getDecideVals()) {
            if (value.index < 0 || value.index >= puzzle_->Total() || value.value < 1 || value.index == trial.cell() ||
                tried.IsCellDecided(value.index))
                continue;
            followed_.push_back({value.index, value.value});
        }
    }
    return true;
}

void CSudokuSolverStep::ApplyInvariantConstraints() {
    std::vector<engine::RefPtr<CSudokuApplyStep>> trials;
    const int32_t total = puzzle_->Total();
    auto base = std::make_shared<CSudokuPuzzle::ConstraintBase>();
    for (int32_t cell = 0; cell < total; ++cell) base->values.push_back(puzzle_->get(cell));
    base->masks = valueMasks_;
    prepareTrialBase(*base);
    for (int32_t cell = 0; cell < total; ++cell) {
        if (puzzle_->IsCellDecided(cell)) continue;
        for (int32_t d = 1; d <= valuesCount_ && d < 32; ++d) {
            if (!constraintCells_[size_t(cell)].IsAllowValue(d)) continue;
            auto copy = puzzle_->copy();
            copy->setStepDifficulty(SudokuStepDifficultyMedium);
            copy->setConstraintBase(base);
            copy->FixCell(cell, d);
            trials.push_back(CSudokuApplyStep::createWithPuzzle(std::move(copy), cell, d));
        }
    }

    for (int32_t pass = 0; pass < 3; ++pass) {
        pass_ = pass;
        bool changed = false;
        // Every live trial passed its check of the last pass on the puzzle it still has, so
        // a propagation step on it finds those values again and no contradiction; a trial
        // that gained none is as it was checked.
        if (pass > 0)
            for (auto& trial : trials)
                if (trial->isAlive()) trial->advanceByLastCheck();
        for (auto& trial : trials) {
            if (!trial->isAlive() || trial->isCheckedAsIs() || trial->check()) continue;
            changed = true;
            if (disallowTrial(*trial, trial->checkStep())) return;
        }
        if (InvariantCellOptions(trials, changed) && stopAtFirst_) return;
        if (changed) {
            ApplyEasyConstraints();
            ApplyMediumConstraints(false);
            Verify();
        }
        if (!valid_ || !decideVals_.empty()) return;
    }
}

// Whichever digit a cell takes, one of its live trials is right, so another cell keeps only digits
// allowed in at least one of them. If the trials of one cell leave {3, 4} and {4, 7} elsewhere,
// the union is {3, 4, 7}; a second cell whose union there is {4, 7, 8} cuts the options to {4, 7}.
bool CSudokuSolverStep::InvariantCellOptions(const std::vector<engine::RefPtr<CSudokuApplyStep>>& steps,
                                             bool& narrowed) {
    const int32_t total = puzzle_->Total();
    std::vector<int32_t> undecided;
    for (int32_t cell = 0; cell < total; ++cell)
        if (!puzzle_->IsCellDecided(cell)) undecided.push_back(cell);
    const int32_t allDigits = CConstraintCell::allowMask(valuesCount_);
    std::vector<int32_t> options(static_cast<size_t>(total), allDigits);
    std::vector<int32_t> unionOfCell(static_cast<size_t>(total), 0);

    // The trials come grouped by cell, in ascending cell order.
    size_t next = 0;
    for (int32_t j : undecided) {
        for (int32_t i : undecided) unionOfCell[size_t(i)] = 0;
        bool anySurvived = false;
        for (; next < steps.size() && steps[next]->cell() < j; ++next) {
        }
        for (; next < steps.size() && steps[next]->cell() == j; ++next) {
            const CSudokuApplyStep& trial = *steps[next];
            if (!trial.isAlive()) continue;
            anySurvived = true;
            const auto& allowed = trial.checkStep().getConstraintCells();
            for (int32_t i : undecided) unionOfCell[size_t(i)] |= allowed[size_t(i)].AllowBitmask();
        }
        // Every digit of this vacant cell has failed, so the puzzle state itself is contradictory.
        if (!anySurvived) valid_ = false;
        for (int32_t i : undecided) options[size_t(i)] &= unionOfCell[size_t(i)];
    }

    for (int32_t j : undecided) {
        CConstraintCell& constraint = constraintCells_[size_t(j)];
        if (!constraint.Restrict(options[size_t(j)])) continue;
        narrowed = true;
        // Report only a narrowing that removes a digit the assistant still shows.
        const int32_t removed = puzzle_->assistantCandidateMask(j) & ~constraint.AllowBitmask() & allDigits;
        // The narrowing stays in the mask and is flagged in narrowed even when it is not reported,
        // so later deductions can use it.
        if (puzzle_->getCandidates() && removed == 0) continue;
        resultCell_ = j;
        resultMask_ = constraint.AllowBitmask();
        resultFound_ = true;
        findNarrowingCell(steps, undecided, removed);
        return true;
    }
    return false;
}

void CSudokuSolverStep::findNarrowingCell(const std::vector<engine::RefPtr<CSudokuApplyStep>>& steps,
                                          const std::vector<int32_t>& undecided, int32_t removed) {
    // Run once per finding: the trials of each cell again, grouped by cell as above.
    size_t next = 0;
    for (int32_t j : undecided) {
        for (; next < steps.size() && steps[next]->cell() < j; ++next) {
        }
        int32_t allowed = 0;
        int32_t digits = 0;
        for (; next < steps.size() && steps[next]->cell() == j; ++next) {
            const CSudokuApplyStep& trial = *steps[next];
            if (!trial.isAlive()) continue;
            digits |= int32_t(uint32_t(1) << trial.digit());
            allowed |= trial.checkStep().getConstraintCells()[size_t(resultCell_)].AllowBitmask();
        }
        // Looks for removed digits that no live trial of cell j allows in the result cell. With
        // removed {3, 8} and allowed {4, 8}, only 3 is explained by j, and narrowing_ records just
        // that. The first such cell is taken; if there is none, narrowing_ keeps the default from
        // reset.
        if (j == resultCell_ || digits == 0 || (removed & ~allowed) == 0) continue;
        narrowing_ = Narrowing{j, digits, removed & ~allowed};
        return;
    }
}
