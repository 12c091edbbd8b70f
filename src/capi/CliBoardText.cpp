/*
 * Turns the board of a session into text for a terminal or into a JSON object. Both entry points
 * read the board and the puzzle through the session and change neither. For text, the main board,
 * the cage map and the diagonal map each fill a GridStyle with two callbacks, one giving the group
 * of a cell and one its glyphs, and GridDrawing places the walls and rows from these. Chains need
 * lines between cells, so they are drawn on a character canvas of their own. Glyphs, not
 * characters, are the unit of width, which keeps columns aligned when colour codes are added.
 */
#include "CliBoardText.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "CliOutput.h"
#include "CliSession.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/model/VxSudModelBoard.h"

using nlohmann::json;

namespace {

// The version of the JSON object of a board; a change that removes or renames a field raises it.
// Raised when a field is removed or changes meaning (2: "variant" a number beside
// "variantName", "digits" instead of "valuesCount").
constexpr int kBoardJsonSchema = 2;

// The lookup may give null for a code it does not know; the fixed word keeps a null pointer from
// reaching the output stream.
const char* variantName(const std::string& code) {
    const char* name = SudVariantNameOfCode(code);
    return name ? name : "unknown";
}

// Any type without a case of its own is reported as a box, so a new block type needs a case here
// before the JSON can tell it apart.
const char* blockTypeName(int type) {
    switch (type) {
        case SudBlockTypeRow: return SUD_BLOCK_ROW;
        case SudBlockTypeColumn: return SUD_BLOCK_COL;
        case SudBlockTypeChain: return SUD_BLOCK_CHAIN;
        case SudBlockTypeSum: return SUD_BLOCK_SUM;
        case SudBlockTypeDiagonal: return SUD_BLOCK_DIAGONAL;
        default: return SUD_BLOCK_BOX;
    }
}

// One visible character, possibly wrapped in terminal escape codes.
using Glyph = std::string;
using Glyphs = std::vector<Glyph>;

// The result counts as one glyph however many bytes the escape codes add: '5' with code "31"
// becomes the colour start, the 5 and a reset, yet fills one column. Without colour, or with a
// null code, it is the bare character.
Glyph styled(char c, const char* code, bool color) {
    std::string g(1, c);
    return color && code ? std::string("\033[") + code + "m" + g + "\033[0m" : g;
}

// One glyph per byte, so this suits only single-byte text without escape codes.
Glyphs plain(const std::string& text) {
    Glyphs g;
    for (char c : text) g.emplace_back(1, c);
    return g;
}

// Lines joined, trailing blanks dropped.
std::string joinLine(const Glyphs& line) {
    std::string out;
    // Blanks are dropped after joining, from the end of the whole string. A coloured glyph ends in
    // its reset code, so the trimming stops there and never cuts into it.
    for (const auto& g : line) out += g;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + "\n";
}

// Index 0 gives a, 25 gives z, 26 gives A and 51 gives Z; anything outside that range gives a
// question mark instead of reading past the string.
char symbolOf(int index) {
    static const char* symbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return index >= 0 && index < 52 ? symbols[index] : '?';
}

// A grid drawing: every cell is width x height glyphs; walls are drawn between cells of
// different groups and between cells and gaps, so boxes, regions and cages share one
// way of being drawn.
struct GridStyle {
    int width = 3;
    int height = 1;
    // Both callbacks are called only with a valid cell index; gaps and positions off the board are
    // handled before they are reached.
    std::function<int(int cell)> group;
    // height rows of width glyphs for a cell.
    std::function<std::vector<Glyphs>(int cell)> content;
};

// Keeps references to the board and the style, so both must outlive the drawing. The callers build
// it as a temporary and draw at once, while the style and the locals its lambdas capture are still
// alive.
class GridDrawing {
public:
    GridDrawing(const VxSudModelBoard& board, const GridStyle& style) : b_(board), s_(style) {}

