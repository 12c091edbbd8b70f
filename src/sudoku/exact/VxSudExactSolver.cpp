#include "sudoku/exact/VxSudExactSolver.h"

#include "sudoku/exact/VxSudExactClassic.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <span>
#include <utility>

namespace {

using Mask = uint32_t;

Mask bitOf(int32_t digit) { return Mask(1) << digit; }
bool isSingle(Mask m) { return m != 0 && (m & (m - 1)) == 0; }
int32_t digitOf(Mask single) { return std::countr_zero(single); }

// Lists of cell indexes kept in one flat array, so a model is a handful of allocations.
struct Lists {
    std::vector<int32_t> items;
    std::vector<int32_t> starts{0};
    // Ends the list being appended to.
    void close() { starts.push_back(int32_t(items.size())); }
    size_t size() const { return starts.size() - 1; }
    std::span<const int32_t> operator[](size_t i) const {
        return {items.data() + starts[i], items.data() + starts[i + 1]};
    }
};

// The fixed part of a puzzle: blocks, cages and each cell's peers.
struct Model {
    int32_t cells = 0;
    int32_t digits = 0;
    Mask all = 0;
    Lists blocks;
    std::vector<int32_t> fullBlocks;  // blocks that must hold every digit
    std::vector<int32_t> cages;       // blocks with a sum
    std::vector<int32_t> sums;        // per block
    Lists peers;
    // Pairs of blocks that share two or more cells, the first one full: its cells inside
    // the second block, outside it, and the second block's cells outside the first.
    Lists inside, outside, beyond;
};

// What the search changes: candidates per cell and which cells are decided.
struct State {
    std::vector<Mask> cand;
    std::vector<uint8_t> fixed;
    int32_t open = 0;
};

class Search {
public:
    Search(const Model& model, const VxSudExactOptions& options, VxSudExactResult& result)
        : m_(model), opt_(options), res_(result) {}

    // Sets the cell to the single digit bit; false on a contradiction.
    bool place(State& s, int32_t cell, Mask bit) {
        if (s.fixed[cell]) return s.cand[cell] == bit;
        if (!(s.cand[cell] & bit)) return false;
        s.cand[cell] = bit;
        s.fixed[cell] = 1;
        --s.open;
        for (int32_t p : m_.peers[cell]) {
            Mask& c = s.cand[p];
            if (!(c & bit)) continue;
            if (s.fixed[p]) return false;
            c &= ~bit;
            if (c == 0) return false;
            if (isSingle(c)) queue_.push_back(p);
        }
        return true;
    }

    bool drainSingles(State& s) {
        while (!queue_.empty()) {
            int32_t cell = queue_.back();
            queue_.pop_back();
            if (s.fixed[cell]) continue;
            if (!place(s, cell, s.cand[cell])) return false;
        }
        return true;
    }

    // Narrows a cell to mask; false when nothing is left.
    bool narrow(State& s, int32_t cell, Mask mask, bool& progress) {
        Mask now = s.cand[cell] & mask;
        if (now == s.cand[cell]) return true;
        if (now == 0) return false;
        s.cand[cell] = now;
        progress = true;
        if (isSingle(now)) queue_.push_back(cell);
        return true;
    }

    bool hiddenSingles(State& s, bool& progress) {
        for (int32_t b : m_.fullBlocks) {
            Mask once = 0, twice = 0;
            for (int32_t c : m_.blocks[b]) {
                twice |= once & s.cand[c];
                once |= s.cand[c];
            }
            if (once != m_.all) return false;
            Mask singles = once & ~twice;
            if (!singles) continue;
            for (int32_t c : m_.blocks[b]) {
                Mask hit = s.cand[c] & singles;
                if (!hit || s.fixed[c]) continue;
                if (!isSingle(hit)) return false;  // one cell is the only place of two digits
                if (!narrow(s, c, hit, progress)) return false;
            }
        }
        return true;
    }

    // A digit that a full block can hold only where it meets another block is locked
    // there: no other cell of the second block holds it.
    bool lockedCandidates(State& s, bool& progress) {
        for (size_t k = 0; k < m_.inside.size(); ++k) {
            Mask inside = 0, outside = 0;
            for (int32_t c : m_.inside[k]) inside |= s.cand[c];
            for (int32_t c : m_.outside[k]) outside |= s.cand[c];
            Mask locked = inside & ~outside;
            if (!locked) continue;
            for (int32_t c : m_.beyond[k])
                if (!s.fixed[c] && (s.cand[c] & locked) && !narrow(s, c, ~locked, progress)) return false;
        }
        return true;
    }

