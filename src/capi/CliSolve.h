#pragma once

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sudoku/import/VxSudImport.h"
#include "sudoku/solver/rating/SudRating.h"

class SudNextMoveHintData;
class VxSudModelBoard;

struct CliSolveResult {
    bool solved = false;
    // The step limit stopped the solve while the assistant still had a move.
    bool limitReached = false;
    // The entries that are not the solution's: the solve stops before its first step.
    std::vector<int32_t> wrongCells;
    // Every step as `hint --json` prints it.
    nlohmann::json steps = nlohmann::json::array();
    // The highest category among the steps (0 when there were none).
    int hardestCategory = 0;
    // The fine rating of the steps taken.
    SudRating rating;
};

// Solves by hints: request the next move, accept it (one recorded history group),
// request again, until the board is solved, the assistant has no move, or maxSteps.
// A board holding wrong entries is not solved on: they are returned instead. Without
// keepSteps the steps are not written down (hardestCategory and solved still are). The
// solve also ends after the first step of category stopAtCategory or above.
CliSolveResult cliSolveByHints(VxSudModelBoard& board, int maxSteps,
                               const std::function<void(const SudNextMoveHintData&, int step)>& onStep,
                               bool keepSteps = true, int stopAtCategory = std::numeric_limits<int>::max());

// What `hint` answers for a board: that it is solved (exit 0), its wrong entries (exit
// 0; no hint is built on them), the assistant's next move (0; its text at the level, 1 to
// 3), or none (1).
struct CliHintAnswer {
    int code = 0;
    std::string text;
    nlohmann::json json;
};
CliHintAnswer cliAnswerHint(VxSudModelBoard& board, int level = 3);
// "A1 holds 1; that is not the solution's digit", one line per wrong cell.
std::string cliWrongCellsText(const VxSudModelBoard& board, const std::vector<int32_t>& cells);

// The rating of a puzzle (a data directory, puzzle line or game id) in tenths, as rate
// gives it: solved by hints from its givens; 0 when it cannot be opened.
int32_t cliPuzzleRating(const std::string& puzzle);
// The difficulty 1 to 7 a puzzle is imported with: the hardest category a solve by hints
// needs (7 when the assistant cannot finish it).
int32_t cliAssistantDifficulty(const VxSudImportPuzzle& puzzle, const std::vector<int32_t>& solution);
// Maps a hardest category to a difficulty 1 to 7.
int32_t cliDifficultyOfCategory(int hardestCategory, bool solved);

// Every problem of a puzzle file: XML, record reader, data limits, solution count and the
// stored solution. Empty when the file is valid.
std::vector<std::string> cliCheckPuzzleFile(const std::string& file);
// Every problem of the progress files of a data directory whose puzzle file is valid:
// "save.xml", "queue.xml" and "gui.xml" that are not XML, and everything the core warns
// about while opening them (progress of another puzzle, entries dropped, ...).
std::vector<std::string> cliCheckProgressFiles(const std::string& dir);
