/*
 * Runs the command-line program on puzzle directories and compares the board it draws as text with
 * the data it reports as JSON. The drawing is parsed once into a header line, a column per letter
 * and a line per row number, and the checks then address single cells, gaps and walls by row and
 * column. The JSON layout ties the two sides together, since it maps a row and column to the cell
 * index used by the blocks, the solution and the special cells. One test first plays moves into a
 * scratch directory, and its later runs read back the state left there.
 */
#include "CliRunner.h"

#include <sstream>

namespace {

using namespace clitest;

// The text board read back: the column of each letter of the header, and the line of
// each row number.
struct DrawnBoard {
    std::vector<std::string> text;
    std::vector<size_t> columnAt;  // by column
    std::map<int, size_t> lineOf;  // by row, from 0

    // The first line of out must be the header with the column letters, so callers cut off any
    // text before it. Only the first line that starts with a given row number counts, so a later
    // line starting with the same number cannot replace the row.
    explicit DrawnBoard(const std::string& out, int rows, int cols) : text(lines(out)) {
        for (int c = 0; c < cols; ++c) columnAt.push_back(text[0].find(char('A' + c)));
        for (size_t i = 1; i < text.size(); ++i) {
            std::istringstream in(text[i]);
            int n = 0;
            if (std::isdigit(static_cast<unsigned char>(text[i][text[i].find_first_not_of(' ')])) && in >> n &&
                n >= 1 && n <= rows && !lineOf.count(n - 1))
                lineOf[n - 1] = i;
        }
    }
    // The three characters of a cell, blank beyond the end of its line.
    std::string cell(int r, int c) const {
        // The header letter stands over the middle of the three characters, hence the step back by
        // one. With a letter at column 5, the cell is columns 4 to 6 and the gap to its left,
        // which leftOf reads, is column 3.
        return padded(r).substr(columnAt[size_t(c)] - 1, 3);
    }
    char leftOf(int r, int c) const { return padded(r)[columnAt[size_t(c)] - 2]; }
    // Trailing blanks are not printed: the line as wide as the header.
    std::string padded(int r) const {
        // The four extra blanks keep the reads to the right of the last letter inside the string.
        // An unknown row makes at() throw instead of yielding an empty line.
        std::string l = text[lineOf.at(r)];
        return l + std::string(text[0].size() + 4 > l.size() ? text[0].size() + 4 - l.size() : 0, ' ');
    }
};

// Digits above 9 continue with letters: 10 gives "A", 12 gives "C".
std::string symbol(int d) { return std::string(1, d <= 9 ? char('0' + d) : char('A' + d - 10)); }

class CliBoardTextBundled : public BundledVariant {};

TEST_P(CliBoardTextBundled, EveryVariantDrawsGivensGapsAndBoxWallsWhereTheDataPutsThem) {
    for (const auto& dir : puzzles()) {
        SCOPED_TRACE(dir);
        json board = showJson(dir);
        const int rows = board["rows"].get<int>(), cols = board["cols"].get<int>();
        CliRun shown = sudoku("show " + quote(dir));
        ASSERT_EQ(shown.exitCode, 0);
        // The legend and all that follows it are dropped, so only the drawing is parsed. When the
        // legend is not found, substr keeps the whole output.
        shown.out = shown.out.substr(0, shown.out.find("[5]: given"));
        DrawnBoard drawn(shown.out, rows, cols);
        ASSERT_EQ(drawn.lineOf.size(), size_t(rows)) << shown.out;
        // Cell index to box id. emplace keeps the first box listed for a cell, and the lookups
        // below give 0 for a cell that is in no box.
        std::map<int, int> boxOf;
        for (const auto& b : board["blocks"])
            if (b["type"] == "box")
                for (int c : b["cells"]) boxOf.emplace(c, b["id"].get<int>());
        std::map<int, std::string> special;
        for (const auto& [cell, type] : board["specialCells"].items()) special[std::stoi(cell)] = type;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // A negative layout entry is a gap with no cell. In "current" a negative value is
                // a given, so -5 is expected as "[5]" and -12 as "[C]". Other cells are expected
                // blank, so the puzzles must hold no entries yet.
                int i = board["layout"][r][c].get<int>();
                int v = i < 0 ? 0 : board["current"][i].get<int>();
                std::string expected = i < 0                   ? "   "
                                       : v < 0                 ? "[" + symbol(-v) + "]"
                                       : special.count(i) != 0 ? std::string(" ") + special[i][0] + " "
                                                               : " . ";
                EXPECT_EQ(drawn.cell(r, c), expected) << "row " << r << " col " << c << "\n" << shown.out;
                if (c == 0) continue;
                int left = board["layout"][r][c - 1].get<int>();
                // A wall stands where a cell meets a gap or where two neighbours lie in different
                // boxes. Two adjacent gaps have none.
                bool wall = (i < 0) != (left < 0) || (i >= 0 && left >= 0 && boxOf[i] != boxOf[left]);
                EXPECT_EQ(drawn.leftOf(r, c), wall ? '|' : ' ') << "row " << r << " col " << c << "\n" << shown.out;
            }
    }
}

