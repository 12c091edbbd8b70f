#include "sudoku/exact/VxSudExactClassic.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Word = uint32_t;

constexpr Word kBand = (Word(1) << 27) - 1;
// Boards are numbered 16b + d (band b, digit d) in the masks of boards.
using Boards = uint64_t;
constexpr Boards kAllBoards = 0x1FF01FF01FFull;
constexpr Boards board(int b, int d) { return Boards(1) << (16 * b + d); }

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
    bool empty() const { return !(low | high); }
    bool operator==(const CellMask&) const = default;
};

// Per cell, the other cells of the blocks beyond rows, columns and boxes (cages without
// sums, diagonals): they may not repeat its digit.
struct ExtraPeers {
    CellMask of[81];
};

struct Tables {
    // A band's 27 bits, one row of nine at a time -> the mini-rows holding a bit, as the
    // bits of that row's three mini-rows moved to their place in a nine-bit pattern
    // (bit m = 3r + k): rowShrink[r][row bits].
    std::array<std::array<uint16_t, 512>, 3> rowShrink{};
    // Mini-row pattern -> the cells of the mini-rows that lie on some placement of one
    // digit per row and per box of the band; 0 when there is none.
    std::array<Word, 512> allowedCells{};
    // The same as mini-row patterns (bit m: mini-row m stays).
    std::array<uint16_t, 512> allowed{};
    // Cell (0 … 26) -> the other cells of its row, box and column inside the band.
    std::array<Word, 27> peersInBand{};
    // The grid's rows (0 … 8), columns (9 … 17) and boxes (18 … 26).
    std::array<CellMask, 27> units{};
    // The blocks in the order the importer writes them: rows, columns, boxes, each in
    // reading order.
    std::array<std::array<int32_t, 9>, 27> canonical{};

