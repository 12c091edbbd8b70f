/*
 * Carries a puzzle from outside text to a "caf.xml" and back again. importPuzzle runs parse,
 * solveUnique and complete in that order; writeCaf then turns the result into XML through
 * writeDocument. readDocument rebuilds the same result from XML, and checkDocument solves that
 * puzzle again to compare solutions. The functions keep no state between calls: everything travels
 * in VxSudImportResult, whose puzzle and solution must be filled before complete or writeDocument
 * sees it. Failures come back as false with the reason in error.
 */
#include "sudoku/import/VxSudImport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "generic/format/VxGenFormatRow.h"
#include "generic/format/VxGenFormatTokens.h"
#include "sudoku/import/VxSudImportLine.h"
#include "sudoku/import/VxSudImportSgt.h"
#include "sudoku/import/VxSudImportText.h"

namespace {

const char* const kFormatMajor = "1";
const char* const kFormatMinor = "0";
const char* const kBuilder = "sudoku import 1.0";

// The '-' is the separator readDocument splits on: the edge (3, 12) becomes "3-12".
std::string edgeToken(std::pair<int32_t, int32_t> edge) {
    return std::to_string(edge.first) + "-" + std::to_string(edge.second);
}

void appendText(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(text.c_str());
}

}  // namespace

const std::vector<std::string>& VxSudImport::formats() {
    static const std::vector<std::string> names = {"line", "sgt", "text"};
    return names;
}

bool VxSudImport::parse(std::string_view format, std::string_view input, VxSudImportPuzzle& puzzle,
                        std::string& error) {
    bool ok;
    if (format == "line") ok = VxSudImportLine::parse(input, puzzle, error);
    else if (format == "sgt") ok = VxSudImportSgt::parse(input, puzzle, error);
    else if (format == "text") ok = VxSudImportText::parse(input, puzzle, error);
    else {
        error = "unknown format \"" + std::string(format) + "\" (line, sgt or text)";
        return false;
    }
    // The format's own parser has already set error here; only problems found by validate() get
    // the format name put in front below.
    if (!ok) return false;
    std::string problem = puzzle.validate();
    if (!problem.empty()) {
        error = std::string(format) + ": " + problem;
        return false;
    }
    return true;
}

int64_t VxSudImport::maxGuessesFor(int32_t cellCount) {
    // This early return also covers a count of 0, so the division below never sees it.
    if (cellCount <= 81) return kMaxGuesses;
    // A guess costs far more on a larger grid (propagation over more cells, each with more
    // digits and in more blocks, and a deeper search): the budget falls with the fifth
    // power of the cell count. Valid 16 x 16 puzzles need a handful of guesses at most.
    const double ratio = 81.0 / double(cellCount);
    // For 16 x 16 the ratio is 81 / 256, about 0.316; its fifth power is about 0.00317, which
    // gives 317 guesses. For 12 x 12 it gives 5631. The floor of 300 takes over just above 256
    // cells.
    return std::max<int64_t>(300, int64_t(double(kMaxGuesses) * ratio * ratio * ratio * ratio * ratio));
}

// The checks run from the least to the most conclusive outcome, and solution is written only when
// all of them pass, so a failed call leaves the caller's vector as it was.
bool VxSudImport::solveUnique(const VxSudImportPuzzle& puzzle, std::vector<int32_t>& solution, std::string& error) {
    VxSudExactOptions options;
    options.maxGuesses = maxGuessesFor(puzzle.cellCount());
    VxSudExactResult r = VxSudExactSolver::solve(puzzle.toExact(), options);
    if (!r.valid) {
        error = "the puzzle is malformed: " + r.error;
        return false;
    }
    // This must come before the tests on solutionCount: a search cut short by its budget has not
    // proved that no further solution exists, so its count decides nothing.
    if (r.exhausted) {
        error = "the puzzle is too hard to prove unique: it needs more than " + std::to_string(options.maxGuesses) +
                " guesses";
        return false;
    }
    if (r.solutionCount == 0) {
        error = "the puzzle has no solution";
        return false;
    }
    if (r.solutionCount > 1) {
        error = "the puzzle has several solutions";
        return false;
    }
    solution = std::move(r.solution);
    return true;
}

