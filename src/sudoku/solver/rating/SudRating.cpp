#include "sudoku/solver/rating/SudRating.h"

#include <algorithm>
#include <vector>

#include "sudoku/solver/core/SudNextMoveHintData.h"
#include "sudoku/solver/core/SudSolutionTechniqueType.h"
#include "sudoku/solver/core/SudSolver.h"

namespace {

// Difficulty in tenths by technique type; the scale's steps follow the ladder's groups:
// singles below 2.5, pointing and pairs below 3.5, triples, fish and wings below 5,
// quads and the harder cage steps below 6, chains below 8, the trial search and forcing
// chains below 9, forcing nets from 9.5.
int32_t tableTenths(int32_t type) {
    switch (type) {
        case SudSolutionTechniqueLastDigit: return 10;
        case SudSolutionTechniqueScanningOneDirection: return 12;
        case SudSolutionTechniqueScanningTwoDirections: return 15;
        case SudSolutionTechniqueHiddenSingle: return 17;
        case SudSolutionTechniqueEliminatingNumbers: return 20;
        case SudSolutionTechniqueNakedSingle: return 23;
        case SudSolutionTechniquePointingPairs: return 26;
        case SudSolutionTechniquePointingTriples: return 27;
        case SudSolutionTechniqueLockedCandidates: return 28;
        case SudSolutionTechniqueNakedPair: return 30;
        case SudSolutionTechniqueHiddenPair: return 34;
        case SudSolutionTechniqueXWing: return 36;
        case SudSolutionTechniqueNakedTriple: return 38;
        case SudSolutionTechniqueHiddenTriple: return 40;
        case SudSolutionTechniqueSwordfish: return 42;
        case SudSolutionTechniqueXYWing: return 44;
        case SudSolutionTechniqueXYZWing: return 46;
        case SudSolutionTechniqueNakedQuad: return 50;
        case SudSolutionTechniqueHiddenQuad: return 54;
        // Cage steps: the base of a cage of two cells; stepTenths adds for larger ones.
        case SudSolutionTechniqueLockedSetInCage: return 20;
        case SudSolutionTechniqueInniesAndOuties: return 30;
        case SudSolutionTechniqueInniesAndOuties2: return 30;
        case SudSolutionTechniqueHardCombinations: return 45;
        case SudSolutionTechniqueXYChain: return 66;
        case SudSolutionTechniqueAlternatingInferenceChains: return 72;
        case SudSolutionTechniqueBruteForce: return 80;
        case SudSolutionTechniqueForcingChains: return 85;
        case SudSolutionTechniqueForcingNets: return 95;
        case SudSolutionTechniqueRevealedDigit: return 110;
        default: return 0;
    }
}

// The steps the ladder tries before the cage steps: subsets and pointing.
bool isBeforeCageSteps(int32_t type) {
    return (type >= SudSolutionTechniqueNakedPair && type <= SudSolutionTechniqueHiddenQuad) ||
           type == SudSolutionTechniqueLockedCandidates;
}

constexpr int32_t kCageCombinationTenths = 20;

bool isInnies(int32_t type) {
    return type == SudSolutionTechniqueInniesAndOuties || type == SudSolutionTechniqueInniesAndOuties2;
}

bool isCageStep(int32_t type) {
    return type == SudSolutionTechniqueLockedSetInCage || type == SudSolutionTechniqueInniesAndOuties ||
           type == SudSolutionTechniqueInniesAndOuties2 || type == SudSolutionTechniqueHardCombinations;
}

}  // namespace

int32_t SudRating::techniqueTenths(int32_t type) { return tableTenths(type); }