    // Keeps in each open cell of a cage only digits of some combination that completes its sum.
    bool cageSums(State& s, bool& progress) {
        for (int32_t b : m_.cages) {
            int32_t rest = m_.sums[b];
            Mask used = 0;
            open_.clear();
            for (int32_t c : m_.blocks[b]) {
                if (s.fixed[c]) {
                    rest -= digitOf(s.cand[c]);
                    used |= s.cand[c];
                } else {
                    open_.push_back(c);
                }
            }
            if (open_.empty()) {
                if (rest != 0) return false;
                continue;
            }
            Mask pool = 0;
            for (int32_t c : open_) pool |= s.cand[c];
            pool &= ~used;
            unionMask_ = 0;
            commonMask_ = m_.all;
            combinations(s, pool, 1, int32_t(open_.size()), rest, 0);
            if (unionMask_ == 0) return false;
            for (int32_t c : open_)
                if (!narrow(s, c, unionMask_, progress)) return false;
            // A digit in every combination must go somewhere in the cage.
            for (Mask req = commonMask_ & unionMask_; req; req &= req - 1) {
                Mask bit = req & (~req + 1);
                int32_t holder = -1, count = 0;
                for (int32_t c : open_)
                    if (s.cand[c] & bit) holder = c, ++count;
                if (count == 0) return false;
                if (count == 1 && !isSingle(s.cand[holder])) {
                    if (!narrow(s, holder, bit, progress)) return false;
                }
            }
        }
        return true;
    }

    void combinations(const State& s, Mask pool, int32_t from, int32_t left, int32_t rest, Mask chosen) {
        if (left == 0) {
            if (rest != 0) return;
            for (int32_t c : open_)
                if (!(s.cand[c] & chosen)) return;
            unionMask_ |= chosen;
            commonMask_ &= chosen;
            return;
        }
        for (int32_t d = from; d <= m_.digits; ++d) {
            // Smallest total of `left` increasing digits from d; larger d only grows it.
            if (rest < d * left + left * (left - 1) / 2) return;
            if (rest > m_.digits * left - left * (left - 1) / 2) return;
            if (pool & bitOf(d)) combinations(s, pool, d + 1, left - 1, rest - d, chosen | bitOf(d));
        }
    }

    // Once every cell is decided, each cage must add up (whichever deductions ran).
    bool sumsHold(const State& s) const {
        for (int32_t b : m_.cages) {
            int32_t total = 0;
            for (int32_t c : m_.blocks[b]) total += digitOf(s.cand[c]);
            if (total != m_.sums[b]) return false;
        }
        return true;
    }

    // Every block must offer at least as many digits as it has open cells.
    bool roomInBlocks(const State& s) const {
        for (size_t b = 0; b < m_.blocks.size(); ++b) {
            Mask offered = 0;
            int32_t open = 0;
            for (int32_t c : m_.blocks[b]) {
                if (s.fixed[c]) continue;
                offered |= s.cand[c];
                ++open;
            }
            if (std::popcount(offered) < open) return false;
        }
        return true;
    }

    bool propagate(State& s) {
        for (;;) {
            if (!drainSingles(s)) return false;
            if (s.open == 0) return sumsHold(s);
            bool progress = false;
            if (opt_.hiddenSingles && !hiddenSingles(s, progress)) return false;
            if (!progress && queue_.empty() && opt_.lockedCandidates && !lockedCandidates(s, progress)) return false;
            if (opt_.cageSums && !cageSums(s, progress)) return false;
            if (!progress && queue_.empty()) return roomInBlocks(s);
        }
    }

    // Fewest candidates first; among equals the cell with the most open peers (a guess
    // there tells the most), then the lowest index.
    int32_t branchCell(const State& s) const {
        int32_t best = -1, bestCount = 1 << 30, bestDegree = -1;
        for (int32_t c = 0; c < m_.cells; ++c) {
            if (s.fixed[c]) continue;
            int32_t n = std::popcount(s.cand[c]);
            if (n > bestCount) continue;
            int32_t degree = 0;
            for (int32_t p : m_.peers[c]) degree += !s.fixed[p];
            if (n < bestCount || degree > bestDegree) {
                best = c;
                bestCount = n;
                bestDegree = degree;
            }
        }
        return best;
    }

    void record(const State& s) {
        if (res_.solutionCount++ == 0) {
            res_.solution.resize(m_.cells);
            for (int32_t c = 0; c < m_.cells; ++c) res_.solution[c] = digitOf(s.cand[c]);
        }
    }

