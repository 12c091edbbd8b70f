#include "sudoku/solver/techniques/ForcingChains.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>

#include "sudoku/VxSudConstants.h"
#include "sudoku/model/VxSudBlockCellsSet.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudSolver.h"
#include "sudoku/solver/techniques/Chains.h"
#include "sudoku/solver/trial/TrialReason.h"

std::string ForcingChain::description() const {
    const char* kinds[] = {"contradiction", "cell", "digit"};
    std::string text = std::string(level > 0 ? "<ForcingNet " : "<ForcingChain ") + kinds[int(kind)] + " " +
                       std::to_string(source);
    if (kind != Kind::Cell) text += " digit " + std::to_string(digit);
    if (level > 0) text += " level " + std::to_string(level);
    text += " branches " + std::to_string(branches.size()) + " removed:";
    for (const auto& candidate : removed) text += candidate->description() + " ";
    return text + ">";
}

namespace {

// SudSolver::maskFromCellValue, inline: the propagation asks for it on every fact.
inline int32_t bitOf(int32_t digit) { return digit > 0 && digit <= kSudMaxMaskDigit ? int32_t(1) << digit : 0; }

// Fact numbers are kept in 16 bits: a board has fewer candidates than that (each fact,
// nested ones included, turns one candidate on or off), larger ones are not searched.
constexpr uint16_t kNoFact = std::numeric_limits<uint16_t>::max();

// The board as the propagation reads it: candidates, placed digits, each cell's peers (the
// cells of its blocks), complete blocks and cages.
struct ChainBoard {
    int32_t cells = 0;
    int32_t slots = 0;
    std::vector<int32_t> masks;
    std::vector<int32_t> digits;
    std::vector<std::vector<int32_t>> peers;
    std::vector<const SudSolverBlock*> houses;
    std::vector<std::vector<int32_t>> housesOfCell;
    std::vector<const SudSolverBlock*> cages;
    std::vector<std::vector<int32_t>> cagesOfCell;
    // The facts every propagation of one search may still add together; a search that
    // runs out finds nothing (so a board with many open cells, or several solutions, costs
    // a bounded time, the same each time).
    mutable int64_t budget = std::numeric_limits<int64_t>::max();
    bool spent() const { return budget <= 0; }
    // A propagation's starting tables: no fact for any candidate yet; per house and digit
    // (slots a house) the open cells that hold it, and per house the digits placed in it.
    std::vector<uint16_t> noOffFacts;
    std::vector<uint16_t> noOnFacts;
    std::vector<uint8_t> places;
    std::vector<uint32_t> placed;

