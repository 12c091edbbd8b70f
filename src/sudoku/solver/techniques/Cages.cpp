#include "sudoku/solver/techniques/Cages.h"

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <tuple>
#include <typeinfo>

#include "sudoku/VxSudConstants.h"
#include "sudoku/model/VxSudBlockCellsSet.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudSolver.h"
#include "sudoku/solver/techniques/Chains.h"

bool CageCombination::isEqual(const AdvancedTechnique* other) const {
    if (!other || typeid(*other) != typeid(*this)) return false;
    const auto& record = static_cast<const CageCombination&>(*other);
    if (record.cells != cells || record.signs != signs || record.total != total ||
        record.candidates.size() != candidates.size())
        return false;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (!candidates[i]->isEqual(record.candidates[i].get())) return false;
    return true;
}

namespace {

std::string digitsText(int32_t mask, const char* separator) {
    std::string text;
    for (uint32_t bits = uint32_t(mask) & ~1u; bits; bits &= bits - 1)
        text += (text.empty() ? "" : separator) + std::to_string(std::countr_zero(bits));
    return text;
}

}  // namespace

std::string CageCombination::description() const {
    std::string text = "<CageCombination cells(";
    for (size_t i = 0; i < cells.size(); ++i)
        text += (i ? " " : "") + std::string(signs[i] < 0 ? "-" : "") + std::to_string(cells[i]);
    text += ") total " + std::to_string(total) + " combinations(";
    for (size_t i = 0; i < combinations.size(); ++i) text += (i ? " " : "") + digitsText(combinations[i], "+");
    text += ") reason(" + reason + ") removed:";
    for (const auto& candidate : candidates) text += candidate->description() + " ";
    return text + ">";
}

bool CageSearch::applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                                SudRemovedCandidates& removed) const {
    if (!reduction.technique) return false;
    bool any = false;
    for (const auto& candidate : reduction.technique->candidates)
        any |= solver.removeCandidate(candidate->cell, candidate->value, changed, removed);
    return any;
}

