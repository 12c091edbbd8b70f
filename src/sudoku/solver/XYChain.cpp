/*
 * Searches depth first for the shortest chains of two-digit cells that force a digit into one of
 * their ends, and turns each into a reduction. collectNeighbours must run first, since the search
 * walks only the graph it builds. createChainWithPincer fixes the end digit, makeChain lengthens
 * the path and closeChain keeps it if it removes something. These steps share the path, its flags,
 * the end digit and the solver's chainLengthLimit, which shrinks as shorter chains turn up. The
 * kept chain travels as the reduction's record, from which the removals are later made.
 */
#include "sudoku/solver/XYChain.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <typeinfo>

#include "engine/base/OrderedMap.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/AlternatingInferenceChainCell.h"
#include "sudoku/solver/SudSolver.h"

bool XYChain::isEqual(const AdvancedTechnique* other) const {
    if (!other || typeid(*other) != typeid(*this)) return false;
    const auto& chain = static_cast<const XYChain&>(*other);
    if (chain.pincerValue != pincerValue || chain.cells.size() != cells.size() ||
        chain.eliminationCells.size() != eliminationCells.size())
        return false;
    if (chain.pincer1 == pincer1 && chain.pincer2 == pincer2 && chain.cells == cells) return true;
    // Chain 3 7 12 equals chain 12 7 3. The size test above keeps the reversed reading from
    // running past its end.
    return chain.pincer1 == pincer2 && chain.pincer2 == pincer1 &&
           std::equal(cells.begin(), cells.end(), chain.cells.rbegin());
}

std::string XYChain::description() const {
    std::string chain;
    for (size_t i = 0; i < cells.size(); ++i) chain += (i ? " " : "") + std::to_string(cells[i]);
    std::string removedText;
    for (size_t i = 0; i < removed.size(); ++i) removedText += (i ? " " : "") + removed[i]->description();
    char head[96];
    std::snprintf(head, sizeof head, "<XYChain pincer1(%d/%d) pincer2(%d/%d) chain:", pincer1, pincerValue, pincer2,
                  linkValue);
    return head + chain + " removed:" + removedText + ">";
}

namespace {

// The depth-first search over bi-value cells. The chain under construction is one path
// (cells pushed and popped); a chain object is made only when a closed chain removes
// something.
class XYChainSearch {
public:
    explicit XYChainSearch(SudSolver& solver) : solver_(solver), inChain_(size_t(solver.cellsCount()), 0) {}

    std::vector<engine::RefPtr<XYChain>> run() {
        // The limit lives in the solver and is lowered during a search, so each run has to reset
        // it.
        solver_.chainLengthLimit = solver_.maxChainLength;
        collectNeighbours();
        for (const auto& [cell, neighbours] : xyChainCells_) {
            const int32_t mask = solver_.possibleCellValuesMask(cell);
            // The graph holds two-digit cells only, so the lowest and highest set bits are the two
            // digits: mask 144 has bits 4 and 7 and gives d1 = 4 and d2 = 7.
            const int32_t d1 = std::countr_zero(uint32_t(mask));
            const int32_t d2 = 31 - std::countl_zero(uint32_t(mask));
            for (int32_t neighbour : neighbours) {
                createChainWithPincer(cell, d1, d2, neighbour);
                createChainWithPincer(cell, d2, d1, neighbour);
            }
        }
        std::vector<engine::RefPtr<XYChain>> shortest;
        // Chains kept before the limit fell can be longer than its final value; they are dropped
        // here.
        for (auto& chain : xyChains_)
            if (int32_t(chain->cells.size()) == solver_.chainLengthLimit) shortest.push_back(std::move(chain));
        return shortest;
    }

private:
    bool isBivalue(int32_t cell) { return solver_.isVacant(cell) && std::popcount(uint32_t(mask(cell))) == 2; }
    int32_t mask(int32_t cell) { return solver_.possibleCellValuesMask(cell); }
    bool holds(int32_t cell, int32_t digit) { return (mask(cell) & SudSolver::maskFromCellValue(digit)) != 0; }
    // Valid only for a two-digit cell that holds digit, where exactly one bit is left; with no bit
    // left the result would be 32.
    int32_t otherDigit(int32_t cell, int32_t digit) {
        return std::countr_zero(uint32_t(mask(cell) & ~SudSolver::maskFromCellValue(digit)));
    }

