#include "sudoku/solver/techniques/Chains.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <iterator>
#include <map>
#include <typeinfo>

#include "engine/base/OrderedMap.h"
#include "generic/model/VxGenModelBoard.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudSolver.h"

bool AlternatingInferenceChain::containsCandidate(const Candidate* candidate) const {
    for (const auto& node : nodes)
        if (node->candidate->isEqual(candidate)) return true;
    return false;
}

bool AlternatingInferenceChain::isEqual(const AdvancedTechnique* other) const {
    if (!other || typeid(*other) != typeid(*this)) return false;
    const auto& chain = static_cast<const AlternatingInferenceChain&>(*other);
    if (chain.rule != rule || chain.nodes.size() != nodes.size() || chain.cells.count() != cells.count()) return false;
    if (nodes.empty()) return true;
    if (rule != 1) return nodes[0]->isEqual(chain.nodes[0].get());
    // A loop has no first node: look for a rotation, in either direction.
    const size_t n = nodes.size();
    for (size_t start = 0; start < n; ++start) {
        if (!chain.nodes[start]->isEqual(nodes[0].get())) continue;
        bool forwards = true;
        bool backwards = true;
        for (size_t i = 0; i < n && (forwards || backwards); ++i) {
            forwards = forwards && chain.nodes[(start + i) % n]->isEqual(nodes[i].get());
            backwards = backwards && chain.nodes[(start + n - i) % n]->isEqual(nodes[i].get());
        }
        if (forwards || backwards) return true;
    }
    return false;
}

std::string AlternatingInferenceChain::description() const {
    std::string text = "<AIChain rule " + std::to_string(rule) + " chain:";
    for (const auto& node : nodes) text += node->description() + " ";
    text += "removed:";
    for (const auto& candidate : removed) text += candidate->description() + " ";
    return text + ">";
}

namespace {

using NodePtr = engine::RefPtr<AlternatingInferenceChainCell>;
using ChainPtr = engine::RefPtr<AlternatingInferenceChain>;

// Cells of a block that hold a digit, split by another block's cells of that digit.
struct Split {
    std::vector<int32_t> onlyA;
    std::vector<int32_t> both;
    std::vector<int32_t> onlyB;
};

// Splits a and b (both ascending); true when all three parts are non-empty.
bool intersectCells(const std::vector<int32_t>& a, const std::vector<int32_t>& b, Split& split) {
    split = Split{};
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(split.onlyA));
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(split.both));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(split.onlyB));
    return !split.onlyA.empty() && !split.both.empty() && !split.onlyB.empty();
}

// The node registry, the links between nodes and the depth-first chain search. The
// chain under construction is one path of node ids; a chain object is made only when
// the path closes.
class AICScan {
public:
    explicit AICScan(SudSolver& solver)
        : solver_(solver),
          singleCandidates_(size_t(solver.cellsCount()) * kDigitSlots, -1),
          cellCover_(size_t(solver.cellsCount()), 0),
          listed_(size_t(solver.cellsCount()), 0) {}

    std::vector<ChainPtr> run() {
        solver_.chainLengthLimit = solver_.maxChainLength;
        collectAICGroupLinks();
        for (int32_t cell = 0; cell < solver_.cellsCount(); ++cell) {
            if (!solver_.isVacant(cell)) continue;
            forEachDigit(solver_.possibleCellValuesMask(cell), [&](int32_t d) {
                collectAICLinksFromCell(single(cell, d, true));
                collectAICLinksFromCell(single(cell, d, false));
            });
        }
        prepareSearch();
        for (int32_t id : linkOrder_) {
            if (aicCells_[size_t(id)]->candidate->isGroup) continue;
            for (int32_t second : links_[size_t(id)]) startChain(id, second);
        }
        std::vector<ChainPtr> shortest;
        for (auto& chain : aicChains_)
            if (int32_t(chain->nodes.size()) == solver_.chainLengthLimit) shortest.push_back(std::move(chain));
        return shortest;
    }

private:
    template <class F>
    static void forEachDigit(int32_t mask, F&& f) {
        for (uint32_t bits = uint32_t(mask) & ~1u; bits; bits &= bits - 1) f(int32_t(std::countr_zero(bits)));
    }

