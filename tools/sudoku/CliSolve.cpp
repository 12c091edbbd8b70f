/*
 * Solves a board by repeatedly taking the assistant's hints, turns the hardest hint category into
 * a difficulty, and checks puzzle files. Grading ties the first two together: it writes the puzzle
 * into a temporary directory, opens it through a session, solves it there and deletes the
 * directory. If that route cannot be taken, an estimate made from the puzzle and its solution
 * stands in.
 */
#include "CliSolve.h"

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>

#include "CliOutput.h"
#include "CliSession.h"
#include "engine/base/FileUtils.h"
#include "sudoku/VxSudFormatData.h"
#include "sudoku/VxSudFormatLimits.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/VxSudPuzzleFactory.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

CliSolveResult cliSolveByHints(VxSudModelBoard& board, int maxSteps,
                               const std::function<void(const SudNextMoveHintData&, int)>& onStep) {
    CliSolveResult r;
    for (int step = 1; step <= maxSteps && !board.getIsSolved(); ++step) {
        int category = board.getNextMoveHintCategory();
        // The category call above requests the move, and this reads it. The reference keeps the
        // hint alive while it is being committed.
        engine::RefPtr<SudNextMoveHintData> hint(board.getCurrentMoveHintData());
        if (category < 0 || !hint) break;
        // The step is recorded and reported before the commit, so both see the position the hint
        // was made for.
        r.steps.push_back(cliHintJson(board, *hint));
        r.hardestCategory = std::max(r.hardestCategory, hint->category);
        if (onStep) onStep(*hint, step);
        board.commitHintMove(hint.get(), true);
    }
    // Asked again after the loop, because the last permitted step may have been the one that
    // solved the board.
    r.solved = board.getIsSolved();
    return r;
}

// The first matching bound wins: 9 gives 3, 10 gives 4 and 60 gives 7. An unsolved board gives 7
// however easy its steps were.
int32_t cliDifficultyOfCategory(int hardest, bool solved) {
    if (!solved) return 7;
    if (hardest <= 2) return 1;   // last digits and scanning in one direction
    if (hardest <= 3) return 2;   // scanning in two directions
    if (hardest <= 9) return 3;   // singles and eliminating numbers
    if (hardest <= 19) return 4;  // pairs and pointing
    if (hardest <= 39) return 5;  // triples, quads
    if (hardest <= 59) return 6;  // fish and wings
    return 7;                     // chains and trial search
}

int32_t cliAssistantDifficulty(const VxSudImportPuzzle& puzzle, const std::vector<int32_t>& solution) {
    // Open the puzzle as the application would, from a scratch data directory.
    char tmpl[] = "/tmp/sudoku-grade-XXXXXX";
    // mkdtemp replaces the X characters in place, so the template has to be a writable array.
    if (!::mkdtemp(tmpl)) return VxSudImport::estimateDifficulty(puzzle, solution);
    std::string dir = tmpl;
    VxSudImportResult draft;
    draft.puzzle = puzzle;
    draft.solution = solution;
    draft.difficulty = 0;
    draft.family = "sudoku";
    draft.serial = VxSudImport::defaultSerial(puzzle);
    draft.id = draft.family + puzzle.variant + draft.serial;
    std::string error;
    // This estimate remains the result if writing or opening the scratch puzzle fails.
    int32_t grade = VxSudImport::estimateDifficulty(puzzle, solution);
    if (VxSudImport::writeCaf(draft, dir, error)) {
        // The session lives in this inner block so that it is closed before its directory is
        // removed.
        CliSession s;
        if (s.open(dir, error)) {
            // A solve cut off at 5000 steps counts as unsolved and is graded 7.
            CliSolveResult r = cliSolveByHints(*s.board(), 5000, nullptr);
            grade = cliDifficultyOfCategory(r.hardestCategory, r.solved);
        }
    }
    // With an error code the removal does not throw on a file system error, so a failed cleanup
    // does not cost the grade.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return grade;
}

// The stages run in order and the first failure returns, so the list holds at most one entry.
std::vector<std::string> cliCheckPuzzleFile(const std::string& file) {
    std::string readError;
    auto content = engine::FileUtils::readFile(file, &readError);
    if (!content) return {"cannot be read: " + readError};
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = VxGenPuzzle::parseDocument(*content, doc);
    if (!parsed)
        return {std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " + parsed.description()};
    // The application's own judgement first, then what only a finished puzzle needs.
    VxSudPuzzleFactory::initSharedFactory();
    std::string error;
    if (!VxGenPuzzleFactory::getSharedFactory()->checkPuzzleDocument(doc.document_element(), &error)) return {error};
    VxSudImportResult result;
    if (!VxSudImport::checkDocument(doc.document_element(), result, error)) return {error};
    return {};
}
