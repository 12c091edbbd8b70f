#include "sudoku/generate/VxSudGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "sudoku/VxSudConstants.h"
#include "sudoku/generate/VxSudRandom.h"

namespace {

enum class Uniqueness { One, Several, Unknown };

// The board shows no cage totals, so a cage puzzle must be settled by its givens and
// the cages' distinct digits alone; its totals are checked on top.
Uniqueness isUnique(const VxSudImportPuzzle& puzzle) {
    VxSudExactOptions options;
    options.maxGuesses = VxSudImport::maxGuessesFor(puzzle.cellCount());
    VxSudExactResult r = VxSudExactSolver::solve(puzzle.toExact(false), options);
    if (r.exhausted) return Uniqueness::Unknown;
    return r.solutionCount == 1 ? Uniqueness::One : Uniqueness::Several;
}

// The pictures the givens of a picture puzzle draw ('X' a given), each symmetric under a
// half turn and spread over every row, column and box.
const char* const kPictures[][9] = {
    {"XX.....XX", ".XX...XX.", "..XX.XX..", "...XXX...", "....X....", "...XXX...", "..XX.XX..", ".XX...XX.",
     "XX.....XX"},
    {"....X....", "...XXX...", "..XX.XX..", ".XX...XX.", "XX..X..XX", ".XX...XX.", "..XX.XX..", "...XXX...",
     "....X...."},
    {"XXX...XXX", "X.X...X.X", "XXX...XXX", "...XXX...", "...X.X...", "...XXX...", "XXX...XXX", "X.X...X.X",
     "XXX...XXX"},
    {"...XXX...", "...XXX...", "...X.X...", "XXX.X.XXX", "XX.XXX.XX", "XXX.X.XXX", "...X.X...", "...XXX...",
     "...XXX..."},
};

class Maker {
public:
    Maker(const VxSudGeneratorOptions& options) : o_(options), rng_(options.seed) {}

    bool run(VxSudImportResult& result, std::string& error) {
        const int32_t target = std::clamp(o_.difficulty, 0, 7);
        const int32_t tries = target ? std::max(1, o_.tries) : 1;
        bool found = false;
        int32_t bestGrade = 0;
        VxSudImportPuzzle best;
        std::vector<int32_t> bestSolution;
        for (int32_t t = 0; t < tries && !(found && (!target || bestGrade == target)); ++t) {
            if (!makeOne(error)) continue;
            int32_t g = gradeAimed(target);
            if (!found || std::abs(g - target) < std::abs(bestGrade - target)) {
                found = true;
                bestGrade = g;
                best = p_;
                bestSolution = solution_;
            }
        }
        if (!found) {
            if (error.empty()) error = "no puzzle could be made";
            return false;
        }
        result = {};
        result.puzzle = std::move(best);
        result.solution = std::move(bestSolution);
        VxSudImportOptions naming;
        naming.family = o_.family;
        naming.serial = o_.serial;
        naming.name = o_.name;
        naming.difficulty = [bestGrade](const VxSudImportPuzzle&, const std::vector<int32_t>&) { return bestGrade; };
        VxSudImport::complete(naming, result);
        return true;
    }

private:
    // One puzzle: layout, solution, what the solution decides, then givens taken away.
    bool makeOne(std::string& error) {
        // A picture's givens are fixed cells, which settle only some solutions.
        const int32_t attempts = o_.variant == SUD_VARIANT_PICTURE ? 200 : 20;
        for (int32_t attempt = 0; attempt < attempts; ++attempt) {
            if (!layOut(error)) return false;
            if (!fill()) continue;
            decorate();
            if (o_.variant == SUD_VARIANT_PICTURE ? drawPicture() : (removeGivens(), true)) return true;
        }
        error = "no layout with a unique puzzle was found in " + std::to_string(attempts) + " attempts";
        return false;
    }