    explicit ChainBoard(SudSolver& solver) {
        cells = solver.cellsCount();
        slots = std::min(solver.digitsCount(), kSudMaxMaskDigit) + 1;
        masks.assign(size_t(cells), 0);
        digits.assign(size_t(cells), 0);
        peers.resize(size_t(cells));
        housesOfCell.resize(size_t(cells));
        cagesOfCell.resize(size_t(cells));
        for (int32_t cell = 0; cell < cells; ++cell) {
            if (solver.isVacant(cell)) {
                masks[size_t(cell)] = solver.possibleCellValuesMask(cell);
            } else {
                digits[size_t(cell)] = solver.cellDigit(cell);
            }
        }
        std::vector<char> seen(size_t(cells), 0);
        for (int32_t cell = 0; cell < cells; ++cell) {
            for (const SudSolverBlock* block : solver.blocksForCell(cell)) {
                for (int32_t other : block->cells) {
                    if (other == cell || seen[size_t(other)]) continue;
                    seen[size_t(other)] = 1;
                    peers[size_t(cell)].push_back(other);
                }
            }
            for (int32_t other : peers[size_t(cell)]) seen[size_t(other)] = 0;
        }
        for (const SudSolverBlock& block : solver.blocks()) {
            if (block.complete) {
                for (int32_t cell : block.cells) housesOfCell[size_t(cell)].push_back(int32_t(houses.size()));
                houses.push_back(&block);
            }
            if (block.type == SudBlockTypeSum && block.set && block.set->getSum() > 0) {
                for (int32_t cell : block.cells) cagesOfCell[size_t(cell)].push_back(int32_t(cages.size()));
                cages.push_back(&block);
            }
        }
        noOffFacts.assign(size_t(cells) * size_t(slots), kNoFact);
        noOnFacts.assign(size_t(cells), kNoFact);
        places.assign(houses.size() * size_t(slots), 0);
        placed.assign(houses.size(), 0);
        for (size_t h = 0; h < houses.size(); ++h) {
            for (int32_t cell : houses[h]->cells) {
                if (digits[size_t(cell)] != 0) {
                    placed[h] |= uint32_t(bitOf(digits[size_t(cell)]));
                    continue;
                }
                for (uint32_t bits = uint32_t(masks[size_t(cell)]); bits; bits &= bits - 1) {
                    const size_t d = size_t(std::countr_zero(bits));
                    // A count of 255 or more is never read as one or none.
                    if (d < size_t(slots) && places[h * size_t(slots) + d] < 255) ++places[h * size_t(slots) + d];
                }
            }
        }
    }
};


struct NestedProof;

// Everything that follows from one assumption: each fact with the facts that forced it,
// in the order found (breadth first, so nearer facts come first), until nothing more
// follows or a contradiction shows. A propagation nested in another starts from that
// one's board; its facts are numbered after the other's (those below base are the outer
// propagations').
class Propagation {
public:
    Propagation(const ChainBoard& board, bool keepTrail, int32_t level)
        : masks(board.masks),
          digits(board.digits),
          offFact(board.noOffFacts),
          onFact(board.noOnFacts),
          places_(board.places),
          placed_(board.placed),
          board_(board),
          keepTrail_(keepTrail),
          level_(level) {}

    // A trial on the board outer has reached, one level shallower.
    explicit Propagation(const Propagation& outer)
        : masks(outer.masks),
          digits(outer.digits),
          offFact(outer.offFact),
          onFact(outer.onFact),
          base(outer.base + int32_t(outer.facts.size())),
          places_(outer.places_),
          placed_(outer.placed_),
          board_(outer.board_),
          keepTrail_(outer.keepTrail_),
          level_(outer.level_ - 1) {}

    // False when the assumption leads to a contradiction.
    bool run(const ForcingChainFact& assumption) {
        add(assumption, {});
        while (true) {
            while (head_ < queue_.size() && !contradicted && !board_.spent()) {
                const int32_t index = queue_[head_++];
                if (fact(index).on) {
                    followOn(index);
                } else {
                    followOff(index);
                }
            }
            if (contradicted || level_ <= 0 || board_.spent() || !nestedRound()) break;
        }
        return !contradicted;
    }

    const ForcingChainFact& fact(int32_t index) const { return facts[size_t(index - base)]; }
    int32_t end() const { return base + int32_t(facts.size()); }

    // The facts of this propagation that the given ones rest on (themselves included), in
    // the order found; the outer facts they rest on go to outer when given.
    std::vector<int32_t> proofOf(std::vector<int32_t> targets, std::vector<int32_t>* outer = nullptr) const {
        std::vector<char> in(facts.size(), 0);
        std::vector<int32_t> proof;
        while (!targets.empty()) {
            const int32_t index = targets.back();
            targets.pop_back();
            if (index < 0 || index == kNoFact) continue;
            if (index < base) {
                if (outer && std::find(outer->begin(), outer->end(), index) == outer->end()) outer->push_back(index);
                continue;
            }
            if (in[size_t(index - base)]) continue;
            in[size_t(index - base)] = 1;
            proof.push_back(index);
            for (int32_t parent : parents[size_t(index - base)]) targets.push_back(parent);
        }
        std::sort(proof.begin(), proof.end());
        return proof;
    }