    // ---- Registry: equal nodes share one id, equal candidates (either sign) one
    // candidate number.
    int32_t updateUniqueCellId(const std::vector<int32_t>& cells, int32_t digit, bool isOn) {
        if (cells.size() == 1) return single(cells[0], digit, isOn);
        auto [it, added] = groupCandidates_.try_emplace({digit, cells}, int32_t(candidateCount_));
        if (added) ++candidateCount_;
        return nodeOf(it->second, &cells, cells[0], digit, isOn);
    }
    int32_t single(int32_t cell, int32_t digit, bool isOn) {
        int32_t& candidateId = singleCandidates_[size_t(cell) * kDigitSlots + size_t(digit)];
        if (candidateId < 0) candidateId = int32_t(candidateCount_++);
        return nodeOf(candidateId, nullptr, cell, digit, isOn);
    }
    // The node of the candidate with that sign (a group when groupCells is given),
    // registered on first use.
    int32_t nodeOf(int32_t candidateId, const std::vector<int32_t>* groupCells, int32_t cell, int32_t digit,
                   bool isOn) {
        if (size_t(candidateId) >= nodeOfCandidate_.size()) nodeOfCandidate_.resize(size_t(candidateId) + 1, {-1, -1});
        int32_t& id = nodeOfCandidate_[size_t(candidateId)][isOn ? 1 : 0];
        if (id >= 0) return id;
        auto candidate = Candidate::create(cell, digit);
        if (groupCells) {
            candidate->isGroup = true;
            for (int32_t c : *groupCells) candidate->groupCells.addValue(c);
        }
        auto node = AlternatingInferenceChainCell::create(std::move(candidate), isOn);
        id = int32_t(aicCells_.size());
        node->uniqueId = id;
        aicCells_.push_back(std::move(node));
        candidateOfNode_.push_back(candidateId);
        links_.emplace_back();
        hasLinks_.push_back(0);
        return id;
    }

    // The node's link list, made on first use (lists are started from in that order).
    std::vector<int32_t>& linksOf(int32_t id) {
        if (!hasLinks_[size_t(id)]) {
            hasLinks_[size_t(id)] = 1;
            linkOrder_.push_back(id);
        }
        return links_[size_t(id)];
    }
    void addLink(int32_t from, int32_t to) {
        auto& links = linksOf(from);
        if (std::find(links.begin(), links.end(), to) == links.end()) links.push_back(to);
    }

    // ---- Links.
    void collectAICLinksFromCell(int32_t id) {
        const Candidate& c = *aicCells_[size_t(id)]->candidate;
        const bool isOn = aicCells_[size_t(id)]->isOn;
        const int32_t cell = c.cell;
        const int32_t d = c.value;
        const int32_t mask = solver_.possibleCellValuesMask(cell);
        linksOf(id);
        if (isOn) {
            forEachDigit(mask, [&](int32_t e) {
                if (e != d) addLink(id, single(cell, e, false));
            });
            for (const SudSolverBlock* block : solver_.wholeBlocksForCell(cell))
                for (int32_t other : block->digitCells[size_t(d)])
                    if (other != cell) addLink(id, single(other, d, false));
        } else {
            if (std::popcount(uint32_t(mask)) == 2)
                addLink(id, single(cell, std::countr_zero(uint32_t(mask & ~SudSolver::maskFromCellValue(d))), true));
            for (const SudSolverBlock* block : solver_.wholeBlocksForCell(cell)) {
                const auto& holders = block->digitCells[size_t(d)];
                int32_t only = -1;
                int32_t count = 0;
                for (int32_t other : holders)
                    if (other != cell) {
                        only = other;
                        ++count;
                    }
                if (count == 1) addLink(id, single(only, d, true));
            }
        }
    }