    std::string draw() const {
        const int rows = b_.getRowsCount(), cols = b_.getColsCount();
        // Room for the longest row number and one blank: 9 rows give 2, 16 rows give 3. The
        // header, the separators and the cell lines all start with this many glyphs, which keeps
        // them aligned.
        const int label = int(std::to_string(rows).size()) + 1;
        std::string out;
        Glyphs header(label, " ");
        for (int c = 0; c < cols; ++c) {
            // Each column takes width + 1 glyphs because a wall position comes before the cell.
            // With width 3 the letter goes to index 2, above the middle glyph of the cell.
            Glyphs cell(s_.width + 1, " ");
            cell[1 + s_.width / 2] = std::string(1, char('A' + c));
            header.insert(header.end(), cell.begin(), cell.end());
        }
        out += joinLine(header);
        // Runs one step past the last row, for the border below it; that step draws a separator
        // and no cells.
        for (int r = 0; r <= rows; ++r) {
            out += separator(r, label);
            if (r == rows) break;
            for (int k = 0; k < s_.height; ++k) {
                // The row number stands only on the middle line of a tall row, for example k = 1
                // when the height is 3.
                std::string number = k == s_.height / 2 ? std::to_string(r + 1) : std::string();
                // Right-aligns the number: with label 3, row 7 becomes one blank, "7" and one
                // blank. On lines without a number the whole label is blank.
                Glyphs line = plain(std::string(label - 1 - number.size(), ' ') + number + " ");
                for (int c = 0; c <= cols; ++c) {
                    line.push_back(vertical(r, c) ? "|" : " ");
                    if (c == cols) break;
                    int cell = cellAt(r, c);
                    // The content is built anew for each line of the row and indexed without a
                    // check, so the callback must return at least height rows, each of width
                    // glyphs.
                    Glyphs part = cell < 0 ? Glyphs(s_.width, " ") : s_.content(cell)[size_t(k)];
                    line.insert(line.end(), part.begin(), part.end());
                }
                out += joinLine(line);
            }
        }
        return out;
    }

private:
    // Gives -1 for a position off the board as well as for a gap in the layout. The wall tests
    // count on this, since they ask for neighbours one step beyond each edge.
    int cellAt(int r, int c) const {
        if (r < 0 || c < 0 || r >= b_.getRowsCount() || c >= b_.getColsCount()) return -1;
        int i = b_.getCellIndex(r, c);
        return i >= 0 && i < b_.getCellsCount() ? i : -1;
    }
    // Two gaps have no wall between them, and a cell beside a gap or the edge always has one. Two
    // cells of group -1 count as the same group, so cells that belong to no block are not fenced
    // off from each other.
    bool wall(int a, int b) const {
        if (a < 0 && b < 0) return false;
        if (a < 0 || b < 0) return true;
        return s_.group(a) != s_.group(b);
    }
    // The wall on the left side of column c; with c equal to the column count it is the right
    // border.
    bool vertical(int r, int c) const { return wall(cellAt(r, c - 1), cellAt(r, c)); }
    bool horizontal(int r, int c) const { return wall(cellAt(r - 1, c), cellAt(r, c)); }

    // The line above row r: a blank one is left out when cells are one line high.
    std::string separator(int r, int label) const {
        const int cols = b_.getColsCount();
        bool any = false;
        Glyphs line(label, " ");
        for (int c = 0; c <= cols; ++c) {
            // The four arms that may meet at this corner: the walls above and below it and those
            // to its left and right. Arms in both directions give "+", only upright ones "|", only
            // level ones "-", and none a blank.
            bool up = r > 0 && vertical(r - 1, c), down = r < b_.getRowsCount() && vertical(r, c);
            bool left = c > 0 && horizontal(r, c - 1), right = c < cols && horizontal(r, c);
            line.push_back((up || down) && (left || right) ? "+" : (up || down) ? "|" : (left || right) ? "-" : " ");
            if (c == cols) break;
            bool h = horizontal(r, c);
            // Only level walls count here. A line that would hold nothing but "|" can be left out
            // between rows one line high, because the rows themselves show those walls.
            any = any || h;
            for (int k = 0; k < s_.width; ++k) line.push_back(h ? "-" : " ");
        }
        return any || s_.height > 1 ? joinLine(line) : std::string();
    }

