// Fuzz entry point: the solver's hints on a board built from outside input. The input is
// a puzzle file, optionally followed by a progress file (separated by a line holding only
// "%%"); a board of valid records asks for the next move, explains it and commits it, a
// few times over, as a player pressing the hint button would.

#include "FuzzBoard.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

namespace {

// Hints asked per run.
constexpr int32_t kHints = 4;
// Larger boards make one run slow without reaching other code.
constexpr int32_t kMaxCells = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzing;
    Workspace::forRun();
    const auto parts = splitParts(textOf(data, size));
    pugi::xml_document cafDoc, saveDoc;
    parse(cafDoc, parts[0]);
    if (parts.size() > 1) parse(saveDoc, parts[1]);

    auto puzzle = VxSudFormatPuzzle::create();
    if (!puzzle->fromXML(cafDoc.document_element(), nullptr)) return 0;
    auto* sudData = static_cast<VxSudFormatData*>(puzzle->getData());
    if (!VxSudFormatLimits::checkData(*sudData, nullptr) || int64_t(sudData->getSource().size()) > kMaxCells) return 0;
    auto save = VxSudFormatSave::create();
    save->fromXML(saveDoc.document_element(), nullptr);
    auto board = VxSudModelBoard::create(sudData, save.get());
    FUZZ_CHECK(board, "valid data builds a board");

    for (int32_t i = 0; i < kHints; ++i) {
        int32_t category = board->getNextMoveHintCategory();
        SudNextMoveHintData* hint = board->getCurrentMoveHintData();
        FUZZ_CHECK((category < 0) == (hint == nullptr), "a category exactly when there is a hint");
        if (!hint) break;
        (void)hint->description();
        (void)board->getIsNextMoveHintRequiredAutoMode();
        board->commitHintMove(hint, true);
        checkHistory(*board);
    }
    board->autofilMarks();
    readCells(*board);
    return 0;
}
