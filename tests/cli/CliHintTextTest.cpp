#include "CliRunner.h"

#include <regex>
#include <sstream>

namespace {

using namespace clitest;

// Each step of a text solve, next to the same step of the JSON solve.
TEST(CliHintText, StepsNameBoxesRowsColumnsAndCellsAsPlayersDo) {
    int boxesChecked = 0, patterns = 0;
    for (const std::string& dir : bundledPuzzles()) {
        SCOPED_TRACE(dir);
        json board = showJson(dir);
        const std::string code = board["variant"];
        json steps = json::parse(sudoku("solve --json " + quote(dir)).out)["steps"];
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
    EXPECT_GT(boxesChecked, 0);
    EXPECT_GT(patterns, 0);
}

}  // namespace