    uint16_t offIndex(int32_t cell, int32_t digit) const {
        return offFact[size_t(cell) * size_t(board_.slots) + size_t(digit)];
    }
    const std::vector<int32_t>& parentsOf(int32_t index) const { return parents[size_t(index - base)]; }
    // The nested trial that removed a fact, when it was one (with the trail kept).
    const NestedProof* nestedOf(int32_t index) const {
        const size_t i = size_t(index - base);
        return i < nested.size() ? nested[i].get() : nullptr;
    }

    std::vector<int32_t> masks;
    std::vector<int32_t> digits;
    std::vector<uint16_t> offFact;
    std::vector<uint16_t> onFact;
    int32_t base = 0;
    std::vector<ForcingChainFact> facts;
    std::vector<std::vector<int32_t>> parents;
    std::vector<std::shared_ptr<const NestedProof>> nested;
    bool contradicted = false;
    // The facts the contradiction rests on, and what it is.
    std::vector<int32_t> contradiction;
    ForcingContradiction what;

private:
    void contradict(std::vector<int32_t> causes, const ForcingContradiction& kind) {
        if (contradicted) return;
        contradicted = true;
        std::erase(causes, int32_t(kNoFact));
        contradiction = std::move(causes);
        what = kind;
    }

    // Tries every candidate left on this board in a nested propagation; each that fails
    // is removed here. True when anything was removed.
    bool nestedRound();

    void add(const ForcingChainFact& fact, std::vector<int32_t> causes,
             std::shared_ptr<const NestedProof> proof = nullptr) {
        using K = ForcingContradiction::Kind;
        if (contradicted) return;
        const size_t cell = size_t(fact.cell);
        const size_t slot = cell * size_t(board_.slots) + size_t(fact.digit);
        if (fact.on) {
            if (digits[cell] == fact.digit) return;
            if (digits[cell] != 0) {
                causes.push_back(onFact[cell]);
                return contradict(std::move(causes), {K::TwoDigits, fact.cell, -1, fact.digit, digits[cell]});
            }
            if (!(masks[cell] & bitOf(fact.digit))) {
                causes.push_back(offFact[slot]);
                return contradict(std::move(causes), {K::Excluded, fact.cell, -1, fact.digit});
            }
            place(cell, fact.digit);
            onFact[cell] = uint16_t(end());
        } else {
            if (!(masks[cell] & bitOf(fact.digit))) return;
            if (digits[cell] == fact.digit) {
                causes.push_back(onFact[cell]);
                return contradict(std::move(causes), {K::Excluded, fact.cell, -1, fact.digit});
            }
            takeOff(cell, fact.digit);
            offFact[slot] = uint16_t(end());
        }
        --board_.budget;
        queue_.push_back(end());
        facts.push_back(fact);
        if (keepTrail_) {
            parents.push_back(std::move(causes));
            nested.push_back(std::move(proof));
        }
    }

    // The digit goes into the open cell: the cell's candidates leave its houses' counts of
    // open places, and the digit is placed in them.
    void place(size_t cell, int32_t digit) {
        const size_t slots = size_t(board_.slots);
        for (int32_t h : board_.housesOfCell[cell]) {
            uint8_t* counts = &places_[size_t(h) * slots];
            for (uint32_t bits = uint32_t(masks[cell]); bits; bits &= bits - 1) {
                const size_t d = size_t(std::countr_zero(bits));
                if (d < slots && counts[d] < 255) --counts[d];
            }
            placed_[size_t(h)] |= uint32_t(bitOf(digit));
        }
        digits[cell] = digit;
    }
    // The digit leaves the cell's candidates, and so its houses' open places while the cell
    // is open.
    void takeOff(size_t cell, int32_t digit) {
        masks[cell] &= ~bitOf(digit);
        if (digits[cell] != 0 || size_t(digit) >= size_t(board_.slots)) return;
        for (int32_t h : board_.housesOfCell[cell]) {
            uint8_t& count = places_[size_t(h) * size_t(board_.slots) + size_t(digit)];
            if (count < 255) --count;
        }
    }