int32_t VxSudImport::estimateDifficulty(const VxSudImportPuzzle& puzzle, const std::vector<int32_t>&) {
    const VxSudExactPuzzle exact = puzzle.toExact();
    VxSudExactOptions deduce;
    // Without branching the solver can only deduce, so a finished grid shows that the deductions
    // enabled for this level were enough.
    deduce.branching = false;
    for (int32_t level = 1; level <= 3; ++level) {
        // The levels add up: level 1 has all three switches off, level 2 turns on hidden singles,
        // and level 3 keeps them and adds locked candidates and cage sums. The first level that
        // finishes is therefore the lowest one that can.
        deduce.hiddenSingles = level >= 2;
        deduce.lockedCandidates = deduce.cageSums = level >= 3;
        VxSudExactResult r = VxSudExactSolver::solve(exact, deduce);
        if (r.solutionCount == 1 && !r.stuck) return level;
    }
    VxSudExactOptions search;
    // One solution is enough for counting guesses; proving uniqueness is the work of solveUnique.
    search.limit = 1;
    search.maxGuesses = maxGuessesFor(exact.cellCount);
    search.classicPath = false;
    int64_t guesses = VxSudExactSolver::solve(exact, search).guesses;
    // A count of 0 still grades 4, since the three deduction levels above have already failed to
    // finish the puzzle. Likewise 2 guesses give 5, 4 give 6 and 16 give 7.
    return guesses <= 1 ? 4 : guesses <= 3 ? 5 : guesses <= 15 ? 6 : 7;
}

std::string VxSudImport::defaultSerial(const VxSudImportPuzzle& puzzle) {
    // FNV-1a over everything that makes the puzzle what it is.
    uint32_t h = 2166136261u;
    // Feeds the four bytes of a value from the lowest to the highest by shifting, so the hash
    // doesn't depend on the byte order of the machine: 0x0102 goes in as 02, 01, 00, 00.
    auto mix = [&h](int32_t v) {
        for (int32_t i = 0; i < 4; ++i) {
            h ^= uint32_t(v >> (8 * i)) & 0xFFu;
            h *= 16777619u;
        }
    };
    // The order of the mix calls is part of the result: moving, adding or dropping one gives the
    // same puzzle another serial, and with it another identifier. The name is left out, so
    // renaming a puzzle keeps its serial.
    mix(puzzle.variant.empty() ? 0 : puzzle.variant[0]);
    mix(puzzle.width);
    mix(puzzle.height);
    for (int32_t v : puzzle.placement) mix(v);
    for (int32_t v : puzzle.givens) mix(v);
    for (const auto& b : puzzle.blocks) {
        for (char c : b.type) mix(c);
        mix(b.sum);
        for (int32_t c : b.cells) mix(c);
        for (auto [a, e] : b.edges) mix(a), mix(e);
    }
    for (const auto& s : puzzle.specialCells) mix(s.index), mix(s.type[0]);
    char text[16];
    // The remainder has at most eight digits and the format pads it with zeros, so 1234 becomes
    // "00001234". With the closing NUL that takes 9 of the 16 bytes.
    std::snprintf(text, sizeof text, "%08u", unsigned(h % 100000000u));
    return text;
}

bool VxSudImport::importPuzzle(std::string_view format, std::string_view input, const VxSudImportOptions& options,
                               VxSudImportResult& result, std::string& error) {
    // Works on a local result and moves it out at the end, so the caller's result stays unchanged
    // when a step fails.
    VxSudImportResult r;
    if (!parse(format, input, r.puzzle, error)) return false;
    if (!solveUnique(r.puzzle, r.solution, error)) return false;
    complete(options, r);
    result = std::move(r);
    return true;
}

void VxSudImport::complete(const VxSudImportOptions& options, VxSudImportResult& r) {
    r.family = options.family;
    // The serial has to be settled first, because both the default name and the identifier are
    // built from it.
    r.serial = options.serial.empty() ? defaultSerial(r.puzzle) : options.serial;
    if (!options.name.empty()) r.puzzle.name = options.name;
    if (r.puzzle.name.empty()) {
        std::string variant = VxSudImportText::variantName(r.puzzle.variant);
        // Shifts a lower-case ASCII letter to upper case: 's' is 115, and 115 - 97 + 65 is 83,
        // which is 'S'.
        if (!variant.empty()) variant[0] = char(variant[0] - 'a' + 'A');
        r.puzzle.name = variant + " " + r.serial;
    }
    r.id = r.family + r.puzzle.variant + r.serial;
    // A missing grading function counts as a grade of 0, so it takes the same path to the estimate
    // as a function that declines to grade.
    r.difficulty = options.difficulty ? options.difficulty(r.puzzle, r.solution) : 0;
    if (r.difficulty <= 0) r.difficulty = estimateDifficulty(r.puzzle);
    // Holds a caller's own grade to the scale: a returned 12 is stored as 7.
    r.difficulty = std::clamp(r.difficulty, 1, 7);
}

