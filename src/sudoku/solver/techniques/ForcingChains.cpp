#include "sudoku/solver/techniques/ForcingChains.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <limits>

#include "sudoku/VxSudConstants.h"
#include "sudoku/model/VxSudBlockCellsSet.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudSolver.h"
#include "sudoku/solver/techniques/Chains.h"
#include "sudoku/solver/trial/TrialReason.h"

std::string ForcingChain::description() const {
    const char* kinds[] = {"contradiction", "cell", "digit"};
    std::string text = std::string("<ForcingChain ") + kinds[int(kind)] + " " + std::to_string(source);
    if (kind != Kind::Cell) text += " digit " + std::to_string(digit);
    text += " branches " + std::to_string(branches.size()) + " removed:";
    for (const auto& candidate : removed) text += candidate->description() + " ";
    return text + ">";
}

namespace {

int32_t bitOf(int32_t digit) { return SudSolver::maskFromCellValue(digit); }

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
    }
};

// Fact numbers are kept in 16 bits: a board has fewer candidates than that (each fact
// turns one candidate on or off), larger ones are not searched.
constexpr uint16_t kNoFact = std::numeric_limits<uint16_t>::max();

// Everything that follows from one assumption: each fact with the facts that forced it,
// in the order found (breadth first, so nearer facts come first), until nothing more
// follows or a contradiction shows.
class Propagation {
public:
    Propagation(const ChainBoard& board, bool keepTrail)
        : masks(board.masks),
          digits(board.digits),
          offFact(size_t(board.cells) * size_t(board.slots), kNoFact),
          onFact(size_t(board.cells), kNoFact),
          board_(board),
          keepTrail_(keepTrail) {}

    // False when the assumption leads to a contradiction.
    bool run(const ForcingChainFact& assumption) {
        add(assumption, {});
        while (!queue_.empty() && !contradicted) {
            const int32_t index = queue_.front();
            queue_.pop_front();
            if (facts[size_t(index)].on) {
                followOn(index);
            } else {
                followOff(index);
            }
        }
        return !contradicted;
    }

    // The facts that the given ones rest on (themselves included), in the order found.
    std::vector<int32_t> proofOf(std::vector<int32_t> targets) const {
        std::vector<char> in(facts.size(), 0);
        std::vector<int32_t> proof;
        while (!targets.empty()) {
            const int32_t index = targets.back();
            targets.pop_back();
            if (index < 0 || in[size_t(index)]) continue;
            in[size_t(index)] = 1;
            proof.push_back(index);
            for (int32_t parent : parents[size_t(index)]) targets.push_back(parent);
        }
        std::sort(proof.begin(), proof.end());
        return proof;
    }

    uint16_t offIndex(int32_t cell, int32_t digit) const {
        return offFact[size_t(cell) * size_t(board_.slots) + size_t(digit)];
    }

    std::vector<int32_t> masks;
    std::vector<int32_t> digits;
    std::vector<uint16_t> offFact;
    std::vector<uint16_t> onFact;
    std::vector<ForcingChainFact> facts;
    std::vector<std::vector<int32_t>> parents;
    bool contradicted = false;
    // The facts the contradiction rests on, and what it is.
    std::vector<int32_t> contradiction;
    ForcingContradiction what;

private:
    void contradict(std::vector<int32_t> causes, const ForcingContradiction& found) {
        if (contradicted) return;
        contradicted = true;
        std::erase(causes, int32_t(kNoFact));
        contradiction = std::move(causes);
        what = found;
    }
    using K = ForcingContradiction::Kind;