    // add with the one fact that forced it: the list of causes is made only where it is
    // kept (the trail, a contradiction).
    void add(const ForcingChainFact& fact, int32_t cause) {
        if (keepTrail_ || contradicted) return add(fact, std::vector<int32_t>{cause});
        const size_t cell = size_t(fact.cell);
        const int32_t bit = bitOf(fact.digit);
        if (fact.on) {
            if (digits[cell] == fact.digit) return;
            if (digits[cell] != 0 || !(masks[cell] & bit)) return add(fact, std::vector<int32_t>{cause});
            place(cell, fact.digit);
            onFact[cell] = uint16_t(end());
        } else {
            if (!(masks[cell] & bit)) return;
            if (digits[cell] == fact.digit) return add(fact, std::vector<int32_t>{cause});
            takeOff(cell, fact.digit);
            offFact[cell * size_t(board_.slots) + size_t(fact.digit)] = uint16_t(end());
        }
        --board_.budget;
        queue_.push_back(end());
        facts.push_back(fact);
    }

    void followOn(int32_t index) {
        using K = ForcingContradiction::Kind;
        const ForcingChainFact current = fact(index);
        const size_t cell = size_t(current.cell);
        for (uint32_t bits = uint32_t(masks[cell] & ~bitOf(current.digit)); bits; bits &= bits - 1)
            add({current.cell, std::countr_zero(bits), false}, index);
        for (int32_t peer : board_.peers[cell]) {
            if (digits[size_t(peer)] == current.digit)
                return contradict({index, onFact[size_t(peer)]}, {K::Twice, current.cell, peer, current.digit});
            if (digits[size_t(peer)] == 0 && (masks[size_t(peer)] & bitOf(current.digit)))
                add({peer, current.digit, false}, index);
        }
        // A cage with one open cell left: that cell takes what the total still needs.
        for (int32_t c : board_.cagesOfCell[cell]) {
            const SudSolverBlock& cage = *board_.cages[size_t(c)];
            int32_t open = -1;
            int32_t openCount = 0;
            int32_t sum = 0;
            std::vector<int32_t> causes;
            for (int32_t member : cage.cells) {
                if (digits[size_t(member)] == 0) {
                    open = member;
                    ++openCount;
                } else {
                    sum += digits[size_t(member)];
                    if (keepTrail_ && onFact[size_t(member)] != kNoFact) causes.push_back(onFact[size_t(member)]);
                }
            }
            const int32_t need = cage.set->getSum() - sum;
            const ForcingContradiction total{K::CageTotal, current.cell, -1, 0, 0, cage.uniqueId};
            if (openCount == 0 && need != 0) return contradict(causes, total);
            if (openCount != 1) continue;
            if (need < 1 || need >= board_.slots) return contradict(causes, total);
            if (!(masks[size_t(open)] & bitOf(need))) {
                causes.push_back(offIndex(open, need));
                return contradict(causes, total);
            }
            add({open, need, true}, std::move(causes));
        }
    }

    void followOff(int32_t index) {
        using K = ForcingContradiction::Kind;
        const ForcingChainFact current = fact(index);
        const size_t cell = size_t(current.cell);
        if (digits[cell] == 0) {
            const int32_t left = masks[cell];
            if (left == 0 || std::popcount(uint32_t(left)) == 1) {
                // The causes are kept with the trail only.
                std::vector<int32_t> causes;
                for (uint32_t bits = uint32_t(board_.masks[cell] & ~left); keepTrail_ && bits; bits &= bits - 1) {
                    const uint16_t off = offIndex(current.cell, std::countr_zero(bits));
                    if (off != kNoFact) causes.push_back(off);
                }
                if (left == 0) return contradict(std::move(causes), {K::NoCandidate, current.cell});
                add({current.cell, std::countr_zero(uint32_t(left)), true}, std::move(causes));
            }
        }
        // The digit's last place in a house.
        for (int32_t h : board_.housesOfCell[cell]) {
            // Placed, or more than one open place: nothing follows (the counts are kept
            // as facts come, so only a house left with at most one place is read).
            if ((placed_[size_t(h)] & uint32_t(bitOf(current.digit))) ||
                (size_t(current.digit) < size_t(board_.slots) &&
                 places_[size_t(h) * size_t(board_.slots) + size_t(current.digit)] > 1))
                continue;
            const SudSolverBlock& house = *board_.houses[size_t(h)];
            int32_t place = -1;
            int32_t places = 0;
            bool placed = false;
            for (int32_t member : house.cells) {
                if (digits[size_t(member)] == current.digit) placed = true;
                if (digits[size_t(member)] == 0 && (masks[size_t(member)] & bitOf(current.digit))) {
                    place = member;
                    ++places;
                }
            }
            if (placed || places > 1) continue;
            std::vector<int32_t> causes;
            for (int32_t member : house.cells) {
                if (!keepTrail_) break;
                const uint16_t off = offIndex(member, current.digit);
                if (member != place && off != kNoFact) causes.push_back(off);
            }
            if (places == 0)
                return contradict(std::move(causes), {K::NoPlace, -1, -1, current.digit, 0, house.uniqueId});
            add({place, current.digit, true}, std::move(causes));
        }
    }