void VxSudImport::writeDocument(const VxSudImportResult& result, pugi::xml_document& document) {
    const VxSudImportPuzzle& p = result.puzzle;
    // Empties the document first, so one that was used before doesn't end up with two roots.
    document.reset();
    auto decl = document.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("puzzle");

    pugi::xml_node header = root.append_child("header");
    appendText(header, "serialNumber", result.serial);
    appendText(header, "builderVersion", kBuilder);
    pugi::xml_node version = header.append_child("formatVersion");
    version.append_attribute("major") = kFormatMajor;
    version.append_attribute("minor") = kFormatMinor;
    pugi::xml_node code = header.append_child("code");
    code.append_attribute("family") = result.family.c_str();
    code.append_attribute("variant") = p.variant.c_str();
    code.append_attribute("model") = (std::to_string(p.width) + "x" + std::to_string(p.height)).c_str();
    pugi::xml_node properties = header.append_child("properties");
    pugi::xml_node name = properties.append_child("text");
    name.append_attribute("name") = "name";
    name.text().set(p.name.c_str());
    pugi::xml_node difficulty = properties.append_child("numeric");
    difficulty.append_attribute("name") = "difficulty";
    difficulty.append_attribute("value") = result.difficulty;

    pugi::xml_node data = root.append_child("data");
    pugi::xml_node dimensions = data.append_child("dimensions");
    dimensions.append_attribute("width") = p.width;
    dimensions.append_attribute("height") = p.height;
    std::vector<int32_t> source(p.cellCount());
    // The sign carries the givens: a given 5 is stored as -5, a 5 the player must find as 5.
    // readDocument undoes this, so the two must change together. The solution needs an entry for
    // each cell.
    for (int32_t c = 0; c < p.cellCount(); ++c) source[c] = p.givens[c] ? -result.solution[c] : result.solution[c];
    appendText(data, "source", VxGenFormatTokens::join(source));
    pugi::xml_node placement = data.append_child("placement");
    for (int32_t r = 0; r < p.height; ++r) {
        VxGenFormatTokens::List cells;
        for (int32_t c = 0; c < p.width; ++c) cells.push_back(std::to_string(p.placement[size_t(r) * p.width + c]));
        auto row = VxGenFormatRow::create(std::move(cells));
        row->setY(r);
        row->toXML(placement.append_child("row"));
    }
    pugi::xml_node blocks = data.append_child("blocks");
    for (const auto& b : p.blocks) {
        pugi::xml_node block = blocks.append_child("block");
        block.append_attribute("type") = b.type.c_str();
        // The attribute is written for sum blocks only; when it is absent, readDocument leaves the
        // block's sum at its default of -1.
        if (b.type == SUD_BLOCK_SUM) block.append_attribute("sum") = b.sum;
        if (b.type == SUD_BLOCK_CHAIN) {
            VxGenFormatTokens::List edges;
            for (auto e : b.edges) edges.push_back(edgeToken(e));
            block.append_attribute("edges") = VxGenFormatTokens::join(edges).c_str();
        }
        block.text().set(VxGenFormatTokens::join(b.cells).c_str());
    }
    // The element is left out when there are no special cells; readDocument then finds no children
    // to loop over and ends with an empty list.
    if (!p.specialCells.empty()) {
        pugi::xml_node special = data.append_child("specialCells");
        for (const auto& s : p.specialCells) {
            pugi::xml_node cell = special.append_child("specialCell");
            cell.append_attribute("index") = s.index;
            cell.append_attribute("type") = s.type.c_str();
        }
    }
}

bool VxSudImport::writeCaf(const VxSudImportResult& result, const std::string& directory, std::string& error) {
    if (!engine::FileUtils::createDirectories(directory)) {
        error = "cannot create the directory " + directory;
        return false;
    }
    pugi::xml_document document;
    writeDocument(result, document);
    // The whole document is built in memory before the file is touched, so the write gets its full
    // content in one call.
    std::ostringstream out;
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    std::string path = directory;
    // Adds a separator only where one is lacking: "out" and "out/" both give "out/caf.xml".
    if (!path.empty() && path.back() != '/') path += '/';
    path += "caf.xml";
    return engine::FileUtils::writeFileAtomically(path, out.str(), &error);
}