    const VxSudModelBoard& b_;
    const GridStyle& s_;
};

// What the main board shows of one cell, three glyphs wide.
class CellLook {
public:
    // The wrong and clashing sets are asked for once here, not for each cell drawn.
    CellLook(const VxSudModelBoard& b, bool color)
        : b_(b), color_(color), wrong_(b.getWrongCells()), clashing_(b.getConflictCells()) {}

    // Returns exactly three glyphs in each branch, the symbol in the middle; mainBoard relies on
    // this width when it places the value.
    Glyphs value(int cell) const {
        int d = b_.getCellDigit(cell);
        bool clash = clashing_->containsValue(cell);
        // An empty cell returns before the wrong and clash signs are considered, so it shows only
        // whether it must be odd, even or neither.
        if (d == 0) {
            char blank = b_.isSpecialOddCell(cell) ? 'o' : b_.isSpecialEvenCell(cell) ? 'e' : '.';
            return {" ", std::string(1, blank), " "};
        }
        char symbol = cliDigitSymbol(d);
        // A negative initial value marks a given. It returns before the test for wrong digits, so
        // a given is never shown as wrong. Brackets take both side glyphs, so the clash star of a
        // given appears only with colour.
        if (b_.getCellInitial(cell) < 0) {
            if (color_) return {" ", styled(symbol, clash ? "1;33" : "1", true), clash ? "*" : " "};
            return {"[", std::string(1, symbol), "]"};
        }
        bool wrong = wrong_->containsValue(cell);
        // Wrong outranks clashing: an entry that is both is red with "!", and the star and yellow
        // are for entries that only clash.
        const char* code = wrong ? "31" : clash ? "33" : "36";
        return {" ", styled(symbol, code, color_), wrong ? "!" : clash ? "*" : " "};
    }

