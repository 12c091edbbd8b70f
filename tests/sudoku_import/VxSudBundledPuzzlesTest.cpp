#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/VxSudFormatData.h"
#include "sudoku/VxSudFormatLimits.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/import/VxSudImport.h"

// The bundled puzzles: every entry of the volume listing is a puzzle file that the
// records read, the check accepts, and that shows its variant's constraints; every
// listed source imports to exactly the file that is bundled.

namespace {

const std::string kPuzzles = std::string(SUDOKU_SOURCE_DIR) + "/puzzles/";

struct Entry {
    std::string id, directory, variant;
    int32_t difficulty = 0;
    double rating = 0;
};

std::vector<Entry> volumeEntries() {
    pugi::xml_document listing;
    EXPECT_TRUE(listing.load_file((kPuzzles + "volume.xml").c_str()));
    std::vector<Entry> entries;
    for (pugi::xml_node p : listing.child("volume").children("puzzle"))
        entries.push_back({p.attribute("id").value(), p.attribute("directory").value(), p.attribute("variant").value(),
                           p.attribute("difficulty").as_int(), p.attribute("rating").as_double()});
    EXPECT_EQ(listing.child("volume").attribute("size").as_int(), int32_t(entries.size()));
    return entries;
}

bool isRectangle(const VxSudImportPuzzle& p, const std::vector<int32_t>& cells) {
    int32_t top = 1 << 30, left = 1 << 30, bottom = -1, right = -1;
    for (int32_t c : cells) {
        auto [r, col] = p.positionOf(c);
        top = std::min(top, r), bottom = std::max(bottom, r);
        left = std::min(left, col), right = std::max(right, col);
    }
    return int32_t(cells.size()) == (bottom - top + 1) * (right - left + 1);
}

// True when the links join all of a chain's cells.
bool linksJoin(const VxSudImportBlock& chain) {
    std::set<int32_t> reached = {chain.cells.front()};
    for (bool grew = true; grew;) {
        grew = false;
        for (auto [a, b] : chain.edges)
            if (reached.count(a) != reached.count(b)) reached.insert({a, b}), grew = true;
    }
    return reached.size() == chain.cells.size();
}

// The variant's own constraints, as the board will see them in the file.
void expectVariant(const VxSudImportResult& r) {
    const VxSudImportPuzzle& p = r.puzzle;
    std::map<std::string, int32_t> types;
    for (const auto& b : p.blocks) ++types[b.type];
    bool irregular = false;
    for (const auto& b : p.blocks)
        if (b.type == "box" && !isRectangle(p, b.cells)) irregular = true;
    bool gaps = std::count(p.placement.begin(), p.placement.end(), -1) > 0;
    const char v = p.variant[0];
    EXPECT_EQ(types.count("sum") > 0, v == '6');
    EXPECT_EQ(types.count("chain") > 0, v == '9');
    EXPECT_EQ(types.count("diagonal") > 0, v == '4');
    EXPECT_EQ(p.specialCells.empty(), v != '7');
    EXPECT_EQ(irregular, v == '3');
    EXPECT_EQ(gaps, v == '5');
    EXPECT_EQ(p.digitCount, v == '1' ? 6 : v == '2' ? 16 : p.digitCount);
    if (v == '0' || v == '3' || v == '4' || v == '5' || v == '6' || v == '7' || v == '8') {
        EXPECT_EQ(p.digitCount, 9);
    }
    if (v == '5') {
        // Overlapping grids: some cells lie in two rows (of two grids).
        std::vector<int32_t> rows(p.cellCount(), 0);
        for (const auto& b : p.blocks)
            if (b.type == "row")
                for (int32_t c : b.cells) ++rows[c];
        EXPECT_GT(*std::max_element(rows.begin(), rows.end()), 1);
    }
    for (const auto& b : p.blocks) {
        if (b.type == "chain") {
            EXPECT_TRUE(linksJoin(b)) << r.id;
        }
    }
    for (const auto& s : p.specialCells) EXPECT_EQ(s.type == "odd", r.solution[s.index] % 2 == 1) << r.id;
    if (v == '6') {
        // The board shows no sums: the cages' distinct digits and the givens settle the grid alone.
        VxSudExactResult withoutSums = VxSudExactSolver::solve(p.toExact(false));
        EXPECT_EQ(withoutSums.solutionCount, 1) << r.id;
    }
}

// The variant as players read it at the start of a bundled puzzle's name.
const std::map<std::string, std::string> kVariantWords = {
    {"0", "Classic"},  {"1", "Mini"},       {"2", "Mega"},  {"3", "Irregular"}, {"4", "Diagonal"},
    {"5", "Multi-grid"}, {"6", "Cages"}, {"7", "Odd-even"}, {"8", "Picture"},   {"9", "Chain"}};

// "Classic 3, medium": the variant, the puzzle's number within it (the serial's last two
// digits) and the grade's name in lower case.
std::string expectedName(const std::string& variant, const std::string& serial, const std::string& grade) {
    std::string lower = grade;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return kVariantWords.at(variant) + " " + std::to_string(std::stoi(serial.substr(serial.size() - 2))) + ", " + lower;
}

}  // namespace

