// Fuzz entry point: a puzzle file as the export command reads and writes it. The file is
// read from a data directory as export reads it, which must accept exactly what the
// application opens, then written in each outside format; a puzzle written in a format
// reads back through the import parser of that format with the same number of cells.

#include "CliPuzzleFormats.h"
#include "CliPuzzleSource.h"
#include "CliSession.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzing;
    Workspace& ws = Workspace::forRun();
    ws.clearDataDir();
    ws.write("caf.xml", textOf(data, size));

    VxSudImportResult result;
    CliPuzzleError error;
    const bool read = cliReadPuzzle(ws.dataDir(), result, error);
    FUZZ_CHECK(read || !error.sentence.empty(), "a refused puzzle file says why");
    FUZZ_CHECK(read == cliReadPuzzleProblems(ws.path("caf.xml")).empty(),
               "export reads exactly the puzzle files the application opens");
    if (!read) return 0;
    for (const char* format : {"line", "sgt", "text"}) {
        std::string text, reason;
        const bool written = cliFormatPuzzle(format, result.puzzle, text, reason);
        FUZZ_CHECK(written || !reason.empty(), "a format that cannot express the puzzle says why");
        if (!written) continue;
        VxSudImportPuzzle back;
        std::string parseError;
        const bool parsed = VxSudImport::parse(format, text, back, parseError);
        FUZZ_CHECK(parsed, "export writes what import reads");
        if (parsed) FUZZ_CHECK(back.cellCount() == result.puzzle.cellCount(), "the written puzzle keeps its cells");
    }
    return 0;
}