    // Per house and digit the open cells holding it, per house the digits placed (kept
    // with every fact, from the board's).
    std::vector<uint8_t> places_;
    std::vector<uint32_t> placed_;
    const ChainBoard& board_;
    bool keepTrail_;
    int32_t level_;
    std::vector<int32_t> queue_;
    size_t head_ = 0;
};

// A removal found by a nested trial: the trial's facts found true, in order, and what it
// ran into (with the trials nested in it).
struct NestedProof {
    ForcingChainFact assumption;
    std::vector<ForcingChainFact> steps;
    std::vector<std::shared_ptr<const NestedProof>> stepProofs;
    ForcingContradiction what;
};

bool Propagation::nestedRound() {
    bool any = false;
    for (int32_t cell = 0; cell < board_.cells && !contradicted && !board_.spent(); ++cell) {
        if (digits[size_t(cell)] != 0) continue;
        for (uint32_t bits = uint32_t(masks[size_t(cell)]); bits && !contradicted && !board_.spent(); bits &= bits - 1) {
            const int32_t digit = std::countr_zero(bits);
            // A candidate removed earlier in this round is not tried again.
            if (!(masks[size_t(cell)] & bitOf(digit))) continue;
            Propagation trial(*this);
            if (trial.run({cell, digit, true}) || board_.spent()) continue;
            std::vector<int32_t> causes;
            std::shared_ptr<NestedProof> proof;
            if (keepTrail_) {
                std::vector<int32_t> targets = trial.contradiction;
                targets.push_back(trial.base);
                const std::vector<int32_t> steps = trial.proofOf(targets, &causes);
                proof = std::make_shared<NestedProof>();
                proof->assumption = {cell, digit, true};
                proof->what = trial.what;
                for (int32_t index : steps) {
                    const ForcingChainFact& step = trial.fact(index);
                    const NestedProof* inner = trial.nestedOf(index);
                    if (index == trial.base || (!step.on && !inner)) continue;
                    proof->steps.push_back(step);
                    proof->stepProofs.push_back(inner ? std::shared_ptr<const NestedProof>(trial.nested[size_t(
                                                            index - trial.base)])
                                                      : nullptr);
                }
            }
            add({cell, digit, false}, std::move(causes), std::move(proof));
            any = true;
        }
    }
    return any;
}

// What one assumption leaves: contradiction or the candidates, and when each removed
// candidate went (its fact number).
struct Outcome {
    bool contradicted = false;
    uint32_t factCount = 0;
    std::vector<int32_t> masks;
    std::vector<uint16_t> offFact;
};

// A candidate removal and the assumptions (branches) that prove it.
struct Conclusion {
    ForcingChain::Kind kind = ForcingChain::Kind::Contradiction;
    int32_t source = -1;
    int32_t digit = 0;
    // The assumed candidates, one per branch.
    std::vector<ForcingChainFact> assumptions;
    // Stays -1 until a conclusion is found, which is how run tells success.
    int32_t target = -1;
    int32_t removedMask = 0;
    // Starts at the maximum so that the first conclusion found is accepted.
    uint64_t cost = std::numeric_limits<uint64_t>::max();
};

class ForcingChainScan {
public:
    ForcingChainScan(SudSolver& solver, int32_t level, int64_t budget) : board_(solver), level_(level) {
        board_.budget = budget;
    }