TEST(VxSudBundledPuzzles, EveryListedPuzzleReadsChecksAndShowsItsVariant) {
    std::vector<Entry> entries = volumeEntries();
    std::map<std::string, int32_t> perVariant;
    std::map<std::string, std::set<int32_t>> grades;
    for (const auto& e : entries) {
        SCOPED_TRACE(e.id);
        std::string path = kPuzzles + e.directory + "/caf.xml";
        // The data directory layout: <id without its last two characters>/<id>.
        EXPECT_EQ(e.directory, e.id.substr(0, e.id.size() - 2) + "/" + e.id);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(path.c_str())) << path;

        auto record = VxSudFormatPuzzle::create();
        std::string error;
        ASSERT_TRUE(record->fromXML(document.document_element(), &error)) << error;
        ASSERT_TRUE(VxSudFormatLimits::checkData(*static_cast<VxSudFormatData*>(record->getData()), &error)) << error;
        EXPECT_EQ(record->getHeader()->getDifficulty(), e.difficulty);
        ASSERT_FALSE(record->getHeader()->getDifficultyName().empty());
        EXPECT_EQ(record->getHeader()->getName(),
                  expectedName(e.variant, record->getHeader()->getSerialNumber(), record->getHeader()->getDifficultyName()));

        VxSudImportResult result;
        ASSERT_TRUE(VxSudImport::checkDocument(document.document_element(), result, error)) << error;
        EXPECT_EQ(result.id, e.id);
        EXPECT_EQ(result.puzzle.variant, e.variant);
        expectVariant(result);
        ++perVariant[e.variant];
        grades[e.variant].insert(e.difficulty);
    }
    // Ten or more of every variant, from easy to hard: at least four grades, the easiest
    // at most "Very easy", the hardest at least "Medium plus" (the cage sums make the
    // hardest cage puzzles no harder than that).
    for (const SudVariantName& v : SUD_VARIANT_NAMES) {
        SCOPED_TRACE(v.name);
        EXPECT_GE(perVariant[v.code], 10);
        const std::set<int32_t>& g = grades[v.code];
        ASSERT_FALSE(g.empty());
        EXPECT_GE(g.size(), 4u);
        EXPECT_LE(*g.begin(), 2);
        EXPECT_GE(*g.rbegin(), 5);
    }
}

// The listing goes from easy to hard within each variant: the variants one after another,
// each from its lowest rating to its highest.
TEST(VxSudBundledPuzzles, EachVariantIsListedFromEasyToHard) {
    std::vector<Entry> entries = volumeEntries();
    ASSERT_FALSE(entries.empty());
    std::set<std::string> done;
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].id);
        EXPECT_GE(entries[i].rating, 1.0);
        if (i > 0 && entries[i].variant == entries[i - 1].variant) {
            EXPECT_GE(entries[i].rating, entries[i - 1].rating);
        } else {
            EXPECT_TRUE(done.insert(entries[i].variant).second) << "the variant's puzzles are not together";
        }
    }
}

TEST(VxSudBundledPuzzles, EachSourceImportsToItsBundledFile) {
    std::ifstream list(kPuzzles + "sources/list.txt");
    ASSERT_TRUE(list);
    std::set<std::string> listed;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string file, serial, name, word;
        fields >> file >> serial;
        while (fields >> word) name += (name.empty() ? "" : " ") + word;
        SCOPED_TRACE(file);
        std::string extension = file.substr(file.rfind('.') + 1);
        std::string format = extension == "txt" ? "text" : extension;
        auto input = engine::FileUtils::readFile(kPuzzles + "sources/" + file);
        ASSERT_TRUE(input);
        VxSudImportOptions options;
        options.serial = serial;
        options.name = name;
        VxSudImportResult result;
        std::string error;
        ASSERT_TRUE(VxSudImport::importPuzzle(format, *input, options, result, error)) << error;
        std::string directory = result.id.substr(0, result.id.size() - 2) + "/" + result.id;
        auto bundled = engine::FileUtils::readFile(kPuzzles + directory + "/caf.xml");
        ASSERT_TRUE(bundled) << directory;
        // The grade is the assistant's, given when the file was made; all else must match.
        pugi::xml_document made;
        ASSERT_TRUE(made.load_string(bundled->c_str()));
        result.difficulty =
            made.select_node("/*/header/properties/numeric[@name='difficulty']/@value").attribute().as_int();
        EXPECT_GE(result.difficulty, 1);
        EXPECT_LE(result.difficulty, 7);
        pugi::xml_document document;
        VxSudImport::writeDocument(result, document);
        std::ostringstream written;
        document.save(written, "\t", pugi::format_default, pugi::encoding_utf8);
        EXPECT_EQ(written.str(), *bundled) << "run scripts/make-puzzles";
        listed.insert(result.id);
    }
    std::set<std::string> inVolume;
    for (const auto& e : volumeEntries()) inVolume.insert(e.id);
    EXPECT_EQ(listed, inVolume);
}