    bool anyWrong() const { return !wrong_->empty(); }
    bool anyClash() const { return !clashing_->empty(); }

private:
    const VxSudModelBoard& b_;
    bool color_;
    VxSudModelBoard::SetPtr wrong_, clashing_;
};

// The first box holding each cell (-1 for none): the groups of the main board.
std::vector<int> boxes(const VxSudModelBoard& b) {
    std::vector<int> box(size_t(b.getCellsCount()), -1);
    // Cells outside every box keep -1 and so form one group. Where boxes overlap, a cell stays
    // with the box met first in the board's map, so the walls follow that one.
    for (const auto& [id, block] : b.allBlocksByUniqueId())
        if (block->getType() == SudBlockTypeBox)
            for (int c : *block)
                if (c >= 0 && c < b.getCellsCount() && box[size_t(c)] < 0) box[size_t(c)] = id;
    return box;
}

// The blocks of one type, in file order.
std::vector<const VxSudBlockCellsSet*> blocksOfType(const VxSudModelBoard& b, int type) {
    // The pointers own nothing; they are for use while the board keeps its blocks.
    std::vector<const VxSudBlockCellsSet*> out;
    for (const auto& [id, block] : b.allBlocksByUniqueId())
        if (block->getType() == type) out.push_back(block.get());
    return out;
}

// Draws each cell either as one line with its value or, with marks, as a small grid that is nearly
// square. The lambdas capture locals by reference, which holds because the drawing is finished
// before the function returns.
std::string mainBoard(const VxSudModelBoard& b, const CliBoardTextOptions& o, const std::vector<int>& box) {
    CellLook look(b, o.color);
    GridStyle style;
    style.group = [&](int cell) { return box[size_t(cell)]; };
    // The values count includes the zero of an empty cell, so the highest digit is one less.
    const int n = b.getValuesCount() - 1;
    // Marks per line, rounded up: 9 digits give 3, 6 give 3 and 16 give 4. The minimum of 1 keeps
    // the divisions below from dividing by zero.
    const int side = std::max(1, int(std::ceil(std::sqrt(double(n)))));
    if (!o.marks) {
        style.content = [&](int cell) { return std::vector<Glyphs>{look.value(cell)}; };
        return GridDrawing(b, style).draw();
    }
    // Each cell a side x rows grid of its marks, with a blank column on both sides.
    style.width = side + 2;
    // Division rounded up, so a partly filled last line still has room: 6 digits at 3 per line
    // give 2 lines, and 5 digits also give 2.
    style.height = (n + side - 1) / side;
    style.content = [&](int cell) {
        std::vector<Glyphs> rows(size_t(style.height), Glyphs(size_t(style.width), " "));
        if (b.getCellDigit(cell) != 0) {
            Glyphs v = look.value(cell);
            // Centres the three glyphs of the value on the middle line: at width 5 they start at
            // column 1. The width is at least 3, so the subtraction cannot go below zero.
            for (size_t k = 0; k < v.size() && k < rows[0].size(); ++k)
                rows[size_t(style.height / 2)][(size_t(style.width) - v.size()) / 2 + k] = v[k];
            return rows;
        }
        auto marks = b.pencilMarksForCell(cell);
        for (int d = 1; d <= n; ++d)
            rows[size_t((d - 1) / side)][size_t(1 + (d - 1) % side)] =
                marks->containsValue(d) ? std::string(1, cliDigitSymbol(d)) : std::string(".");
        // The letter goes into the blank left column, so it hides no mark.
        if (b.isSpecialOddCell(cell)) rows[0][0] = "o";
        if (b.isSpecialEvenCell(cell)) rows[0][0] = "e";
        return rows;
    };
    return GridDrawing(b, style).draw();
}

// Cages drawn as regions, each with its total in its first cell.
std::string cageMap(const VxSudModelBoard& b) {
    auto cages = blocksOfType(b, SudBlockTypeSum);
    std::vector<int> cageOf(size_t(b.getCellsCount()), -1);
    std::vector<int> firstCell(cages.size(), -1);
    for (size_t k = 0; k < cages.size(); ++k)
        for (int c : *cages[k]) {
            // Indexes off the board are skipped, as they would write outside the vectors.
            if (c < 0 || c >= b.getCellsCount()) continue;
            cageOf[size_t(c)] = int(k);
            // The first cell is the one with the lowest index, whatever the order of the cells in
            // the block.
            if (firstCell[k] < 0 || c < firstCell[k]) firstCell[k] = c;
        }
    GridStyle style;
    style.group = [&](int cell) { return cageOf[size_t(cell)]; };
    style.content = [&](int cell) {
        int k = cageOf[size_t(cell)];
        // A cell outside every cage shows a dot, which tells it from a cage cell that merely does
        // not carry the total.
        if (k < 0) return std::vector<Glyphs>{plain(" . ")};
        if (firstCell[size_t(k)] != cell) return std::vector<Glyphs>{plain("   ")};
        std::string sum = std::to_string(cages[size_t(k)]->getSum());
        // Pads on the left to the cell width of three: 7 becomes two blanks and "7", 15 one blank
        // and "15".
        return std::vector<Glyphs>{plain((sum.size() < 3 ? std::string(3 - sum.size(), ' ') : "") + sum)};
    };
    return "cages, each with its total:\n" + GridDrawing(b, style).draw();
}

// Diagonals drawn as \ and / over the boxes (X where two cross).
std::string diagonalMap(const VxSudModelBoard& b, const std::vector<int>& box) {
    std::vector<char> mark(size_t(b.getCellsCount()), '.');
    for (const auto* d : blocksOfType(b, SudBlockTypeDiagonal)) {
        std::vector<int32_t> cells = d->values();
        int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
        char slash = '\\';
        // The first two cells give the direction. From row 0, column 0 to row 1, column 1 the
        // product is 1, a backslash; from row 0, column 8 to row 1, column 7 it is -1, a slash.
        // With fewer than two cells the backslash stays.
        if (cells.size() >= 2 && b.getCellRowCol(cells[0], r0, c0) && b.getCellRowCol(cells[1], r1, c1))
            slash = (r1 - r0) * (c1 - c0) > 0 ? '\\' : '/';
        for (int c : cells) {
            if (c < 0 || c >= b.getCellsCount()) continue;
            char& m = mark[size_t(c)];
            // A second diagonal of the same direction leaves the sign as it is; the other
            // direction makes it X, and X stays X.
            m = m == '.' || m == slash ? slash : 'X';
        }
    }
    GridStyle style;
    style.group = [&](int cell) { return box[size_t(cell)]; };
    style.content = [&](int cell) { return std::vector<Glyphs>{plain(std::string(" ") + mark[size_t(cell)] + " ")}; };
    return "diagonals:\n" + GridDrawing(b, style).draw();
}

// Chains drawn by letter with their links between them ("-" and "|"; a link passes over
// the cells between its ends), then the links listed.
std::string chainMap(const VxSudModelBoard& b) {
    auto chains = blocksOfType(b, SudBlockTypeChain);
    std::vector<char> letter(size_t(b.getCellsCount()), '.');
    // The first chain gets a, the second b. A cell that more than one chain holds shows a star.
    for (size_t k = 0; k < chains.size(); ++k)
        for (int c : *chains[k])
            if (c >= 0 && c < b.getCellsCount()) letter[size_t(c)] = letter[size_t(c)] == '.' ? symbolOf(int(k)) : '*';
    const int rows = b.getRowsCount(), cols = b.getColsCount();
    const int label = int(std::to_string(rows).size()) + 1;
    // Letters on even lines, two columns apart from the next cell; links between them.
    std::vector<std::string> canvas(size_t(2 * rows - 1), std::string(size_t(label + 4 * cols), ' '));
    // The letter of column c stands at label + 4c + 2, the same place as its letter in the header
    // below. Changing the spacing means changing both, and the bounds of the links too.
    auto at = [&](int line, int col) -> char& { return canvas[size_t(line)][size_t(label + 4 * col + 2)]; };
    for (int r = 0; r < rows; ++r) {
        std::string number = std::to_string(r + 1);
        canvas[size_t(2 * r)].replace(size_t(label - 1 - int(number.size())), number.size(), number);
        for (int c = 0; c < cols; ++c) {
            int cell = b.getCellIndex(r, c);
            if (cell >= 0 && cell < b.getCellsCount()) at(2 * r, c) = letter[size_t(cell)];
        }
    }
    const VxGenModelBridgesMap* links = b.getBridgesMap();
    const int count = links ? links->getBridgesCount() : 0;
    for (int k = 0; k < count; ++k) {
        int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
        // A link with an end that has no row and column is not drawn.
        if (!b.getCellRowCol(links->getBridgeStart(k), r0, c0) || !b.getCellRowCol(links->getBridgeEnd(k), r1, c1)) continue;
        if (r0 == r1) {
            // Fills the space between the two letters: with label 2, columns 0 and 1 have letters
            // at 4 and 8, and the dashes go to 5, 6 and 7. Only blanks are replaced, so the letter
            // of a cell passed over stays.
            for (int x = label + 4 * std::min(c0, c1) + 3; x < label + 4 * std::max(c0, c1) + 2; ++x)
                if (canvas[size_t(2 * r0)][size_t(x)] == ' ') canvas[size_t(2 * r0)][size_t(x)] = '-';
        } else if (c0 == c1) {
            for (int line = 2 * std::min(r0, r1) + 1; line < 2 * std::max(r0, r1); ++line)
                if (at(line, c0) == ' ') at(line, c0) = '|';
        }
    }
    std::string out = "chains, by letter, with their links (each joins cells of one chain, over any cells between):\n";
    Glyphs header(size_t(label), " ");
    for (int c = 0; c < cols; ++c) {
        Glyphs cell(4, " ");
        cell[2] = std::string(1, char('A' + c));
        header.insert(header.end(), cell.begin(), cell.end());
    }
    out += joinLine(header);
    for (const std::string& line : canvas) out += joinLine(plain(line));
    if (count > 0) {
        out += "links:";
        for (int k = 0; k < count; ++k)
            out += " " + cliCellName(b, links->getBridgeStart(k)) + "-" + cliCellName(b, links->getBridgeEnd(k));
        out += "\n";
    }
    return out;
}

std::string joinSet(const VxGenModelIntSet& set) {
    std::string out;
    for (int v : set) out += (out.empty() ? "" : " ") + std::string(1, cliDigitSymbol(v));
    return out;
}

// A null set gives an empty array, so readers always find an array here.
json setJson(const VxGenModelIntSet* set) {
    json a = json::array();
    if (set)
        for (int v : *set) a.push_back(v);
    return a;
}

// Keys are cell indexes written as text, since JSON object keys are strings. Cells with a null or
// empty set are left out.
json marksJson(const VxSudModelBoard::CellSets& sets) {
    json o = json::object();
    for (const auto& [cell, set] : sets)
        if (set && set->count() > 0) o[std::to_string(cell)] = setJson(set.get());
    return o;
}

// Takes seconds and gives hours, minutes and seconds: 3725 becomes 1:02:05. Hours are neither
// padded nor wrapped at a day.
std::string playTimeText(long long t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", t / 3600, (t % 3600) / 60, t % 60);
    return buf;
}

}  // namespace