    // False when nothing is found, or the budget ran out.
    bool run(Conclusion& best) {
        // Every candidate assumed true once.
        outcomeIndex_.assign(size_t(board_.cells) * size_t(board_.slots), -1);
        for (int32_t cell = 0; cell < board_.cells; ++cell) {
            for (uint32_t bits = uint32_t(board_.masks[size_t(cell)]); bits; bits &= bits - 1) {
                const int32_t digit = std::countr_zero(bits);
                Propagation propagation(board_, false, level_);
                Outcome outcome;
                outcome.contradicted = !propagation.run({cell, digit, true});
                outcome.factCount = uint32_t(propagation.facts.size());
                if (!outcome.contradicted) {
                    outcome.masks = std::move(propagation.masks);
                    outcome.offFact = std::move(propagation.offFact);
                }
                outcomeIndex_[size_t(cell) * size_t(board_.slots) + size_t(digit)] = int32_t(outcomes_.size());
                outcomes_.push_back(std::move(outcome));
                if (board_.spent()) return false;
            }
        }
        // Contradictions.
        for (int32_t cell = 0; cell < board_.cells; ++cell) {
            for (uint32_t bits = uint32_t(board_.masks[size_t(cell)]); bits; bits &= bits - 1) {
                const int32_t digit = std::countr_zero(bits);
                const Outcome& outcome = outcomeOf(cell, digit);
                if (!outcome.contradicted || outcome.factCount >= best.cost) continue;
                best = Conclusion{ForcingChain::Kind::Contradiction, cell, digit, {{cell, digit, true}}, cell,
                                  bitOf(digit), outcome.factCount};
            }
        }
        // Cell forcing chains: every candidate of a cell.
        for (int32_t cell = 0; cell < board_.cells; ++cell) {
            std::vector<ForcingChainFact> branches;
            for (uint32_t bits = uint32_t(board_.masks[size_t(cell)]); bits; bits &= bits - 1)
                branches.push_back({cell, std::countr_zero(bits), true});
            if (branches.size() >= 2) consider(ForcingChain::Kind::Cell, cell, 0, branches, best);
        }
        // Digit forcing chains: every place of a digit in a house.
        for (const SudSolverBlock* house : board_.houses) {
            for (int32_t digit = 1; digit < board_.slots; ++digit) {
                std::vector<ForcingChainFact> branches;
                bool placed = false;
                for (int32_t cell : house->cells) {
                    placed = placed || board_.digits[size_t(cell)] == digit;
                    if (board_.masks[size_t(cell)] & bitOf(digit)) branches.push_back({cell, digit, true});
                }
                if (!placed && branches.size() >= 2)
                    consider(ForcingChain::Kind::Digit, house->uniqueId, digit, branches, best);
            }
        }
        return best.target >= 0;
    }

    const ChainBoard& board() const { return board_; }

private:
    // Valid only for candidates of the starting board; for others the index is -1 and there is no
    // outcome.
    const Outcome& outcomeOf(int32_t cell, int32_t digit) const {
        return outcomes_[size_t(outcomeIndex_[size_t(cell) * size_t(board_.slots) + size_t(digit)])];
    }

