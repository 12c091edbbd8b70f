#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sudoku/import/VxSudImport.h"

class SudNextMoveHintData;
class VxSudModelBoard;

struct CliSolveResult {
    bool solved = false;
    // Every step as `hint --json` prints it.
    nlohmann::json steps = nlohmann::json::array();
    // The highest category among the steps (0 when there were none).
    int hardestCategory = 0;
};

// Solves by hints: request the next move, accept it (one recorded history group),
// request again, until the board is solved, the assistant has no move, or maxSteps.
CliSolveResult cliSolveByHints(VxSudModelBoard& board, int maxSteps,
                               const std::function<void(const SudNextMoveHintData&, int step)>& onStep);

// The difficulty 1 to 7 a puzzle is imported with: the hardest category a solve by hints
// needs (7 when the assistant cannot finish it).
int32_t cliAssistantDifficulty(const VxSudImportPuzzle& puzzle, const std::vector<int32_t>& solution);
// Maps a hardest category to a difficulty 1 to 7.
int32_t cliDifficultyOfCategory(int hardestCategory, bool solved);

// Every problem of a puzzle file: XML, record reader, data limits, solution count and the
// stored solution. Empty when the file is valid.
std::vector<std::string> cliCheckPuzzleFile(const std::string& file);