namespace {

// Innies and outies groups larger than this are not examined (their digits are tried
// one assignment at a time).
constexpr int32_t kMaxGroupCells = 5;
// Assignments tried for one group before it is given up (nothing is concluded then).
constexpr int64_t kMaxAssignments = 200000;
// Combinations written into a hint's details at the most.
constexpr size_t kMaxCombinationsShown = 12;

int32_t bitOf(int32_t digit) { return SudSolver::maskFromCellValue(digit); }

bool cellsSee(const SudSolver& solver, int32_t a, int32_t b) {
    for (const SudSolverBlock* block : solver.blocksForCell(a))
        if (block->containsCell(b)) return true;
    return false;
}

// A cage as the searches read it: its vacant cells and the total they still need.
struct Cage {
    const SudSolverBlock* block = nullptr;
    std::vector<int32_t> vacant;
    int32_t remaining = 0;
    // Digits already placed in the cage (its vacant cells cannot repeat them).
    int32_t placed = 0;
};

// The cages of the board with a usable total, in the order of the solver's blocks. A cage
// whose placed digits repeat or exceed its total is left out (the board contradicts it).
std::vector<Cage> cagesOf(const SudSolver& solver) {
    std::vector<Cage> cages;
    for (const SudSolverBlock& block : solver.blocks()) {
        if (block.type != SudBlockTypeSum || !block.set || block.set->getSum() <= 0) continue;
        Cage cage;
        cage.block = &block;
        cage.remaining = block.set->getSum();
        bool consistent = true;
        for (int32_t cell : block.cells) {
            if (solver.isVacant(cell)) {
                cage.vacant.push_back(cell);
                continue;
            }
            const int32_t bit = bitOf(solver.cellDigit(cell));
            consistent = consistent && bit && !(cage.placed & bit);
            cage.placed |= bit;
            cage.remaining -= solver.cellDigit(cell);
        }
        if (consistent && (cage.vacant.empty() ? cage.remaining == 0 : cage.remaining > 0))
            cages.push_back(std::move(cage));
    }
    return cages;
}

// What the cells of a group can still hold.
struct Analysis {
    bool feasible = false;
    // The digit masks of the combinations that fit (distinct groups only), ascending.
    std::vector<int32_t> combinations;
    // Per cell (in the group's order), the digits some fitting assignment gives it.
    std::vector<int32_t> support;
    // The digits every combination holds (distinct groups only).
    int32_t required = 0;
};

// The combinations of distinct digits, none of them in forbidden, that make total on
// cells that hold distinct digits, and which digit each cell can take in one of them (a
// digit goes to a cell only when the other digits of the combination can go to the other
// cells). accept, when given, rules out whole combinations.
template <class Accept>
Analysis analyseDistinct(SudSolver& solver, const std::vector<int32_t>& cells, int32_t total, int32_t forbidden,
                         Accept accept) {
    Analysis result;
    const int32_t k = int32_t(cells.size());
    result.support.assign(size_t(k), 0);
    if (k == 0 || k > solver.digitsCount() || k > 16) return result;
    std::vector<int32_t> masks;
    int32_t allowed = 0;
    for (int32_t cell : cells) {
        masks.push_back(solver.possibleCellValuesMask(cell) & ~forbidden);
        allowed |= masks.back();
    }
    const int32_t n = std::min(solver.digitsCount(), kSudMaxMaskDigit);
    std::vector<char> forward(size_t(1) << k);
    std::vector<char> backward(size_t(1) << k);
    int32_t required = -1;

    // Which cells can take which digit of one combination: forward marks the digit sets
    // the first cells can take, backward those from which the remaining cells can finish.
    auto examine = [&](int32_t combination) {
        int32_t digits[32];
        int32_t count = 0;
        for (uint32_t bits = uint32_t(combination); bits; bits &= bits - 1) digits[count++] = std::countr_zero(bits);
        std::vector<int32_t> local(size_t(k), 0);
        for (int32_t i = 0; i < k; ++i) {
            for (int32_t j = 0; j < k; ++j)
                if (masks[size_t(i)] & bitOf(digits[j])) local[size_t(i)] |= 1 << j;
            if (!local[size_t(i)]) return;
        }
        const uint32_t full = (1u << k) - 1;
        std::fill(forward.begin(), forward.end(), 0);
        std::fill(backward.begin(), backward.end(), 0);
        forward[0] = 1;
        for (uint32_t used = 0; used < full; ++used) {
            if (!forward[used]) continue;
            const int32_t i = std::popcount(used);
            for (uint32_t free = uint32_t(local[size_t(i)]) & ~used; free; free &= free - 1)
                forward[used | (free & -free)] = 1;
        }
        if (!forward[full]) return;
        backward[full] = 1;
        for (uint32_t used = full; used-- > 0;) {
            const int32_t i = std::popcount(used);
            for (uint32_t free = uint32_t(local[size_t(i)]) & ~used; free && !backward[used]; free &= free - 1)
                backward[used] = backward[used | (free & -free)];
        }
        if (!accept(combination)) return;
        result.feasible = true;
        result.combinations.push_back(combination);
        required &= combination;
        for (uint32_t used = 0; used < full; ++used) {
            if (!forward[used]) continue;
            const int32_t i = std::popcount(used);
            for (uint32_t free = uint32_t(local[size_t(i)]) & ~used; free; free &= free - 1) {
                const uint32_t bit = free & -free;
                if (backward[used | bit]) result.support[size_t(i)] |= bitOf(digits[std::countr_zero(bit)]);
            }
        }
    };

    // Every set of k allowed digits adding up to total, smallest digits first.
    auto choose = [&](auto& self, int32_t from, int32_t left, int32_t sum, int32_t combination) -> void {
        if (left == 0) {
            if (sum == 0) examine(combination);
            return;
        }
        for (int32_t d = from; d <= n; ++d) {
            // The smallest and largest totals the remaining picks can make.
            const int32_t least = left * d + left * (left - 1) / 2;
            const int32_t most = left * n - left * (left - 1) / 2;
            if (sum < least || sum > most) return;
            if (allowed & bitOf(d)) self(self, d + 1, left - 1, sum - d, combination | bitOf(d));
        }
    };
    choose(choose, 1, k, total, 0);
    result.required = result.feasible ? required : 0;
    return result;
}

Analysis analyseDistinct(SudSolver& solver, const std::vector<int32_t>& cells, int32_t total, int32_t forbidden) {
    return analyseDistinct(solver, cells, total, forbidden, [](int32_t) { return true; });
}

// A group whose cells need not all differ, each added or subtracted: every assignment of
// candidates (cells that see each other differing) is tried. Not feasible when the
// assignments run past kMaxAssignments, so nothing is concluded.
Analysis analyseGeneral(SudSolver& solver, const std::vector<int32_t>& cells, const std::vector<int32_t>& signs,
                        int32_t total) {
    Analysis result;
    const size_t k = cells.size();
    result.support.assign(k, 0);
    std::vector<int32_t> masks, low, high;
    for (int32_t cell : cells) {
        const int32_t mask = solver.possibleCellValuesMask(cell);
        if (!mask) return result;
        masks.push_back(mask);
        low.push_back(std::countr_zero(uint32_t(mask)));
        high.push_back(31 - std::countl_zero(uint32_t(mask)));
    }
    std::vector<std::vector<char>> peers(k, std::vector<char>(k, 0));
    for (size_t i = 0; i < k; ++i)
        for (size_t j = i + 1; j < k; ++j) peers[i][j] = peers[j][i] = cellsSee(solver, cells[i], cells[j]);
    // The least and most the cells from i on can still add.
    std::vector<int32_t> least(k + 1, 0), most(k + 1, 0);
    for (size_t i = k; i-- > 0;) {
        least[i] = least[i + 1] + (signs[i] > 0 ? low[i] : -high[i]);
        most[i] = most[i + 1] + (signs[i] > 0 ? high[i] : -low[i]);
    }
    std::vector<int32_t> digits(k, 0);
    int64_t tried = 0;
    bool exhausted = false;
    auto place = [&](auto& self, size_t i, int32_t sum) -> void {
        if (exhausted) return;
        if (i == k) {
            if (sum != total) return;
            result.feasible = true;
            for (size_t j = 0; j < k; ++j) result.support[j] |= bitOf(digits[j]);
            return;
        }
        if (++tried > kMaxAssignments) {
            exhausted = true;
            return;
        }
        for (uint32_t bits = uint32_t(masks[i]); bits; bits &= bits - 1) {
            const int32_t d = std::countr_zero(bits);
            const int32_t next = sum + signs[i] * d;
            if (total - next < least[i + 1] || total - next > most[i + 1]) continue;
            bool clash = false;
            for (size_t j = 0; j < i && !clash; ++j) clash = peers[i][j] && digits[j] == d;
            if (clash) continue;
            digits[i] = d;
            self(self, i + 1, next);
        }
    };
    place(place, 0, 0);
    if (exhausted) result.feasible = false;
    return result;
}

// Grid positions of cells joined by blanks, a subtracted cell with a leading '-'.
std::string cellsText(const SudSolver& solver, const std::vector<int32_t>& cells, const std::vector<int32_t>* signs) {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) {
        text += i ? " " : "";
        if (signs && (*signs)[i] < 0) text += "-";
        text += indexToStrPos(cells[i], solver.getBoard());
    }
    return text;
}