    void add(const ForcingChainFact& fact, std::vector<int32_t> causes) {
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
            digits[cell] = fact.digit;
            onFact[cell] = uint16_t(facts.size());
        } else {
            if (!(masks[cell] & bitOf(fact.digit))) return;
            if (digits[cell] == fact.digit) {
                causes.push_back(onFact[cell]);
                return contradict(std::move(causes), {K::Excluded, fact.cell, -1, fact.digit});
            }
            masks[cell] &= ~bitOf(fact.digit);
            offFact[slot] = uint16_t(facts.size());
        }
        queue_.push_back(int32_t(facts.size()));
        facts.push_back(fact);
        parents.push_back(keepTrail_ ? std::move(causes) : std::vector<int32_t>{});
    }

    void followOn(int32_t index) {
        const ForcingChainFact fact = facts[size_t(index)];
        const size_t cell = size_t(fact.cell);
        for (uint32_t bits = uint32_t(masks[cell] & ~bitOf(fact.digit)); bits; bits &= bits - 1)
            add({fact.cell, std::countr_zero(bits), false}, {index});
        for (int32_t peer : board_.peers[cell]) {
            if (digits[size_t(peer)] == fact.digit)
                return contradict({index, onFact[size_t(peer)]}, {K::Twice, fact.cell, peer, fact.digit});
            if (digits[size_t(peer)] == 0 && (masks[size_t(peer)] & bitOf(fact.digit)))
                add({peer, fact.digit, false}, {index});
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
                    if (onFact[size_t(member)] != kNoFact) causes.push_back(onFact[size_t(member)]);
                }
            }
            const int32_t need = cage.set->getSum() - sum;
            const ForcingContradiction total{K::CageTotal, fact.cell, -1, 0, 0, cage.uniqueId};
            if (openCount == 0 && need != 0) return contradict(causes, total);
            if (openCount != 1) continue;
            if (need < 1 || need >= board_.slots) return contradict(causes, total);
            add({open, need, true}, std::move(causes));
        }
    }

    void followOff(int32_t index) {
        const ForcingChainFact fact = facts[size_t(index)];
        const size_t cell = size_t(fact.cell);
        if (digits[cell] == 0) {
            const int32_t left = masks[cell];
            if (left == 0 || std::popcount(uint32_t(left)) == 1) {
                std::vector<int32_t> causes;
                for (uint32_t bits = uint32_t(board_.masks[cell] & ~left); bits; bits &= bits - 1) {
                    const uint16_t off = offIndex(fact.cell, std::countr_zero(bits));
                    if (off != kNoFact) causes.push_back(off);
                }
                if (left == 0) return contradict(std::move(causes), {K::NoCandidate, fact.cell});
                add({fact.cell, std::countr_zero(uint32_t(left)), true}, std::move(causes));
            }
        }
        // The digit's last place in a house.
        for (int32_t h : board_.housesOfCell[cell]) {
            const SudSolverBlock& house = *board_.houses[size_t(h)];
            int32_t place = -1;
            int32_t places = 0;
            bool placed = false;
            for (int32_t member : house.cells) {
                if (digits[size_t(member)] == fact.digit) placed = true;
                if (digits[size_t(member)] == 0 && (masks[size_t(member)] & bitOf(fact.digit))) {
                    place = member;
                    ++places;
                }
            }
            if (placed || places > 1) continue;
            std::vector<int32_t> causes;
            for (int32_t member : house.cells) {
                const uint16_t off = offIndex(member, fact.digit);
                if (member != place && off != kNoFact) causes.push_back(off);
            }
            if (places == 0)
                return contradict(std::move(causes), {K::NoPlace, -1, -1, fact.digit, 0, house.uniqueId});
            add({place, fact.digit, true}, std::move(causes));
        }
    }

    const ChainBoard& board_;
    bool keepTrail_;
    std::deque<int32_t> queue_;
};

// What one assumption leaves: contradiction or the candidates, and when each removed
// candidate went (its fact number).
struct Outcome {
    bool contradicted = false;
    uint32_t factCount = 0;
    std::vector<int32_t> masks;
    std::vector<int32_t> digits;
    std::vector<uint16_t> offFact;
};

// A candidate removal and the assumptions (branches) that prove it.
struct Conclusion {
    ForcingChain::Kind kind = ForcingChain::Kind::Contradiction;
    int32_t source = -1;
    int32_t digit = 0;
    // The assumed candidates, one per branch.
    std::vector<ForcingChainFact> assumptions;
    int32_t target = -1;
    int32_t removedMask = 0;
    uint64_t cost = std::numeric_limits<uint64_t>::max();
};

class ForcingChainScan {
public:
    explicit ForcingChainScan(SudSolver& solver) : solver_(solver), board_(solver) {}