    void collectAICGroupLinks() {
        std::vector<const SudSolverBlock*> complete;
        for (const SudSolverBlock& block : solver_.blocks())
            if (block.complete) complete.push_back(&block);
        std::stable_sort(complete.begin(), complete.end(),
                         [](const auto* a, const auto* b) { return a->uniqueId < b->uniqueId; });
        Split split;
        for (const SudSolverBlock* p : complete) {
            for (const SudSolverBlock* q : complete) {
                if (p == q || !shareTwoCells(*p, *q)) continue;
                for (int32_t digit = 1; digit <= solver_.digitsCount() && digit <= kSudMaxMaskDigit; ++digit) {
                    const auto& a = p->digitCells[size_t(digit)];
                    const auto& b = q->digitCells[size_t(digit)];
                    if (a.size() <= 2 || b.size() <= 2) continue;
                    if (intersectCells(a, b, split) && split.both.size() > 1)
                        createAICGroupLinksForCandidateValue(digit, split);
                }
            }
        }
    }

    // Groups need two cells in both blocks; pairs of blocks meeting in fewer never give one.
    static bool shareTwoCells(const SudSolverBlock& p, const SudSolverBlock& q) {
        int32_t shared = 0;
        for (int32_t cell : p.cells)
            if (q.containsCell(cell) && ++shared == 2) return true;
        return false;
    }

    void createAICGroupLinksForCandidateValue(int32_t digit, const Split& split) {
        // Digit off in the intersection: it lies in the rest of the second block.
        const int32_t groupOff = updateUniqueCellId(split.both, digit, false);
        for (int32_t cell : split.onlyA) addLink(single(cell, digit, true), groupOff);
        if (split.onlyA.size() > 1) addLink(updateUniqueCellId(split.onlyA, digit, true), groupOff);
        addLink(groupOff, updateUniqueCellId(split.onlyB, digit, true));
        if (split.onlyA.size() <= 1) return;
        // Digit nowhere else in the first block: it is in the intersection.
        const int32_t groupOn = updateUniqueCellId(split.both, digit, true);
        addLink(updateUniqueCellId(split.onlyA, digit, false), groupOn);
        addLink(groupOn, updateUniqueCellId(split.onlyB, digit, false));
        for (int32_t cell : split.onlyB) addLink(groupOn, single(cell, digit, false));
    }

    // ---- Search.
    const AlternatingInferenceChainCell& node(int32_t id) const { return *aicCells_[size_t(id)]; }

    // Flat per-node tables for the search: links, covered cells, candidate numbers.
    void prepareSearch() {
        const size_t count = aicCells_.size();
        nodeCells_.assign(count, {});
        for (size_t id = 0; id < count; ++id) {
            const Candidate& c = *aicCells_[id]->candidate;
            if (c.isGroup)
                nodeCells_[id] = c.groupCells.values();
            else
                nodeCells_[id] = {c.cell};
        }
        inPath_.assign(count, 0);
        candidateUse_.assign(candidateCount_, 0);
    }

    void push(int32_t id) {
        path_.push_back(id);
        inPath_[size_t(id)] = 1;
        ++candidateUse_[size_t(candidateOfNode_[size_t(id)])];
        for (int32_t cell : nodeCells_[size_t(id)])
            if (cellCover_[size_t(cell)]++ == 0) ++coveredCells_;
    }
    void pop() {
        const int32_t id = path_.back();
        path_.pop_back();
        inPath_[size_t(id)] = 0;
        --candidateUse_[size_t(candidateOfNode_[size_t(id)])];
        for (int32_t cell : nodeCells_[size_t(id)])
            if (--cellCover_[size_t(cell)] == 0) --coveredCells_;
    }

