#pragma once

#include <cstdint>
#include <string>

class SudNextMoveHintData;

// The fine rating of a puzzle, beside its 1-7 grade: a number with one decimal, from
// about 1.0 (last digits only) to 11 (forcing nets nested twice), made from the solve by
// hints. Each step has a difficulty by its technique (and, for a cage step, by how many
// cells its cage reasoning spans); the rating is the hardest step's difficulty plus a
// tenth for each further hard step (one within a point of the hardest, and past the
// singles), at most four tenths, so that of two puzzles needing the same technique the
// one needing it more often rates higher.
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

    // Takes the next committed step of the solve.
    void add(const SudNextMoveHintData& hint);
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
