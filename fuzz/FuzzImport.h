#pragma once

// The import entry points: a puzzle in an outside format is parsed, checked, solved by the
// exact solver, graded and written as a puzzle file; that file must read back through the
// puzzle records, pass the data limits, build a board, and pass the import tool's own check.

#include <string>
#include <string_view>

#include "FuzzBoard.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/import/VxSudImport.h"

namespace fuzzing {

// The exact solver has no step bound of its own; the entry points solve only puzzles of
// at most this many cells (a 16x16 grid), so one run stays short.
constexpr int32_t kMaxSolvedCells = 256;

inline void importAndCheck(std::string_view format, std::string_view input) {
    Workspace::forRun();
    VxSudImportPuzzle parsed;
    std::string error;
    if (!VxSudImport::parse(format, input, parsed, error)) {
        FUZZ_CHECK(!error.empty(), "a refused input says why");
        return;
    }
    FUZZ_CHECK(VxSudExactSolver::validate(parsed.toExact()).empty(), "a consistent description is a valid exact puzzle");
    if (parsed.cellCount() > kMaxSolvedCells) return;

    VxSudImportResult result;
    if (!VxSudImport::importPuzzle(format, input, VxSudImportOptions{}, result, error)) {
        FUZZ_CHECK(!error.empty(), "a refused puzzle says why");
        return;
    }
    FUZZ_CHECK(int32_t(result.solution.size()) == result.puzzle.cellCount(), "one solution digit per cell");
    FUZZ_CHECK(result.difficulty >= 1 && result.difficulty <= 7, "a grade from 1 to 7");

    pugi::xml_document document;
    VxSudImport::writeDocument(result, document);
    auto puzzle = VxSudFormatPuzzle::create();
    FUZZ_CHECK(puzzle->fromXML(document.document_element(), &error), "the written puzzle file reads");
    auto* data = static_cast<VxSudFormatData*>(puzzle->getData());
    bool valid = VxSudFormatLimits::checkData(*data, &error);
    if (!valid) std::fprintf(stderr, "%s\n", error.c_str());
    FUZZ_CHECK(valid, "the written puzzle file passes the data limits");
    auto board = VxSudModelBoard::create(data, VxSudFormatSave::create().get());
    FUZZ_CHECK(board && board->getCellsCount() == result.puzzle.cellCount(), "the written puzzle builds its board");
    readCells(*board);
    board->solve();
    FUZZ_CHECK(board->getIsSolved() && board->getErrorsInPuzzle() == 0, "the stored solution solves the board");

    VxSudImportResult checked;
    bool ok = VxSudImport::checkDocument(document.document_element(), checked, error);
    if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
    FUZZ_CHECK(ok, "the written puzzle file passes the import check");
}

}  // namespace fuzzing
