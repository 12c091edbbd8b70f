#pragma once

// The soundness sweep: a puzzle made by the generator (or a partial board completed to a
// unique puzzle) is solved by hints as a player would solve it — request, accept, repeat —
// and every step is judged by its record alone against the stored solution: a placement
// must be the solution's digit, an elimination must never remove it, and the solve must
// end solved. The judge shares nothing with the solver but the record it reads.

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "sudoku/VxSudFormatData.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/VxSudFormatSave.h"
#include "sudoku/generate/VxSudGenerator.h"
#include "sudoku/generate/VxSudRandom.h"
#include "sudoku/import/VxSudImportText.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

namespace sweep {

struct Variant {
    const char* name;
    const char* code;
    int32_t grids;
};

// Every variant, and the multi-grid in both layouts.
inline const std::vector<Variant>& variants() {
    static const std::vector<Variant> all = {
        {"classic", "0", 2}, {"mini", "1", 2},    {"mega", "2", 2},   {"irregular", "3", 2},
        {"diagonal", "4", 2}, {"multi2", "5", 2}, {"multi5", "5", 5}, {"sum", "6", 2},
        {"oddeven", "7", 2}, {"picture", "8", 2}, {"chain", "9", 2}};
    return all;
}

// Why a step is unsound, or empty when it is sound.
inline std::string unsoundness(const SudNextMoveHintData& hint, const std::vector<int32_t>& solution) {
    auto digitAt = [&](int32_t cell) { return cell >= 0 && size_t(cell) < solution.size() ? solution[size_t(cell)] : -1; };
    if (!hint.removedCandidates) {
        if (hint.value == digitAt(hint.cell)) return "";
        return "places " + std::to_string(hint.value) + " in cell " + std::to_string(hint.cell) + ", whose digit is " +
               std::to_string(digitAt(hint.cell));
    }
    if (hint.removedCandidates->empty()) return "an elimination that removes nothing";
    for (const auto& candidate : *hint.removedCandidates)
        if (candidate->value == digitAt(candidate->cell))
            return "removes " + std::to_string(candidate->value) + " from cell " + std::to_string(candidate->cell) +
                   ", its solution digit";
    return "";
}

// A board as the application opens the puzzle file the generator would write.
inline engine::RefPtr<VxSudModelBoard> boardOf(const VxSudImportResult& made) {
    pugi::xml_document document;
    VxSudImport::writeDocument(made, document);
    auto puzzle = VxSudFormatPuzzle::create();
    if (!puzzle->fromXML(document.document_element(), nullptr)) return nullptr;
    return VxSudModelBoard::create(static_cast<VxSudFormatData*>(puzzle->getData()), VxSudFormatSave::create().get());
}

struct Outcome {
    int32_t steps = 0;
    bool solved = false;
    // The first unsound step: its number (from 1), technique and reason; empty when none.
    std::string problem;
};

// Solves by hints from the givens, stopping at the first unsound step.
inline Outcome solveByHints(VxSudModelBoard& board, const std::vector<int32_t>& solution) {
    Outcome outcome;
    // Every step removes a candidate or fills a cell, so no sound solve takes more.
    const int32_t limit = board.getCellsCount() * board.getValuesCount();
    while (!board.getIsSolved() && outcome.steps < limit) {
        if (board.getNextMoveHintCategory() < 0) break;
        SudNextMoveHintData* hint = board.getCurrentMoveHintData();
        if (!hint) break;
        ++outcome.steps;
        if (std::string why = unsoundness(*hint, solution); !why.empty()) {
            outcome.problem = "step " + std::to_string(outcome.steps) + ", " +
                              SudNextMoveHintData::solutionTypeName(hint->isElimination() ? hint->advancedType
                                                                                          : hint->type) +
                              ": " + why + " (" + hint->description() + ")";
            return outcome;
        }
        if (board.commitHintMove(hint, true) != 0) {
            outcome.problem = "step " + std::to_string(outcome.steps) + " could not be committed";
            return outcome;
        }
    }
    outcome.solved = board.getIsSolved();
    if (!outcome.solved) outcome.problem = "stuck after " + std::to_string(outcome.steps) + " steps";
    return outcome;
}

// The index-th puzzle of a sweep: generated from a fixed seed, or (partial) its solution
// with a random share of the cells kept as givens, completed to a unique puzzle.
inline bool make(const Variant& variant, bool partial, int32_t index, VxSudImportResult& made, std::string& error) {
    VxSudGeneratorOptions options;
    options.variant = variant.code;
    options.grids = variant.grids;
    options.seed = VxSudGenerator::seedOf(partial ? 2 : 1, index);
    if (!VxSudGenerator::generate(options, made, error)) return false;
    if (!partial) return true;
    VxSudRandom rng(options.seed);
    const int32_t keepPercent = 20 + rng.below(31);
    for (int32_t c = 0; c < made.puzzle.cellCount(); ++c)
        made.puzzle.givens[size_t(c)] = rng.below(100) < keepPercent ? made.solution[size_t(c)] : 0;
    if (!VxSudGenerator::completeToUnique(made.puzzle, made.solution, rng.next())) {
        error = "the partial board was not completed to a unique puzzle";
        return false;
    }
    return true;
}

// The puzzle's text, to reproduce a finding with the CLI.
inline std::string textOf(const VxSudImportResult& made) { return VxSudImportText::write(made.puzzle); }

}  // namespace sweep
