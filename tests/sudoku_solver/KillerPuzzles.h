#pragma once

// Killer puzzles without givens for the solver's tests and benchmarks: a shuffled solved
// grid cut into cages of a few cells, split further until the cages' totals alone have one
// solution (proven by the exact solver). Deterministic: the same size and seed make the
// same puzzle on every machine.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SolverTestBoards.h"

namespace solvertest {

struct KillerPuzzle {
    int n = 0;
    // One character per cell, as charOf writes digits.
    std::string solution;
    // The cages: "sum" blocks with their totals.
    std::vector<ExtraBlock> cages;

    BoardOptions options() const { return BoardOptions{true, cages, {}}; }
    // An empty grid of the puzzle's size.
    std::string emptyGrid() const { return std::string(size_t(n * n), '.'); }
};

// A small generator of its own (std distributions differ between libraries).
class KillerRandom {
public:
    explicit KillerRandom(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    int below(int n) { return int(next() % uint32_t(n)); }
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[size_t(below(int(i)))]);
    }

private:
    uint32_t state_;
};

// The exact solver's view of a killer puzzle: rows, columns, boxes and the cages, no givens.
inline VxSudExactPuzzle exactKiller(int n, const std::vector<std::vector<int>>& cages,
                                    const std::vector<int>& digits) {
    VxSudExactPuzzle exact;
    exact.cellCount = n * n;
    exact.digitCount = n;
    auto [boxRows, boxCols] = boxShape(n);
    for (int i = 0; i < n; ++i) {
        VxSudExactPuzzle::Block row, column, box;
        for (int j = 0; j < n; ++j) {
            row.cells.push_back(i * n + j);
            column.cells.push_back(j * n + i);
            const int r = (i / (n / boxCols)) * boxRows + j / boxCols;
            const int c = (i % (n / boxCols)) * boxCols + j % boxCols;
            box.cells.push_back(r * n + c);
        }
        exact.blocks.push_back(row);
        exact.blocks.push_back(column);
        exact.blocks.push_back(box);
    }
    for (const auto& cage : cages) {
        VxSudExactPuzzle::Block block;
        block.cells = cage;
        block.sum = 0;
        for (int cell : cage) block.sum += digits[size_t(cell)];
        exact.blocks.push_back(block);
    }
    return exact;
}

// A killer puzzle of n digits (6, 9, 12 or 16) with cages of up to maxCage cells.
inline KillerPuzzle makeKillerPuzzle(int n, uint32_t seed, int maxCage = 4) {
    KillerRandom random(seed);
    auto [boxRows, boxCols] = boxShape(n);
    // A solved grid from the banded pattern, its digits, rows in bands, bands, columns in
    // stacks and stacks shuffled.
    std::vector<int> digitMap(static_cast<size_t>(n));
    for (int d = 0; d < n; ++d) digitMap[size_t(d)] = d + 1;
    random.shuffle(digitMap);
    auto lineOrder = [&](int groupSize) {
        std::vector<int> groups(size_t(n / groupSize));
        for (size_t g = 0; g < groups.size(); ++g) groups[g] = int(g);
        random.shuffle(groups);
        std::vector<int> order;
        for (int g : groups) {
            std::vector<int> inner(static_cast<size_t>(groupSize));
            for (int i = 0; i < groupSize; ++i) inner[size_t(i)] = g * groupSize + i;
            random.shuffle(inner);
            order.insert(order.end(), inner.begin(), inner.end());
        }
        return order;
    };
    const std::vector<int> rows = lineOrder(boxRows);
    const std::vector<int> cols = lineOrder(boxCols);
    std::vector<int> digits(size_t(n * n));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int pr = rows[size_t(r)];
            const int pc = cols[size_t(c)];
            digits[size_t(r * n + c)] = digitMap[size_t((boxCols * (pr % boxRows) + pr / boxRows + pc) % n)];
        }
    }

    // Cages grown from cells in random order over free neighbours with new digits.
    std::vector<int> cageOf(size_t(n * n), -1);
    std::vector<std::vector<int>> cages;
    std::vector<int> order(size_t(n * n));
    for (int i = 0; i < n * n; ++i) order[size_t(i)] = i;
    random.shuffle(order);
    for (int start : order) {
        if (cageOf[size_t(start)] >= 0) continue;
        const int size = 2 + random.below(maxCage - 1);
        std::vector<int> cage = {start};
        cageOf[size_t(start)] = int(cages.size());
        while (int(cage.size()) < size) {
            std::vector<int> options;
            for (int cell : cage) {
                const int r = cell / n, c = cell % n;
                for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int rr = r + dr, cc = c + dc;
                    if (rr < 0 || rr >= n || cc < 0 || cc >= n) continue;
                    const int next = rr * n + cc;
                    bool fresh = cageOf[size_t(next)] < 0;
                    for (int member : cage) fresh = fresh && digits[size_t(member)] != digits[size_t(next)];
                    if (fresh) options.push_back(next);
                }
            }
            if (options.empty()) break;
            const int next = options[size_t(random.below(int(options.size())))];
            cageOf[size_t(next)] = int(cages.size());
            cage.push_back(next);
        }
        cages.push_back(cage);
    }

    // Split cages until the totals leave one solution: the cage of a cell where the first
    // other solution differs, else the largest cage.
    for (int round = 0; round < 4 * n * n; ++round) {
        const VxSudExactResult result = VxSudExactSolver::solve(exactKiller(n, cages, digits));
        if (result.solutionCount == 1) break;
        size_t victim = 0;
        bool found = false;
        for (size_t cell = 0; cell < result.solution.size() && !found; ++cell) {
            if (result.solution[cell] == digits[cell] || cages[size_t(cageOf[cell])].size() < 2) continue;
            victim = size_t(cageOf[cell]);
            found = true;
        }
        if (!found) {
            for (size_t i = 0; i < cages.size(); ++i)
                if (cages[i].size() > cages[victim].size()) victim = i;
        }
        if (cages[victim].size() < 2) break;
        // The last cell grown goes into a cage of its own.
        const int cell = cages[victim].back();
        cages[victim].pop_back();
        cageOf[size_t(cell)] = int(cages.size());
        cages.push_back({cell});
    }

    KillerPuzzle puzzle;
    puzzle.n = n;
    for (int digit : digits) puzzle.solution += charOf(digit);
    for (auto& cage : cages) {
        std::sort(cage.begin(), cage.end());
        int sum = 0;
        for (int cell : cage) sum += digits[size_t(cell)];
        puzzle.cages.push_back({"sum", cage, sum});
    }
    return puzzle;
}

}  // namespace solvertest