int32_t SudRating::stepTenths(const SudNextMoveHintData& hint, bool withCages) {
    const int32_t type = hint.isElimination() ? hint.advancedType : hint.type;
    int32_t tenths = tableTenths(type);
    if (withCages && isBeforeCageSteps(type)) tenths = std::min(tenths, kCageCombinationTenths);
    // A cage step is as hard as the sum it reasons over is wide: two tenths for each cell
    // of its pattern past the second, at most a point and a half.
    if (isCageStep(type)) tenths += std::min<int32_t>(15, 2 * std::max<int32_t>(0, int32_t(hint.patternCandidates.size()) - 2));
    // A forcing net nested twice writes trials inside trials (parentheses two deep).
    if (type == SudSolutionTechniqueForcingNets && hint.details) {
        int32_t depth = 0, deepest = 0;
        for (char c : hint.details->value()) {
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            deepest = std::max(deepest, depth);
        }
        if (deepest >= 2) tenths += 10;
    }
    return std::clamp<int32_t>(tenths, 0, kMaxTenths);
}

int32_t SudRating::easiestPlacementTenths(VxSudModelBoard& board) {
    SudSolver solver;
    solver.setBoard(&board);
    solver.prepareForBoard();
    // Each vacant cell's step of the lowest category; copied, as the solver reuses the list.
    const std::vector<SudSimpleStepKind> kinds = solver.simpleStepKinds(false);
    int32_t easiest = 0;
    for (const SudSimpleStepKind& kind : kinds) {
        int32_t tenths = tableTenths(kind.type);
        // A cell left with one digit may hold the only place of that digit in a block too.
        if (kind.type == SudSolutionTechniqueNakedSingle &&
            solver.isHiddenSingle(kind.cell, solver.possibleCellValuesMask(kind.cell)))
            tenths = std::min(tenths, tableTenths(SudSolutionTechniqueHiddenSingle));
        if (tenths > 0 && (easiest == 0 || tenths < easiest)) easiest = tenths;
    }
    return easiest;
}

int32_t SudRating::easiestEliminationTenths(VxSudModelBoard& board, const SudNextMoveHintData& chosen,
                                            bool withCages) {
    if (!chosen.isElimination()) return 0;
    const int32_t rung = sudSolutionTechniqueInfo(chosen.advancedType).rung;
    const int32_t chosenTenths = stepTenths(chosen, withCages);
    if (rung <= 0) return 0;
    int32_t easiest = 0;
    for (const SudSolutionTechniqueInfo& row : sudSolutionTechniqueTable()) {
        if (row.rung <= rung || !row.search) continue;
        int32_t base = tableTenths(row.type);
        if (withCages && isBeforeCageSteps(row.type)) base = std::min(base, kCageCombinationTenths);
        if (base >= chosenTenths || (easiest > 0 && base >= easiest)) continue;
        SudSolver solver;
        solver.setBoard(&board);
        if (solver.reductionsForTechnique(row.type).empty()) continue;
        for (const auto& step : solver.applyReductions()) {
            const int32_t tenths = stepTenths(*step, withCages);
            if (tenths < chosenTenths && (easiest == 0 || tenths < easiest)) easiest = tenths;
        }
    }
    return easiest;
}

int32_t SudRating::easiestTenths(VxSudModelBoard& board, const SudNextMoveHintData& chosen) const {
    return chosen.isElimination() ? easiestEliminationTenths(board, chosen, withCages_) : easiestPlacementTenths(board);
}

void SudRating::add(const SudNextMoveHintData& hint, int32_t easiest) {
    int32_t tenths = stepTenths(hint, withCages_);
    if (easiest > 0) tenths = std::min(tenths, easiest);
    if (hint.isElimination() && isInnies(hint.advancedType)) ++inniesSteps_;
    ++counts_[tenths];
    hardest_ = std::max(hardest_, tenths);
    ++steps_;
}

int32_t SudRating::tenths() const {
    if (steps_ == 0) return 0;
    // Hard steps: within a point of the hardest, and harder than the singles.
    const int32_t from = std::max(hardest_ - 10, 25);
    int32_t hard = 0;
    for (int32_t t = from; t <= hardest_; ++t) hard += counts_[t];
    return hardest_ + std::clamp(hard - 1, 0, 4) + (withCages_ ? std::min(15, 3 * inniesSteps_) : 0);
}

std::string SudRating::text() const {
    const int32_t t = tenths();
    return std::to_string(t / 10) + "." + std::to_string(t % 10);
}