    void collectNeighbours() {
        for (int32_t cell = 0; cell < solver_.cellsCount(); ++cell) {
            if (!isBivalue(cell)) continue;
            const int32_t cellMask = mask(cell);
            std::vector<int32_t> neighbours;
            for (const SudSolverBlock* block : solver_.blocksForCell(cell)) {
                for (int32_t other : block->cells) {
                    if (other == cell || !isBivalue(other) || (mask(other) & cellMask) == 0) continue;
                    // Two cells can share both a row and a box, and a repeated neighbour would
                    // make the search walk the same path twice.
                    if (std::find(neighbours.begin(), neighbours.end(), other) == neighbours.end())
                        neighbours.push_back(other);
                }
            }
            if (!neighbours.empty()) xyChainCells_[cell] = std::move(neighbours);
        }
    }

    const std::vector<int32_t>& neighboursOf(int32_t cell) const {
        static const std::vector<int32_t> none;
        auto it = xyChainCells_.find(cell);
        return it == xyChainCells_.end() ? none : it->second;
    }

    void push(int32_t cell) {
        cells_.push_back(cell);
        inChain_[size_t(cell)] = 1;
    }
    void pop() {
        inChain_[size_t(cells_.back())] = 0;
        cells_.pop_back();
    }

    // With first {4,7}, z = 4 and linkDigit 7, a neighbour {7,9} passes on 9. Closing is tested
    // only in makeChain, so a chain has at least three cells.
    void createChainWithPincer(int32_t first, int32_t z, int32_t linkDigit, int32_t neighbour) {
        if (!holds(neighbour, linkDigit)) return;
        z_ = z;
        push(first);
        push(neighbour);
        const int32_t link = otherDigit(neighbour, linkDigit);
        for (int32_t next : neighboursOf(neighbour))
            if (!inChain_[size_t(next)]) makeChain(link, next);
        pop();
        pop();
    }

    // Extends the chain, whose last cell passes on link, by cell.
    void makeChain(int32_t link, int32_t cell) {
        // The size is tested before the push, so a chain may reach the limit but not pass it, and
        // chains as short as the best so far are still found.
        if (int32_t(cells_.size()) >= solver_.chainLengthLimit || !holds(cell, link)) return;
        push(cell);
        const int32_t nextLink = otherDigit(cell, link);
        // Continuing the example, a third cell {4,9} takes 9 and is left with 4, which is z. The
        // chain closes there and is not extended further.
        if (nextLink != z_) {
            for (int32_t next : neighboursOf(cell))
                if (!inChain_[size_t(next)]) makeChain(nextLink, next);
        } else {
            closeChain(nextLink);
        }
        pop();
    }

    // Both ends hold z: one of them is z.
    void closeChain(int32_t link) {
        // If the first cell is not z, it takes its other digit, and each following cell is pushed
        // to the digit it passes on, until the last one is z. A cell that shares a block with both
        // ends therefore cannot be z.
        const int32_t first = cells_.front();
        const int32_t last = cells_.back();
        std::vector<int32_t> eliminations;
        for (const SudSolverBlock* block : solver_.blocksForCell(last)) {
            for (int32_t cell : block->vacantCells) {
                if (inChain_[size_t(cell)] || !holds(cell, z_) || !cellsSeeEachOther(first, cell)) continue;
                eliminations.push_back(cell);
            }
        }
        if (eliminations.empty()) return;
        auto chain = engine::makeRef<XYChain>();
        chain->pincer1 = first;
        chain->pincer2 = last;
        chain->pincerValue = z_;
        chain->linkValue = link;
        chain->cells = cells_;
        chain->eliminationCells = std::move(eliminations);
        for (int32_t cell : chain->eliminationCells)
            if (holds(cell, z_)) chain->removed.push_back(Candidate::create(cell, z_));
        if (chain->removed.empty()) return;
        // The same chain can be met again from its other end, and isEqual recognises the reversed
        // order.
        for (const auto& known : xyChains_)
            if (known->isEqual(chain.get())) return;
        // Only a chain that removes something lowers the limit; a fruitless shorter one has
        // returned above and must not cut off longer useful ones.
        if (int32_t(cells_.size()) < solver_.chainLengthLimit) solver_.chainLengthLimit = int32_t(cells_.size());
        xyChains_.push_back(std::move(chain));
    }