std::string combinationsText(const std::vector<int32_t>& combinations) {
    std::string text;
    for (size_t i = 0; i < combinations.size() && i < kMaxCombinationsShown; ++i)
        text += (i ? " {" : "{") + digitsText(combinations[i], ",") + "}";
    if (combinations.size() > kMaxCombinationsShown) text += " ...";
    return text;
}

// "A1 B1 C1 = 6: {1,2,3}": the cells, their total and the combinations left.
std::string equationText(const SudSolver& solver, const CageCombination& record) {
    std::string text = cellsText(solver, record.cells, &record.signs) + " = " + std::to_string(record.total);
    if (!record.combinations.empty()) text += ": " + combinationsText(record.combinations);
    return text;
}

// Appends the reduction of a record that removes something: the pattern is the group's
// cells with the digits they keep, the blocks those named.
void addCageReduction(SudSolver& solver, SudSolutionTechniqueType type, engine::RefPtr<CageCombination> record,
                      const std::vector<int32_t>& blockIds, const std::vector<int32_t>& patternCells,
                      const std::vector<int32_t>& patternMasks, std::string details) {
    if (record->candidates.empty()) return;
    auto reduction = Reduction::create();
    reduction->type = type;
    for (int32_t id : blockIds) reduction->blocks.addValue(id);
    for (size_t i = 0; i < patternCells.size(); ++i) {
        reduction->patternCells.addValue(patternCells[i]);
        reduction->patternCandidates[patternCells[i]] = patternMasks[i];
    }
    reduction->targets[0];
    reduction->details = engine::String::create(std::move(details));
    reduction->technique = std::move(record);
    solver.addReduction(std::move(reduction));
}

