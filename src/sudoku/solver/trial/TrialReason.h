#pragma once

#include <cstdint>
#include <string>

class CSudokuSolverStep;
class VxSudModelBoard;

// A block as a player names it: "row 3", "column C", "box 5" (boxes counted in the
// board's block order, box 1 top left), "the cage of 12 at A1", "the diagonal A1-I9",
// "the chain at B2".
std::string sudBlockName(const VxSudModelBoard& board, int32_t uniqueId);

// Why the trial search's finding holds, in players' terms: for a digit whose trial fails,
// the contradiction placing it leads to, with the singles it followed ("3 in A1, with the
// singles that follow (5 in B2, 7 in C3), would leave B1 without a digit"); for a
// narrowed cell, the cell whose every trial narrows it ("whichever of 2, 5 or 7 goes into
// D3, I6 cannot hold 8"). Empty when the step has no finding.
std::string trialReasonText(const VxSudModelBoard& board, const CSudokuSolverStep& step);