    bool layOut(std::string& error) {
        p_ = {};
        p_.variant = o_.variant;
        removals_.clear();
        const std::string& v = o_.variant;
        if (v == SUD_VARIANT_MINI) return square(6, true, error);
        if (v == SUD_VARIANT_MEGA) return square(16, true, error);
        if (v == SUD_VARIANT_MULTI) return multi(error);
        if (v == SUD_VARIANT_IRREGULAR || v == SUD_VARIANT_CHAIN) {
            if (!square(9, false, error)) return false;
            regions(v == SUD_VARIANT_CHAIN ? SUD_BLOCK_CHAIN : SUD_BLOCK_BOX);
            return true;
        }
        if (!square(9, true, error)) return false;
        if (v == SUD_VARIANT_DIAGONAL) p_.addDiagonals(0, 0, 9, true, true);
        return true;
    }

    bool square(int32_t side, bool boxes, std::string& error) {
        p_.digitCount = side;
        p_.layOut(side, side, std::vector<bool>(size_t(side) * side, true));
        auto [bw, bh] = boxes ? vxSudImportDefaultBox(side) : std::pair<int32_t, int32_t>{0, 0};
        return p_.addSquare(0, 0, side, bw, bh, error);
    }

    bool multi(std::string& error) {
        const int32_t side = 9;
        std::vector<std::pair<int32_t, int32_t>> corners = {{0, 0}, {6, 6}};
        if (o_.grids == 5) corners = {{0, 0}, {0, 12}, {6, 6}, {12, 0}, {12, 12}};
        else if (o_.grids != 2) return error = "a multi-grid has 2 or 5 grids", false;
        const int32_t extent = o_.grids == 5 ? 21 : 15;
        std::vector<bool> present(size_t(extent) * extent, false);
        for (auto [top, left] : corners)
            for (int32_t r = 0; r < side; ++r)
                for (int32_t c = 0; c < side; ++c) present[size_t(top + r) * extent + left + c] = true;
        p_.digitCount = side;
        p_.layOut(extent, extent, present);
        for (auto [top, left] : corners)
            if (!p_.addSquare(top, left, side, 3, 3, error)) return false;
        return true;
    }

    std::vector<int32_t> neighbours(int32_t cell) const {
        auto [r, c] = p_.positionOf(cell);
        std::vector<int32_t> out;
        for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            int32_t n = p_.cellAt(r + dr, c + dc);
            if (n >= 0) out.push_back(n);
        }
        return out;
    }

    // Whether the cells of region `id` form one piece.
    bool connected(const std::vector<int32_t>& region, int32_t id) const {
        std::vector<int32_t> stack;
        int32_t total = 0;
        for (int32_t c = 0; c < int32_t(region.size()); ++c)
            if (region[c] == id) ++total, stack.empty() ? stack.push_back(c) : void();
        std::vector<bool> seen(region.size(), false);
        int32_t reached = 0;
        while (!stack.empty()) {
            int32_t c = stack.back();
            stack.pop_back();
            if (seen[c]) continue;
            seen[c] = true;
            ++reached;
            for (int32_t n : neighbours(c))
                if (region[n] == id && !seen[n]) stack.push_back(n);
        }
        return reached == total;
    }