    void startChain(int32_t first, int32_t second) {
        push(first);
        push(second);
        for (int32_t next : links_[size_t(second)]) {
            if (inPath_[size_t(next)] || candidateUse_[size_t(candidateOfNode_[size_t(next)])]) continue;
            if (growChain(next)) break;
        }
        pop();
        pop();
    }

    // true stops the caller's remaining links.
    bool growChain(int32_t id) {
        const int32_t size = int32_t(path_.size());
        if (size > solver_.chainLengthLimit) return true;
        const int32_t first = path_.front();
        if (size % 2 == 0 && id == first) {
            closeLoop();
            return true;
        }
        const int32_t candidate = candidateOfNode_[size_t(id)];
        if (candidate == candidateOfNode_[size_t(first)]) {
            closeContradiction(node(id).isOn);
            return true;
        }
        // A node pushed at the limit could only go on to nodes over it, which answer true
        // to this call and find nothing: the answer is false either way.
        if (candidateUse_[size_t(candidate)] || size == solver_.chainLengthLimit) return false;
        push(id);
        for (int32_t next : links_[size_t(id)]) {
            // The first node is admitted again so that a loop can close.
            if (inPath_[size_t(next)] && next != first) continue;
            if (growChain(next)) break;
        }
        pop();
        return false;
    }

    ChainPtr chainOfPath(int32_t rule) const {
        auto chain = engine::makeRef<AlternatingInferenceChain>();
        chain->rule = rule;
        for (int32_t id : path_) {
            chain->nodes.push_back(aicCells_[size_t(id)]);
            chain->nodeIds.addValue(id);
            for (int32_t cell : nodeCells_[size_t(id)]) chain->cells.addValue(cell);
        }
        return chain;
    }
    // Whether a chain equal to the path closed by the rule was found already (the
    // equality of AlternatingInferenceChain, read on node ids).
    bool isKnown(int32_t rule) const {
        const size_t n = path_.size();
        for (const auto& known : aicChains_) {
            if (known->rule != rule || known->nodes.size() != n || known->cells.count() != coveredCells_) continue;
            if (rule != 1) {
                if (known->nodes[0]->uniqueId == path_[0]) return true;
                continue;
            }
            for (size_t start = 0; start < n; ++start) {
                if (known->nodes[start]->uniqueId != path_[0]) continue;
                bool forwards = true;
                bool backwards = true;
                for (size_t i = 0; i < n && (forwards || backwards); ++i) {
                    forwards = forwards && known->nodes[(start + i) % n]->uniqueId == path_[i];
                    backwards = backwards && known->nodes[(start + n - i) % n]->uniqueId == path_[i];
                }
                if (forwards || backwards) return true;
            }
        }
        return false;
    }
    void addChain(ChainPtr chain) {
        solver_.chainLengthLimit = int32_t(chain->nodes.size());
        aicChains_.push_back(std::move(chain));
    }

    // Rule 1: every link of a loop holds both ways.
    void closeLoop() {
        if (isKnown(1)) return;
        std::vector<engine::RefPtr<Candidate>> removed;
        const size_t size = path_.size();
        for (size_t i = 0; i < size; ++i) {
            const Candidate& a = *node(path_[i]).candidate;
            const Candidate& b = *node(path_[(i + 1) % size]).candidate;
            if (!a.isGroup && !b.isGroup) candidatesToRemoveBetweenNode1(a, b, removed);
        }
        if (removed.empty()) return;
        auto chain = chainOfPath(1);
        chain->removed = std::move(removed);
        addChain(std::move(chain));
    }

    // Rule 2 (the first node off leads to it on: it is true) or rule 3 (on leads to off:
    // it is false).
    void closeContradiction(bool arrivesOn) {
        const Candidate& first = *node(path_.front()).candidate;
        const int32_t rule = arrivesOn ? 2 : 3;
        const int32_t others = solver_.possibleCellValuesMask(first.cell) & ~SudSolver::maskFromCellValue(first.value);
        if ((arrivesOn && others == 0) || isKnown(rule)) return;
        auto chain = chainOfPath(rule);
        if (arrivesOn)
            forEachDigit(others, [&](int32_t d) { chain->removed.push_back(Candidate::create(first.cell, d)); });
        else
            chain->removed.push_back(first.clone());
        addChain(std::move(chain));
    }

