#include "sudoku/solver/techniques/Chains.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <memory>
#include <typeinfo>

#include "generic/model/VxGenModelBoard.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudSolver.h"
#include "sudoku/solver/core/ThreadTables.h"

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

// Splits a and b (both ascending) into a only, both and b only.
struct Split {
    std::vector<int32_t> onlyA;
    std::vector<int32_t> both;
    std::vector<int32_t> onlyB;
};

// true when all three parts are non-empty.
bool intersectCells(const std::vector<int32_t>& a, const std::vector<int32_t>& b, Split& split) {
    split.onlyA.clear();
    split.both.clear();
    split.onlyB.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] < b[j]) {
            split.onlyA.push_back(a[i++]);
        } else if (b[j] < a[i]) {
            split.onlyB.push_back(b[j++]);
        } else {
            split.both.push_back(a[i]);
            ++i;
            ++j;
        }
    }
    split.onlyA.insert(split.onlyA.end(), a.begin() + std::ptrdiff_t(i), a.end());
    split.onlyB.insert(split.onlyB.end(), b.begin() + std::ptrdiff_t(j), b.end());
    return !split.onlyA.empty() && !split.both.empty() && !split.onlyB.empty();
}

// The inference chain scan's tables, kept from one request to the next.
struct AICTables {
    // Per node: its candidate (cell, digit, group), sign and candidate number; its cells
    // (the group's, or its one cell) are nodeCells[cellsStart[id] .. cellsStart[id + 1]).
    std::vector<int32_t> nodeCell;
    std::vector<int32_t> nodeDigit;
    std::vector<char> nodeOn;
    std::vector<char> nodeGroup;
    std::vector<int32_t> candidateOfNode;
    std::vector<uint32_t> cellsStart;
    std::vector<int32_t> nodeCells;
    // Per candidate number, the node ids of its off and on nodes (-1 when not made).
    std::vector<std::array<int32_t, 2>> nodeOfCandidate;
    // Candidate number of each single candidate, by cell * kDigitSlots + digit (-1: none).
    std::vector<int32_t> singleCandidates;
    // Group candidates: open addressing over (digit, cells), slots hold indexes of groups.
    struct Group {
        int32_t digit;
        uint32_t start;
        uint32_t count;
        int32_t candidate;
    };
    std::vector<Group> groups;
    std::vector<int32_t> groupCells;
    std::vector<int32_t> groupSlots;
    // Links while they are collected (the first nodes' lists), a mark per target node for
    // adding each link once, whether a node has a list, and the nodes with one in the
    // order their lists were made.
    std::vector<std::vector<int32_t>> building;
    std::vector<uint32_t> linkMark;
    std::vector<char> hasLinks;
    std::vector<int32_t> linkOrder;
    // The links flat: node id's targets are linkTo[linkStart[id] .. linkStart[id + 1]).
    std::vector<uint32_t> linkStart;
    std::vector<int32_t> linkTo;
    // Per k from 0 and node, the candidates the node reaches within k links, as bit sets
    // of words (laid out word by word, see measureReach).
    std::vector<uint64_t> reached;
    // The path, the nodes and candidates it holds, how often it covers each cell.
    std::vector<int32_t> path;
    std::vector<char> inPath;
    std::vector<int32_t> candidateUse;
    std::vector<int32_t> cellCover;
    // Bit sets over the cells, cellWords words each: the covered cells, each cell's peers
    // (the cells of its blocks), each digit's vacant cells holding it, and the cells a
    // loop's link may still remove the digit from.
    std::vector<uint64_t> covered;
    std::vector<uint64_t> peers;
    std::vector<uint64_t> holders;
    std::vector<uint64_t> removable;
    // What candidatesToRemoveBetweenNode1 found, as (cell, digit).
    std::vector<std::pair<int32_t, int32_t>> removed;
    // Node records, made for the nodes of found chains only.
    std::vector<NodePtr> nodeObjects;
    Split split;
    std::vector<const SudSolverBlock*> complete;
};

// The node registry, the links between nodes and the depth-first chain search. The
// chain under construction is one path of node ids; a chain object is made only when
// the path closes.
class AICScan {
public:
    AICScan(SudSolver& solver, bool cutBranches) : solver_(solver), cutBranches_(cutBranches) {
        AICTables& t = *t_;
        const size_t cells = size_t(solver.cellsCount());
        t.singleCandidates.assign(cells * kDigitSlots, -1);
        t.cellCover.assign(cells, 0);
        cellWords_ = (cells + 63) / 64;
        t.nodeCell.clear();
        t.nodeDigit.clear();
        t.nodeOn.clear();
        t.nodeGroup.clear();
        t.candidateOfNode.clear();
        t.cellsStart.assign(1, 0);
        t.nodeCells.clear();
        t.nodeOfCandidate.clear();
        t.groups.clear();
        t.groupCells.clear();
        t.groupSlots.assign(kFirstGroupSlots, -1);
        t.linkMark.clear();
        t.hasLinks.clear();
        t.linkOrder.clear();
    }
    ~AICScan() { t_->nodeObjects.clear(); }
    AICScan(const AICScan&) = delete;
    AICScan& operator=(const AICScan&) = delete;

