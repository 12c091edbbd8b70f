#include "sudoku/exact/VxSudExactClassic.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

using Word = uint32_t;

constexpr Word kBand = (Word(1) << 27) - 1;

// Bits of a band: row r (0 … 2) of the band holds bits 9r … 9r + 8, column c bit 9r + c.
constexpr Word rowMask(int r) { return Word(0x1FF) << (9 * r); }
constexpr Word columnMask(int c) { return (Word(1) << c) | (Word(1) << (c + 9)) | (Word(1) << (c + 18)); }
constexpr Word boxMask(int k) { return (Word(7) << (3 * k)) * ((Word(1) << 18) | (Word(1) << 9) | Word(1)); }
// Mini-row m = 3r + k: the cells of row r inside box k.
constexpr Word miniRowMask(int m) { return (Word(7) << (3 * (m % 3))) << (9 * (m / 3)); }

// A set of the grid's 81 cells.
struct CellMask {
    uint64_t low = 0, high = 0;
    void set(int c) { (c < 64 ? low : high) |= uint64_t(1) << (c & 63); }
    bool operator==(const CellMask&) const = default;
};

struct Tables {
    // Mini-row pattern (bit m: mini-row m may hold the digit) -> the mini-rows that lie on
    // some placement of one digit per row and per box; 0 when there is none.
    std::array<uint16_t, 512> allowed{};
    // Mini-row pattern -> its cells.
    std::array<Word, 512> cells{};
    // A row's nine bits -> the same bits of its three mini-rows, one bit each.
    std::array<uint8_t, 512> rowShrink{};
    // Cell (0 … 26) -> everything its row or box covers in the band.
    std::array<Word, 27> rowAndBox{};
    // The grid's rows (0 … 8), columns (9 … 17) and boxes (18 … 26).
    std::array<CellMask, 27> units{};