    Tables() {
        const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (int s = 0; s < 512; ++s) {
            int a = 0;
            for (const auto& p : perms) {
                int need = (1 << p[0]) | (1 << (3 + p[1])) | (1 << (6 + p[2]));
                if ((s & need) == need) a |= need;
            }
            Word w = 0;
            for (int m = 0; m < 9; ++m)
                if (a & (1 << m)) w |= miniRowMask(m);
            allowedCells[size_t(s)] = w;
            allowed[size_t(s)] = uint16_t(a);
            const int three = ((s & 7) ? 1 : 0) | ((s & 070) ? 2 : 0) | ((s & 0700) ? 4 : 0);
            for (int r = 0; r < 3; ++r) rowShrink[size_t(r)][size_t(s)] = uint16_t(three << (3 * r));
        }
        for (int i = 0; i < 27; ++i)
            peersInBand[size_t(i)] = (rowMask(i / 9) | boxMask((i % 9) / 3) | columnMask(i % 9)) & ~(Word(1) << i);
        for (int c = 0; c < 81; ++c) {
            const int row = c / 9, column = c % 9;
            units[size_t(row)].set(c);
            units[size_t(9 + column)].set(c);
            units[size_t(18 + 3 * (row / 3) + column / 3)].set(c);
        }
        for (int u = 0; u < 9; ++u)
            for (int j = 0; j < 9; ++j) {
                canonical[size_t(u)][size_t(j)] = 9 * u + j;
                canonical[size_t(9 + u)][size_t(j)] = 9 * j + u;
                canonical[size_t(18 + u)][size_t(j)] = 27 * (u / 3) + 3 * (u % 3) + 9 * (j / 3) + j % 3;
            }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// The search's whole state: a copy of it is one guess.
struct State {
    // cand[b][d]: the cells of band b where digit d may be, or is (three unused words pad
    // a band to whole vectors of four).
    alignas(16) Word cand[3][12];
    // The cells of band b not yet decided.
    Word open[3];
    // The boards changed since their band was last examined, since the naked singles of
    // their band were last looked for, since the columns of their digit were.
    Boards dirty, forSingles, forColumns;
};

class Search {
public:
    // extra: null when the puzzle has no blocks beyond the units.
    Search(const VxSudExactOptions& options, VxSudExactResult& result, const ExtraPeers* extra)
        : options_(options), result_(result), extra_(extra) {}

    // Puts digit d into the open cell i (0 … 26) of band b, where d may be: the cell
    // leaves every other digit's board, its row, box and column leave d's board.
    void place(State& s, int b, int i, int d) const {
        const Word bit = Word(1) << i;
        s.open[b] &= ~bit;
        Word* band = s.cand[b];
        Boards changed;
#if defined(__SSE2__)
        const __m128i v = _mm_set1_epi32(int(bit));
        int held = 0;
        for (int j = 0; j < 3; ++j) {
            __m128i* p = reinterpret_cast<__m128i*>(band + 4 * j);
            const __m128i w = _mm_load_si128(p);
            held |= _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(w, v), v))) << (4 * j);
            _mm_store_si128(p, _mm_andnot_si128(v, w));
        }
        changed = Boards(held) << (16 * b);
#else
        Word held = 0;
        for (int e = 0; e < 9; ++e) {
            held |= ((band[e] >> i) & 1) << e;
            band[e] &= ~bit;
        }
        changed = Boards(held) << (16 * b);
#endif
        band[d] = (band[d] | bit) & ~t_.peersInBand[size_t(i)];
        changed |= board(b, d);
        const Word column = columnMask(i % 9);
        for (int o = 0; o < 3; ++o) {
            if (o == b) continue;
            Word& w = s.cand[o][d];
            changed |= Boards((w & column) != 0) << (16 * o + d);
            w &= ~column;
        }
        if (extra_) changed |= clearExtraPeers(s, 27 * b + i, d);
        s.dirty |= changed;
        s.forSingles |= changed;
        s.forColumns |= changed;
    }

    // Digit d leaves the extra peers of the cell; answers the boards that changed.
    Boards clearExtraPeers(State& s, int cell, int d) const {
        Boards changed = 0;
        const CellMask& peers = extra_->of[cell];
        for (int half = 0; half < 2; ++half)
            for (uint64_t w = half ? peers.high : peers.low; w; w &= w - 1) {
                const int p = 64 * half + std::countr_zero(w);
                const int b = p / 27;
                Word& board = s.cand[b][d];
                const Word bit = Word(1) << (p % 27);
                if (board & bit) {
                    board &= ~bit;
                    changed |= Boards(1) << (16 * b + d);
                }
            }
        return changed;
    }

    // A given: false when the digit can no longer be there.
    bool give(State& s, int cell, int d) const {
        const int b = cell / 27, i = cell % 27;
        if (!(s.cand[b][d] & (Word(1) << i)) || !(s.open[b] & (Word(1) << i))) return false;
        place(s, b, i, d);
        return true;
    }

    // Deductions until nothing changes; false on a contradiction.
    bool propagate(State& s) const {
        for (;;) {
            if (!settleBands(s)) return false;
            // Naked singles: open cells with one digit left, none left is a contradiction.
            bool placed = false;
            for (int b = 0; b < 3; ++b) {
                const Boards mine = Boards(0x1FF) << (16 * b);
                if (!(s.forSingles & mine)) continue;
                s.forSingles &= ~mine;
                Word ones = 0, twos = 0;
                for (int d = 0; d < 9; ++d) {
                    const Word w = s.cand[b][d];
                    twos |= ones & w;
                    ones |= w;
                }
                if (s.open[b] & ~ones) return false;
                for (Word single = s.open[b] & ~twos; single; single &= single - 1) {
                    const int i = std::countr_zero(single);
                    const Word bit = single & -single;
                    // An earlier single of this pass may have taken the cell's last digit.
                    int d = 0;
                    while (d < 9 && !(s.cand[b][d] & bit)) ++d;
                    if (d == 9) return false;
                    place(s, b, i, d);
                    placed = true;
                }
            }
            if (placed) continue;
            if (!columns(s)) return false;
            if (!s.dirty) return true;
        }
    }

    void explore(State& s) {
        int band = -1, cell = -1;
        if (!chooseCell(s, band, cell)) {
            record(s);
            return;
        }
        const Word bit = Word(1) << cell;
        int d = 0;
        while (!(s.cand[band][d] & bit)) ++d;
        for (;;) {
            int next = d + 1;
            while (next < 9 && !(s.cand[band][next] & bit)) ++next;
            if (options_.maxGuesses > 0 && result_.guesses >= options_.maxGuesses) {
                result_.exhausted = true;
                return;
            }
            ++result_.guesses;
            if (next == 9) {
                // The last digit of the cell: no other guess needs this state any more.
                place(s, band, cell, d);
                if (propagate(s)) explore(s);
                return;
            }
            State copy = s;
            place(copy, band, cell, d);
            if (propagate(copy)) explore(copy);
            if (result_.solutionCount >= options_.limit || result_.exhausted) return;
            d = next;
        }
    }

