#include "CliRunner.h"

#include <regex>
#include <sstream>

namespace {

using namespace clitest;

class CliHintTextBundled : public BundledVariant {};

// The bundled puzzles whose solve by hints takes the trial search (the import format notes
// list them with the volume); every other one is solved by the techniques alone.
const std::set<std::string> kNeedTheTrialSearch = {"sudoku77102", "sudoku99101"};

bool isTrialStep(const json& step) { return step["advancedType"] == 26; }

// Each step of a text solve, next to the same step of the JSON solve. Every bundled puzzle
// is solved by hints to the end without a digit given away, and only the listed ones take
// the trial search.
TEST_P(CliHintTextBundled, StepsNameBoxesRowsColumnsAndCellsAsPlayersDo) {
    int boxesChecked = 0, patterns = 0;
    // Copies (puzzles() makes them): a solve holds the directory's lock longer than other
    // tests wait for it.
    for (const std::string& dir : puzzles()) {
        SCOPED_TRACE(dir);
        json board = showJson(dir);
        const std::string code = std::to_string(board["variant"].get<int>());
        CliRun solve = sudoku("solve --json " + quote(dir), true);
        ASSERT_EQ(solve.exitCode, 0) << solve.err;
        json result = json::parse(solve.out);
        EXPECT_TRUE(result["solved"].get<bool>());
        json steps = result["steps"];
        EXPECT_EQ(std::any_of(steps.begin(), steps.end(), isTrialStep),
                  kNeedTheTrialSearch.count(fs::path(dir).filename().string()) == 1);
        EXPECT_FALSE(std::any_of(steps.begin(), steps.end(), [](const json& s) {
            return s["technique"] == "Digit revealed from the solution";
        }));
        std::istringstream text(sudoku("solve " + quote(dir)).out);
        std::vector<std::string> lines;
        for (std::string l; std::getline(text, l);)
            if (!l.empty() && std::isdigit(static_cast<unsigned char>(l[0]))) lines.push_back(l);
        ASSERT_EQ(lines.size(), steps.size());
        std::map<int, std::string> typeOf;
        for (const auto& b : board["blocks"]) typeOf[b["id"]] = b["type"];
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string& l = lines[i];
            const json& s = steps[i];
            EXPECT_EQ(l.find("category"), std::string::npos) << l;
            EXPECT_EQ(l.find("block "), std::string::npos) << l;
            EXPECT_EQ(l.find("(cell"), std::string::npos) << l;
            size_t because = l.find("because of ");
            if (because != std::string::npos) {
                std::istringstream cells(l.substr(because + 11));
                std::set<std::string> seen;
                for (std::string c; cells >> c;) EXPECT_TRUE(seen.insert(c).second) << "repeated " << c << ": " << l;
            }
            if (s["patternCandidates"].size() > 0) {
                ++patterns;
                EXPECT_NE(l.find("; the pattern: "), std::string::npos) << l;
            }
            // On a classic board box N is the N-th 3 x 3 square in reading order.
            if (code == "0" && !s["block"].is_null() && typeOf[s["block"]] == "box") {
                int r = s["row"], c = s["col"];
                std::string box = "(box " + std::to_string(r / 3 * 3 + c / 3 + 1) + ")";
                EXPECT_NE(l.find(box), std::string::npos) << box << ": " << l;
                ++boxesChecked;
            }
        }
    }
    // The classic set holds puzzles that need subsets, fish or wings.
    if (std::string(GetParam().code) == "0") {
        EXPECT_GT(boxesChecked, 0);
        EXPECT_GT(patterns, 0);
    }
}

CLI_PER_VARIANT(CliHintTextBundled);