TEST(CliBoardText, CagesCarryTheirTotalsAndDiagonalsAndChainsAreDrawn) {
    struct Case {
        const char* variant;
        const char* title;
    } cases[] = {{"6", "cages, each with its total:"}, {"4", "diagonals:"}, {"9", "chains, by letter, with their links (each joins cells of one chain, over any cells between):"}};
    for (const auto& c : cases) {
        std::string dir = bundledOfVariant(c.variant);
        SCOPED_TRACE(dir);
        json board = showJson(dir);
        std::string out = sudoku("show " + quote(dir)).out;
        size_t at = out.find(std::string(c.title) + "\n");
        ASSERT_NE(at, std::string::npos) << out;
        DrawnBoard map(out.substr(at + std::string(c.title).size() + 1), board["rows"], board["cols"]);
        // Inverts the layout: cell index to row and column, or (-1, -1) when the layout does not
        // hold the index.
        auto cellName = [&](int i) {
            for (int r = 0; r < board["rows"]; ++r)
                for (int col = 0; col < board["cols"]; ++col)
                    if (board["layout"][r][col] == i) return std::make_pair(r, col);
            return std::make_pair(-1, -1);
        };
        for (const auto& b : board["blocks"]) {
            if (b["type"] == "sum") {
                // The total sits in the cage's first cell and is the sum of its solution digits.
                int total = 0;
                for (int i : b["cells"]) total += std::abs(board["solution"][i].get<int>());
                EXPECT_EQ(b["sum"].get<int>(), total);
                auto [r, col] = cellName(b["cells"][0].get<int>());
                std::string shown = map.cell(r, col);
                // stoi skips leading blanks and stops at the first character that is no digit, so
                // the total may sit anywhere in the three characters.
                EXPECT_EQ(std::stoi(shown), total) << shown;
            } else if (b["type"] == "diagonal") {
                for (int i : b["cells"]) {
                    auto [r, col] = cellName(i);
                    // Any of the three strokes passes for either diagonal; the direction itself is
                    // not checked.
                    EXPECT_NE(std::string("\\/X").find(map.cell(r, col)[1]), std::string::npos) << r << " " << col;
                }
            } else if (b["type"] == "chain") {
                std::set<char> letters;
                for (int i : b["cells"]) {
                    auto [r, col] = cellName(i);
                    letters.insert(map.cell(r, col)[1]);
                }
                EXPECT_EQ(letters.size(), 1u) << "one letter per chain";
            }
        }
        if (std::string(c.variant) == "9") {
            EXPECT_FALSE(board["links"].empty());
            EXPECT_NE(out.find("links: "), std::string::npos);
            // Each link is drawn between its cells, "-" along a row, "|" down a column (over
            // any cell between them), and nothing joins cells that no link joins.
            std::set<std::pair<int, int>> across, down;  // the gap right of / below a cell
            for (const auto& link : board["links"]) {
                auto [r0, c0] = cellName(link[0].get<int>());
                auto [r1, c1] = cellName(link[1].get<int>());
                ASSERT_TRUE(r0 == r1 || c0 == c1) << link;
                // A link is spread over each gap it crosses: one from column 1 to column 3 of a
                // row fills the gaps right of columns 1 and 2. The row test in the condition skips
                // this loop for vertical links, and the next loop mirrors it.
                for (int col = std::min(c0, c1); r0 == r1 && col < std::max(c0, c1); ++col) across.insert({r0, col});
                for (int r = std::min(r0, r1); c0 == c1 && r < std::max(r0, r1); ++r) down.insert({r, c0});
            }
            for (int r = 0; r < board["rows"]; ++r)
                for (int col = 0; col < board["cols"]; ++col) {
                    if (col + 1 < board["cols"]) {
                        EXPECT_EQ(map.padded(r)[map.columnAt[size_t(col)] + 2], across.count({r, col}) ? '-' : ' ')
                            << "right of row " << r << " col " << col;
                    }
                    if (r + 1 < board["rows"]) {
                        // Vertical strokes stand on the line below the row's own, under the column
                        // letter. The added blanks make the index valid when that line ends early.
                        std::string below = map.text[map.lineOf.at(r) + 1] + std::string(map.text[0].size() + 4, ' ');
                        EXPECT_EQ(below[map.columnAt[size_t(col)]], down.count({r, col}) ? '|' : ' ')
                            << "below row " << r << " col " << col;
                    }
                }
        }
    }
}

