#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "sudoku/solver/trial/CConstraintCell.h"
#include "sudoku/solver/trial/CSpecialCell.h"

class VxSudModelBoard;

// One puzzle state of the trial search: a digit or the empty value per cell, the odd and
// even cells, and the board's shape. Every block of the board is a group of cells with
// distinct digits; cage sums are not used.
class CSudokuPuzzle : public engine::Ref {
public:
    // Per cell, the mask of the assistant's working candidates (0 for a filled cell).
    using CandidateMasks = std::vector<int32_t>;

    // The board's blocks and excluded marks, read once per search and shared by every
    // copy of the puzzle.
    struct Shape {
        struct Block {
            int32_t uniqueId = -1;
            int32_t type = 0;
            bool holdsAllValues = false;
            std::vector<int32_t> cells;  // ascending
        };
        int32_t cellCount = 0;
        // In the iteration order of the board's blocks by unique id.
        std::vector<Block> blocks;
        // Per cell, the indexes into blocks of the cell's blocks, in the board's order.
        std::vector<std::vector<int32_t>> cellBlocks;
        // Per cell, the other cells of its blocks, each once.
        std::vector<std::vector<int32_t>> peers;
        // Per cell, the mask of its excluded marks.
        std::vector<int32_t> excludedMasks;
        // The cells with excluded marks, ascending.
        std::vector<int32_t> excludedCells;

        // The unique id of a block holding both cells, or -1.
        int32_t commonBlock(int32_t a, int32_t b) const;
    };

    // The constraints a step derived from a puzzle's values alone (before any deduction),
    // with those values: a trial copy starts from them and adds only its own digits.
    struct ConstraintBase {
        std::vector<int32_t> values;
        std::vector<int32_t> masks;

        // Worked out once from values and masks (CSudokuSolverStep::prepareTrialBase), so a
        // trial's check starts from them and works out again only what its own digits
        // change. Left empty (ready false), checks start from values and masks alone.
        bool ready = false;
        // The masks as constraint cells, digits 1 ... the puzzle's count.
        std::vector<CConstraintCell> cells;
        // Per cell, the indexes of the shape's blocks that list it.
        std::vector<std::vector<int32_t>> blocksOfCell;
        // Per block, per digit (kDigitSlots a block), how many of its cells allow it.
        std::vector<uint8_t> counts;
        // Per block, the digits no cell allows, those exactly one cell allows, and those
        // its decided cells hold.
        std::vector<uint32_t> none;
        std::vector<uint32_t> one;
        std::vector<uint32_t> held;
        // The blocks with a digit of no place, or of one place not held, ascending.
        std::vector<int32_t> activeBlocks;
        // The undecided cells that allow one digit, ascending.
        std::vector<int32_t> nakedSingles;
        // The first cell that allows no digit, or -1.
        int32_t firstEmpty = -1;

        static constexpr size_t kDigitSlots = 32;
    };

    // Values, odd and even cells and shape from the board; candidates may be null (kept,
    // not copied: they must outlive the search).
    static engine::RefPtr<CSudokuPuzzle> createWithBoard(VxSudModelBoard* board, const CandidateMasks* candidates);

    const std::vector<CSpecialCell>& getSpecialCells() const { return specialCells_; }
    void setSpecialCells(std::vector<CSpecialCell> cells) { specialCells_ = std::move(cells); }
    int32_t ValuesCount() const { return valuesCount_; }
    int32_t Total() const { return int32_t(values_.size()); }
    // The digit of the cell, or the empty value (0).
    int32_t get(int32_t cell) const { return values_[size_t(cell)]; }
    bool IsCellDecided(int32_t cell) const { return values_[size_t(cell)] != kEmptyValue; }
    void FixCell(int32_t cell, int32_t digit) {
        if (tracksBase_ && values_[size_t(cell)] != digit) fixedSinceBase_.push_back(cell);
        values_[size_t(cell)] = digit;
    }
    // A new state with the same board, candidates, values, digit count and special cells.
    engine::RefPtr<CSudokuPuzzle> copy() const;

    VxSudModelBoard* getBoard() const { return board_; }
    const CandidateMasks* getCandidates() const { return candidates_; }
    // Whether the assistant still lists the digit for the cell (always true without
    // candidates).
    bool isAssistantCandidate(int32_t cell, int32_t digit) const;
    // The assistant's candidate mask of the cell (-1, every digit, without candidates).
    int32_t assistantCandidateMask(int32_t cell) const;
    int32_t getStepDifficulty() const { return stepDifficulty_; }
    void setStepDifficulty(int32_t difficulty) { stepDifficulty_ = difficulty; }
    const Shape& shape() const { return *shape_; }
    // The base of the puzzle this one was copied from for a trial, or null.
    const ConstraintBase* getConstraintBase() const { return base_.get(); }
    // Set on a puzzle whose values are the base's, the cells fixed from then on are noted.
    void setConstraintBase(std::shared_ptr<const ConstraintBase> base) {
        base_ = std::move(base);
        tracksBase_ = base_ && base_->values == values_;
        fixedSinceBase_.clear();
    }
    // The cells whose values may differ from the base's (in the order fixed, repeats
    // possible), or null when they are not known.
    const std::vector<int32_t>* cellsFixedSinceBase() const { return tracksBase_ ? &fixedSinceBase_ : nullptr; }

    static constexpr int32_t kEmptyValue = 0;

private:
    std::vector<CSpecialCell> specialCells_;
    std::vector<int32_t> values_;
    int32_t valuesCount_ = 0;
    VxSudModelBoard* board_ = nullptr;
    int32_t stepDifficulty_ = 0;
    const CandidateMasks* candidates_ = nullptr;
    std::shared_ptr<const Shape> shape_;
    std::shared_ptr<const ConstraintBase> base_;
    bool tracksBase_ = false;
    std::vector<int32_t> fixedSinceBase_;
};
