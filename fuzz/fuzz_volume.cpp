// Fuzz entry point: a library as the volume command lists it. The input holds up to three
// puzzle files separated by lines holding only "%%", each the caf.xml of one data
// directory of the library. The listing is written exactly when the application would
// open every one of them, and then names each directory once, as it lies in the library.

#include <filesystem>

#include "CliSession.h"
#include "CliVolume.h"
#include "FuzzSupport.h"
#include "generic/app/VxAppUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzing;
    Workspace& ws = Workspace::forRun();
    ws.clearDataDir();
    const std::string root = ws.dataDir() + "/library";
    const auto parts = splitParts(textOf(data, size));
    bool allOpen = true;
    size_t puzzles = 0;
    for (size_t i = 0; i < parts.size() && i < 3; ++i) {
        const std::string dir = root + "/sudoku0FUZZ/sudoku0FUZZ0" + std::to_string(i);
        std::filesystem::create_directories(dir);
        FUZZ_CHECK(engine::FileUtils::writeFileAtomically(dir + "/caf.xml", std::string(parts[i])), "write a puzzle file");
        allOpen = allOpen && cliReadPuzzleProblems(dir + "/caf.xml").empty();
        ++puzzles;
    }

    int count = 0;
    std::string error;
    const bool written = cliWriteVolume(root, "", "fuzz", "Fuzz", count, error);
    FUZZ_CHECK(written || !error.empty(), "a listing that cannot be written says why");
    FUZZ_CHECK(written == allOpen, "the listing is written exactly when every puzzle opens");
    if (!written) return 0;
    FUZZ_CHECK(size_t(count) == puzzles, "every data directory is listed");
    pugi::xml_document listing;
    FUZZ_CHECK(bool(parse(listing, engine::FileUtils::readFile(root + "/volume.xml").value_or(std::string()))),
               "the listing reads back");
    size_t entries = 0;
    for (pugi::xml_node entry : listing.document_element().children("puzzle")) {
        ++entries;
        FUZZ_CHECK(VxAppUtils::isSafePuzzleId(entry.attribute("id").value()), "a listed identifier is a single name");
        const std::string directory = entry.attribute("directory").value();
        FUZZ_CHECK(directory.find("..") == std::string::npos && !directory.empty() && directory[0] != '/',
                   "a listed directory lies inside the library");
        FUZZ_CHECK(engine::FileUtils::exists(root + "/" + directory + "/caf.xml"), "a listed directory holds its puzzle");
    }
    FUZZ_CHECK(entries == puzzles, "the listing holds one entry a puzzle");
    return 0;
}