bool VxSudImport::readDocument(const pugi::xml_node& root, VxSudImportResult& result, std::string& error) {
    // Returns false itself, so that a check can set the message and leave in one statement.
    auto missing = [&error](const std::string& what) {
        error = "the puzzle file has no " + what;
        return false;
    };
    VxSudImportResult r;
    pugi::xml_node header = root.child("header");
    if (!header) return missing("\"header\"");
    // pugixml hands out null nodes for absent children and empty text for those, so a file without
    // a serial number, name or difficulty reads as empty or 0 here instead of failing.
    r.serial = header.child("serialNumber").text().get();
    pugi::xml_node code = header.child("code");
    if (!code) return missing("\"code\"");
    r.family = code.attribute("family").value();
    r.puzzle.variant = code.attribute("variant").value();
    r.puzzle.name = header.select_node("properties/text[@name='name']").node().text().get();
    r.difficulty = header.select_node("properties/numeric[@name='difficulty']/@value").attribute().as_int(0);
    r.id = r.family + r.puzzle.variant + r.serial;

    pugi::xml_node data = root.child("data");
    if (!data) return missing("\"data\"");
    pugi::xml_node dimensions = data.child("dimensions");
    if (!dimensions || !data.child("source") || !data.child("placement"))
        return missing("\"dimensions\", \"source\" or \"placement\"");
    VxSudImportPuzzle& p = r.puzzle;
    p.width = dimensions.attribute("width").as_int();
    p.height = dimensions.attribute("height").as_int();
    // The dimensions are bounded before the placement loops use them as limits.
    if (p.width <= 0 || p.height <= 0 || p.width > 1000 || p.height > 1000)
        return missing("usable \"dimensions\"");
    std::vector<int32_t> source = VxGenFormatTokens::intValues(VxGenFormatTokens::split(data.child("source").text().get()));
    p.givens.clear();
    // The file stores no digit count, so it is taken as the largest digit in the solution. The
    // tokens -5, 3 and 9 give the givens 5, 0, 0, the solution 5, 3, 9 and a digit count of 9.
    p.digitCount = 0;
    for (int32_t v : source) {
        // INT32_MIN stands for an unreadable token. It has to be refused before the lines below,
        // as neither its negation nor its absolute value fits an int32_t.
        if (v == INT32_MIN) return missing("readable \"source\"");
        p.givens.push_back(v < 0 ? -v : 0);
        r.solution.push_back(std::abs(v));
        p.digitCount = std::max(p.digitCount, std::abs(v));
    }
    p.placement.clear();
    int32_t rows = 0;
    for (pugi::xml_node row : data.child("placement").children("row")) {
        std::vector<int32_t> cells = VxGenFormatTokens::intValues(VxGenFormatTokens::split(row.text().get()));
        if (int32_t(cells.size()) < p.width) return missing("placement row " + std::to_string(rows) + " of full width");
        // Any negative entry becomes the one gap value -1. Entries beyond the width are ignored,
        // as are rows beyond the height.
        for (int32_t c = 0; c < p.width; ++c) p.placement.push_back(cells[c] < 0 ? -1 : cells[c]);
        if (++rows == p.height) break;
    }
    if (rows < p.height) return missing(std::to_string(p.height) + " placement rows");
    for (pugi::xml_node node : data.child("blocks").children("block")) {
        VxSudImportBlock b;
        b.type = node.attribute("type").value();
        // The total may stand in either of two attributes, with "sum" taking precedence; a block
        // with neither keeps -1.
        if (node.attribute("sum")) b.sum = node.attribute("sum").as_int(-1);
        else if (node.attribute("value")) b.sum = node.attribute("value").as_int(-1);
        b.cells = VxGenFormatTokens::intValues(VxGenFormatTokens::split(node.text().get()));
        for (const auto& token : VxGenFormatTokens::split(node.attribute("edges").value())) {
            // Searching from index 1 keeps a leading minus sign from being taken for the
            // separator: "-1-5" splits into -1 and 5, and validate() then judges the indexes.
            size_t dash = token.find('-', 1);
            if (dash == std::string::npos) return missing("readable link in \"" + token + "\"");
            b.edges.push_back({VxGenFormatTokens::intValue(token.substr(0, dash)),
                               VxGenFormatTokens::intValue(token.substr(dash + 1))});
        }
        p.blocks.push_back(std::move(b));
    }
    for (pugi::xml_node node : data.child("specialCells").children("specialCell"))
        p.specialCells.push_back({node.attribute("index").as_int(-1), node.attribute("type").value()});
    // Every reader gets a puzzle whose indexes and digits are in range, or none.
    std::string problem = p.validate();
    if (!problem.empty()) {
        error = "the puzzle file is inconsistent: " + problem;
        return false;
    }
    result = std::move(r);
    return true;
}

bool VxSudImport::checkDocument(const pugi::xml_node& root, VxSudImportResult& result, std::string& error) {
    // From here on result holds the puzzle that was read, even if one of the later checks returns
    // false.
    if (!readDocument(root, result, error)) return false;
    std::vector<int32_t> solution;
    if (!solveUnique(result.puzzle, solution, error)) return false;
    // Since the solution is unique, a single differing digit means the stored one is wrong.
    if (solution != result.solution) {
        error = "the stored solution is not the puzzle's solution";
        return false;
    }
    return true;
}