private:
    // Examines the changed boards until none is left: within its band each digit takes one
    // mini-row per row and per box (the patterns of mini-rows that allow it keep their
    // cells, no pattern is a contradiction), a row left with one open cell for it places it.
    bool settleBands(State& s) const {
        while (s.dirty) {
            const int k = std::countr_zero(s.dirty);
            s.dirty &= s.dirty - 1;
            const int b = k >> 4, d = k & 15;
            Word& cell = s.cand[b][d];
            const Word w = cell;
            const int pattern = t_.rowShrink[0][w & 0x1FF] | t_.rowShrink[1][(w >> 9) & 0x1FF] |
                                t_.rowShrink[2][w >> 18];
            const Word kept = w & t_.allowedCells[size_t(pattern)];
            if (!kept) return false;
            if (kept != w) {
                cell = kept;
                s.forSingles |= Boards(1) << k;
                s.forColumns |= Boards(1) << k;
            }
            // A placement clears cells of the other rows too: each row is read afresh.
            for (int r = 0; r < 3; ++r) {
                const Word row = cell & rowMask(r);
                if ((row & (row - 1)) == 0 && (row & s.open[b])) place(s, b, std::countr_zero(row), d);
            }
        }
        return true;
    }

    // Per digit, the 27 columns of the grid across the bands: a column with one open cell
    // for the digit places it; within a stack the digit takes one column per band and one
    // band per column, so the pattern rule on (band, column) clears whole mini-columns.
    bool columns(State& s) const {
        for (int d = 0; d < 9; ++d) {
            const Boards mine = (board(0, d) | board(1, d) | board(2, d));
            if (!(s.forColumns & mine)) continue;
            s.forColumns &= ~mine;
            Word folded[3];
            Word ones = 0, twos = 0;
            for (int b = 0; b < 3; ++b) {
                const Word w = s.cand[b][d];
                const Word r0 = w & 0x1FF, r1 = (w >> 9) & 0x1FF, r2 = w >> 18;
                folded[b] = r0 | r1 | r2;
                twos |= (ones & r0) | (ones & r1) | (ones & r2) | (r0 & r1) | (r0 & r2) | (r1 & r2);
                ones |= folded[b];
            }
            if (ones != 0x1FF) return false;
            // Transposed: bit 3b + j of a stack's pattern is column 3k + j within band b.
            for (int k = 0; k < 3; ++k) {
                const int pattern = int(((folded[0] >> (3 * k)) & 7) | (((folded[1] >> (3 * k)) & 7) << 3) |
                                        (((folded[2] >> (3 * k)) & 7) << 6));
                const Word allowed = t_.allowed[size_t(pattern)];
                if (!allowed) return false;
                if (allowed == Word(pattern)) continue;
                for (int b = 0; b < 3; ++b) {
                    // The allowed columns of band b in this stack, spread over its three rows.
                    const Word keepColumns = ((allowed >> (3 * b)) & 7) << (3 * k);
                    const Word clear = (((Word(7) << (3 * k)) & ~keepColumns) * ((Word(1) << 18) | (Word(1) << 9) | 1));
                    Word& w = s.cand[b][d];
                    if (w & clear) {
                        w &= ~clear;
                        s.dirty |= board(b, d);
                        s.forSingles |= board(b, d);
                        s.forColumns |= board(b, d);
                    }
                }
            }
            for (Word single = ones & ~twos; single; single &= single - 1) {
                const Word column = columnMask(std::countr_zero(single));
                for (int b = 0; b < 3; ++b)
                    if (Word hit = s.cand[b][d] & column; hit & s.open[b]) {
                        place(s, b, std::countr_zero(hit), d);
                    }
            }
        }
        return true;
    }

    // An open cell with the fewest candidates (the first such in grid order, a cell with two
    // as soon as one is met); false when every cell is decided.
    bool chooseCell(const State& s, int& band, int& cell) const {
        if (!(s.open[0] | s.open[1] | s.open[2])) return false;
        Word pairs[3], triples[3];
        bool anyPair = false;
        for (int b = 0; b < 3; ++b) {
            Word ones = 0, t2 = 0, t3 = 0, t4 = 0;
            for (int d = 0; d < 9; ++d) {
                const Word w = s.cand[b][d];
                t4 |= t3 & w;
                t3 |= t2 & w;
                t2 |= ones & w;
                ones |= w;
            }
            pairs[b] = s.open[b] & t2 & ~t3;
            triples[b] = s.open[b] & t3 & ~t4;
            anyPair |= pairs[b] != 0;
        }
        // Of the cells with the fewest digits (two or three), the one that sees the most
        // open cells: its guess reaches furthest.
        int best = -1;
        for (int b = 0; b < 3; ++b)
            for (Word w = anyPair ? pairs[b] : triples[b]; w; w &= w - 1) {
                const int i = std::countr_zero(w);
                const Word column = columnMask(i % 9);
                const int seen = std::popcount(s.open[b] & t_.peersInBand[size_t(i)]) +
                                 std::popcount(s.open[0] & column) + std::popcount(s.open[1] & column) +
                                 std::popcount(s.open[2] & column) - 2 * std::popcount(s.open[b] & column);
                if (seen > best) best = seen, band = b, cell = i;
            }
        if (best >= 0) return true;
        int fewest = 10;
        for (int b = 0; b < 3; ++b)
            for (Word open = s.open[b]; open; open &= open - 1) {
                const int i = std::countr_zero(open);
                int count = 0;
                for (int d = 0; d < 9; ++d) count += (s.cand[b][d] >> i) & 1;
                if (count < fewest) fewest = count, band = b, cell = i;
            }
        return true;
    }

    void record(const State& s) {
        if (++result_.solutionCount > 1) return;
        result_.solution.assign(81, 0);
        for (int d = 0; d < 9; ++d)
            for (int b = 0; b < 3; ++b)
                for (Word w = s.cand[b][d]; w; w &= w - 1) {
                    const int i = std::countr_zero(w);
                    result_.solution[size_t(27 * b + i)] = d + 1;
                }
    }

    const Tables& t_ = tables();
    const VxSudExactOptions& options_;
    VxSudExactResult& result_;
    const ExtraPeers* extra_;
};