TEST(CliBoardText, EntriesMistakesClashesMarksAndColours) {
    ScratchDir dir(classicPuzzle());
    json board = showJson(dir.path());
    auto empty = emptyCells(board);
    ASSERT_GE(empty.size(), 3u);
    // Cell a gets its answer, cell b a wrong digit that repeats a's (a clash when they
    // share a row), cell c two pencil marks.
    int a = empty[0], b = -1, c = -1;
    int answerA = std::abs(board["solution"][a].get<int>());
    // b shares a's row but has another solution digit, so entering a's answer there is both wrong
    // and a repeat. The last such cell is taken.
    for (int i : empty)
        if (i != a && i / 9 == a / 9 && std::abs(board["solution"][i].get<int>()) != answerA) b = i;
    for (int i : empty)
        if (i != a && i != b) c = i;
    ASSERT_GE(b, 0);
    // Column letter, then row number from 1: index 10 gives "B2".
    auto name = [](int i) { return std::string(1, char('A' + i % 9)) + std::to_string(i / 9 + 1); };
    std::string script = "set " + name(a) + " " + std::to_string(answerA) + "; set " + name(b) + " " +
                         std::to_string(answerA) + "; mark " + name(c) + " 2; mark " + name(c) + " 9";
    ASSERT_EQ(sudoku("play " + dir.q() + " --do " + quote(script)).exitCode, 0);

    std::string out = sudoku("show --color never " + dir.q()).out;
    DrawnBoard drawn(out, 9, 9);
    EXPECT_EQ(drawn.cell(a / 9, a % 9), " " + std::to_string(answerA) + "*") << out;
    // b clashes too, yet the mark for a wrong digit is expected in place of the one for a clash.
    EXPECT_EQ(drawn.cell(b / 9, b % 9), " " + std::to_string(answerA) + "!") << out;
    EXPECT_NE(out.find("5!: not the solution's digit, 5*: clashes"), std::string::npos) << out;
    EXPECT_NE(out.find("pencil marks:  " + name(c) + ": 2 9"), std::string::npos) << out;
    EXPECT_EQ(out.find('\033'), std::string::npos);

    // With colours: givens bold without brackets, the wrong entry red.
    std::string colored = sudoku("show --color always " + dir.q()).out;
    EXPECT_NE(colored.find("\033[1m"), std::string::npos);
    EXPECT_NE(colored.find("\033[31m" + std::to_string(answerA) + "\033[0m!"), std::string::npos);
    // The closing bracket is searched because the colour codes themselves contain "[".
    EXPECT_EQ(colored.find(']'), std::string::npos) << "no brackets round the givens\n" << colored;
    // auto gives none through a pipe; on a terminal (script(1) makes one) it does,
    // unless NO_COLOR is set.
    EXPECT_EQ(withoutPlayTime(sudoku("show " + dir.q()).out), withoutPlayTime(out));
    // Runs show under script(1) and returns what it printed. The inner command is quoted as a
    // whole because a second shell parses it, and env goes in front of it as a shell assignment.
    auto onTerminal = [&](const std::string& env) {
        std::string inner = env + quote(SUDOKU_CLI) + " show " + dir.q();
        std::string shell = "script -qec " + quote(inner) + " /dev/null";
        FILE* p = ::popen(shell.c_str(), "r");
        std::string text;
        std::array<char, 4096> buf{};
        for (size_t n; p && (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) text.append(buf.data(), n);
        if (p) ::pclose(p);
        return text;
    };
    EXPECT_NE(onTerminal("").find("\033[1m"), std::string::npos);
    std::string noColor = onTerminal("NO_COLOR=1 ");
    EXPECT_EQ(noColor.find('\033'), std::string::npos) << noColor;
    // Empty output would also pass the check above; a bracket shows that the board was really
    // drawn.
    EXPECT_NE(noColor.find("["), std::string::npos) << noColor;

    // The marks view: each empty cell a 3 x 3 grid, marks at their digit's place.
    std::string marks = sudoku("show --marks " + dir.q()).out;
    std::vector<std::string> text = lines(marks);
    size_t letter = text[0].find(char('A' + c % 9));
    ASSERT_NE(letter, std::string::npos);
    // Row labels sit on the middle line of a cell row; find the row of c.
    size_t middle = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        std::istringstream in(text[i]);
        int n = 0;
        if (in >> n && n == c / 9 + 1) middle = i;
    }
    ASSERT_GT(middle, 0u) << marks;
    // The line above the label holds 1 to 3 and the line below it 7 to 9, so mark 2 is in the
    // middle of the first and mark 9 at the end of the last.
    EXPECT_EQ(text[middle - 1].substr(letter - 1, 3), ".2.") << marks;
    EXPECT_EQ(text[middle + 1].substr(letter - 1, 3), "..9") << marks;
    EXPECT_EQ(marks.find("pencil marks:"), std::string::npos) << "the marks are in the grid, not listed";
}

