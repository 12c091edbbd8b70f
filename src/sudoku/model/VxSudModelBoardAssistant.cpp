// The board's assistant operations: automatic pencil marks, choosing the next move among
// the solver's steps, and committing a hint as one undo step.
#include <cmath>
#include <cstdint>

#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"
#include "sudoku/solver/core/SudSolver.h"
#include "sudoku/solver/techniques/RevealedDigit.h"

void VxSudModelBoard::autofilMarks() {
    for (int32_t row = 0; row < getRowsCount(); ++row) {
        for (int32_t col = 0; col < getColsCount(); ++col) {
            const int32_t cell = getCellIndex(row, col);
            // Gaps of the grid hold negative entries; they are no cells.
            if (cell == nullIndex() || cell < 0 || cell >= getCellsCount()) continue;
            const SetPtr possible = possibleCellValues(cell);
            const SetPtr marks = pencilMarksForCell(cell);
            const SetPtr excluded = excludedPencilMarksForCell(cell);
            const bool empty = getCellCurrent(cell) == emptyValue();
            for (int32_t digit : *possible) {
                if (!empty || excluded->containsValue(digit)) continue;
                if (marks->containsValue(digit))
                    marks->removeValue(digit);
                else
                    addPencilMark(digit, cell, true);
            }
            // What is left: marks no longer possible, excluded marks, all marks of a filled cell.
            for (int32_t digit : *marks) removePencilMark(digit, cell, true);
        }
    }
}

int32_t VxSudModelBoard::cellsDistance(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
    const double dc = double(int64_t(col1) - int64_t(col2));
    const double dr = double(int64_t(row1) - int64_t(row2));
    const double distance = std::sqrt(dc * dc + dr * dr);
    return distance >= double(INT32_MAX) ? INT32_MAX : int32_t(distance);
}

int32_t VxSudModelBoard::moveFullId(int32_t distance, int32_t category, int32_t n) {
    return category * 1000000 + distance * 100 + n;
}

engine::RefPtr<SudNextMoveHintData> VxSudModelBoard::findoutNextMoves(engine::RefPtr<SudNextMoveHintData> spare) {
    if (getIsSolved()) return nullptr;
    // A fresh solver for this request alone: nothing keeps it, so it lives on the stack.
    SudSolver solver;
    solver.setBoard(this);
    if (!solver.startRequest()) return nullptr;
    solver.reuseRecord(std::move(spare));

    // Without a selected cell (or for a hint cell without a place) every hint counts as
    // distance 0, so the ranking falls to category and order found.
    int32_t selectedRow = 0, selectedCol = 0;
    const bool selected = getCellRowCol(getSelectedCellIndex(), selectedRow, selectedCol);
    auto distanceTo = [&](int32_t cell) {
        int32_t row = 0, col = 0;
        return selected && getCellRowCol(cell, row, col) ? cellsDistance(selectedRow, selectedCol, row, col) : 0;
    };

    // The simple steps are ranked before their records are made: the best hint is the
    // first with the smallest key of n = 1 (a later hint of the same category and distance
    // only has a larger n), so only its record is needed. While no distance on the grid
    // reaches the category's place in the key, only the lowest category can win.
    const bool categoryFirst = cellsDistance(0, 0, getRowsCount(), getColsCount()) < 9000;
    const std::vector<SudSimpleStepKind>& kinds = solver.simpleStepKinds(categoryFirst);
    if (!kinds.empty()) {
        const SudSimpleStepKind* bestKind = nullptr;
        int32_t bestId = 0, bestDistance = 0, bestCategory = 0;
        int32_t lastType = -1, category = 0;
        for (const SudSimpleStepKind& kind : kinds) {
            if (kind.type != lastType) {
                lastType = kind.type;
                category = SudNextMoveHintData::categoryOf(kind.type, 0, 0);
            }
            const int32_t distance = distanceTo(kind.cell);
            const int32_t id = moveFullId(distance, category, 1);
            if (!bestKind || id < bestId) {
                bestKind = &kind;
                bestId = id;
                bestDistance = distance;
                bestCategory = category;
            }
        }
        engine::RefPtr<SudNextMoveHintData> best = solver.findSimpleStep(bestKind->cell);
        if (!best) return nullptr;
        // A placement's category is its type's (the record is of its kind's type).
        best->category = bestCategory;
        best->distance = bestDistance;
        best->moveId = bestId;
        return best;
    }

    const SudHintList hints = solver.advancedSteps();
    if (hints.empty()) return nullptr;
    engine::RefPtr<SudNextMoveHintData> best;
    engine::OrderedMap<int64_t, int32_t> seen;  // category and distance -> hints so far
    for (const auto& hint : hints) {
        hint->convertTypeToCategory();
        hint->distance = distanceTo(hint->cell);
        const int32_t n = ++seen[int64_t(hint->category) << 32 | uint32_t(hint->distance)];
        hint->moveId = moveFullId(hint->distance, hint->category, n);
        if (!best || hint->moveId < best->moveId) best = hint;
    }
    return best;
}

int32_t VxSudModelBoard::getNextMoveHintCategory() {
    // The last hint is replaced; when nothing but the board holds it, its storage serves the
    // next record (as the memory of a released one could be handed out again).
    engine::RefPtr<SudNextMoveHintData> spare;
    if (currentMoveHintData_ && currentMoveHintData_->referenceCount() == 1) spare = std::move(currentMoveHintData_);
    setCurrentMoveHintData(findoutNextMoves(std::move(spare)).get());
    const SudNextMoveHintData* hint = getCurrentMoveHintData();
    return hint ? hint->category : -1;
}

int32_t VxSudModelBoard::revealCellHint(int32_t cell) {
    setCurrentMoveHintData(sudRevealCellHint(*this, cell).get());
    const SudNextMoveHintData* hint = getCurrentMoveHintData();
    return hint ? hint->category : -1;
}

bool VxSudModelBoard::getIsNextMoveHintRequiredAutoMode() const {
    const SudNextMoveHintData* hint = getCurrentMoveHintData();
    return hint && hint->category > 9;
}

int32_t VxSudModelBoard::commitHintMove(SudNextMoveHintData* hint, bool record) {
    if (!hint) return 1;
    // Keeps the hint alive while the board changes (the current hint may be replaced).
    const engine::RefPtr<SudNextMoveHintData> held(hint);
    if (record) startHistoryGroup();
    if (!hint->removedCandidates) {
        setCellCurrent(hint->cell, hint->value, record, nullptr);
    } else {
        // The digit leaves the marks and is excluded, so the next solver no longer sees it.
        for (const auto& candidate : *hint->removedCandidates) {
            removePencilMark(candidate->value, candidate->cell, record);
            userExcludedPencilMark(candidate->value, candidate->cell, record);
        }
    }
    if (record) endHistoryGroup();
    int32_t row = 0, col = 0;
    if (getCellRowCol(hint->cell, row, col))
        setSelectedCell(row, col);
    else
        setSelectedCell(VxGenModelPosition::nullPosition());

    return getWrongCount();
}
