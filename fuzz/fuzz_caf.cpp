// Fuzz entry point: a puzzle file ("caf.xml"). The records read it, the data limits judge
// it, and a board is built from whatever was read, as the puzzle lifecycle does; a board
// of valid data is then read, played and saved. The import tool's reader of puzzle files
// and the generic colour and path records read it too.

#include "FuzzBoard.h"
#include "generic/format/VxGenFormatColorHint.h"
#include "generic/format/VxGenFormatHeader.h"
#include "generic/format/VxGenFormatPalette.h"
#include "generic/format/VxGenFormatPathGroup.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/import/VxSudImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzing;
    Workspace::forRun();
    pugi::xml_document doc;
    parse(doc, textOf(data, size));

    auto puzzle = VxSudFormatPuzzle::create();
    std::string error;
    bool read = puzzle->fromXML(doc.document_element(), &error);
    FUZZ_CHECK(read || !error.empty(), "a failed read says why");
    if (read) (void)puzzle->getHeader()->getDifficultyName();

    auto* sudData = static_cast<VxSudFormatData*>(puzzle->getData());
    std::string limits;
    bool valid = VxSudFormatLimits::checkData(*sudData, &limits);
    FUZZ_CHECK(valid || !limits.empty(), "a limit failure says why");

    auto board = VxSudModelBoard::create(sudData, VxSudFormatSave::create().get());
    FUZZ_CHECK(bool(board) == valid, "a board is built exactly from valid data");
    if (board) {
        play(*board);
        checkOwnSave(*board, *sudData);
    }

    // The generic colour and path records, which no Sudoku reader uses, read any element
    // of their kind.
    for (const auto& found : doc.select_nodes("//palette")) (void)VxGenFormatPalette::create()->fromXML(found.node(), &error);
    for (const auto& found : doc.select_nodes("//colorHint")) (void)VxGenFormatColorHint::create()->fromXML(found.node(), &error);
    for (const auto& found : doc.select_nodes("//paths")) (void)VxGenFormatPathGroup::create()->fromXML(found.node(), &error);

    VxSudImportResult imported;
    std::string importError;
    if (VxSudImport::readDocument(doc.document_element(), imported, importError)) {
        std::string problem = imported.puzzle.validate();
        if (problem.empty()) FUZZ_CHECK(VxSudExactSolver::validate(imported.puzzle.toExact()).empty(),
                                        "a consistent description is a valid exact puzzle");
    }
    return 0;
}
