#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "sudoku/solver/trial/CConstraintCell.h"
#include "sudoku/solver/trial/CDecideVal.h"
#include "sudoku/solver/trial/CSudokuPuzzle.h"

class CSudokuApplyStep;

// How far one step goes: propagation only (0 and 1), or propagation and then the trial
// search (2).
enum SudokuStepDifficulty : int32_t {
    SudokuStepDifficultyEasy = 0,
    SudokuStepDifficultyMedium = 1,
    SudokuStepDifficultyHard = 2,
};

// One application of the constraints to a puzzle state: the digits each cell still
// allows, the single values deduced, and, at difficulty 2, the bounded trial search
// with its finding.
class CSudokuSolverStep : public engine::Ref {
public:
    // Where a step found its contradiction (every field -1 when not set).
    struct Errors {
        int32_t decisionCell = -1;   // cell of the failed decision
        int32_t decisionValue = -1;  // digit of the failed decision
        int32_t emptyCell = -1;      // cell left with no digit
        int32_t puzzleValue = -1;    // the puzzle value the decision contradicted
        int32_t decidedValue = -1;   // the value already decided for that cell
        int32_t clashCell = -1;      // cell of the decision it clashed with
        int32_t clashBlock = -1;     // unique id of the block both lie in
        int32_t missingBlock = -1;   // unique id of the block where a digit found no place
        int32_t missingValue = -1;   // that digit
    };

    static engine::RefPtr<CSudokuSolverStep> create() { return engine::makeRef<CSudokuSolverStep>(); }

    // Applies the constraints to the puzzle (the step is reset first, so one step object
    // can be run again). With difficulty 2 and no single value found, runs the trial
    // search; stopAtFirst ends it at the first finding the assistant still shows.
    // Answers IsValid().
    bool doWithPuzzle(CSudokuPuzzle* puzzle, int32_t difficulty, bool stopAtFirst);
    // doWithPuzzle at difficulty 0 without an early stop, for a trial's puzzle: when its
    // base is prepared, the constraints and the blocks' digit places come from the base
    // with only what the trial's own digits change worked out again (the same result).
    bool checkTrial(CSudokuPuzzle* puzzle);
    // Fills what a trial's check starts from (the ready part of the base) from its values
    // and masks and the puzzle's shape; leaves it unready for a shape it does not fit.
    void prepareTrialBase(CSudokuPuzzle::ConstraintBase& base) const;
    // Hidden singles of boxes and chain blocks.
    void ApplyEasyConstraints();
    // Naked singles, then hidden singles and digits with no place in complete blocks.
    void ApplyMediumConstraints(bool checkOnly);
    // The trial search (at most three passes).
    void ApplyInvariantConstraints();
    // Narrows every undecided cell to the digits that, whatever digit any other cell
    // takes, some surviving trial of that cell still allows. true on a finding.
    bool InvariantCellOptions(const std::vector<engine::RefPtr<CSudokuApplyStep>>& steps, bool& narrowed);
    void RegisterDecideVal(int32_t cell, int32_t digit, bool checkOnly);
    // Marks the step invalid at the first cell with no digit; answers IsValid().
    bool Verify();
    void copyErrorsFromStep(const CSudokuSolverStep& other) { errors_ = other.errors_; }

    const std::vector<CConstraintCell>& getConstraintCells() const { return constraintCells_; }
    void setConstraintCells(std::vector<CConstraintCell> cells) { constraintCells_ = std::move(cells); }
    const std::vector<CDecideVal>& getDecideVals() const { return decideVals_; }
    void setDecideVals(std::vector<CDecideVal> values);

    bool IsValid() const { return valid_; }
    int32_t getPass() const { return pass_; }
    int32_t getValuesCount() const { return valuesCount_; }
    int32_t getDifficulty() const { return difficulty_; }
    CSudokuPuzzle* getPuzzle() const { return puzzle_.get(); }
    bool getStopAtFirst() const { return stopAtFirst_; }
    int32_t getResultCell() const { return resultCell_; }
    int32_t getResultValue() const { return resultValue_; }
    int32_t getResultMask() const { return resultMask_; }
    bool getResultFound() const { return resultFound_; }
    // For a narrowed cell (getResultMask()): the cell whose every surviving trial takes
    // removedDigits from it, and the digits of those trials (-1 and 0 when none alone does).
    struct Narrowing {
        int32_t byCell = -1;
        int32_t byDigits = 0;
        int32_t removedDigits = 0;
    };
    const Narrowing& getNarrowing() const { return narrowing_; }
    // For a failed trial (getResultValue() >= 1): the singles it followed before the
    // contradiction, as cell and digit, in cell order.
    const std::vector<std::pair<int32_t, int32_t>>& getFollowed() const { return followed_; }
    const Errors& getErrors() const { return errors_; }

private:
    // A block's digits without a place and those with one place (its held digits left out).
    struct Places {
        uint32_t none = 0;
        uint32_t once = 0;
    };
    Places placesOfBlock(size_t index) const;
    // Calls visit(index) for the blocks whose places the constraints read, in order.
    template <class Visit>
    void forEachPlacesBlock(Visit&& visit) const;
    void reset();
    // The constraints of the puzzle's values from its constraint base; false when it
    // has none that fits.
    bool constraintsFromBase(const CSudokuPuzzle& puzzle);
    // A trial's digit is impossible: disallowed in its cell. true when that is the
    // finding that ends the search.
    bool disallowTrial(CSudokuApplyStep& trial, const CSudokuSolverStep& failed);
    void failDecision(int32_t cell, int32_t digit);
    // A decided value of a cell of the puzzle and a digit 1 ... 31 (decideVals_ lists the
    // decisions in the order made; a value set from outside may be neither).
    bool isDecision(const CDecideVal& value) const {
        return value.index >= 0 && size_t(value.index) < decidedDigit_.size() && value.value >= 1 && value.value <= 31;
    }
    // Fills narrowing_ for the narrowed result cell: the first cell whose surviving trials
    // all take one of the removed digits from it.
    void findNarrowingCell(const std::vector<engine::RefPtr<CSudokuApplyStep>>& steps,
                           const std::vector<int32_t>& undecided, int32_t removed);

    // Set while checkTrial runs on a prepared base: Verify, the easy and medium constraints
    // then read the first empty cell, the places and the singles of its scratch tables.
    bool fromBase_ = false;
    struct TrialScratch;
    TrialScratch* scratch_ = nullptr;

    std::vector<CConstraintCell> constraintCells_;
    std::vector<CDecideVal> decideVals_;
    // The constraints of the values alone, kept as the base of the trials.
    std::vector<int32_t> valueMasks_;
    // Per cell the digit decided in this step (0: none).
    std::vector<int32_t> decidedDigit_;
    bool valid_ = true;
    int32_t pass_ = 0;
    int32_t valuesCount_ = 0;
    // The mask of digits 1 ... valuesCount_.
    int32_t allDigits_ = 0;
    int32_t difficulty_ = SudokuStepDifficultyEasy;
    engine::RefPtr<CSudokuPuzzle> puzzle_;
    int32_t resultCell_ = -1;
    int32_t resultValue_ = -1;
    int32_t resultMask_ = -1;
    bool resultFound_ = false;
    Narrowing narrowing_;
    std::vector<std::pair<int32_t, int32_t>> followed_;
    Errors errors_;
    bool stopAtFirst_ = false;
};