    std::vector<ChainPtr> run() {
        setLimit(solver_.maxChainLength);
        collectAICGroupLinks();
        for (int32_t cell = 0; cell < solver_.cellsCount(); ++cell) {
            if (!solver_.isVacant(cell)) continue;
            forEachDigit(solver_.possibleCellValuesMask(cell), [&](int32_t d) {
                collectAICLinksFromCell(single(cell, d, true));
                collectAICLinksFromCell(single(cell, d, false));
            });
        }
        prepareSearch();
        prepareCellSets();
        measureReach();
        const AICTables& t = *t_;
        for (int32_t id : t.linkOrder) {
            if (t.nodeGroup[size_t(id)]) continue;
            startFrom(t.candidateOfNode[size_t(id)]);
            for (uint32_t k = t.linkStart[size_t(id)]; k < t.linkStart[size_t(id) + 1]; ++k)
                startChain(id, t.linkTo[k]);
        }
        std::vector<ChainPtr> shortest;
        for (auto& chain : aicChains_)
            if (int32_t(chain->nodes.size()) == limit_) shortest.push_back(std::move(chain));
        return shortest;
    }

private:
    static constexpr size_t kDigitSlots = 32;
    static constexpr size_t kFirstGroupSlots = 256;

    template <class F>
    static void forEachDigit(int32_t mask, F&& f) {
        for (uint32_t bits = uint32_t(mask) & ~1u; bits; bits &= bits - 1) f(int32_t(std::countr_zero(bits)));
    }

    void setLimit(int32_t limit) {
        limit_ = limit;
        solver_.chainLengthLimit = limit;
    }

    // ---- Registry: equal nodes share one id, equal candidates (either sign) one
    // candidate number.
    int32_t newCandidate() {
        t_->nodeOfCandidate.push_back({-1, -1});
        return candidateCount_++;
    }
    int32_t updateUniqueCellId(const std::vector<int32_t>& cells, int32_t digit, bool isOn) {
        if (cells.size() == 1) return single(cells[0], digit, isOn);
        return nodeOf(groupCandidate(cells, digit), cells.data(), cells.size(), cells[0], digit, isOn);
    }
    int32_t single(int32_t cell, int32_t digit, bool isOn) {
        int32_t candidateId = t_->singleCandidates[size_t(cell) * kDigitSlots + size_t(digit)];
        if (candidateId < 0) {
            candidateId = newCandidate();
            t_->singleCandidates[size_t(cell) * kDigitSlots + size_t(digit)] = candidateId;
        }
        return nodeOf(candidateId, nullptr, 0, cell, digit, isOn);
    }

    static size_t groupHash(const std::vector<int32_t>& cells, int32_t digit) {
        uint64_t hash = uint64_t(digit) * 0x9E3779B97F4A7C15ull;
        for (int32_t cell : cells) hash = (hash ^ uint64_t(uint32_t(cell))) * 0x100000001B3ull;
        return size_t(hash ^ (hash >> 29));
    }
    // The candidate number of the group of those cells and digit, made on first use.
    int32_t groupCandidate(const std::vector<int32_t>& cells, int32_t digit) {
        AICTables& t = *t_;
        if ((t.groups.size() + 1) * 2 > t.groupSlots.size()) growGroupSlots();
        const size_t mask = t.groupSlots.size() - 1;
        for (size_t slot = groupHash(cells, digit) & mask;; slot = (slot + 1) & mask) {
            const int32_t index = t.groupSlots[slot];
            if (index < 0) {
                t.groupSlots[slot] = int32_t(t.groups.size());
                t.groups.push_back({digit, uint32_t(t.groupCells.size()), uint32_t(cells.size()), newCandidate()});
                t.groupCells.insert(t.groupCells.end(), cells.begin(), cells.end());
                return t.groups.back().candidate;
            }
            const AICTables::Group& group = t.groups[size_t(index)];
            if (group.digit == digit && group.count == cells.size() &&
                std::equal(cells.begin(), cells.end(), t.groupCells.begin() + std::ptrdiff_t(group.start)))
                return group.candidate;
        }
    }
    void growGroupSlots() {
        AICTables& t = *t_;
        t.groupSlots.assign(t.groupSlots.size() * 2, -1);
        const size_t mask = t.groupSlots.size() - 1;
        std::vector<int32_t> cells;
        for (size_t index = 0; index < t.groups.size(); ++index) {
            const AICTables::Group& group = t.groups[index];
            cells.assign(t.groupCells.begin() + std::ptrdiff_t(group.start),
                         t.groupCells.begin() + std::ptrdiff_t(group.start + group.count));
            size_t slot = groupHash(cells, group.digit) & mask;
            while (t.groupSlots[slot] >= 0) slot = (slot + 1) & mask;
            t.groupSlots[slot] = int32_t(index);
        }
    }