    // One of the branches holds; what none of the possible ones leaves is removed. A
    // branch that contradicts itself is not possible (its own removal is cheaper, and is
    // found as a contradiction).
    void consider(ForcingChain::Kind kind, int32_t source, int32_t digit, const std::vector<ForcingChainFact>& branches,
                  Conclusion& best) {
        std::vector<const Outcome*> open;
        for (const ForcingChainFact& branch : branches) {
            const Outcome& outcome = outcomeOf(branch.cell, branch.digit);
            if (outcome.contradicted) return;
            open.push_back(&outcome);
        }
        for (int32_t cell = 0; cell < board_.cells; ++cell) {
            const int32_t mask = board_.masks[size_t(cell)];
            if (!mask) continue;
            // Collects what at least one branch leaves. If a cell has 3, 6 and 9, and one branch
            // leaves 3 while the other leaves 3 and 9, kept is 3 and 9, so 6 is removed.
            int32_t kept = 0;
            for (const Outcome* outcome : open) kept |= outcome->masks[size_t(cell)];
            const int32_t removed = mask & ~kept;
            if (!removed) continue;
            // Each branch costs the facts needed up to its last removal here. Removals at fact 4
            // in one branch and fact 11 in the other cost 5 + 12 = 17. Each branch has a fact
            // number for these digits, since a mask bit is cleared only where add records it.
            uint64_t cost = 0;
            for (const Outcome* outcome : open) {
                uint32_t latest = 0;
                for (uint32_t bits = uint32_t(removed); bits; bits &= bits - 1)
                    latest = std::max<uint32_t>(latest, outcome->offFact[size_t(cell) * size_t(board_.slots) +
                                                                         size_t(std::countr_zero(bits))]);
                cost += latest + 1;
            }
            if (cost < best.cost) best = Conclusion{kind, source, digit, branches, cell, removed, cost};
        }
    }

    ChainBoard board_;
    int32_t level_;
    std::vector<int32_t> outcomeIndex_;
    std::vector<Outcome> outcomes_;
};

std::string factText(const ForcingChainFact& fact, const SudSolver& solver) {
    return std::string(fact.on ? "+" : "-") + std::to_string(fact.digit) + "[" +
           indexToStrPos(fact.cell, solver.getBoard()) + "]";
}

// The contradiction in the notation: "C3 empty", "no 5 in column G", "5 twice: C3 C7",
// "C3 = 2 and 5", "5 ruled out in C3", "the cage of 12 at A1 missed".
std::string contradictionText(const ForcingContradiction& c, const SudSolver& solver) {
    using K = ForcingContradiction::Kind;
    const VxSudModelBoard& board = *solver.getBoard();
    auto cell = [&](int32_t index) { return indexToStrPos(index, &board); };
    const std::string digit = std::to_string(c.digit);
    switch (c.kind) {
        case K::NoCandidate: return cell(c.cell) + " empty";
        case K::NoPlace: return "no " + digit + " in " + sudBlockName(board, c.house);
        case K::Twice: return digit + " twice: " + cell(c.cell) + " " + cell(c.other);
        case K::TwoDigits: return cell(c.cell) + " = " + digit + " and " + std::to_string(c.otherDigit);
        case K::Excluded: return digit + " ruled out in " + cell(c.cell);
        case K::CageTotal: return sudBlockName(board, c.house) + " missed";
        case K::None: break;
    }
    return "contradiction";
}

// A nested removal and its own chain: "-7[C3](+7[C3]+4[D1] => E5 empty)".
std::string nestedText(const NestedProof& proof, const SudSolver& solver) {
    std::string text = factText({proof.assumption.cell, proof.assumption.digit, false}, solver) + "(" +
                       factText(proof.assumption, solver);
    for (size_t i = 0; i < proof.steps.size(); ++i)
        text += proof.stepProofs[i] ? nestedText(*proof.stepProofs[i], solver) : factText(proof.steps[i], solver);
    return text + " => " + contradictionText(proof.what, solver) + ")";
}

}  // namespace