TEST_P(CliBoardTextBundled, JsonCarriesSchemaLayoutBlocksAndSpecialCells) {
    for (const auto& dir : puzzles()) {
        SCOPED_TRACE(dir);
        json board = showJson(dir);
        EXPECT_EQ(board["schema"], 2);
        ASSERT_EQ(board["layout"].size(), board["rows"].get<size_t>());
        std::set<int> placed;
        for (const auto& row : board["layout"]) {
            ASSERT_EQ(row.size(), board["cols"].get<size_t>());
            for (int i : row) {
                if (i >= 0) {
                    EXPECT_TRUE(placed.insert(i).second) << "cell " << i << " placed twice";
                }
            }
        }
        // With duplicates ruled out above, equal counts mean that the layout places as many
        // distinct cells as the board has values.
        EXPECT_EQ(placed.size(), board["current"].size());
        for (const auto& b : board["blocks"]) {
            std::set<int> digits;
            for (int i : b["cells"]) digits.insert(std::abs(board["solution"][i].get<int>()));
            // A repeated digit would collapse in the set and make it smaller than the block. This
            // holds for all block types, cages and chains included.
            EXPECT_EQ(digits.size(), b["cells"].size()) << "a block's solution digits differ: " << b.dump();
            EXPECT_EQ(b.contains("sum"), b["type"] == "sum");
        }
        for (const auto& [cell, type] : board["specialCells"].items()) {
            int d = std::abs(board["solution"][std::stoi(cell)].get<int>());
            EXPECT_EQ(type, d % 2 ? "odd" : "even") << cell;
        }
    }
}

CLI_PER_VARIANT(CliBoardTextBundled);

}  // namespace