// The board and the puzzle of the session are dereferenced without a null test, so a puzzle must
// be loaded before the call. Parts that would be empty are left out, while the variant and state
// lines are always written.
std::string cliBoardText(const CliSession& session, const CliBoardTextOptions& o) {
    const VxSudModelBoard& b = *session.board();
    const std::vector<int> box = boxes(b);
    std::ostringstream out;
    out << mainBoard(b, o, box);
    CellLook look(b, o.color);
    bool odd = false, even = false;
    for (int i = 0; i < b.getCellsCount(); ++i) {
        odd = odd || b.isSpecialOddCell(i);
        even = even || b.isSpecialEvenCell(i);
    }
    // Apart from the first entry, a sign is explained only when the board has a cell it applies
    // to.
    std::string legend = o.color ? "bold: given" : "[5]: given";
    if (look.anyWrong()) legend += ", 5!: not the solution's digit";
    if (look.anyClash()) legend += ", 5*: clashes";
    if (odd) legend += ", o: odd";
    if (even) legend += ", e: even";
    out << legend << '\n';
    if (!blocksOfType(b, SudBlockTypeSum).empty()) out << cageMap(b);
    if (!blocksOfType(b, SudBlockTypeDiagonal).empty()) out << diagonalMap(b, box);
    if (!blocksOfType(b, SudBlockTypeChain).empty()) out << chainMap(b);

    // The items are gathered before anything is written, so a title never stands alone when all
    // the sets are empty.
    auto listMarks = [&](const char* title, const VxSudModelBoard::CellSets& sets) {
        std::vector<std::string> items;
        for (const auto& [cell, set] : sets)
            if (set && set->count() > 0) items.push_back(cliCellName(b, cell) + ": " + joinSet(*set));
        if (items.empty()) return;
        out << title << ":";
        for (const auto& it : items) out << "  " << it;
        out << '\n';
    };
    // With marks drawn inside the cells, listing them again would repeat them; the excluded ones
    // appear only in this list.
    if (!o.marks) listMarks("pencil marks", b.allPencilMarks());
    listMarks("excluded", b.allExcludedPencilmarks());
    auto listCells = [&](const char* title, const std::vector<int32_t>& cells) {
        if (cells.empty()) return;
        out << title << ":";
        for (int32_t c : cells) out << ' ' << cliCellName(b, c);
        out << '\n';
    };
    listCells("wrong", b.getWrongCells()->values());
    listCells("clashing", b.getConflictCells()->values());
    const VxGenPuzzle* p = session.puzzle();
    out << "variant " << p->getVariant() << " (" << variantName(p->getVariant()) << "), " << b.getCellsCount()
        << " cells, digits 1-" << cliDigitSymbol(b.getValuesCount() - 1) << '\n';
    // Solved is tested first, so a board that is both solved and cleared reads as solved.
    out << "state: " << (b.getIsSolved() ? "solved" : b.getIsCleared() ? "cleared" : "in play") << ", errors "
        << b.getErrorsInPuzzle() << ", undo " << (b.hasUndo() ? "yes" : "no") << ", redo "
        << (b.hasRedo() ? "yes" : "no") << ", play time " << playTimeText(p->getPlayTime()) << '\n';
    return out.str();
}