    // The state is propagated already; depth picks the reused state of the next level.
    void explore(const State& s, size_t depth = 0) {
        if (s.open == 0) {
            record(s);
            return;
        }
        if (!opt_.branching) {
            res_.stuck = true;
            return;
        }
        int32_t cell = branchCell(s);
        for (Mask left = s.cand[cell]; left && res_.solutionCount < opt_.limit; left &= left - 1) {
            if (opt_.maxGuesses > 0 && res_.guesses >= opt_.maxGuesses) {
                res_.exhausted = true;
                return;
            }
            Mask bit = left & (~left + 1);
            ++res_.guesses;
            if (levels_.size() <= depth) levels_.emplace_back();
            State& next = levels_[depth];
            next = s;  // reuses the level's storage
            queue_.clear();
            if (place(next, cell, bit) && propagate(next)) explore(next, depth + 1);
        }
    }

private:
    const Model& m_;
    const VxSudExactOptions& opt_;
    VxSudExactResult& res_;
    std::vector<int32_t> queue_;
    std::vector<int32_t> open_;
    // One state per search depth (a deque, so deeper levels never move shallower ones).
    std::deque<State> levels_;
    Mask unionMask_ = 0;
    Mask commonMask_ = 0;
};

Model buildModel(const VxSudExactPuzzle& p) {
    Model m;
    m.cells = p.cellCount;
    m.digits = p.digitCount;
    m.all = ((Mask(1) << p.digitCount) - 1) << 1;
    std::vector<int32_t> perCell(p.cellCount + 1, 0);
    for (const auto& block : p.blocks) {
        int32_t b = int32_t(m.blocks.size());
        auto first = m.blocks.items.insert(m.blocks.items.end(), block.cells.begin(), block.cells.end());
        std::sort(first, m.blocks.items.end());
        m.blocks.items.erase(std::unique(first, m.blocks.items.end()), m.blocks.items.end());
        m.blocks.close();
        if (int32_t(m.blocks[b].size()) == p.digitCount) m.fullBlocks.push_back(b);
        if (block.sum >= 0) m.cages.push_back(b);
        m.sums.push_back(block.sum);
        for (int32_t c : m.blocks[b]) ++perCell[c + 1];
    }
    // The blocks of each cell, by counting.
    Lists cellBlocks;
    for (int32_t c = 0; c < p.cellCount; ++c) perCell[c + 1] += perCell[c];
    cellBlocks.starts = perCell;
    cellBlocks.items.resize(perCell.back());
    for (size_t b = 0; b < m.blocks.size(); ++b)
        for (int32_t c : m.blocks[b]) cellBlocks.items[perCell[c]++] = int32_t(b);
    // Peers: every other cell of the cell's blocks, each once.
    std::vector<int32_t> stamp(p.cellCount, -1);
    for (int32_t c = 0; c < p.cellCount; ++c) {
        stamp[c] = c;
        for (int32_t b : cellBlocks[c])
            for (int32_t o : m.blocks[b])
                if (stamp[o] != c) stamp[o] = c, m.peers.items.push_back(o);
        m.peers.close();
    }
    // Overlaps of each full block with the blocks it shares two or more cells with.
    std::vector<int32_t> shared(m.blocks.size(), 0), touched;
    std::vector<uint8_t> inA(p.cellCount, 0), inB(p.cellCount, 0);
    for (int32_t a : m.fullBlocks) {
        touched.clear();
        for (int32_t c : m.blocks[a]) {
            inA[c] = 1;
            for (int32_t b : cellBlocks[c])
                if (b != a && shared[b]++ == 0) touched.push_back(b);
        }
        std::sort(touched.begin(), touched.end());
        for (int32_t b : touched) {
            int32_t count = std::exchange(shared[b], 0);
            if (count < 2 || count == int32_t(m.blocks[a].size()) || count == int32_t(m.blocks[b].size())) continue;
            for (int32_t c : m.blocks[b]) inB[c] = 1;
            for (int32_t c : m.blocks[a]) (inB[c] ? m.inside : m.outside).items.push_back(c);
            for (int32_t c : m.blocks[b])
                if (!inA[c]) m.beyond.items.push_back(c);
            m.inside.close(), m.outside.close(), m.beyond.close();
            for (int32_t c : m.blocks[b]) inB[c] = 0;
        }
        for (int32_t c : m.blocks[a]) inA[c] = 0;
    }
    return m;
}

// The model of the puzzle: the one made last on this thread when the layout is the same
// (cell and digit counts, every block's cells and sum). A generator proves one layout
// unique again and again with other givens; the model is the same each time. The layout
// is kept flat (counts, then per block its size, sum and cells), so telling a new layout
// costs one pass and, once the storage has grown, no allocation.
const Model& modelOf(const VxSudExactPuzzle& p) {
    struct Cache {
        std::vector<int32_t> layout;
        Model model;
        bool valid = false;  // the model is that of the layout
    };
    thread_local Cache cache;
    std::vector<int32_t>& layout = cache.layout;
    size_t at = 0;
    bool same = true;
    auto put = [&](int32_t v) {
        if (same && at < layout.size() && layout[at] == v) {
            ++at;
            return;
        }
        if (same) layout.resize(at), same = false;
        layout.push_back(v);
        ++at;
    };
    put(p.cellCount);
    put(p.digitCount);
    put(int32_t(p.blocks.size()));
    for (const auto& block : p.blocks) {
        put(int32_t(block.cells.size()));
        put(block.sum);
        for (int32_t c : block.cells) put(c);
    }
    if (same && at == layout.size() && cache.valid) return cache.model;
    layout.resize(at);
    cache.valid = false;
    cache.model = buildModel(p);
    cache.valid = true;
    return cache.model;
}

}  // namespace