    void candidatesToRemoveBetweenNode1(const Candidate& a, const Candidate& b,
                                        std::vector<engine::RefPtr<Candidate>>& removed) {
        if (a.cell == b.cell) {
            const int32_t mask = solver_.possibleCellValuesMask(a.cell);
            if (std::popcount(uint32_t(mask)) <= 2) return;
            forEachDigit(mask, [&](int32_t d) {
                if (d != a.value && d != b.value) removed.push_back(Candidate::create(a.cell, d));
            });
            return;
        }
        const size_t first = removed.size();
        for (const SudSolverBlock* block : solver_.blocksForCell(a.cell)) {
            for (int32_t cell : block->vacantCells) {
                if (cell == a.cell || cell == b.cell || cellCover_[size_t(cell)] || listed_[size_t(cell)]) continue;
                if (!solver_.hasCandidate(cell, a.value) || !seesCell(cell, b.cell)) continue;
                listed_[size_t(cell)] = 1;
                removed.push_back(Candidate::create(cell, a.value));
            }
        }
        for (size_t i = first; i < removed.size(); ++i) listed_[size_t(removed[i]->cell)] = 0;
    }
    bool seesCell(int32_t a, int32_t b) const {
        for (const SudSolverBlock* block : solver_.blocksForCell(b))
            if (block->containsCell(a)) return true;
        return false;
    }

    SudSolver& solver_;
    std::vector<NodePtr> aicCells_;
    std::vector<int32_t> candidateOfNode_;
    // Per candidate number, the node ids of its off and on nodes (-1 when not made).
    std::vector<std::array<int32_t, 2>> nodeOfCandidate_;
    // Candidate number of each single candidate, by cell * kDigitSlots + digit (-1: none).
    static constexpr size_t kDigitSlots = 32;
    std::vector<int32_t> singleCandidates_;
    std::map<std::pair<int32_t, std::vector<int32_t>>, int32_t> groupCandidates_;
    size_t candidateCount_ = 0;
    // Per node, the nodes it implies; the ids with a list, in the order lists were made.
    std::vector<std::vector<int32_t>> links_;
    std::vector<char> hasLinks_;
    std::vector<int32_t> linkOrder_;
    std::vector<ChainPtr> aicChains_;
    std::vector<std::vector<int32_t>> nodeCells_;
    std::vector<int32_t> path_;
    std::vector<char> inPath_;
    int32_t coveredCells_ = 0;
    std::vector<int32_t> candidateUse_;
    std::vector<int32_t> cellCover_;
    // Cells already listed by candidatesToRemoveBetweenNode1 (cleared after each call).
    std::vector<char> listed_;
};

// Node i implies node i + 1: an on node turns the next off (a weak link), an off node
// turns the next on (a strong link). The last link closes the chain on its first node:
// a loop comes back to it, a contradiction reaches its candidate with the other sign.
SudChainLinks aicChainLinks(const AlternatingInferenceChain& chain) {
    auto cellsOf = [](const Candidate& c) { return c.isGroup ? c.groupCells.values() : std::vector<int32_t>{c.cell}; };
    SudChainLinks links;
    const size_t n = chain.nodes.size();
    for (size_t i = 0; n > 1 && i < n; ++i) {
        const AlternatingInferenceChainCell& from = *chain.nodes[i];
        const Candidate& to = *chain.nodes[(i + 1) % n]->candidate;
        links.push_back({cellsOf(*from.candidate), from.candidate->value, cellsOf(to), to.value, !from.isOn});
    }
    return links;
}

}  // namespace