// Calls extra(block) for every block beyond the 27 rows, columns and boxes; false when the
// puzzle is not a 9 x 9 grid with every one of those units (each once), digits 1 to 9, no
// parity and no sums, and every other block of at most nine cells of the grid.
template <class Extra>
bool forEachExtraBlock(const VxSudExactPuzzle& puzzle, Extra&& extra) {
    if (puzzle.cellCount != 81 || puzzle.digitCount != 9 || puzzle.blocks.size() < 27) return false;
    for (auto p : puzzle.parity)
        if (p != VxSudExactPuzzle::Parity::Any) return false;
    if (!puzzle.givens.empty() && puzzle.givens.size() != 81) return false;
    const Tables& t = tables();
    auto isExtra = [](const VxSudExactPuzzle::Block& block) {
        if (block.sum >= 0 || block.cells.empty() || block.cells.size() > 9) return false;
        for (int32_t c : block.cells)
            if (c < 0 || c >= 81) return false;
        return true;
    };
    // The importer's own order (units first, each in reading order) is settled by comparing
    // cell by cell.
    bool canonical = true;
    for (size_t u = 0; u < 27 && canonical; ++u) {
        const auto& block = puzzle.blocks[u];
        canonical = block.sum < 0 && block.cells.size() == 9 &&
                    std::memcmp(block.cells.data(), t.canonical[u].data(), sizeof t.canonical[u]) == 0;
    }
    if (canonical) {
        for (size_t b = 27; b < puzzle.blocks.size(); ++b)
            if (!isExtra(puzzle.blocks[b])) return false;
        for (size_t b = 27; b < puzzle.blocks.size(); ++b) extra(puzzle.blocks[b]);
        return true;
    }
    // Otherwise a block is a unit when its cells as a mask equal the row, column or box of
    // its first cell (a repeated cell leaves a bit short); a unit met again is an extra
    // block like any other. Runs before every classic solve, so it allocates nothing.
    auto unitOf = [&t](const VxSudExactPuzzle::Block& block) {
        CellMask mask;
        for (int32_t c : block.cells) mask.set(c);
        const int32_t first = block.cells[0];
        const int row = first / 9, column = first % 9;
        for (int u : {row, 9 + column, 18 + 3 * (row / 3) + column / 3})
            if (mask == t.units[size_t(u)]) return u;
        return -1;
    };
    uint32_t units = 0;
    for (size_t b = 0; b < puzzle.blocks.size(); ++b) {
        const auto& block = puzzle.blocks[b];
        if (!isExtra(block)) return false;
        if (int u = unitOf(block); u >= 0) units |= 1u << u;
        // Too few blocks left to be the units still missing (irregular regions, say).
        if (27 - std::popcount(units) > int(puzzle.blocks.size() - b - 1)) return false;
    }
    units = 0;
    for (const auto& block : puzzle.blocks) {
        const int u = unitOf(block);
        if (u >= 0 && !(units & (1u << u))) units |= 1u << u;
        else extra(block);
    }
    return true;
}

}  // namespace