// The candidates of the cells that no fitting assignment gives them.
void collectUnsupported(SudSolver& solver, const std::vector<int32_t>& cells, const Analysis& analysis,
                        CageCombination& record) {
    for (size_t i = 0; i < cells.size(); ++i) {
        const int32_t gone = solver.possibleCellValuesMask(cells[i]) & ~analysis.support[i];
        for (uint32_t bits = uint32_t(gone); bits; bits &= bits - 1)
            record.candidates.push_back(Candidate::create(cells[i], std::countr_zero(bits)));
    }
}

engine::RefPtr<CageCombination> cageRecord(const Cage& cage, const Analysis& analysis) {
    auto record = engine::makeRef<CageCombination>();
    record->cells = cage.vacant;
    record->signs.assign(cage.vacant.size(), 1);
    record->total = cage.remaining;
    record->combinations = analysis.combinations;
    return record;
}

std::string cageName(const Cage& cage) {
    std::string text = "cage";
    for (int32_t cell : cage.block->cells) text += " " + std::to_string(cell);
    return text + " total " + std::to_string(cage.block->set->getSum());
}

// The complete blocks holding every one of the cells.
std::vector<const SudSolverBlock*> housesHolding(const SudSolver& solver, const std::vector<int32_t>& cells) {
    std::vector<const SudSolverBlock*> houses;
    if (cells.empty()) return houses;
    for (const SudSolverBlock* block : solver.wholeBlocksForCell(cells.front())) {
        bool all = true;
        for (int32_t cell : cells) all = all && block->containsCell(cell);
        if (all) houses.push_back(block);
    }
    return houses;
}

// Removes digit from the vacant cells of house outside the cells; true when any went.
bool removeFromHouse(SudSolver& solver, const SudSolverBlock& house, int32_t digit, const std::vector<int32_t>& cells,
                     CageCombination& record) {
    bool any = false;
    for (int32_t cell : house.vacantCells) {
        if (std::find(cells.begin(), cells.end(), cell) != cells.end() || !solver.hasCandidate(cell, digit)) continue;
        record.candidates.push_back(Candidate::create(cell, digit));
        any = true;
    }
    return any;
}

}  // namespace

void LockedSetInCageSearch::collectReductions(SudSolver& solver) const {
    for (const Cage& cage : cagesOf(solver)) {
        if (cage.vacant.empty()) continue;
        const Analysis analysis = analyseDistinct(solver, cage.vacant, cage.remaining, cage.placed);
        if (!analysis.feasible) continue;
        auto record = cageRecord(cage, analysis);
        collectUnsupported(solver, cage.vacant, analysis, *record);
        std::vector<int32_t> blockIds = {cage.block->uniqueId};
        std::string reason = cageName(cage) + ": digits of no combination";
        // A digit every combination holds is somewhere in the cage: not elsewhere in a
        // house that holds the whole cage.
        for (const SudSolverBlock* house : housesHolding(solver, cage.vacant)) {
            bool any = false;
            for (uint32_t bits = uint32_t(analysis.required); bits; bits &= bits - 1)
                any |= removeFromHouse(solver, *house, std::countr_zero(bits), cage.vacant, *record);
            if (any) {
                blockIds.push_back(house->uniqueId);
                reason += "; digits of every combination leave block " + std::to_string(house->uniqueId);
            }
        }
        record->reason = reason;
        std::string details = equationText(solver, *record);
        addCageReduction(solver, SudSolutionTechniqueLockedSetInCage, record, blockIds, cage.vacant, analysis.support,
                         std::move(details));
    }
}