    bool run(Conclusion& best) {
        // Every candidate assumed true once.
        outcomeIndex_.assign(size_t(board_.cells) * size_t(board_.slots), -1);
        for (int32_t cell = 0; cell < board_.cells; ++cell) {
            for (uint32_t bits = uint32_t(board_.masks[size_t(cell)]); bits; bits &= bits - 1) {
                const int32_t digit = std::countr_zero(bits);
                Propagation propagation(board_, false);
                Outcome outcome;
                outcome.contradicted = !propagation.run({cell, digit, true});
                outcome.factCount = uint32_t(propagation.facts.size());
                if (!outcome.contradicted) {
                    outcome.masks = std::move(propagation.masks);
                    outcome.digits = std::move(propagation.digits);
                    outcome.offFact = std::move(propagation.offFact);
                }
                outcomeIndex_[size_t(cell) * size_t(board_.slots) + size_t(digit)] = int32_t(outcomes_.size());
                outcomes_.push_back(std::move(outcome));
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
            int32_t kept = 0;
            for (const Outcome* outcome : open) kept |= outcome->masks[size_t(cell)];
            const int32_t removed = mask & ~kept;
            if (!removed) continue;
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

    SudSolver& solver_;
    ChainBoard board_;
    std::vector<int32_t> outcomeIndex_;
    std::vector<Outcome> outcomes_;
};

std::string factText(const ForcingChainFact& fact, const SudSolver& solver) {
    return std::string(fact.on ? "+" : "-") + std::to_string(fact.digit) + "[" +
           indexToStrPos(fact.cell, solver.getBoard()) + "]";
}

// The contradiction in the notation: "C3 empty", "no 5 in column G", "5 twice: C3 C7",
// "C3 = 2 and 5", "5 ruled out in C3", "the cage of 12 at A1 missed".
std::string contradictionNotation(const ForcingContradiction& c, const VxSudModelBoard& board) {
    using K = ForcingContradiction::Kind;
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

}  // namespace

void ForcingChainSearch::collectReductions(SudSolver& solver) const {
    if (int64_t(solver.cellsCount()) * (std::min(solver.digitsCount(), kSudMaxMaskDigit) + 1) >= kNoFact) return;
    ForcingChainScan scan(solver);
    Conclusion best;
    if (!scan.run(best)) return;

    // The branches again, with the facts that prove the conclusion in each.
    auto chain = engine::makeRef<ForcingChain>();
    chain->kind = best.kind;
    chain->source = best.source;
    chain->digit = best.digit;
    auto reduction = Reduction::create();
    reduction->type = SudSolutionTechniqueForcingChains;
    std::string details;
    for (const ForcingChainFact& assumption : best.assumptions) {
        Propagation propagation(scan.board(), true);
        propagation.run(assumption);
        std::vector<int32_t> targets;
        if (best.kind == ForcingChain::Kind::Contradiction) {
            targets = propagation.contradiction;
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
            // The text keeps the facts found true and the conclusion; the links show all.
            const bool concluding = best.kind != ForcingChain::Kind::Contradiction && fact.cell == best.target &&
                                    !fact.on && (best.removedMask & bitOf(fact.digit));
            if (fact.on && !concluding) text += factText(fact, solver);
            for (int32_t parent : propagation.parents[size_t(index)]) {
                if (!inProof[size_t(parent)]) continue;
                const ForcingChainFact& from = propagation.facts[size_t(parent)];
                reduction->chainLinks.push_back({{from.cell}, from.digit, {fact.cell}, fact.digit, !from.on});
            }
        }
        if (best.kind == ForcingChain::Kind::Contradiction) {
            text += " => " + contradictionNotation(propagation.what, *solver.getBoard());
            chain->contradictions.push_back(propagation.what);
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
}

bool ForcingChainSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                        SudRemovedCandidates& removed) const {
    const auto* chain = dynamic_cast<const ForcingChain*>(reduction.technique.get());
    if (!chain) return false;
    bool any = false;
    for (const auto& candidate : chain->removed)
        any = solver.removeCandidate(candidate->cell, candidate->value, changed, removed) || any;
    return any;
}