bool VxSudExactClassic::matches(const VxSudExactPuzzle& puzzle) {
    return forEachExtraBlock(puzzle, [](const VxSudExactPuzzle::Block&) {});
}

VxSudExactResult VxSudExactClassic::solve(const VxSudExactPuzzle& puzzle, const VxSudExactOptions& options) {
    VxSudExactResult result;
    VxSudExactOptions opt = options;
    opt.limit = std::max(opt.limit, 1);
    State s;
    for (auto& band : s.cand) {
        std::fill(band, band + 9, kBand);
        std::fill(band + 9, band + 12, 0);
    }
    s.open[0] = s.open[1] = s.open[2] = kBand;
    s.dirty = s.forSingles = s.forColumns = 0;
    std::optional<ExtraPeers> extra;
    forEachExtraBlock(puzzle, [&extra](const VxSudExactPuzzle::Block& block) {
        if (!extra) extra.emplace();
        for (int32_t a : block.cells)
            for (int32_t b : block.cells)
                if (a != b) extra->of[a].set(b);
    });
    Search search(opt, result, extra ? &*extra : nullptr);
    for (size_t c = 0; c < puzzle.givens.size(); ++c) {
        const int32_t g = puzzle.givens[c];
        if (g < 0 || g > 9) return result;
        if (g > 0 && !search.give(s, int(c), g - 1)) return result;
    }
    s.dirty = s.forSingles = s.forColumns = kAllBoards;
    if (search.propagate(s)) search.explore(s);
    return result;
}