    // Random connected regions of nine cells: start from the boxes, then trade cells
    // between neighbouring regions while both stay in one piece. Chains get links: a
    // random spanning tree over neighbouring cells.
    void regions(const char* type) {
        const int32_t n = p_.cellCount();
        std::vector<int32_t> region(n);
        for (int32_t c = 0; c < n; ++c) {
            auto [r, col] = p_.positionOf(c);
            region[c] = (r / 3) * 3 + col / 3;
        }
        for (int32_t step = 0; step < 4000; ++step) {
            int32_t a = rng_.below(n);
            auto an = neighbours(a);
            int32_t b = an[size_t(rng_.below(int32_t(an.size())))];
            const int32_t ra = region[a], rb = region[b];
            if (ra == rb) continue;
            // A cell of rb beside ra (other than b's side of the trade) goes the other way.
            std::vector<int32_t> back;
            for (int32_t c = 0; c < n; ++c)
                if (region[c] == rb && c != b)
                    for (int32_t m : neighbours(c))
                        if (region[m] == ra && m != a) {
                            back.push_back(c);
                            break;
                        }
            if (back.empty()) continue;
            int32_t c = back[size_t(rng_.below(int32_t(back.size())))];
            region[a] = rb;
            region[c] = ra;
            if (!connected(region, ra) || !connected(region, rb)) region[a] = ra, region[c] = rb;
        }
        // In the order of their first cells, as the text format reads them back.
        std::vector<int32_t> order;
        for (int32_t c = 0; c < n; ++c)
            if (std::find(order.begin(), order.end(), region[c]) == order.end()) order.push_back(region[c]);
        for (int32_t id : order) {
            VxSudImportBlock block{type, {}, -1, {}};
            for (int32_t c = 0; c < n; ++c)
                if (region[c] == id) block.cells.push_back(c);
            if (std::string(type) == SUD_BLOCK_CHAIN) block.edges = spanningTree(block.cells);
            p_.addBlock(std::move(block));
        }
    }

    std::vector<std::pair<int32_t, int32_t>> spanningTree(const std::vector<int32_t>& cells) {
        std::set<int32_t> inside(cells.begin(), cells.end()), joined;
        std::vector<std::pair<int32_t, int32_t>> edges;
        std::vector<int32_t> frontier = {cells[size_t(rng_.below(int32_t(cells.size())))]};
        joined.insert(frontier[0]);
        while (!frontier.empty()) {
            size_t i = size_t(rng_.below(int32_t(frontier.size())));
            int32_t c = frontier[i];
            std::vector<int32_t> open;
            for (int32_t m : neighbours(c))
                if (inside.count(m) && !joined.count(m)) open.push_back(m);
            if (open.empty()) {
                frontier.erase(frontier.begin() + long(i));
                continue;
            }
            int32_t m = open[size_t(rng_.below(int32_t(open.size())))];
            edges.emplace_back(std::min(c, m), std::max(c, m));
            joined.insert(m);
            frontier.push_back(m);
        }
        return edges;
    }

    // The blocks each cell belongs to.
    std::vector<std::vector<int32_t>> blocksOfCells() const {
        std::vector<std::vector<int32_t>> of(size_t(p_.cellCount()));
        for (size_t b = 0; b < p_.blocks.size(); ++b)
            for (int32_t c : p_.blocks[b].cells) of[size_t(c)].push_back(int32_t(b));
        return of;
    }

    // A random solution: a few random digits where they clash with nothing, completed by
    // the exact solver; a layout that has none (an irregular one can) is laid out anew.
    bool fill() {
        const int32_t n = p_.cellCount(), digits = p_.digitCount;
        auto of = blocksOfCells();
        for (int32_t attempt = 0; attempt < 8; ++attempt) {
            p_.givens.assign(size_t(n), 0);
            for (int32_t k = 0; k < digits + n / 27; ++k) {
                int32_t c = rng_.below(n), d = 1 + rng_.below(digits);
                bool clash = p_.givens[c] != 0;
                for (int32_t b : of[size_t(c)])
                    for (int32_t m : p_.blocks[size_t(b)].cells) clash = clash || p_.givens[m] == d;
                if (!clash) p_.givens[c] = d;
            }
            VxSudExactOptions options;
            options.limit = 1;
            options.maxGuesses = VxSudImport::maxGuessesFor(n);
            // Which of many solutions comes first depends on the search's guesses, and so
            // which puzzle a seed makes: a grid with blocks beyond its rows, columns and
            // boxes (diagonals) takes the general search's first solution.
            options.classicPath = p_.blocks.size() <= size_t(3 * digits);
            VxSudExactResult r = VxSudExactSolver::solve(p_.toExact(false), options);
            if (r.solutionCount == 1) {
                solution_ = r.solution;
                p_.givens = solution_;
                return true;
            }
        }
        return false;
    }