namespace {

// A set of cells made of whole houses, whose digits add up to houses times the digit total.
struct Region {
    std::vector<int32_t> blockIds;
    std::vector<char> member;
    int32_t houses = 0;
};

// The regions whose innies and outies are examined: every complete block that is not a
// cage, every run of two or more adjacent rows (and columns) short of the whole grid, and
// every two boxes side by side; the houses of a region never overlap.
std::vector<Region> regionsOf(const SudSolver& solver) {
    const size_t count = size_t(solver.cellsCount());
    std::vector<Region> regions;
    auto addRegion = [&](const std::vector<const SudSolverBlock*>& houses) {
        Region region;
        region.member.assign(count, 0);
        for (const SudSolverBlock* house : houses) {
            for (int32_t cell : house->cells) {
                if (region.member[size_t(cell)]) return;  // overlapping houses
                region.member[size_t(cell)] = 1;
            }
            region.blockIds.push_back(house->uniqueId);
        }
        region.houses = int32_t(houses.size());
        regions.push_back(std::move(region));
    };
    std::vector<const SudSolverBlock*> rows, columns, boxes;
    for (const SudSolverBlock& block : solver.blocks()) {
        if (!block.complete || block.type == SudBlockTypeSum) continue;
        addRegion({&block});
        if (block.type == SudBlockTypeRow) rows.push_back(&block);
        if (block.type == SudBlockTypeColumn) columns.push_back(&block);
        if (block.type == SudBlockTypeBox) boxes.push_back(&block);
    }
    const VxSudModelBoard* board = solver.getBoard();
    auto position = [&](const SudSolverBlock* block) {
        int32_t row = 0, col = 0;
        board->getCellRowCol(block->cells.front(), row, col);
        return std::pair<int32_t, int32_t>(row, col);
    };
    // Runs of lines that follow one another on the grid.
    auto addRuns = [&](std::vector<const SudSolverBlock*> lines, bool byRow) {
        std::stable_sort(lines.begin(), lines.end(), [&](const auto* a, const auto* b) {
            return byRow ? position(a) < position(b) : std::make_pair(position(a).second, position(a).first) <
                                                           std::make_pair(position(b).second, position(b).first);
        });
        for (size_t first = 0; first < lines.size(); ++first) {
            for (size_t last = first + 1; last < lines.size() && last - first + 1 < lines.size(); ++last) {
                const auto a = position(lines[last - 1]);
                const auto b = position(lines[last]);
                if (byRow ? b.first != a.first + 1 || b.second != a.second : b.second != a.second + 1 || b.first != a.first)
                    break;
                addRegion(std::vector<const SudSolverBlock*>(lines.begin() + long(first), lines.begin() + long(last) + 1));
            }
        }
    };
    addRuns(rows, true);
    addRuns(columns, false);
    // Boxes side by side: some cell of one has a grid neighbour in the other.
    engine::OrderedMap<int64_t, int32_t> cellAt;
    for (int32_t cell = 0; cell < solver.cellsCount(); ++cell) {
        int32_t row = 0, col = 0;
        if (board->getCellRowCol(cell, row, col)) cellAt[int64_t(row) << 32 | uint32_t(col)] = cell;
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            bool adjacent = false;
            for (int32_t cell : boxes[i]->cells) {
                int32_t row = 0, col = 0;
                board->getCellRowCol(cell, row, col);
                for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    auto it = cellAt.find(int64_t(row + dr) << 32 | uint32_t(col + dc));
                    adjacent = adjacent || (it != cellAt.end() && boxes[j]->containsCell(it->second));
                }
                if (adjacent) break;
            }
            if (adjacent) addRegion({boxes[i], boxes[j]});
        }
    }
    return regions;
}

// Sum of the digits placed in cells.
int32_t placedSum(const SudSolver& solver, const std::vector<int32_t>& cells) {
    int32_t sum = 0;
    for (int32_t cell : cells) sum += solver.isVacant(cell) ? 0 : solver.cellDigit(cell);
    return sum;
}

}  // namespace

