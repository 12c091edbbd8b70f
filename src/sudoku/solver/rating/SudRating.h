#pragma once

#include <cstdint>
#include <string>

class SudNextMoveHintData;
class VxSudModelBoard;

// The fine rating of a puzzle, beside its 1-7 grade: a number with one decimal, from
// about 1.0 (last digits only) to 11 (forcing nets nested twice), made from the solve by
// hints. Each step has a difficulty by its technique (and, for a cage step, by how many
// cells its cage reasoning spans); the rating is the hardest step's difficulty plus a
// tenth for each further hard step (one within a point of the hardest, and past the
// singles), at most four tenths, so that of two puzzles needing the same technique the
// one needing it more often rates higher. Each step counts as the easiest step its position
// offered (easiestTenths): the ladder's order is not the order of difficulty.
//
// A puzzle with cages (sum blocks) is rated by its cage steps: the ladder takes subsets and
// pointing before the cage steps, so there they rate as a cage combination (2.0) and do not
// show that the puzzle needs them; each step of innies and outies (the arithmetic of a house
// and the cages in it) adds three tenths, at most a point and a half.
class SudRating {
public:
    // withCages: the puzzle has cages.
    explicit SudRating(bool withCages = false) : withCages_(withCages) {}

    // The difficulty of one step, in tenths, on a board without cages (with cages: the
    // subsets and pointing at most 2.0).
    static int32_t stepTenths(const SudNextMoveHintData& hint, bool withCages = false);
    // The difficulty of a technique (a placement's type, or an elimination's advanced
    // type) in tenths; 0 for a number that names none.
    static int32_t techniqueTenths(int32_t type);

    // The easiest placement the board offers now, in tenths (0 when it offers none). The
    // assistant takes placements in its own order (a naked single before a hidden single),
    // which is not the order of how hard each is to see; a solve rates each placement as the
    // easiest one the player had at that point, so the order does not inflate the rating.
    static int32_t easiestPlacementTenths(VxSudModelBoard& board);

    // The easiest elimination the board offers now beside the chosen one, in tenths (0 when
    // none is easier). The ladder takes the first of its rungs that finds a step (a naked
    // pair before pointing), which is not the order of difficulty either: a later rung's
    // step that is easier counts instead. Only rungs after the chosen one are searched
    // (the earlier ones found nothing), and only those whose technique rates below it.
    static int32_t easiestEliminationTenths(VxSudModelBoard& board, const SudNextMoveHintData& chosen,
                                            bool withCages);
    // The easiest step the board offers before the chosen one is committed: of the
    // placements for a placement, of the eliminations for an elimination (the ladder takes
    // a placement whenever there is one).
    int32_t easiestTenths(VxSudModelBoard& board, const SudNextMoveHintData& chosen) const;

    // Takes the next committed step of the solve; it counts as no harder than easiest (from
    // easiestTenths on the board before the step; 0: its own difficulty).
    void add(const SudNextMoveHintData& hint, int32_t easiest = 0);
    // The rating in tenths (10 for 1.0); 0 before any step.
    int32_t tenths() const;
    // "9.5".
    std::string text() const;
    int32_t steps() const { return steps_; }

private:
    // Steps counted by tenths of difficulty (0 to kMaxTenths).
    static constexpr int32_t kMaxTenths = 127;
    int32_t counts_[kMaxTenths + 1] = {};
    int32_t hardest_ = 0;
    int32_t steps_ = 0;
    int32_t inniesSteps_ = 0;
    bool withCages_ = false;
};