// Needs a loaded puzzle, as the text form does. Cells are named by index throughout: position i of
// "current" and "solution" is the cell that "layout", "blocks" and "links" call i.
json cliBoardJson(const CliSession& session) {
    const VxSudModelBoard& b = *session.board();
    json current = json::array(), solution = json::array();
    for (int i = 0; i < b.getCellsCount(); ++i) {
        current.push_back(b.getCellCurrent(i));
        solution.push_back(b.getCellSolution(i));
    }
    json layout = json::array();
    for (int r = 0; r < b.getRowsCount(); ++r) {
        json row = json::array();
        for (int c = 0; c < b.getColsCount(); ++c) {
            // Gaps in the layout are written as -1, so each row has the full number of columns.
            int i = b.getCellIndex(r, c);
            row.push_back(i >= 0 && i < b.getCellsCount() ? i : -1);
        }
        layout.push_back(row);
    }
    json blocks = json::array();
    for (const auto& [id, block] : b.allBlocksByUniqueId()) {
        json o{{"id", id}, {"type", blockTypeName(block->getType())}, {"cells", block->values()}};
        // Only cages carry a "sum" field; readers must not expect it on other blocks.
        if (block->getType() == SudBlockTypeSum) o["sum"] = block->getSum();
        blocks.push_back(o);
    }
    json links = json::array();
    if (const VxGenModelBridgesMap* m = b.getBridgesMap())
        for (int k = 0; k < m->getBridgesCount(); ++k) links.push_back({m->getBridgeStart(k), m->getBridgeEnd(k)});
    json special = json::object();
    // Cells without a special type are left out, so an ordinary board gives an empty object.
    for (int i = 0; i < b.getCellsCount(); ++i)
        if (std::string t = b.specialCellType(i); !t.empty()) special[std::to_string(i)] = t;
    json board{{"schema", kBoardJsonSchema},
                {"rows", b.getRowsCount()},
                {"cols", b.getColsCount()},
                {"digits", b.getValuesCount() - 1},
                {"layout", layout},
                {"blocks", blocks},
                {"links", links},
                {"specialCells", special},
                {"current", current},
                {"solution", solution},
                {"pencilMarks", marksJson(b.allPencilMarks())},
                {"excluded", marksJson(b.allExcludedPencilmarks())},
                {"solved", b.getIsSolved()},
                {"cleared", b.getIsCleared()},
                {"errors", b.getErrorsInPuzzle()},
                {"wrongCells", b.getWrongCells()->values()},
                {"conflictCells", b.getConflictCells()->values()},
                {"hasUndo", b.hasUndo()},
                {"hasRedo", b.hasRedo()},
                {"playTime", session.puzzle()->getPlayTime()}};
    // Adds "variant" and "variantName" through the shared helper, which keeps their form the same
    // wherever it is used.
    cliAddVariantFields(board, session.puzzle()->getVariant());
    return board;
}