void InniesAndOutiesSearch::collectReductions(SudSolver& solver) const {
    const std::vector<Cage> cages = cagesOf(solver);
    if (cages.empty()) return;
    // Each cell's cage; the sum rule needs cages that do not overlap.
    std::vector<int32_t> cageOf(size_t(solver.cellsCount()), -1);
    for (size_t i = 0; i < cages.size(); ++i) {
        for (int32_t cell : cages[i].block->cells) {
            if (cageOf[size_t(cell)] >= 0) return;
            cageOf[size_t(cell)] = int32_t(i);
        }
    }
    const int32_t n = solver.digitsCount();
    const int32_t houseTotal = n * (n + 1) / 2;
    std::set<std::tuple<std::vector<int32_t>, std::vector<int32_t>, int32_t>> seen;

    for (const Region& region : regionsOf(solver)) {
        // Cages wholly inside and cages reaching out; the cells of no cage.
        int32_t insideTotal = 0;
        std::vector<std::pair<int32_t, int32_t>> inside;
        std::vector<size_t> crossing;
        std::vector<int32_t> loose;
        std::vector<int32_t> inCount(cages.size(), 0);
        for (int32_t cell = 0; cell < solver.cellsCount(); ++cell) {
            if (!region.member[size_t(cell)]) continue;
            if (cageOf[size_t(cell)] < 0) {
                loose.push_back(cell);
            } else {
                ++inCount[size_t(cageOf[size_t(cell)])];
            }
        }
        for (size_t i = 0; i < cages.size(); ++i) {
            if (inCount[i] == 0) continue;
            if (inCount[i] == int32_t(cages[i].block->cells.size())) {
                insideTotal += cages[i].block->set->getSum();
                inside.push_back({cages[i].block->uniqueId, cages[i].block->set->getSum()});
            } else {
                crossing.push_back(i);
            }
        }
        if (crossing.size() > 10) continue;
        // Each crossing cage counts either by its cells inside (innies) or, with its total
        // added, by its cells outside subtracted (outies).
        for (uint32_t flip = 0; flip < (1u << crossing.size()); ++flip) {
            std::vector<int32_t> plus = loose, minus;
            int32_t total = region.houses * houseTotal - insideTotal;
            std::vector<std::pair<int32_t, int32_t>> outCages;
            for (size_t c = 0; c < crossing.size(); ++c) {
                const Cage& cage = cages[crossing[c]];
                const bool out = flip >> c & 1;
                if (out) {
                    total -= cage.block->set->getSum();
                    outCages.push_back({cage.block->uniqueId, cage.block->set->getSum()});
                }
                for (int32_t cell : cage.block->cells)
                    if (bool(region.member[size_t(cell)]) != out) (out ? minus : plus).push_back(cell);
            }
            const int32_t placed = placedSum(solver, plus) - placedSum(solver, minus);
            total -= placed;
            std::vector<int32_t> cells, signs;
            for (int32_t cell : plus)
                if (solver.isVacant(cell)) cells.push_back(cell);
            std::sort(cells.begin(), cells.end());
            signs.assign(cells.size(), 1);
            std::vector<int32_t> out;
            for (int32_t cell : minus)
                if (solver.isVacant(cell)) out.push_back(cell);
            std::sort(out.begin(), out.end());
            cells.insert(cells.end(), out.begin(), out.end());
            signs.resize(cells.size(), -1);
            if (cells.empty() || int32_t(cells.size()) > kMaxGroupCells) continue;
            if (!seen.insert({cells, signs, total}).second) continue;

            bool distinct = out.empty();
            for (size_t i = 0; i < cells.size() && distinct; ++i)
                for (size_t j = i + 1; j < cells.size() && distinct; ++j) distinct = cellsSee(solver, cells[i], cells[j]);
            const Analysis analysis =
                distinct ? analyseDistinct(solver, cells, total, 0) : analyseGeneral(solver, cells, signs, total);
            if (!analysis.feasible) continue;
            auto record = engine::makeRef<CageCombination>();
            record->cells = cells;
            record->signs = signs;
            record->total = total;
            record->combinations = analysis.combinations;
            collectUnsupported(solver, cells, analysis, *record);
            std::string reason = out.empty() ? "innies" : cells.size() == out.size() ? "outies" : "innies and outies";
            reason += " of blocks";
            for (int32_t id : region.blockIds) reason += " " + std::to_string(id);
            record->reason = reason;
            record->regionBlocks = region.blockIds;
            record->regionTotal = region.houses * houseTotal;
            record->insideCages = inside;
            record->outCages = outCages;
            record->placed = placed;
            std::string details = equationText(solver, *record);
            addCageReduction(solver, SudSolutionTechniqueInniesAndOuties, record, region.blockIds, cells,
                             analysis.support, std::move(details));
        }
    }
}