    // Cages over the solution (sum) or odd and even cells (odd-even).
    void decorate() {
        if (o_.variant == SUD_VARIANT_SUM) cages();
        if (o_.variant == SUD_VARIANT_ODDEVEN)
            for (int32_t c = 0; c < p_.cellCount(); ++c)
                if (rng_.below(3) == 0)
                    p_.specialCells.push_back({c, solution_[c] % 2 ? SUD_SPECIAL_CELL_ODD : SUD_SPECIAL_CELL_EVEN});
    }

    // Connected cages of two to four cells with distinct digits; a cell left alone joins a
    // neighbouring cage that lacks its digit, or stays a cage of one.
    void cages() {
        const int32_t n = p_.cellCount();
        std::vector<int32_t> cage(size_t(n), -1);
        std::vector<std::vector<int32_t>> members;
        std::vector<int32_t> order(static_cast<size_t>(n));
        for (int32_t c = 0; c < n; ++c) order[c] = c;
        rng_.shuffle(order);
        auto holds = [&](int32_t id, int32_t digit) {
            for (int32_t m : members[size_t(id)])
                if (solution_[m] == digit) return true;
            return false;
        };
        for (int32_t start : order) {
            if (cage[start] >= 0) continue;
            const int32_t id = int32_t(members.size());
            members.push_back({start});
            cage[start] = id;
            const int32_t size = 2 + rng_.below(3);
            while (int32_t(members[id].size()) < size) {
                std::vector<int32_t> open;
                for (int32_t m : members[id])
                    for (int32_t x : neighbours(m))
                        if (cage[x] < 0 && !holds(id, solution_[x])) open.push_back(x);
                if (open.empty()) break;
                int32_t x = open[size_t(rng_.below(int32_t(open.size())))];
                cage[x] = id;
                members[id].push_back(x);
            }
        }
        for (size_t id = 0; id < members.size(); ++id) {
            if (members[id].size() != 1) continue;
            const int32_t c = members[id][0];
            for (int32_t x : neighbours(c)) {
                int32_t other = cage[x];
                if (members[size_t(other)].size() >= 2 && members[size_t(other)].size() < 5 &&
                    !holds(other, solution_[c])) {
                    members[size_t(other)].push_back(c);
                    members[id].clear();
                    cage[c] = other;
                    break;
                }
            }
        }
        for (auto& cells : members) std::sort(cells.begin(), cells.end());
        std::sort(members.begin(), members.end());
        for (auto& cells : members) {
            if (cells.empty()) continue;
            VxSudImportBlock block{SUD_BLOCK_SUM, cells, 0, {}};
            for (int32_t c : cells) block.sum += solution_[c];
            p_.addBlock(std::move(block));
        }
    }

    bool unique() const { return isUnique(p_) == Uniqueness::One; }

    // The cell half a turn away in the layout.
    int32_t mirror(int32_t cell) const {
        auto [r, c] = p_.positionOf(cell);
        return p_.cellAt(p_.height - 1 - r, p_.width - 1 - c);
    }

    // Takes givens away in a random order while the solution stays unique; removals_
    // keeps the groups taken, in order, so a prefix of them gives an easier puzzle.
    void removeGivens() {
        const int32_t n = p_.cellCount();
        std::vector<std::vector<int32_t>> groups;
        std::vector<bool> grouped(size_t(n), false);
        for (int32_t c = 0; c < n; ++c) {
            if (grouped[c]) continue;
            int32_t m = o_.symmetry ? mirror(c) : -1;
            std::vector<int32_t> g = {c};
            if (m >= 0 && m != c) g.push_back(m), grouped[m] = true;
            grouped[c] = true;
            groups.push_back(g);
        }
        rng_.shuffle(groups);
        // Early on, whole runs of groups go at once; a run that leaves several solutions is
        // halved, down to one group at a time. Most of a large grid's checks are saved.
        size_t batch = std::max<size_t>(1, groups.size() / 4);
        for (size_t i = 0; i < groups.size();) {
            const size_t end = std::min(groups.size(), i + batch);
            for (size_t k = i; k < end; ++k)
                for (int32_t c : groups[k]) p_.givens[c] = 0;
            if (unique()) {
                for (size_t k = i; k < end; ++k) removals_.push_back(groups[k]);
                i = end;
                continue;
            }
            for (size_t k = i; k < end; ++k)
                for (int32_t c : groups[k]) p_.givens[c] = solution_[c];
            if (batch == 1) ++i;
            else batch /= 2;
        }
    }