    // The node of the candidate with that sign (a group when groupCells is given),
    // registered on first use.
    int32_t nodeOf(int32_t candidateId, const int32_t* groupCells, size_t groupCount, int32_t cell, int32_t digit,
                   bool isOn) {
        AICTables& t = *t_;
        int32_t& id = t.nodeOfCandidate[size_t(candidateId)][isOn ? 1 : 0];
        if (id >= 0) return id;
        id = nodeCount_++;
        t.nodeCell.push_back(cell);
        t.nodeDigit.push_back(digit);
        t.nodeOn.push_back(isOn ? 1 : 0);
        t.nodeGroup.push_back(groupCells ? 1 : 0);
        t.candidateOfNode.push_back(candidateId);
        if (groupCells)
            t.nodeCells.insert(t.nodeCells.end(), groupCells, groupCells + groupCount);
        else
            t.nodeCells.push_back(cell);
        t.cellsStart.push_back(uint32_t(t.nodeCells.size()));
        if (t.building.size() <= size_t(id))
            t.building.emplace_back();
        else
            t.building[size_t(id)].clear();
        t.linkMark.push_back(0);
        t.hasLinks.push_back(0);
        return id;
    }

    // The node's link list, made on first use (lists are started from in that order).
    std::vector<int32_t>& linksOf(int32_t id) {
        if (!t_->hasLinks[size_t(id)]) {
            t_->hasLinks[size_t(id)] = 1;
            t_->linkOrder.push_back(id);
        }
        return t_->building[size_t(id)];
    }
    void addLink(int32_t from, int32_t to) {
        auto& links = linksOf(from);
        if (std::find(links.begin(), links.end(), to) == links.end()) links.push_back(to);
    }
    // Adds a link of the node whose list is marked (markLinks), once.
    void addMarkedLink(int32_t from, int32_t to) {
        if (t_->linkMark[size_t(to)] == markGeneration_) return;
        t_->linkMark[size_t(to)] = markGeneration_;
        t_->building[size_t(from)].push_back(to);
    }

    // ---- Links.
    void collectAICLinksFromCell(int32_t id) {
        const int32_t cell = t_->nodeCell[size_t(id)];
        const int32_t d = t_->nodeDigit[size_t(id)];
        const bool isOn = t_->nodeOn[size_t(id)];
        const int32_t mask = solver_.possibleCellValuesMask(cell);
        // The group links already in the list are kept and not added again.
        ++markGeneration_;
        for (int32_t to : linksOf(id)) t_->linkMark[size_t(to)] = markGeneration_;
        if (isOn) {
            forEachDigit(mask, [&](int32_t e) {
                if (e != d) addMarkedLink(id, single(cell, e, false));
            });
            for (const SudSolverBlock* block : solver_.wholeBlocksForCell(cell))
                for (int32_t other : block->digitCells[size_t(d)])
                    if (other != cell) addMarkedLink(id, single(other, d, false));
        } else {
            if (std::popcount(uint32_t(mask)) == 2)
                addMarkedLink(id,
                              single(cell, std::countr_zero(uint32_t(mask & ~SudSolver::maskFromCellValue(d))), true));
            for (const SudSolverBlock* block : solver_.wholeBlocksForCell(cell)) {
                const auto& holders = block->digitCells[size_t(d)];
                int32_t only = -1;
                int32_t count = 0;
                for (int32_t other : holders)
                    if (other != cell) {
                        only = other;
                        ++count;
                    }
                if (count == 1) addMarkedLink(id, single(only, d, true));
            }
        }
    }