    Tables() {
        const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (int s = 0; s < 512; ++s) {
            int a = 0;
            for (const auto& p : perms) {
                int need = (1 << p[0]) | (1 << (3 + p[1])) | (1 << (6 + p[2]));
                if ((s & need) == need) a |= need;
            }
            allowed[size_t(s)] = uint16_t(a);
            Word w = 0;
            for (int m = 0; m < 9; ++m)
                if (s & (1 << m)) w |= miniRowMask(m);
            cells[size_t(s)] = w;
            rowShrink[size_t(s)] = uint8_t(((s & 7) ? 1 : 0) | ((s & 070) ? 2 : 0) | ((s & 0700) ? 4 : 0));
        }
        for (int i = 0; i < 27; ++i) rowAndBox[size_t(i)] = rowMask(i / 9) | boxMask((i % 9) / 3);
        for (int c = 0; c < 81; ++c) {
            const int row = c / 9, column = c % 9;
            units[size_t(row)].set(c);
            units[size_t(9 + column)].set(c);
            units[size_t(18 + 3 * (row / 3) + column / 3)].set(c);
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// The mini-rows of a band's word that hold a bit.
inline int shrink(const Tables& t, Word w) {
    return t.rowShrink[w & 0x1FF] | (t.rowShrink[(w >> 9) & 0x1FF] << 3) | (t.rowShrink[(w >> 18) & 0x1FF] << 6);
}

struct State {
    Word cand[9][3];  // digit d may be, or is, in these cells of band b
    Word open[3];     // cells of band b not yet decided
};

class Search {
public:
    Search(const VxSudExactOptions& options, VxSudExactResult& result) : options_(options), result_(result) {}

    // Puts digit d into cell i (0 … 26) of band b; false when that breaks a rule.
    bool place(State& s, int b, int i, int d) const {
        const Word bit = Word(1) << i;
        if (!(s.cand[d][b] & bit)) return false;
        if (!(s.open[b] & bit)) return true;
        s.open[b] &= ~bit;
        for (int e = 0; e < 9; ++e)
            if (e != d) s.cand[e][b] &= ~bit;
        s.cand[d][b] &= ~t_.rowAndBox[size_t(i)] | bit;
        const Word column = columnMask(i % 9);
        for (int o = 0; o < 3; ++o)
            if (o != b) s.cand[d][o] &= ~column;
        return true;
    }

    // Deductions until nothing changes; false on a contradiction.
    bool propagate(State& s) const {
        // The boards as last examined: a digit whose three boards did not change since
        // then has nothing new to give.
        Word seen[9][3] = {};
        for (bool changed = true; changed;) {
            changed = false;
            for (int d = 0; d < 9; ++d) {
                if (s.cand[d][0] == seen[d][0] && s.cand[d][1] == seen[d][1] && s.cand[d][2] == seen[d][2]) continue;
                // What this pass examines; a change it makes itself is examined again.
                for (int b = 0; b < 3; ++b) seen[d][b] = s.cand[d][b];
                Word ones = 0, twos = 0;  // columns holding the digit once, more than once
                for (int b = 0; b < 3; ++b) {
                    Word w = s.cand[d][b];
                    const int allowed = t_.allowed[size_t(shrink(t_, w))];
                    if (!allowed) return false;
                    w &= t_.cells[size_t(allowed)];
                    s.cand[d][b] = w;
                    // Hidden singles of the rows and boxes of the band.
                    for (int r = 0; r < 3; ++r) {
                        const Word row = w & rowMask(r);
                        if ((row & (row - 1)) == 0 && (row & s.open[b])) {
                            if (!place(s, b, std::countr_zero(row), d)) return false;
                            changed = true;
                        }
                        const Word box = s.cand[d][b] & boxMask(r);
                        if (box == 0) return false;
                        if ((box & (box - 1)) == 0 && (box & s.open[b])) {
                            if (!place(s, b, std::countr_zero(box), d)) return false;
                            changed = true;
                        }
                    }
                    w = s.cand[d][b];
                    for (int r = 0; r < 3; ++r) {
                        const Word row = (w >> (9 * r)) & 0x1FF;
                        twos |= ones & row;
                        ones |= row;
                    }
                }
                if (ones != 0x1FF) return false;
                // Within a stack the digit takes one column per band and one band per column:
                // the same pattern rule on (band, column) pairs clears whole mini-columns.
                if (!stackLocks(s, d, changed)) return false;
                // Hidden singles of the columns.
                for (Word single = ones & ~twos; single; single &= single - 1) {
                    const Word column = columnMask(std::countr_zero(single));
                    for (int b = 0; b < 3; ++b)
                        if (Word hit = s.cand[d][b] & column; hit & s.open[b]) {
                            if (!place(s, b, std::countr_zero(hit), d)) return false;
                            changed = true;
                        }
                }
            }
            // Naked singles: open cells with one digit left.
            for (int b = 0; b < 3; ++b) {
                Word ones = 0, twos = 0;
                for (int d = 0; d < 9; ++d) {
                    twos |= ones & s.cand[d][b];
                    ones |= s.cand[d][b];
                }
                if (s.open[b] & ~ones) return false;
                for (Word single = s.open[b] & ~twos; single; single &= single - 1) {
                    const int i = std::countr_zero(single);
                    for (int d = 0; d < 9; ++d)
                        if (s.cand[d][b] & (Word(1) << i)) {
                            if (!place(s, b, i, d)) return false;
                            break;
                        }
                    changed = true;
                }
            }
        }
        return true;
    }

    void explore(const State& s) {
        int band = -1, cell = -1;
        if (!chooseCell(s, band, cell)) {
            record(s);
            return;
        }
        const Word bit = Word(1) << cell;
        for (int d = 0; d < 9; ++d) {
            if (!(s.cand[d][band] & bit)) continue;
            if (options_.maxGuesses > 0 && result_.guesses >= options_.maxGuesses) {
                result_.exhausted = true;
                return;
            }
            ++result_.guesses;
            State next = s;
            if (place(next, band, cell, d) && propagate(next)) explore(next);
            if (result_.solutionCount >= options_.limit || result_.exhausted) return;
        }
    }

private:
    bool stackLocks(State& s, int d, bool& changed) const {
        Word folded[3];
        for (int b = 0; b < 3; ++b) {
            const Word w = s.cand[d][b];
            folded[b] = (w | (w >> 9) | (w >> 18)) & 0x1FF;
        }
        for (int k = 0; k < 3; ++k) {
            // Bit 3b + j: column 3k + j holds the digit somewhere in band b.
            const int pattern = int(((folded[0] >> (3 * k)) & 7) | (((folded[1] >> (3 * k)) & 7) << 3) |
                                    (((folded[2] >> (3 * k)) & 7) << 6));
            const int allowed = t_.allowed[size_t(pattern)];
            if (!allowed) return false;
            if (allowed == pattern) continue;
            for (int b = 0; b < 3; ++b) {
                Word keep = ~Word(0);
                for (int j = 0; j < 3; ++j)
                    if (!(allowed & (1 << (3 * b + j)))) keep &= ~columnMask(3 * k + j);
                if ((s.cand[d][b] & keep) != s.cand[d][b]) {
                    s.cand[d][b] &= keep;
                    changed = true;
                }
            }
        }
        return true;
    }

    // An open cell with the fewest candidates (the first such in grid order); false when
    // every cell is decided.
    static bool chooseCell(const State& s, int& band, int& cell) {
        int best = 10;
        for (int b = 0; b < 3; ++b) {
            Word ones = 0, twos = 0, threes = 0;
            for (int d = 0; d < 9; ++d) {
                threes |= twos & s.cand[d][b];
                twos |= ones & s.cand[d][b];
                ones |= s.cand[d][b];
            }
            if (Word pair = s.open[b] & twos & ~threes) {
                band = b;
                cell = std::countr_zero(pair);
                return true;
            }
            for (Word open = s.open[b]; open; open &= open - 1) {
                const int i = std::countr_zero(open);
                int count = 0;
                for (int d = 0; d < 9; ++d) count += (s.cand[d][b] >> i) & 1;
                if (count < best) best = count, band = b, cell = i;
            }
        }
        return band >= 0;
    }

    void record(const State& s) {
        if (++result_.solutionCount > 1) return;
        result_.solution.assign(81, 0);
        for (int d = 0; d < 9; ++d)
            for (int b = 0; b < 3; ++b)
                for (Word w = s.cand[d][b]; w; w &= w - 1) {
                    const int i = std::countr_zero(w);
                    result_.solution[size_t(27 * b + i)] = d + 1;
                }
    }

    const Tables& t_ = tables();
    const VxSudExactOptions& options_;
    VxSudExactResult& result_;
};

}  // namespace

bool VxSudExactClassic::matches(const VxSudExactPuzzle& puzzle) {
    if (puzzle.cellCount != 81 || puzzle.digitCount != 9 || puzzle.blocks.size() != 27) return false;
    for (auto p : puzzle.parity)
        if (p != VxSudExactPuzzle::Parity::Any) return false;
    if (!puzzle.givens.empty() && puzzle.givens.size() != 81) return false;
    // Each block's cells as a mask must equal the row, column or box of its first cell,
    // each unit once (a repeated cell leaves a bit short). Runs before every classic
    // solve, so it allocates nothing.
    const Tables& t = tables();
    uint32_t units = 0;
    for (const auto& block : puzzle.blocks) {
        if (block.sum >= 0 || block.cells.size() != 9) return false;
        CellMask mask;
        for (int32_t c : block.cells) {
            if (c < 0 || c >= 81) return false;
            mask.set(c);
        }
        const int32_t first = block.cells[0];
        const int row = first / 9, column = first % 9;
        const int candidates[3] = {row, 9 + column, 18 + 3 * (row / 3) + column / 3};
        int unit = -1;
        for (int u : candidates)
            if (mask == t.units[size_t(u)]) unit = u;
        if (unit < 0 || (units & (1u << unit))) return false;
        units |= 1u << unit;
    }
    return true;
}

VxSudExactResult VxSudExactClassic::solve(const VxSudExactPuzzle& puzzle, const VxSudExactOptions& options) {
    VxSudExactResult result;
    VxSudExactOptions opt = options;
    opt.limit = std::max(opt.limit, 1);
    State s;
    for (auto& digit : s.cand) digit[0] = digit[1] = digit[2] = kBand;
    s.open[0] = s.open[1] = s.open[2] = kBand;
    Search search(opt, result);
    for (size_t c = 0; c < puzzle.givens.size(); ++c) {
        const int32_t g = puzzle.givens[c];
        if (g < 0 || g > 9) return result;
        if (g > 0 && !search.place(s, int(c) / 27, int(c) % 27, g - 1)) return result;
    }
    if (search.propagate(s)) search.explore(s);
    return result;
}