void AlternatingInferenceChainSearch::collectReductions(SudSolver& solver) const {
    AICScan search(solver);
    for (auto& chain : search.run()) {
        auto reduction = Reduction::create();
        reduction->type = SudSolutionTechniqueAlternatingInferenceChains;
        std::string details;
        for (const auto& node : chain->nodes) {
            const Candidate& c = *node->candidate;
            auto add = [&](int32_t cell) {
                reduction->patternCells.addValue(cell);
                reduction->patternCandidates[cell] |= SudSolver::maskFromCellValue(c.value);
            };
            if (c.isGroup) {
                for (int32_t cell : c.groupCells) add(cell);
            } else {
                add(c.cell);
            }
            details += node->detailsDescription(solver.getBoard());
        }
        reduction->details = engine::String::create(std::move(details));
        reduction->chainLinks = aicChainLinks(*chain);
        reduction->targets[0];
        reduction->technique = std::move(chain);
        solver.appendReduction(std::move(reduction));
    }
}

bool AlternatingInferenceChainSearch::applyReduction(SudSolver& solver, Reduction& reduction,
                                                     SudChangedCells& changed, SudRemovedCandidates& removed) const {
    const auto* chain = dynamic_cast<const AlternatingInferenceChain*>(reduction.technique.get());
    if (!chain) return false;
    bool any = false;
    for (const auto& candidate : chain->removed)
        any = solver.removeCandidate(candidate->cell, candidate->value, changed, removed) || any;
    return any;
}

std::string indexToStrPos(int32_t cell, const VxGenModelBoard* board) {
    int32_t row = 0;
    int32_t col = 0;
    if (!board || !board->getCellRowCol(cell, row, col)) return std::string();
    char text[24];
    std::snprintf(text, sizeof text, "%c%d", char(65 + col), row + 1);
    return text;
}

bool AlternatingInferenceChainCell::isEqual(const AlternatingInferenceChainCell* other) const {
    if (!other) return false;
    if (uniqueId >= 0 && other->uniqueId >= 0) return uniqueId == other->uniqueId;
    return isOn == other->isOn && candidate->isEqual(other->candidate.get());
}

namespace {

// The node text with each cell written by cellText.
template <class CellText>
std::string nodeText(const AlternatingInferenceChainCell& node, CellText cellText) {
    const Candidate& c = *node.candidate;
    std::string head = std::string(node.isOn ? "+" : "-") + std::to_string(c.value) + "[";
    if (!c.isGroup) return head + cellText(c.cell) + "]";
    int32_t count = c.groupCells.count();
    if (count < 2) return "invalid candidate";
    int32_t first = c.groupCells.valueAtIndex(0);
    int32_t last = c.groupCells.valueAtIndex(count - 1);
    if (count == 2) return head + cellText(first) + "," + cellText(last) + "]";
    if (count == 3) return head + cellText(first) + "," + cellText(c.groupCells.valueAtIndex(1)) + "," + cellText(last) + "]";
    return head + cellText(first) + "..(" + std::to_string(count) + ").." + cellText(last) + "]";
}

}  // namespace

std::string AlternatingInferenceChainCell::description() const {
    return nodeText(*this, [](int32_t cell) { return std::to_string(cell); });
}

std::string AlternatingInferenceChainCell::detailsDescription(const VxGenModelBoard* board) const {
    return nodeText(*this, [board](int32_t cell) { return indexToStrPos(cell, board); });
}