// The trial search's eliminations say why the candidate goes: the contradiction placing
// it leads to, or the cell whose every trial takes it away.
// The bundled puzzles that take it are the listed ones (the test above holds the list to
// the solves).
TEST(CliHintText, TrialSearchStepsGiveTheirReason) {
    int reasons = 0;
    for (const std::string& bundled : bundledPuzzles()) {
        if (!kNeedTheTrialSearch.count(fs::path(bundled).filename().string())) continue;
        SCOPED_TRACE(bundled);
        // A copy: a solve holds the directory's lock longer than other tests wait for it.
        ScratchDir dir(bundled);
        json steps = json::parse(sudoku("solve --json " + dir.q()).out)["steps"];
        ASSERT_TRUE(std::any_of(steps.begin(), steps.end(), isTrialStep));
        std::vector<std::string> out = lines(sudoku("solve " + dir.q()).out);
        for (size_t i = 0; i < steps.size(); ++i) {
            const json& s = steps[i];
            if (!isTrialStep(s)) continue;
            ASSERT_TRUE(s["details"].is_string()) << s.dump();
            const std::string reason = s["details"];
            // The text shows the reason on the line below the step, where its sentence
            // begins (with a capital).
            auto at = std::find_if(out.begin(), out.end(),
                                   [&](const std::string& l) { return l.rfind(std::to_string(i + 1) + ". ", 0) == 0; });
            ASSERT_NE(at, out.end());
            ASSERT_NE(at + 1, out.end());
            std::string sentence = reason;
            sentence[0] = char(std::toupper(static_cast<unsigned char>(sentence[0])));
            EXPECT_EQ((at + 1)->rfind("  " + sentence + ": remove ", 0), 0u) << *(at + 1);
            const json& first = s["removed"][0];
            int cell = first["cell"], value = first["value"];
            const std::string name = std::string(1, char('A' + s["col"].get<int>())) + std::to_string(s["row"].get<int>() + 1);
            ASSERT_EQ(cell, s["cell"]);
            const std::string digit(1, value < 10 ? char('0' + value) : char('A' + value - 10));
            // A failed trial names its digit and cell first; a narrowing names the cell
            // and the digit it cannot hold.
            bool failed = reason.rfind(digit + " in " + name + " ", 0) == 0 || reason.rfind(digit + " in " + name + ",", 0) == 0;
            bool narrowed = reason.find(name + " cannot hold ") != std::string::npos &&
                            reason.find(digit, reason.find(name + " cannot hold ")) != std::string::npos;
            EXPECT_TRUE(failed || narrowed) << reason;
            EXPECT_EQ(reason.find("contradiction"), std::string::npos) << "no particular reason: " << reason;
            ++reasons;
        }
    }
    EXPECT_GT(reasons, 0);
}

// A hint at each level says in JSON what the text says (the view's texts of that level),
// and tells no more than the level does: no digit or cell before level 3, no pattern at 1.
TEST(CliHintText, EachLevelsJsonCarriesThatLevelsTextAndNoMore) {
    for (const SudVariantName& variant : SUD_VARIANT_NAMES) {
        const std::string dir = bundledOfVariant(variant.code);
        SCOPED_TRACE(dir);
        ASSERT_FALSE(dir.empty());
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(level);
            const std::string args = " --level " + std::to_string(level) + " " + quote(dir);
            CliRun text = sudoku("hint" + args, true), asJson = sudoku("hint --json" + args, true);
            ASSERT_EQ(text.exitCode, 0) << text.err;
            ASSERT_EQ(asJson.exitCode, 0) << asJson.err;
            json h = json::parse(asJson.out);
            EXPECT_EQ(h["level"], level);
            ASSERT_EQ(h["levels"].size(), size_t(level));
            EXPECT_EQ(h["levels"].back()["title"], h["title"]);
            EXPECT_EQ(h["levels"].back()["text"], h["text"]);
            const std::string words = h["text"].get<std::string>();
            if (level < 3) {
                EXPECT_EQ(text.out, h["title"].get<std::string>() + ": " + words + "\n");
                for (const char* told : {"cell", "value", "removed", "details"}) EXPECT_FALSE(h.contains(told)) << told;
                EXPECT_EQ(h.contains("reasonCells"), level == 2);
            } else {
                EXPECT_NE(text.out.find("\n  " + words + "\n"), std::string::npos) << text.out;
                EXPECT_TRUE(h.contains("removed") && h.contains("cell"));
            }
        }
    }
}

}  // namespace