std::string VxSudExactSolver::validate(const VxSudExactPuzzle& p) { return validate(p, false); }

std::string VxSudExactSolver::validate(const VxSudExactPuzzle& p, bool blocksChecked) {
    if (p.cellCount <= 0) return "the puzzle has no cells";
    if (p.digitCount < 1 || p.digitCount > kMaxDigits)
        return "the digit count " + std::to_string(p.digitCount) + " is outside 1 to " + std::to_string(kMaxDigits);
    if (!p.parity.empty() && int32_t(p.parity.size()) != p.cellCount) return "the parity list does not cover every cell";
    if (!p.givens.empty() && int32_t(p.givens.size()) != p.cellCount) return "the givens do not cover every cell";
    for (size_t i = 0; i < p.givens.size(); ++i)
        if (p.givens[i] < 0 || p.givens[i] > p.digitCount)
            return "cell " + std::to_string(i) + " has the given " + std::to_string(p.givens[i]) +
                   ", outside 1 to " + std::to_string(p.digitCount);
    for (size_t b = 0; !blocksChecked && b < p.blocks.size(); ++b) {
        if (p.blocks[b].cells.empty()) return "block " + std::to_string(b) + " has no cells";
        for (int32_t c : p.blocks[b].cells)
            if (c < 0 || c >= p.cellCount)
                return "block " + std::to_string(b) + " names the cell " + std::to_string(c) + ", outside the puzzle";
    }
    return {};
}

VxSudExactResult VxSudExactSolver::solve(const VxSudExactPuzzle& puzzle, const VxSudExactOptions& options) {
    VxSudExactResult result;
    // The classic layout check already proves every block well formed.
    const bool classic = options.branching && options.classicPath && VxSudExactClassic::matches(puzzle);
    result.error = validate(puzzle, classic);
    if (!result.error.empty()) {
        result.valid = false;
        return result;
    }
    if (classic) return VxSudExactClassic::solve(puzzle, options);
    VxSudExactOptions opt = options;
    opt.limit = std::max(opt.limit, 1);
    const Model& model = modelOf(puzzle);
    // A block with more cells than digits can never be filled.
    for (size_t b = 0; b < model.blocks.size(); ++b)
        if (int32_t(model.blocks[b].size()) > model.digits) return result;

    State s;
    s.cand.assign(model.cells, model.all);
    s.fixed.assign(model.cells, 0);
    s.open = model.cells;
    constexpr Mask kOdd = 0xAAAAAAAAu, kEven = 0x55555554u;
    for (size_t c = 0; c < puzzle.parity.size(); ++c) {
        if (puzzle.parity[c] == VxSudExactPuzzle::Parity::Odd) s.cand[c] &= kOdd;
        if (puzzle.parity[c] == VxSudExactPuzzle::Parity::Even) s.cand[c] &= kEven;
        if (s.cand[c] == 0) return result;
    }
    Search search(model, opt, result);
    for (size_t c = 0; c < puzzle.givens.size(); ++c)
        if (puzzle.givens[c] > 0 && !search.place(s, int32_t(c), bitOf(puzzle.givens[c]))) return result;
    for (int32_t c = 0; c < model.cells; ++c)
        if (!s.fixed[c] && isSingle(s.cand[c])) {
            // Parity alone can decide a cell (an odd cell of a two-digit puzzle).
            if (!search.place(s, c, s.cand[c])) return result;
        }
    if (search.propagate(s)) search.explore(s);
    return result;
}
