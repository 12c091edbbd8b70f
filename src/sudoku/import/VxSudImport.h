#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "sudoku/import/VxSudImportPuzzle.h"


// Grades a puzzle from 1 (ultra easy) to 7 (very hard), given the puzzle and its solution;
// 0 or less leaves the grade to VxSudImport::estimateDifficulty.
using VxSudImportDifficulty = std::function<int32_t(const VxSudImportPuzzle&, const std::vector<int32_t>& solution)>;

struct VxSudImportOptions {
    // The "family" of the header's "code"; the puzzle identifier is family + variant + serial.
    std::string family = "sudoku";
    // The serial number; empty derives one from the puzzle's content.
    std::string serial;
    // Replaces the name the input gives (or the default one).
    std::string name;
    // Empty uses VxSudImport::estimateDifficulty.
    VxSudImportDifficulty difficulty;
};

// A puzzle ready to be written as a "caf.xml".
struct VxSudImportResult {
    VxSudImportPuzzle puzzle;
    std::vector<int32_t> solution;
    int32_t difficulty = 0;
    std::string family;
    std::string serial;
    // family + variant + serial: the name of its data directory.
    std::string id;
};

// Turns a puzzle in one of the outside formats ("line", "sgt", "text") into a complete
// puzzle file: the input is parsed into a description, solved by the exact solver (zero
// or several solutions are refused), graded, and written as "caf.xml".
class VxSudImport {
public:
    // The exact solver's guess budget for one puzzle: valid puzzles need a few hundred at
    // most; a crafted one that needs more is refused within a second or so (16 x 16
    // guesses are the dearest) instead of searched for long.
    static constexpr int64_t kMaxGuesses = 100'000;
    // The budget for a puzzle of that many cells: kMaxGuesses up to 9 x 9, less for larger
    // grids, whose guesses cost more (about 300 for 16 x 16).
    static int64_t maxGuessesFor(int32_t cellCount);

    // The formats parse() knows.
    static const std::vector<std::string>& formats();
    // Parses input in the named format and checks the description's consistency.
    static bool parse(std::string_view format, std::string_view input, VxSudImportPuzzle& puzzle, std::string& error);
    // The unique solution; fails with "... has no solution" or "... has several solutions".
    static bool solveUnique(const VxSudImportPuzzle& puzzle, std::vector<int32_t>& solution, std::string& error);
    // The default grade, from the exact solver: the deductions that finish the puzzle
    // without guessing (naked singles 1; hidden singles 2; locked candidates and cage sums
    // 3), else the guesses a search needs (4 for one, 5 up to 3, 6 up to 15, 7 beyond).
    static int32_t estimateDifficulty(const VxSudImportPuzzle& puzzle, const std::vector<int32_t>& solution = {});
    // Eight decimal digits derived from the grid, blocks and givens.
    static std::string defaultSerial(const VxSudImportPuzzle& puzzle);

    // Parse, solve, name and grade; fills result.
    static bool importPuzzle(std::string_view format, std::string_view input, const VxSudImportOptions& options,
                             VxSudImportResult& result, std::string& error);
    // Given result's puzzle and solution: its family, serial, name (options', else the
    // puzzle's, else the variant and the serial), identifier and difficulty.
    static void complete(const VxSudImportOptions& options, VxSudImportResult& result);
    // The puzzle file: header (serial number, format version, code, properties "name" and
    // "difficulty") and data (dimensions, source, placement, blocks, special cells).
    static void writeDocument(const VxSudImportResult& result, pugi::xml_document& document);
    // Writes directory/caf.xml, creating the directory.
    static bool writeCaf(const VxSudImportResult& result, const std::string& directory, std::string& error);

    // Reads a puzzle file back into a description and its stored solution (the source
    // tokens without signs); the header's serial, code and name go into result too. A
    // puzzle that is not consistent (VxSudImportPuzzle::validate) is refused, so every
    // index and digit of the result is in range.
    static bool readDocument(const pugi::xml_node& root, VxSudImportResult& result, std::string& error);
    // Reads a puzzle file and checks it: consistent, exactly one solution, the stored one.
    static bool checkDocument(const pugi::xml_node& root, VxSudImportResult& result, std::string& error);
};