    // The givens are exactly a picture's cells; a solution it does not settle is dropped.
    // The pictures are tried from a random one on.
    bool drawPicture() {
        const int32_t count = int32_t(std::size(kPictures)), first = rng_.below(count);
        for (int32_t k = 0; k < count; ++k) {
            const auto& picture = kPictures[(first + k) % count];
            for (int32_t c = 0; c < p_.cellCount(); ++c) {
                auto [r, col] = p_.positionOf(c);
                p_.givens[c] = picture[r][col] == 'X' ? solution_[c] : 0;
            }
            if (unique()) return true;
        }
        return false;
    }

    int32_t grade() const {
        int32_t g = o_.grade ? o_.grade(p_, solution_) : 0;
        if (g <= 0) g = VxSudImport::estimateDifficulty(p_, solution_);
        return std::clamp(g, 1, 7);
    }

    // The puzzle's grade; over the target, gives back givens (the last removals first)
    // down to the most removals whose puzzle still grades at most the target.
    int32_t gradeAimed(int32_t target) {
        int32_t g = grade();
        if (!target || g <= target || removals_.empty()) return g;
        auto withRemovals = [&](size_t k) {
            p_.givens = solution_;
            for (size_t i = 0; i < k; ++i)
                for (int32_t c : removals_[i]) p_.givens[c] = 0;
        };
        size_t lo = 0, hi = removals_.size();  // grade(lo) <= target assumed, grade(hi) > target
        int32_t loGrade = 1;
        while (hi - lo > 1) {
            size_t mid = (lo + hi) / 2;
            withRemovals(mid);
            int32_t m = grade();
            if (m <= target) lo = mid, loGrade = m;
            else hi = mid;
        }
        withRemovals(lo);
        if (lo == 0) loGrade = grade();
        return loGrade;
    }

    const VxSudGeneratorOptions& o_;
    VxSudRandom rng_;
    VxSudImportPuzzle p_;
    std::vector<int32_t> solution_;
    std::vector<std::vector<int32_t>> removals_;
};

}  // namespace

bool VxSudGenerator::generate(const VxSudGeneratorOptions& options, VxSudImportResult& result, std::string& error) {
    if (options.variant.size() != 1 || options.variant[0] < '0' || options.variant[0] > '9') {
        error = "the variant code \"" + options.variant + "\" is not one of 0 to 9";
        return false;
    }
    error.clear();
    return Maker(options).run(result, error);
}

uint64_t VxSudGenerator::seedOf(uint64_t seed, int32_t index) {
    return VxSudRandom(seed ^ (uint64_t(index) * 0xD1B54A32D192ED03ull)).next();
}

bool VxSudGenerator::completeToUnique(VxSudImportPuzzle& puzzle, const std::vector<int32_t>& solution,
                                      uint64_t seed) {
    std::vector<int32_t> empty;
    for (int32_t c = 0; c < puzzle.cellCount(); ++c)
        if (!puzzle.givens[size_t(c)]) empty.push_back(c);
    VxSudRandom rng(seed);
    rng.shuffle(empty);
    // A search the exact solver gave up on counts as several: more givens settle it.
    for (size_t next = 0;; ++next) {
        if (isUnique(puzzle) == Uniqueness::One) return true;
        if (next == empty.size()) return false;
        puzzle.givens[size_t(empty[next])] = solution[size_t(empty[next])];
    }
}