    void collectAICGroupLinks() {
        auto& complete = t_->complete;
        complete.clear();
        for (const SudSolverBlock& block : solver_.blocks())
            if (block.complete) complete.push_back(&block);
        std::stable_sort(complete.begin(), complete.end(),
                         [](const auto* a, const auto* b) { return a->uniqueId < b->uniqueId; });
        Split& split = t_->split;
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
        for (size_t w = 0; w < std::min(p.cellBits.size(), q.cellBits.size()); ++w)
            shared += std::popcount(p.cellBits[w] & q.cellBits[w]);
        return shared >= 2;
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

    // The links as flat arrays and the search's per-node tables.
    void prepareSearch() {
        AICTables& t = *t_;
        const size_t count = size_t(nodeCount_);
        t.linkStart.resize(count + 1);
        t.linkTo.clear();
        for (size_t id = 0; id < count; ++id) {
            t.linkStart[id] = uint32_t(t.linkTo.size());
            t.linkTo.insert(t.linkTo.end(), t.building[id].begin(), t.building[id].end());
        }
        t.linkStart[count] = uint32_t(t.linkTo.size());
        t.inPath.assign(count, 0);
        t.candidateUse.assign(size_t(candidateCount_), 0);
        // Without the cut a node is pushed at the limit too.
        t.path.assign(size_t(std::max(limit_, 2)) + 2, -1);
        t.nodeObjects.assign(count, nullptr);
    }

    // The candidates each node reaches within k links, for k up to one less than the
    // limit. A chain from a candidate closes on one of its nodes, so a node that does not reach the
    // start's candidate within the links left cannot lead to a chain. Counted for all
    // candidates at once: a node reaches within k + 1 links its own candidate and what
    // its links' targets reach within k.
    void measureReach() {
        if (!cutBranches_) return;
        AICTables& t = *t_;
        const size_t count = size_t(nodeCount_);
        words_ = (size_t(candidateCount_) + 63) / 64;
        levels_ = std::max(limit_ - 1, 0);
        // Word w of level k for node id at (w * (levels + 1) + k) * count + id: a start
        // reads one word's levels only.
        wordStride_ = size_t(levels_ + 1) * count;
        t.reached.resize(words_ * wordStride_);
        for (size_t w = 0; w < words_; ++w)
            std::fill_n(t.reached.begin() + std::ptrdiff_t(w * wordStride_), count, 0);
        for (size_t id = 0; id < count; ++id) {
            const size_t candidate = size_t(t.candidateOfNode[id]);
            t.reached[candidate / 64 * wordStride_ + id] |= uint64_t(1) << (candidate % 64);
        }
        for (int32_t k = 1; k <= levels_; ++k) {
            bool same = true;
            // Four words at a time: each link's target is read once for all of them.
            size_t w = 0;
            for (; w + 4 <= words_; w += 4) same = reachOneLevel<4>(w, k, count) && same;
            for (; w < words_; ++w) same = reachOneLevel<1>(w, k, count) && same;
            // Nothing new within k links: nothing new within more either.
            if (same) {
                levels_ = k - 1;
                return;
            }
        }
    }
    // Level k of words w ... w + N - 1 from level k - 1; true when it is the same.
    template <size_t N>
    bool reachOneLevel(size_t w, int32_t k, size_t count) {
        AICTables& t = *t_;
        const uint64_t* before[N];
        uint64_t* now[N];
        for (size_t j = 0; j < N; ++j) {
            before[j] = t.reached.data() + (w + j) * wordStride_ + size_t(k - 1) * count;
            now[j] = t.reached.data() + (w + j) * wordStride_ + size_t(k) * count;
        }
        bool same = true;
        for (size_t id = 0; id < count; ++id) {
            uint64_t bits[N];
            for (size_t j = 0; j < N; ++j) bits[j] = before[j][id];
            for (uint32_t l = t.linkStart[id]; l < t.linkStart[id + 1]; ++l) {
                const size_t target = size_t(t.linkTo[l]);
                for (size_t j = 0; j < N; ++j) bits[j] |= before[j][target];
            }
            for (size_t j = 0; j < N; ++j) {
                now[j][id] = bits[j];
                same = same && bits[j] == before[j][id];
            }
        }
        return same;
    }

    // Reads the start's candidate's word of every level from now on.
    void startFrom(int32_t candidate) {
        if (!cutBranches_) return;
        startLevels_ = t_->reached.data() + size_t(candidate) / 64 * wordStride_;
        startBit_ = uint64_t(1) << (candidate % 64);
    }
    // Whether node id reaches the start's candidate within links links (0 or more, at
    // most the first limit less one; past a fixpoint the last level counted holds).
    bool reaches(int32_t id, int32_t links) const {
        return startLevels_[size_t(std::min(links, levels_)) * size_t(nodeCount_) + size_t(id)] & startBit_;
    }

    void push(int32_t id) {
        AICTables& t = *t_;
        t.path[size_t(pathSize_++)] = id;
        t.inPath[size_t(id)] = 1;
        ++t.candidateUse[size_t(t.candidateOfNode[size_t(id)])];
        for (uint32_t k = t.cellsStart[size_t(id)]; k < t.cellsStart[size_t(id) + 1]; ++k)
            if (t.cellCover[size_t(t.nodeCells[k])]++ == 0) {
                ++coveredCells_;
                setBit(t.covered, t.nodeCells[k]);
            }
    }
    void pop() {
        AICTables& t = *t_;
        const int32_t id = t.path[size_t(--pathSize_)];
        t.inPath[size_t(id)] = 0;
        --t.candidateUse[size_t(t.candidateOfNode[size_t(id)])];
        for (uint32_t k = t.cellsStart[size_t(id)]; k < t.cellsStart[size_t(id) + 1]; ++k)
            if (--t.cellCover[size_t(t.nodeCells[k])] == 0) {
                --coveredCells_;
                clearBit(t.covered, t.nodeCells[k]);
            }
    }

    void startChain(int32_t first, int32_t second) {
        const AICTables& t = *t_;
        // A chain through second needs second to reach the start's candidate in the links left.
        if (cutBranches_ && (limit_ < 1 || !reaches(second, limit_ - 1))) return;
        push(first);
        push(second);
        for (uint32_t k = t.linkStart[size_t(second)]; k < t.linkStart[size_t(second) + 1]; ++k) {
            const int32_t next = t.linkTo[k];
            if (t.inPath[size_t(next)] || t.candidateUse[size_t(t.candidateOfNode[size_t(next)])]) continue;
            if (growChain(next)) break;
        }
        pop();
        pop();
    }

    // true stops the caller's remaining links.
    bool growChain(int32_t id) {
        const AICTables& t = *t_;
        const int32_t size = pathSize_;
        if (size > limit_) return true;
        const int32_t first = t.path[0];
        if (size % 2 == 0 && id == first) {
            closeLoop();
            return true;
        }
        const int32_t candidate = t.candidateOfNode[size_t(id)];
        if (candidate == t.candidateOfNode[size_t(first)]) {
            closeContradiction(t.nodeOn[size_t(id)]);
            return true;
        }
        if (t.candidateUse[size_t(candidate)]) return false;
        // Nothing in this branch closes within the limit (the limit only shrinks): the
        // answer is false as if it had been searched.
        if (cutBranches_ && !reaches(id, limit_ - size)) return false;
        push(id);
        const int32_t firstCandidate = t.candidateOfNode[size_t(first)];
        for (uint32_t k = t.linkStart[size_t(id)]; k < t.linkStart[size_t(id) + 1]; ++k) {
            const int32_t next = t.linkTo[k];
            // The first node is admitted again so that a loop can close.
            if (t.inPath[size_t(next)] && next != first) continue;
            // What the call would answer false at once, without the call.
            const int32_t nextCandidate = t.candidateOfNode[size_t(next)];
            if (cutBranches_ && pathSize_ <= limit_ && nextCandidate != firstCandidate &&
                (t.candidateUse[size_t(nextCandidate)] || !reaches(next, limit_ - pathSize_)))
                continue;
            if (growChain(next)) break;
        }
        pop();
        return false;
    }

    // The record of node id, made on first use.
    const NodePtr& nodeObject(int32_t id) {
        const AICTables& t = *t_;
        NodePtr& node = t_->nodeObjects[size_t(id)];
        if (!node) {
            auto candidate = Candidate::create(t.nodeCell[size_t(id)], t.nodeDigit[size_t(id)]);
            if (t.nodeGroup[size_t(id)]) {
                candidate->isGroup = true;
                for (uint32_t k = t.cellsStart[size_t(id)]; k < t.cellsStart[size_t(id) + 1]; ++k)
                    candidate->groupCells.addValue(t.nodeCells[k]);
            }
            node = AlternatingInferenceChainCell::create(std::move(candidate), t.nodeOn[size_t(id)] != 0);
            node->uniqueId = id;
        }
        return node;
    }

    ChainPtr chainOfPath(int32_t rule) {
        auto chain = engine::makeRef<AlternatingInferenceChain>();
        chain->rule = rule;
        for (int32_t i = 0; i < pathSize_; ++i) {
            const int32_t id = t_->path[size_t(i)];
            chain->nodes.push_back(nodeObject(id));
            chain->nodeIds.addValue(id);
            for (uint32_t k = t_->cellsStart[size_t(id)]; k < t_->cellsStart[size_t(id) + 1]; ++k)
                chain->cells.addValue(t_->nodeCells[k]);
        }
        return chain;
    }
    // Whether a chain equal to the path closed by the rule was found already (the
    // equality of AlternatingInferenceChain, read on node ids).
    bool isKnown(int32_t rule) const {
        const size_t n = size_t(pathSize_);
        const std::vector<int32_t>& path = t_->path;
        for (const auto& known : aicChains_) {
            if (known->rule != rule || known->nodes.size() != n || known->cells.count() != coveredCells_) continue;
            if (rule != 1) {
                if (known->nodes[0]->uniqueId == path[0]) return true;
                continue;
            }
            for (size_t start = 0; start < n; ++start) {
                if (known->nodes[start]->uniqueId != path[0]) continue;
                bool forwards = true;
                bool backwards = true;
                for (size_t i = 0; i < n && (forwards || backwards); ++i) {
                    forwards = forwards && known->nodes[(start + i) % n]->uniqueId == path[i];
                    backwards = backwards && known->nodes[(start + n - i) % n]->uniqueId == path[i];
                }
                if (forwards || backwards) return true;
            }
        }
        return false;
    }
    void addChain(ChainPtr chain) {
        setLimit(int32_t(chain->nodes.size()));
        aicChains_.push_back(std::move(chain));
    }

    // Rule 1: every link of a loop holds both ways.
    void closeLoop() {
        if (isKnown(1)) return;
        AICTables& t = *t_;
        t.removed.clear();
        const int32_t size = pathSize_;
        for (int32_t i = 0; i < size; ++i) {
            const int32_t a = t.path[size_t(i)];
            const int32_t b = t.path[size_t((i + 1) % size)];
            if (!t.nodeGroup[size_t(a)] && !t.nodeGroup[size_t(b)]) candidatesToRemoveBetweenNode1(a, b);
        }
        if (t.removed.empty()) return;
        auto chain = chainOfPath(1);
        for (const auto& [cell, digit] : t.removed) chain->removed.push_back(Candidate::create(cell, digit));
        addChain(std::move(chain));
    }

    // Rule 2 (the first node off leads to it on: it is true) or rule 3 (on leads to off:
    // it is false).
    void closeContradiction(bool arrivesOn) {
        const int32_t firstId = t_->path[0];
        const int32_t cell = t_->nodeCell[size_t(firstId)];
        const int32_t rule = arrivesOn ? 2 : 3;
        const int32_t others =
            solver_.possibleCellValuesMask(cell) & ~SudSolver::maskFromCellValue(t_->nodeDigit[size_t(firstId)]);
        if ((arrivesOn && others == 0) || isKnown(rule)) return;
        auto chain = chainOfPath(rule);
        if (arrivesOn)
            forEachDigit(others, [&](int32_t d) { chain->removed.push_back(Candidate::create(cell, d)); });
        else
            chain->removed.push_back(nodeObject(firstId)->candidate->clone());
        addChain(std::move(chain));
    }

    // What a loop's link between the single nodes a and b removes, appended to the
    // tables' removed list as (cell, digit).
    void candidatesToRemoveBetweenNode1(int32_t a, int32_t b) {
        AICTables& t = *t_;
        const int32_t aCell = t.nodeCell[size_t(a)];
        const int32_t aDigit = t.nodeDigit[size_t(a)];
        const int32_t bCell = t.nodeCell[size_t(b)];
        const int32_t bDigit = t.nodeDigit[size_t(b)];
        if (aCell == bCell) {
            const int32_t mask = solver_.possibleCellValuesMask(aCell);
            if (std::popcount(uint32_t(mask)) <= 2) return;
            forEachDigit(mask, [&](int32_t d) {
                if (d != aDigit && d != bDigit) t.removed.emplace_back(aCell, d);
            });
            return;
        }
        // The vacant cells holding a's digit that see b's cell and are not covered, taken
        // block by block of a's cell, each once.
        const size_t words = cellWords_;
        uint64_t* removable = t.removable.data();
        const uint64_t* peersOfB = &t.peers[size_t(bCell) * words];
        const uint64_t* holders = &t.holders[size_t(aDigit) * words];
        uint64_t any = 0;
        for (size_t w = 0; w < words; ++w) {
            removable[w] = peersOfB[w] & holders[w] & ~t.covered[w];
            any |= removable[w];
        }
        if (!any) return;
        clearBit(t.removable, aCell);
        clearBit(t.removable, bCell);
        for (const SudSolverBlock* block : solver_.blocksForCell(aCell)) {
            const size_t blockWords = std::min(words, block->cellBits.size());
            for (size_t w = 0; w < blockWords; ++w) {
                uint64_t bits = block->cellBits[w] & removable[w];
                removable[w] &= ~bits;
                for (; bits; bits &= bits - 1)
                    t.removed.emplace_back(int32_t(w * 64 + size_t(std::countr_zero(bits))), aDigit);
            }
        }
    }
    static void setBit(std::vector<uint64_t>& bits, int32_t cell) {
        bits[size_t(cell) / 64] |= uint64_t(1) << (cell % 64);
    }
    static void clearBit(std::vector<uint64_t>& bits, int32_t cell) {
        bits[size_t(cell) / 64] &= ~(uint64_t(1) << (cell % 64));
    }

    // The cell bit sets of the loop eliminations: peers of every cell, holders of every
    // digit (vacant cells only, as the blocks' vacant cells are what a link sees).
    void prepareCellSets() {
        AICTables& t = *t_;
        const int32_t cells = solver_.cellsCount();
        const size_t words = cellWords_;
        t.covered.assign(words, 0);
        t.removable.assign(words, 0);
        t.peers.assign(size_t(cells) * words, 0);
        t.holders.assign(kDigitSlots * words, 0);
        for (int32_t cell = 0; cell < cells; ++cell) {
            uint64_t* peers = &t.peers[size_t(cell) * words];
            for (const SudSolverBlock* block : solver_.blocksForCell(cell))
                for (size_t w = 0; w < std::min(words, block->cellBits.size()); ++w) peers[w] |= block->cellBits[w];
            if (!solver_.isVacant(cell)) continue;
            forEachDigit(solver_.possibleCellValuesMask(cell), [&](int32_t d) {
                t.holders[size_t(d) * words + size_t(cell) / 64] |= uint64_t(1) << (cell % 64);
            });
        }
    }

    SudSolver& solver_;
    const bool cutBranches_;
    ThreadTables<AICTables> t_;
    int32_t nodeCount_ = 0;
    int32_t candidateCount_ = 0;
    uint32_t markGeneration_ = 0;
    int32_t limit_ = 0;
    // The levels of reached candidates counted, words per bit set, the distance from one
    // word's levels to the next, the start's candidate's word of level 0 and its bit.
    int32_t levels_ = 0;
    size_t words_ = 0;
    size_t wordStride_ = 0;
    const uint64_t* startLevels_ = nullptr;
    uint64_t startBit_ = 0;
    int32_t pathSize_ = 0;
    int32_t coveredCells_ = 0;
    size_t cellWords_ = 0;
    std::vector<ChainPtr> aicChains_;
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
    AICScan search(solver, cutBranches_);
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

// The XY-chain scan's tables, kept from one request to the next.
struct XYTables {
    // Per cell its working candidates, whether it is a vacant cell of two candidates, and
    // a mark for listing each neighbour once.
    std::vector<int32_t> masks;
    std::vector<char> bivalue;
    std::vector<uint32_t> listed;
    // The bi-value neighbours of cell are neighbours[neighbourStart[cell] ..
    // neighbourStart[cell + 1]); the cells with any, ascending.
    std::vector<uint32_t> neighbourStart;
    std::vector<int32_t> neighbours;
    std::vector<int32_t> starts;
    std::vector<char> inChain;
    std::vector<int32_t> cells;
    // The first cell's peers (the cells of its blocks) as bits, and a closed chain's
    // elimination cells.
    std::vector<uint64_t> firstPeers;
    std::vector<int32_t> eliminations;
    // Per k from 0 and state (a bi-value cell entered with one of its digits, 2 * cell
    // for the smaller one, + 1 for the larger), the digits z for which a chain through
    // it can close within k more cells, as bits.
    std::vector<uint32_t> closable;
};

// The depth-first search over bi-value cells. The chain under construction is one path
// (cells pushed and popped); a chain object is made only when a closed chain removes
// something.
class XYChainScan {
public:
    XYChainScan(SudSolver& solver, bool cutBranches) : solver_(solver), cutBranches_(cutBranches) {
        const size_t cells = size_t(solver.cellsCount());
        t_->inChain.assign(cells, 0);
        t_->cells.clear();
        t_->firstPeers.assign((cells + 63) / 64, 0);
    }

    std::vector<engine::RefPtr<XYChain>> run() {
        solver_.chainLengthLimit = solver_.maxChainLength;
        collectNeighbours();
        measureClosable();
        for (int32_t cell : t_->starts) {
            const int32_t cellMask = mask(cell);
            const int32_t d1 = std::countr_zero(uint32_t(cellMask));
            const int32_t d2 = 31 - std::countl_zero(uint32_t(cellMask));
            setFirstPeers(cell);
            for (uint32_t k = t_->neighbourStart[size_t(cell)]; k < t_->neighbourStart[size_t(cell) + 1]; ++k) {
                const int32_t neighbour = t_->neighbours[k];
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
    int32_t mask(int32_t cell) const { return t_->masks[size_t(cell)]; }
    bool holds(int32_t cell, int32_t digit) const { return (mask(cell) & SudSolver::maskFromCellValue(digit)) != 0; }
    int32_t otherDigit(int32_t cell, int32_t digit) const {
        return std::countr_zero(uint32_t(mask(cell) & ~SudSolver::maskFromCellValue(digit)));
    }

    // Every other vacant cell of two candidates in a block of the cell (the blocks in
    // the board's order, their cells ascending) that shares a candidate, once each.
    void collectNeighbours() {
        XYTables& t = *t_;
        const int32_t cells = solver_.cellsCount();
        t.masks.resize(size_t(cells));
        t.bivalue.resize(size_t(cells));
        // Only vacant cells are read (every cell a chain or an elimination uses is one).
        for (int32_t cell = 0; cell < cells; ++cell) {
            t.masks[size_t(cell)] = solver_.isVacant(cell) ? solver_.possibleCellValuesMask(cell) : 0;
            t.bivalue[size_t(cell)] = solver_.isVacant(cell) && std::popcount(uint32_t(t.masks[size_t(cell)])) == 2;
        }
        t.listed.assign(size_t(cells), 0);
        t.neighbourStart.assign(size_t(cells) + 1, 0);
        t.neighbours.clear();
        t.starts.clear();
        uint32_t mark = 0;
        for (int32_t cell = 0; cell < cells; ++cell) {
            t.neighbourStart[size_t(cell)] = uint32_t(t.neighbours.size());
            if (!t.bivalue[size_t(cell)]) continue;
            const int32_t cellMask = mask(cell);
            ++mark;
            for (const SudSolverBlock* block : solver_.blocksForCell(cell)) {
                for (int32_t other : block->cells) {
                    if (other == cell || other < 0 || other >= cells || !t.bivalue[size_t(other)] ||
                        (mask(other) & cellMask) == 0 || t.listed[size_t(other)] == mark)
                        continue;
                    t.listed[size_t(other)] = mark;
                    t.neighbours.push_back(other);
                }
            }
            if (t.neighbours.size() > t.neighbourStart[size_t(cell)]) t.starts.push_back(cell);
        }
        t.neighbourStart[size_t(cells)] = uint32_t(t.neighbours.size());
    }

    size_t stateOf(int32_t cell, int32_t arriving) const {
        return size_t(cell) * 2 + (arriving == std::countr_zero(uint32_t(mask(cell))) ? 0 : 1);
    }
    // The digits each state closes on within k more cells, k up to the limit less one.
    // A chain closes where the digit a cell passes on is z; within k + 1 cells a state
    // closes on the digit it passes on and on what the states it leads to close on within
    // k (neighbours holding that digit, entered with it). A state that cannot close on
    // the chain's z within the cells left leads to no chain.
    void measureClosable() {
        if (!cutBranches_) return;
        XYTables& t = *t_;
        const size_t states = size_t(solver_.cellsCount()) * 2;
        levels_ = std::max(solver_.chainLengthLimit - 1, 0);
        t.closable.assign(states * size_t(levels_ + 1), 0);
        for (int32_t cell : t.starts) {
            const int32_t cellMask = mask(cell);
            t.closable[size_t(cell) * 2] = uint32_t(cellMask) & ~(uint32_t(cellMask) & -uint32_t(cellMask));
            t.closable[size_t(cell) * 2 + 1] = uint32_t(cellMask) & -uint32_t(cellMask);
        }
        for (int32_t k = 1; k <= levels_; ++k) {
            const uint32_t* before = &t.closable[states * size_t(k - 1)];
            uint32_t* now = &t.closable[states * size_t(k)];
            bool same = true;
            for (int32_t cell : t.starts) {
                for (size_t side = 0; side < 2; ++side) {
                    const size_t state = size_t(cell) * 2 + side;
                    const uint32_t passes = t.closable[state];
                    const int32_t passed = std::countr_zero(passes);
                    uint32_t digits = before[state];
                    for (uint32_t n = t.neighbourStart[size_t(cell)]; n < t.neighbourStart[size_t(cell) + 1]; ++n) {
                        const int32_t next = t.neighbours[n];
                        if (holds(next, passed)) digits |= before[stateOf(next, passed)];
                    }
                    now[state] = digits;
                    same = same && digits == before[state];
                }
            }
            if (same) {
                levels_ = k - 1;
                return;
            }
        }
    }
    // Whether a chain entering cell with arriving can still close on z within more cells.
    bool canClose(int32_t cell, int32_t arriving, int32_t more) const {
        const size_t states = size_t(solver_.cellsCount()) * 2;
        return t_->closable[states * size_t(std::min(more, levels_)) + stateOf(cell, arriving)] >> z_ & 1;
    }

    void setFirstPeers(int32_t first) {
        std::fill(t_->firstPeers.begin(), t_->firstPeers.end(), 0);
        for (const SudSolverBlock* block : solver_.blocksForCell(first))
            for (size_t w = 0; w < std::min(t_->firstPeers.size(), block->cellBits.size()); ++w)
                t_->firstPeers[w] |= block->cellBits[w];
    }
    bool seesFirst(int32_t cell) const { return t_->firstPeers[size_t(cell) / 64] >> (cell % 64) & 1; }

    void push(int32_t cell) {
        t_->cells.push_back(cell);
        t_->inChain[size_t(cell)] = 1;
    }
    void pop() {
        t_->inChain[size_t(t_->cells.back())] = 0;
        t_->cells.pop_back();
    }

    void createChainWithPincer(int32_t first, int32_t z, int32_t linkDigit, int32_t neighbour) {
        if (!holds(neighbour, linkDigit)) return;
        z_ = z;
        push(first);
        push(neighbour);
        const int32_t link = otherDigit(neighbour, linkDigit);
        for (uint32_t k = t_->neighbourStart[size_t(neighbour)]; k < t_->neighbourStart[size_t(neighbour) + 1]; ++k)
            if (!t_->inChain[size_t(t_->neighbours[k])]) makeChain(link, t_->neighbours[k]);
        pop();
        pop();
    }

    // Extends the chain, whose last cell passes on link, by cell.
    void makeChain(int32_t link, int32_t cell) {
        if (int32_t(t_->cells.size()) >= solver_.chainLengthLimit || !holds(cell, link)) return;
        // Nothing in this branch closes: it would add no chain and leave the limit.
        if (cutBranches_ && !canClose(cell, link, solver_.chainLengthLimit - int32_t(t_->cells.size()) - 1)) return;
        push(cell);
        const int32_t nextLink = otherDigit(cell, link);
        if (nextLink != z_) {
            for (uint32_t k = t_->neighbourStart[size_t(cell)]; k < t_->neighbourStart[size_t(cell) + 1]; ++k)
                if (!t_->inChain[size_t(t_->neighbours[k])]) makeChain(nextLink, t_->neighbours[k]);
        } else {
            closeChain(nextLink);
        }
        pop();
    }

    // Both ends hold z: one of them is z.
    void closeChain(int32_t link) {
        XYTables& t = *t_;
        const int32_t first = t.cells.front();
        const int32_t last = t.cells.back();
        auto& eliminations = t.eliminations;
        eliminations.clear();
        for (const SudSolverBlock* block : solver_.blocksForCell(last)) {
            for (int32_t cell : block->vacantCells) {
                if (t.inChain[size_t(cell)] || !holds(cell, z_) || !seesFirst(cell)) continue;
                eliminations.push_back(cell);
            }
        }
        if (eliminations.empty()) return;
        auto chain = engine::makeRef<XYChain>();
        chain->pincer1 = first;
        chain->pincer2 = last;
        chain->pincerValue = z_;
        chain->linkValue = link;
        chain->cells = t.cells;
        chain->eliminationCells = eliminations;
        for (int32_t cell : chain->eliminationCells)
            if (holds(cell, z_)) chain->removed.push_back(Candidate::create(cell, z_));
        if (chain->removed.empty()) return;
        for (const auto& known : xyChains_)
            if (known->isEqual(chain.get())) return;
        if (int32_t(t.cells.size()) < solver_.chainLengthLimit) solver_.chainLengthLimit = int32_t(t.cells.size());
        xyChains_.push_back(std::move(chain));
    }

    SudSolver& solver_;
    const bool cutBranches_;
    ThreadTables<XYTables> t_;
    std::vector<engine::RefPtr<XYChain>> xyChains_;
    int32_t z_ = 0;
    // The levels of closable digits counted (past a fixpoint the last one holds).
    int32_t levels_ = 0;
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
    XYChainScan search(solver, cutBranches_);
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
