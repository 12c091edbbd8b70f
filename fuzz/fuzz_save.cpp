// Fuzz entry point: a progress file ("save.xml") against fixed valid puzzles. The record
// reads it, the data limits judge it against each puzzle, and the board is built from
// the record as far as it was read (a board refuses a record that breaks the limits and
// starts fresh); the board is then read, played and saved.

#include "FuzzBoard.h"
#include "generic/format/VxGenFormatTokens.h"
#include "sudoku/VxSudFormatPuzzle.h"

namespace {

// The fixed puzzles, read once: a classic grid, cages, chains, odd and even cells, and
// a 6x6 grid (fewer digits).
const std::vector<engine::RefPtr<VxSudFormatPuzzle>>& puzzles() {
    static const auto records = [] {
        std::vector<engine::RefPtr<VxSudFormatPuzzle>> out;
        for (const char* name : {"classic", "sum", "chain", "oddeven", "mini"}) {
            pugi::xml_document doc;
            FUZZ_CHECK(fuzzing::parse(doc, fuzzing::fixture(name)), "a fixture parses");
            auto puzzle = VxSudFormatPuzzle::create();
            FUZZ_CHECK(puzzle->fromXML(doc.document_element(), nullptr), "a fixture reads");
            out.push_back(puzzle);
        }
        return out;
    }();
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzing;
    Workspace::forRun();
    pugi::xml_document doc;
    parse(doc, textOf(data, size));

    for (const auto& puzzle : puzzles()) {
        auto* sudData = static_cast<VxSudFormatData*>(puzzle->getData());
        auto save = VxSudFormatSave::create();
        std::string error;
        bool read = save->fromXML(doc.document_element(), &error);
        FUZZ_CHECK(read || !error.empty(), "a failed read says why");
        std::string limits;
        bool valid = VxSudFormatLimits::checkSave(*sudData, *save, &limits);
        FUZZ_CHECK(valid || !limits.empty(), "a limit failure says why");

        auto board = VxSudModelBoard::create(sudData, save.get());
        FUZZ_CHECK(board, "a valid puzzle always builds a board");
        if (valid && !save->getSolved() && !save->getSource().empty()) {
            const auto& source = save->getSource();
            // Givens keep the puzzle's digits; every other cell takes the saved value.
            const auto& puzzleSource = sudData->getSource();
            for (int32_t i = 0; i < board->getCellsCount(); ++i) {
                int32_t given = VxGenFormatTokens::intValue(puzzleSource[size_t(i)]);
                int32_t expected = given < 0 ? given : VxGenFormatTokens::intValue(source[size_t(i)]);
                FUZZ_CHECK(board->getCellCurrent(i) == expected, "a valid progress record gives the board its values");
            }
        }
        play(*board);
        checkOwnSave(*board, *sudData);
    }
    return 0;
}