bool sudCollectForcingReduction(SudSolver& solver, int32_t level, SudSolutionTechniqueType type, int64_t budget) {
    if (int64_t(solver.cellsCount()) * (std::min(solver.digitsCount(), kSudMaxMaskDigit) + 1) >= kNoFact) return false;
    ForcingChainScan scan(solver, level, budget);
    Conclusion best;
    if (!scan.run(best)) return false;
    // The explanation replays the branches found, whatever the budget left.
    scan.board().budget = std::numeric_limits<int64_t>::max();

    // The branches again, with the facts that prove the conclusion in each.
    auto chain = engine::makeRef<ForcingChain>();
    chain->kind = best.kind;
    chain->source = best.source;
    chain->digit = best.digit;
    chain->level = level;
    auto reduction = Reduction::create();
    reduction->type = type;
    std::string details;
    for (const ForcingChainFact& assumption : best.assumptions) {
        Propagation propagation(scan.board(), true, level);
        propagation.run(assumption);
        std::vector<int32_t> targets;
        if (best.kind == ForcingChain::Kind::Contradiction) {
            targets = propagation.contradiction;
            chain->contradictions.push_back(propagation.what);
        } else {
            for (uint32_t bits = uint32_t(best.removedMask); bits; bits &= bits - 1)
                targets.push_back(propagation.offIndex(best.target, std::countr_zero(bits)));
        }
        targets.push_back(0);
        const std::vector<int32_t> proof = propagation.proofOf(targets);
        std::vector<ForcingChainFact> branch;
        std::string text;
        std::vector<char> inProof(propagation.facts.size(), 0);
        for (int32_t index : proof) inProof[size_t(index)] = 1;
        for (int32_t index : proof) {
            const ForcingChainFact& fact = propagation.facts[size_t(index)];
            branch.push_back(fact);
            // The text keeps the facts found true, the nested removals and the conclusion;
            // the links show all.
            const bool concluding = best.kind != ForcingChain::Kind::Contradiction && fact.cell == best.target &&
                                    !fact.on && (best.removedMask & bitOf(fact.digit));
            const NestedProof* nested = propagation.nestedOf(index);
            if (nested && !concluding) text += nestedText(*nested, solver);
            else if (fact.on && !concluding) text += factText(fact, solver);
            for (int32_t parent : propagation.parentsOf(index)) {
                if (parent < 0 || size_t(parent) >= inProof.size() || !inProof[size_t(parent)]) continue;
                const ForcingChainFact& from = propagation.facts[size_t(parent)];
                reduction->chainLinks.push_back({{from.cell}, from.digit, {fact.cell}, fact.digit, !from.on});
            }
        }
        if (best.kind == ForcingChain::Kind::Contradiction) {
            text += " => " + contradictionText(propagation.what, solver);
        } else {
            text += " =>";
            for (uint32_t bits = uint32_t(best.removedMask); bits; bits &= bits - 1)
                text += " " + factText({best.target, std::countr_zero(bits), false}, solver);
        }
        details += (details.empty() ? "" : " | ") + text;
        chain->branches.push_back(std::move(branch));
        reduction->patternCandidates[assumption.cell] |= bitOf(assumption.digit);
    }
    for (uint32_t bits = uint32_t(best.removedMask); bits; bits &= bits - 1)
        chain->removed.push_back(Candidate::create(best.target, std::countr_zero(bits)));
    if (best.kind == ForcingChain::Kind::Digit) reduction->blocks.addValue(best.source);
    reduction->details = engine::String::create(std::move(details));
    reduction->targets[0];
    reduction->technique = std::move(chain);
    solver.appendReduction(std::move(reduction));
    return true;
}

void ForcingChainSearch::collectReductions(SudSolver& solver) const {
    sudCollectForcingReduction(solver, 0, SudSolutionTechniqueForcingChains, std::numeric_limits<int64_t>::max());
}

bool ForcingChainSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                        SudRemovedCandidates& removed) const {
    // The cast also gives null when the reduction has no technique, so such a reduction changes
    // nothing.
    const auto* chain = dynamic_cast<const ForcingChain*>(reduction.technique.get());
    if (!chain) return false;
    // As in the fish, the removal comes before || any, so that one success does not skip the
    // remaining candidates.
    bool any = false;
    for (const auto& candidate : chain->removed)
        any = solver.removeCandidate(candidate->cell, candidate->value, changed, removed) || any;
    return any;
}