bool XYChain::isEqual(const AdvancedTechnique* other) const {
    if (!other || typeid(*other) != typeid(*this)) return false;
    const auto& chain = static_cast<const XYChain&>(*other);
    if (chain.pincerValue != pincerValue || chain.cells.size() != cells.size() ||
        chain.eliminationCells.size() != eliminationCells.size())
        return false;
    if (chain.pincer1 == pincer1 && chain.pincer2 == pincer2 && chain.cells == cells) return true;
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
class XYChainScan {
public:
    explicit XYChainScan(SudSolver& solver) : solver_(solver), inChain_(size_t(solver.cellsCount()), 0) {}

    std::vector<engine::RefPtr<XYChain>> run() {
        solver_.chainLengthLimit = solver_.maxChainLength;
        collectNeighbours();
        for (const auto& [cell, neighbours] : xyChainCells_) {
            const int32_t mask = solver_.possibleCellValuesMask(cell);
            const int32_t d1 = std::countr_zero(uint32_t(mask));
            const int32_t d2 = 31 - std::countl_zero(uint32_t(mask));
            for (int32_t neighbour : neighbours) {
                createChainWithPincer(cell, d1, d2, neighbour);
                createChainWithPincer(cell, d2, d1, neighbour);
            }
        }
        std::vector<engine::RefPtr<XYChain>> shortest;
        for (auto& chain : xyChains_)
            if (int32_t(chain->cells.size()) == solver_.chainLengthLimit) shortest.push_back(std::move(chain));
        return shortest;
    }

private:
    bool isBivalue(int32_t cell) { return solver_.isVacant(cell) && std::popcount(uint32_t(mask(cell))) == 2; }
    int32_t mask(int32_t cell) { return solver_.possibleCellValuesMask(cell); }
    bool holds(int32_t cell, int32_t digit) { return (mask(cell) & SudSolver::maskFromCellValue(digit)) != 0; }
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
        if (int32_t(cells_.size()) >= solver_.chainLengthLimit || !holds(cell, link)) return;
        push(cell);
        const int32_t nextLink = otherDigit(cell, link);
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
        for (const auto& known : xyChains_)
            if (known->isEqual(chain.get())) return;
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
    std::vector<int32_t> cells_;
    std::vector<char> inChain_;
    int32_t z_ = 0;
};

// Inside each cell the chain goes from the digit it arrives with to the cell's other digit
// (strong: a bi-value cell holds one of its two); between cells it passes that digit on
// (weak: two cells that see each other hold it at most once).
SudChainLinks xyChainLinks(SudSolver& solver, const XYChain& chain) {
    SudChainLinks links;
    int32_t arriving = chain.pincerValue;
    for (size_t i = 0; i < chain.cells.size(); ++i) {
        const int32_t cell = chain.cells[i];
        const int32_t others = solver.possibleCellValuesMask(cell) & ~SudSolver::maskFromCellValue(arriving);
        if (others == 0) break;
        const int32_t leaving = std::countr_zero(uint32_t(others));
        links.push_back({{cell}, arriving, {cell}, leaving, true});
        if (i + 1 < chain.cells.size()) links.push_back({{cell}, leaving, {chain.cells[i + 1]}, leaving, false});
        arriving = leaving;
    }
    return links;
}

}  // namespace

void XYChainSearch::collectReductions(SudSolver& solver) const {
    XYChainScan search(solver);
    for (auto& chain : search.run()) {
        auto reduction = Reduction::create();
        reduction->type = SudSolutionTechniqueXYChain;
        std::string details = std::to_string(chain->pincerValue);
        for (int32_t cell : chain->cells) {
            details += "[" + indexToStrPos(cell, solver.getBoard()) + "]";
            reduction->patternCells.addValue(cell);
            reduction->patternCandidates[cell] = solver.possibleCellValuesMask(cell);
        }
        for (int32_t cell : chain->eliminationCells)
            reduction->patternCandidates[cell] = SudSolver::maskFromCellValue(chain->pincerValue);
        reduction->details = engine::String::create(std::move(details));
        reduction->chainLinks = xyChainLinks(solver, *chain);
        reduction->targets[0];
        reduction->technique = std::move(chain);
        solver.appendReduction(std::move(reduction));
    }
}

bool XYChainSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                   SudRemovedCandidates& removed) const {
    const auto* chain = dynamic_cast<const XYChain*>(reduction.technique.get());
    if (!chain) return false;
    bool any = false;
    for (int32_t cell : chain->eliminationCells)
        any = solver.removeCandidate(cell, chain->pincerValue, changed, removed) || any;
    return any;
}