void HardCombinationsSearch::collectReductions(SudSolver& solver) const {
    const std::vector<Cage> cages = cagesOf(solver);
    std::vector<Analysis> analyses;
    for (const Cage& cage : cages) analyses.push_back(analyseDistinct(solver, cage.vacant, cage.remaining, cage.placed));

    // A digit every combination holds, where the cage can place it only in cells of one
    // house that does not hold the whole cage.
    for (size_t i = 0; i < cages.size(); ++i) {
        const Cage& cage = cages[i];
        const Analysis& analysis = analyses[i];
        if (!analysis.feasible || cage.vacant.size() < 2) continue;
        for (uint32_t bits = uint32_t(analysis.required); bits; bits &= bits - 1) {
            const int32_t digit = std::countr_zero(bits);
            std::vector<int32_t> holders;
            for (size_t c = 0; c < cage.vacant.size(); ++c)
                if (analysis.support[c] & bitOf(digit)) holders.push_back(cage.vacant[c]);
            for (const SudSolverBlock* house : housesHolding(solver, holders)) {
                if (std::all_of(cage.vacant.begin(), cage.vacant.end(), [&](int32_t c) { return house->containsCell(c); }))
                    continue;  // Locked Set in cage's own case
                auto record = cageRecord(cage, analysis);
                if (!removeFromHouse(solver, *house, digit, cage.vacant, *record)) continue;
                record->reason = cageName(cage) + ": every combination holds " + std::to_string(digit) +
                                 ", which the cage can place only in block " + std::to_string(house->uniqueId);
                const std::vector<int32_t> masks(holders.size(), bitOf(digit));
                std::string details =
                    equationText(solver, *record) + " -> " + std::to_string(digit) + " in " + cellsText(solver, holders, nullptr);
                addCageReduction(solver, SudSolutionTechniqueHardCombinations, record,
                                 {cage.block->uniqueId, house->uniqueId}, holders, masks, std::move(details));
            }
        }
    }

    // Two cages whose cells all see each other hold different digits: a combination of
    // one that leaves the other no combination of its own digits goes.
    for (size_t a = 0; a < cages.size(); ++a) {
        if (!analyses[a].feasible) continue;
        for (size_t b = 0; b < cages.size(); ++b) {
            if (a == b || !analyses[b].feasible) continue;
            bool allSee = true;
            for (int32_t x : cages[a].vacant)
                for (int32_t y : cages[b].vacant) allSee = allSee && cellsSee(solver, x, y);
            if (!allSee) continue;
            const std::vector<int32_t>& partners = analyses[b].combinations;
            const Analysis narrowed = analyseDistinct(
                solver, cages[a].vacant, cages[a].remaining, cages[a].placed, [&](int32_t combination) {
                    return std::any_of(partners.begin(), partners.end(), [&](int32_t p) { return !(p & combination); });
                });
            if (!narrowed.feasible) continue;
            // Only what the clash adds: the cage alone is Locked Set in cage's.
            Analysis added = narrowed;
            for (size_t c = 0; c < added.support.size(); ++c) added.support[c] |= ~analyses[a].support[c];
            auto record = cageRecord(cages[a], narrowed);
            collectUnsupported(solver, cages[a].vacant, added, *record);
            if (record->candidates.empty()) continue;
            record->reason = cageName(cages[a]) + ": combinations that leave no combination to " + cageName(cages[b]);
            CageCombination other;
            other.cells = cages[b].vacant;
            other.signs.assign(other.cells.size(), 1);
            other.total = cages[b].remaining;
            other.combinations = partners;
            std::string details = equationText(solver, *record) + " / " + equationText(solver, other);
            addCageReduction(solver, SudSolutionTechniqueHardCombinations, record,
                             {cages[a].block->uniqueId, cages[b].block->uniqueId}, cages[a].vacant, narrowed.support,
                             std::move(details));
        }
    }
}
