/*
 * Creates the Sudoku kinds of board, puzzle and save for generic code, and judges puzzle documents
 * at two depths. The acceptance check parses the record, tests its limits, then lets the importer
 * read the same document and looks at the resulting identifier. The flaw search starts from the
 * importer's reading and goes on to its full document check, unless the puzzle is too large.
 */
#include "sudoku/VxSudPuzzleFactory.h"

#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/VxSudFormatSave.h"
#include "generic/app/VxAppUtils.h"
#include "sudoku/VxSudFormatLimits.h"
#include "sudoku/import/VxSudImport.h"
#include "sudoku/model/VxSudModelBoard.h"

void VxSudPuzzleFactory::initSharedFactory() { setSharedFactory(create().get()); }

engine::RefPtr<VxGenModelBoard> VxSudPuzzleFactory::createModelBoard() { return VxSudModelBoard::create(); }

engine::RefPtr<VxGenFormatPuzzle> VxSudPuzzleFactory::createFormatPuzzle() { return VxSudFormatPuzzle::create(); }

engine::RefPtr<VxGenFormatSave> VxSudPuzzleFactory::createFormatSave() { return VxSudFormatSave::create(); }

// An empty string means no flaw was found; otherwise the text says what stopped the check.
std::string VxSudPuzzleFactory::puzzleDocumentFlaw(const pugi::xml_node& root) {
    VxSudImportResult result;
    std::string error;
    if (!VxSudImport::readDocument(root, result, error)) return error;
    // The size is known only after readDocument, and must be tested before checkDocument starts
    // its search. 1024 cells still go on, 1025 end here with a text.
    if (result.puzzle.cellCount() > kMaxProvenCells)
        return "the puzzle has " + std::to_string(result.puzzle.cellCount()) + " cells, too many to prove its solution unique";
    if (!VxSudImport::checkDocument(root, result, error)) return error;
    return std::string();
}

bool VxSudPuzzleFactory::checkPuzzleDocument(const pugi::xml_node& root, std::string* error) {
    // The caller may pass a null error; the steps below therefore write to the local problem,
    // which is copied out only on failure.
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    auto record = VxSudFormatPuzzle::create();
    std::string problem;
    if (!record->fromXML(root, &problem)) return fail(problem);
    // The cast gives null both for absent data and for data of another family.
    auto* data = dynamic_cast<VxSudFormatData*>(record->getData());
    if (!data) return fail("the puzzle file has no Sudoku data section");
    if (!VxSudFormatLimits::checkData(*data, &problem)) return fail(problem);
    VxSudImportResult result;
    if (!VxSudImport::readDocument(root, result, problem)) return fail(problem);
    // The identifier comes from the importer's result, so this test has to follow readDocument.
    if (!VxAppUtils::isSafePuzzleId(result.id))
        return fail("the puzzle identifier \"" + result.id + "\" (family, variant and serial number) is not usable as a directory name");
    return true;
}