    bool cellsSeeEachOther(int32_t a, int32_t b) const {
        for (const SudSolverBlock* block : solver_.blocksForCell(a))
            if (block->containsCell(b)) return true;
        return false;
    }

    SudSolver& solver_;
    engine::OrderedMap<int32_t, std::vector<int32_t>> xyChainCells_;
    std::vector<engine::RefPtr<XYChain>> xyChains_;
    // push and pop change the path and its flags together, so inChain_ tells in one lookup whether
    // a cell is already used.
    std::vector<int32_t> cells_;
    std::vector<char> inChain_;
    int32_t z_ = 0;
};

// Inside each cell the chain goes from the digit it arrives with to the cell's other digit
// (strong: a bi-value cell holds one of its two); between cells it passes that digit on
// (weak: two cells that see each other hold it at most once).
SudChainLinks xyChainLinks(SudSolver& solver, const XYChain& chain) {
    SudChainLinks links;
    // For {4,7}, {7,9}, {4,9} with z = 4 the digits run 4 to 7, 7 to 9, 9 to 4: three strong links
    // with two weak ones between them.
    int32_t arriving = chain.pincerValue;
    for (size_t i = 0; i < chain.cells.size(); ++i) {
        const int32_t cell = chain.cells[i];
        const int32_t others = solver.possibleCellValuesMask(cell) & ~SudSolver::maskFromCellValue(arriving);
        // A cell with no other digit ends the list, since countr_zero of 0 would give 32 as a
        // digit.
        if (others == 0) break;
        const int32_t leaving = std::countr_zero(uint32_t(others));
        links.push_back({{cell}, arriving, {cell}, leaving, true});
        if (i + 1 < chain.cells.size()) links.push_back({{cell}, leaving, {chain.cells[i + 1]}, leaving, false});
        arriving = leaving;
    }
    return links;
}

}  // namespace

void XYChainTechnique::collectReductions(SudSolver& solver) const {
    XYChainSearch search(solver);
    for (auto& chain : search.run()) {
        auto reduction = Reduction::create();
        reduction->type = SudSolutionTechniqueXYChain;
        std::string details = std::to_string(chain->pincerValue);
        for (int32_t cell : chain->cells) {
            details += "[" + indexToStrPos(cell, solver.getBoard()) + "]";
            reduction->patternCells.addValue(cell);
            reduction->patternCandidates[cell] = solver.possibleCellValuesMask(cell);
        }
        // Chain cells are kept out of eliminationCells, so this does not overwrite the pairs
        // stored above.
        for (int32_t cell : chain->eliminationCells)
            reduction->patternCandidates[cell] = SudSolver::maskFromCellValue(chain->pincerValue);
        reduction->details = engine::String::create(std::move(details));
        // The links are read from the chain, so they must be built before it is moved into the
        // reduction.
        reduction->chainLinks = xyChainLinks(solver, *chain);
        reduction->targets[0];
        reduction->technique = std::move(chain);
        solver.appendReduction(std::move(reduction));
    }
}

bool XYChainTechnique::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                      SudRemovedCandidates& removed) const {
    const auto* chain = dynamic_cast<const XYChain*>(reduction.technique.get());
    if (!chain) return false;
    bool any = false;
    for (int32_t cell : chain->eliminationCells)
        any = solver.removeCandidate(cell, chain->pincerValue, changed, removed) || any;
    return any;
}

const SudSolverTechnique& sudXYChainTechnique() {
    static const XYChainTechnique technique;
    return technique;
}
