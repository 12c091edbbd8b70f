/*
 * Reads and writes the sectioned text form of a puzzle. Parsing goes through a Reader used for one
 * input: readLines sorts the lines by key into values_ and maps_, then build turns them into p_.
 * The order in build matters, because the layout numbers the cells, the digit count bounds the
 * givens and sizes the squares, and the corners in squares_ serve the diagonals and the choice of
 * variant. Each step reports through fail(), which stops the rest. Writing goes the other way,
 * drawing the layout once for each kind of group with the same marks and positions the Reader
 * understands.
 */
#include "sudoku/import/VxSudImportText.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <numeric>
#include <tuple>

#include "sudoku/import/VxSudImportLine.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/VxSudFormatLimits.h"

namespace {

// Marks a grid position without a cell, unlike '.', which is a cell with nothing in it. Reading
// and drawing share this constant.
const char kGap = '-';

std::string trim(std::string_view s) {
    // The bounds close in on the text from both ends and stop when they meet, so a string of
    // blanks gives an empty one. The casts are needed because std::isspace is undefined for
    // negative char values.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Lets map rows be spaced for reading: "53. .7." becomes "53..7.", so columns are counted without
// the blanks.
std::string withoutSpaces(std::string_view s) {
    std::string out;
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
    return out;
}

std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // The empty test keeps runs of blanks from making empty words. The clear() is needed
            // because a moved-from string has no specified content.
            if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

// Reads an unsigned number of one to six digits. The length limit keeps the value at or below
// 999999, so the multiplication can't overflow; signs and blanks are refused. On failure v may
// hold a partial value: "12a" leaves 12.
bool readInt(std::string_view s, int32_t& v) {
    if (s.empty() || s.size() > 6) return false;
    v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    return true;
}

// A map section: one string per grid row, with the line each came from.
struct Map {
    // The line of the key itself, used for errors that concern the section as a whole.
    int32_t line = 0;
    std::vector<std::pair<int32_t, std::string>> rows;
};

class Reader {
public:
    bool parse(std::string_view input, VxSudImportPuzzle& out, std::string& error) {
        // build relies on a non-empty "grid" section, which readLines has checked by the time it
        // returns true.
        if (!readLines(input) || !build()) {
            error = "text: " + error_;
            return false;
        }
        out = std::move(p_);
        return true;
    }

private:
    // Always returns false, so that callers can write "return fail(...)". A line of 0 stands for
    // an error that belongs to no single line and leaves the number out.
    bool fail(int32_t line, const std::string& message) {
        error_ = line > 0 ? "line " + std::to_string(line) + ": " + message : message;
        return false;
    }

    bool readLines(std::string_view input) {
        int32_t number = 0;
        std::string section;
        // The bound is inclusive because start may equal the size after a final line break; that
        // last empty piece is skipped like a blank line. Setting start to one past the end then
        // finishes the loop.
        for (size_t start = 0; start <= input.size();) {
            size_t end = input.find('\n', start);
            if (end == std::string_view::npos) end = input.size();
            std::string line = trim(input.substr(start, end - start));
            start = end + 1;
            ++number;
            // Blank lines and comments don't close a section. A '#' counts only at the start of a
            // line, so "name: No #5" keeps its text.
            if (line.empty() || line[0] == '#') continue;
            // A line with a colon anywhere is a key line, whatever section is open. Only the first
            // colon splits it, so "name: a: b" has the value "a: b".
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string key = trim(line.substr(0, colon));
                std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
                std::string value = trim(line.substr(colon + 1));
                if (seen_.count(key)) return fail(number, "\"" + key + "\" appears twice");
                // Keys are stored in lower case, so "Grid:" and "grid:" count as the same key for
                // the duplicate check.
                seen_[key] = number;
                // Closes the open section. After a key with a single value, such as "name:", a
                // line without a key is therefore refused instead of joining the section before
                // it.
                section.clear();
                if (isMapKey(key) || key == "links") {
                    if (!value.empty()) return fail(number, "\"" + key + "\" takes its rows on the lines below it");
                    section = key;
                    maps_[key].line = number;
                } else if (key == "sums") {
                    // The only section that may begin on the key's own line and go on below it, so
                    // an empty value is accepted here.
                    section = key;
                    values_[key] = value;
                } else if (isValueKey(key)) {
                    if (value.empty()) return fail(number, "\"" + key + "\" has no value");
                    values_[key] = value;
                } else {
                    return fail(number, "unknown key \"" + key + "\"");
                }
                continue;
            }
            if (section.empty()) return fail(number, "\"" + line + "\" is outside any section");
            if (section == "sums") {
                // The added space keeps the last sum of one line apart from the first of the next;
                // readCages splits the joined text into words.
                values_[section] += " " + line;
            } else {
                // Link lines keep their blanks because readLinks splits them into words; map rows
                // lose theirs so that each character is one column.
                maps_[section].rows.push_back({number, section == "links" ? line : withoutSpaces(line)});
            }
        }
        if (!maps_.count("grid") || maps_["grid"].rows.empty()) return fail(0, "the puzzle has no \"grid:\" section");
        return true;
    }

    static bool isMapKey(const std::string& key) {
        return key == "grid" || key == "regions" || key == "cages" || key == "parity" || key == "chains";
    }
    static bool isValueKey(const std::string& key) {
        return key == "variant" || key == "name" || key == "digits" || key == "boxes" || key == "grids" ||
               key == "diagonals";
    }

    bool build() {
        // This reference stays valid although later steps may add entries to maps_, since std::map
        // doesn't move its elements.
        const Map& grid = maps_["grid"];
        int32_t height = int32_t(grid.rows.size()), width = 0;
        // The longest row sets the width. Positions past the end of a shorter row stay false in
        // present and so become gaps.
        for (const auto& [line, row] : grid.rows) width = std::max(width, int32_t(row.size()));
        std::vector<bool> present(size_t(width) * height, false);
        for (int32_t r = 0; r < height; ++r)
            for (int32_t c = 0; c < int32_t(grid.rows[r].second.size()); ++c)
                present[size_t(r) * width + c] = grid.rows[r].second[c] != kGap;
        p_.layOut(width, height, present);
        if (p_.cellCount() == 0) return fail(grid.line, "the grid holds no cells");

        // Has to run before the givens are read, as the digit count decides which characters are
        // allowed.
        if (!readDigits(width, height)) return false;
        for (int32_t r = 0; r < height; ++r)
            for (int32_t c = 0; c < int32_t(grid.rows[r].second.size()); ++c) {
                char ch = grid.rows[r].second[c];
                if (ch == kGap) continue;
                // An empty cell reads as 0, which passes the range test and is stored as "no
                // given". In a puzzle of 9 digits an 'A' reads as 10 and is refused.
                int32_t d = VxSudImportLine::digitOf(ch);
                if (d < 0 || d > p_.digitCount)
                    return fail(grid.rows[r].first, std::string("'") + ch + "' is not a digit of this puzzle");
                p_.givens[p_.cellAt(r, c)] = d;
            }
        // The chain stops at the first failure, so the first error is the one reported.
        // readSquares must come before readDiagonals and readVariant, which both use squares_.
        return readSquares() && readRegions() && readDiagonals() && readCages() && readParity() && readChains() &&
               readVariant() && readName();
    }

    bool readDigits(int32_t width, int32_t height) {
        // A stated digit count wins over the shape of the grid. Without one the grid must be a
        // single square, and its side is the count.
        if (values_.count("digits")) {
            if (!readInt(values_["digits"], p_.digitCount) || p_.digitCount < 1 ||
                p_.digitCount > VxSudFormatLimits::kMaxDigit)
                return fail(seen_["digits"], "\"digits\" must be a number from 1 to " +
                                                 std::to_string(VxSudFormatLimits::kMaxDigit));
            return true;
        }
        // With several grids the overall width says nothing about the side of each one, so it
        // can't be derived.
        if (values_.count("grids")) return fail(seen_["grids"], "several grids need \"digits:\"");
        if (width != height) return fail(maps_["grid"].line, "a grid that is not square needs \"digits:\" and \"grids:\"");
        p_.digitCount = width;
        return true;
    }

    // "r5c12": a cell by its 1-based grid row and column.
    bool readPosition(const std::string& word, int32_t line, int32_t& row, int32_t& col) {
        // For "r5c12" the 'c' is at index 2, so the row text is "5" and the column text "12",
        // giving row 4 and column 11 once counted from 0. The test for a missing 'c' must stay
        // ahead of the substr calls that use its index; "rc12" fails because its row text is
        // empty.
        size_t c = word.find_first_of("cC");
        if (word.size() < 4 || (word[0] != 'r' && word[0] != 'R') || c == std::string::npos ||
            !readInt(std::string_view(word).substr(1, c - 1), row) || !readInt(std::string_view(word).substr(c + 1), col) ||
            row < 1 || col < 1)
            return fail(line, "\"" + word + "\" is not a position like r1c1");
        --row, --col;
        return true;
    }

    bool readCell(const std::string& word, int32_t line, int32_t& cell) {
        int32_t row = 0, col = 0;
        if (!readPosition(word, line, row, col)) return false;
        // cellAt gives -1 both for a gap and for a position off the grid, so one test covers both.
        cell = p_.cellAt(row, col);
        if (cell < 0) return fail(line, "\"" + word + "\" is not a cell of the grid");
        return true;
    }

    bool readSquares() {
        int32_t boxWidth = 0, boxHeight = 0;
        // Regions or chains take the place of the default boxes; boxes given explicitly are used
        // beside them.
        bool ownGroups = maps_.count("regions") || maps_.count("chains");
        if (values_.count("boxes")) {
            std::string v = values_["boxes"];
            size_t x = v.find('x');
            // "none" leaves both sizes at 0, which makes addSquare add rows and columns but no
            // boxes.
            if (v != "none" && (x == std::string::npos || !readInt(std::string_view(v).substr(0, x), boxWidth) ||
                                !readInt(std::string_view(v).substr(x + 1), boxHeight) || boxWidth == 0 ||
                                boxHeight == 0))
                return fail(seen_["boxes"], "\"boxes\" must be WIDTHxHEIGHT or none");
            // The product is taken in 64 bits because two six-digit factors can reach about 10^12.
            // Boxes of 3x3 fit 9 digits, while 3x2 would be refused there.
            if (boxWidth > 0 && int64_t(boxWidth) * boxHeight != p_.digitCount)
                return fail(seen_["boxes"], "boxes of " + v + " do not hold " + std::to_string(p_.digitCount) + " cells");
        } else if (!ownGroups) {
            std::tie(boxWidth, boxHeight) = vxSudImportDefaultBox(p_.digitCount);
            if (boxWidth == 0)
                return fail(seen_["grid"], "no box size is known for " + std::to_string(p_.digitCount) +
                                               " digits; give \"boxes:\"");
        }
        // Without "grids:" there is one square starting at the top left corner, and its errors are
        // reported at the grid's line.
        std::vector<std::string> corners = values_.count("grids") ? words(values_["grids"]) : std::vector<std::string>{"r1c1"};
        int32_t line = values_.count("grids") ? seen_["grids"] : seen_["grid"];
        for (const auto& corner : corners) {
            int32_t top = 0, left = 0;
            if (!readPosition(corner, line, top, left)) return false;
            squares_.push_back({top, left});
            std::string error;
            if (!p_.addSquare(top, left, p_.digitCount, boxWidth, boxHeight, error)) return fail(line, error);
        }
        return true;
    }

    // Calls fn(cell, character) for every cell of a map, checking that it has the grid's shape.
    template <class Fn>
    bool forEachMapCell(const std::string& key, Fn fn) {
        const Map& map = maps_[key];
        const Map& grid = maps_["grid"];
        // Equal row counts are what make the index into the grid's rows valid in the loop below.
        if (map.rows.size() != grid.rows.size())
            return fail(map.line, "\"" + key + "\" has " + std::to_string(map.rows.size()) + " rows; the grid has " +
                                      std::to_string(grid.rows.size()));
        for (size_t r = 0; r < map.rows.size(); ++r) {
            const auto& [line, row] = map.rows[r];
            if (row.size() != grid.rows[r].second.size())
                return fail(line, "this row of \"" + key + "\" is not as long as the grid's");
            for (size_t c = 0; c < row.size(); ++c) {
                int32_t cell = p_.cellAt(int32_t(r), int32_t(c));
                // Refuses a mismatch in either direction: a mark where the grid has a gap, and a
                // gap where the grid has a cell.
                if ((cell < 0) != (row[c] == kGap))
                    return fail(line, "the gaps of \"" + key + "\" differ from the grid's at column " + std::to_string(c + 1));
                // fn is called for real cells only, in reading order. When it returns false it has
                // already set the message, so none is added here.
                if (cell >= 0 && !fn(cell, row[c], line)) return false;
            }
        }
        return true;
    }

    // Groups the cells of a map by their letter ("." for none), in order of first appearance.
    bool readGroups(const std::string& key, std::vector<std::pair<char, std::vector<int32_t>>>& groups) {
        std::map<char, size_t> index;
        return forEachMapCell(key, [&](int32_t cell, char ch, int32_t line) {
            if (ch == '.') return true;
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                return fail(line, std::string("'") + ch + "' in \"" + key + "\" is neither a letter, a digit nor '.'");
            // A new letter gets the current number of groups as its index, which is where the next
            // line appends it. For the marks B, A, B the groups are B at 0 with two cells and A at
            // 1 with one. Upper and lower case are different letters.
            auto [at, added] = index.try_emplace(ch, groups.size());
            if (added) groups.push_back({ch, {}});
            groups[at->second].second.push_back(cell);
            return true;
        });
    }

    bool readRegions() {
        if (!maps_.count("regions")) return true;
        std::vector<std::pair<char, std::vector<int32_t>>> groups;
        if (!readGroups("regions", groups)) return false;
        // Regions become ordinary box blocks, without a total or links. Their sizes aren't
        // compared with the digit count here.
        for (auto& [ch, cells] : groups) p_.addBlock({SUD_BLOCK_BOX, std::move(cells), -1, {}});
        return true;
    }

    bool readDiagonals() {
        if (!values_.count("diagonals")) return true;
        std::string v = values_["diagonals"];
        // "both" sets the two flags and "none" neither, so only an unknown word ends up in the
        // error branch.
        bool mainD = v == "both" || v == "main", antiD = v == "both" || v == "anti";
        if (!mainD && !antiD && v != "none")
            return fail(seen_["diagonals"], "\"diagonals\" must be both, main, anti or none");
        // The same choice applies to each square of a puzzle with several grids.
        for (auto [top, left] : squares_) p_.addDiagonals(top, left, p_.digitCount, mainD, antiD);
        return true;
    }

    bool readCages() {
        if (!maps_.count("cages")) {
            if (values_.count("sums")) return fail(seen_["sums"], "\"sums\" without \"cages\"");
            return true;
        }
        // Cages and sums are accepted only together, so each block added below has a total.
        if (!values_.count("sums")) return fail(maps_["cages"].line, "\"cages\" without \"sums\"");
        std::map<char, int32_t> sums;
        for (const auto& w : words(values_["sums"])) {
            int32_t sum;
            // The shortest valid word has three characters, such as "a=5": one for the cage, the
            // sign and a digit. The size test comes first so that w[1] and the text after it
            // exist.
            if (w.size() < 3 || w[1] != '=' || !readInt(std::string_view(w).substr(2), sum))
                return fail(seen_["sums"], "\"" + w + "\" is not a cage sum like a=12");
            if (!sums.emplace(w[0], sum).second) return fail(seen_["sums"], std::string("two sums for the cage ") + w[0]);
        }
        std::vector<std::pair<char, std::vector<int32_t>>> groups;
        if (!readGroups("cages", groups)) return false;
        for (auto& [ch, cells] : groups) {
            auto at = sums.find(ch);
            if (at == sums.end()) return fail(seen_["sums"], std::string("the cage ") + ch + " has no sum");
            p_.addBlock({SUD_BLOCK_SUM, std::move(cells), at->second, {}});
            // Used sums are removed, so whatever remains after the loop belongs to a letter that
            // is not on the map.
            sums.erase(at);
        }
        if (!sums.empty()) return fail(seen_["sums"], std::string("the sum for ") + sums.begin()->first + " has no cage");
        return true;
    }

    bool readParity() {
        if (!maps_.count("parity")) return true;
        return forEachMapCell("parity", [&](int32_t cell, char ch, int32_t line) {
            // Either case of the letter is accepted, and '.' leaves the cell unmarked. The cells
            // are appended in reading order.
            if (ch == 'o' || ch == 'O') p_.specialCells.push_back({cell, SUD_SPECIAL_CELL_ODD});
            else if (ch == 'e' || ch == 'E') p_.specialCells.push_back({cell, SUD_SPECIAL_CELL_EVEN});
            else if (ch != '.') return fail(line, std::string("'") + ch + "' in \"parity\" is neither o, e nor '.'");
            return true;
        });
    }

    bool readChains() {
        if (!maps_.count("chains")) {
            if (maps_.count("links")) return fail(maps_["links"].line, "\"links\" without \"chains\"");
            return true;
        }
        std::vector<std::pair<char, std::vector<int32_t>>> groups;
        if (!readGroups("chains", groups)) return false;
        std::map<char, std::pair<int32_t, std::vector<std::pair<int32_t, int32_t>>>> given;
        // All link lines are read before the chains are matched, so a malformed one is reported
        // ahead of any problem with joining a chain.
        if (!readLinks(given)) return false;
        for (auto& [ch, cells] : groups) {
            // A chain holds distinct digits: refuse an oversized one before linking it,
            // which costs the cube of its size.
            if (int32_t(cells.size()) > p_.digitCount)
                return fail(maps_["chains"].line, std::string("the chain ") + ch + " has " + std::to_string(cells.size()) +
                                                      " cells for " + std::to_string(p_.digitCount) + " digits");
            // The cells are copied, not moved, because linkChain still needs them below.
            VxSudImportBlock chain{SUD_BLOCK_CHAIN, cells, -1, {}};
            auto at = given.find(ch);
            // Links in the input replace the derived ones entirely. The entry is erased once used,
            // so anything left after the loop names a letter without a chain.
            if (at != given.end()) {
                chain.edges = at->second.second;
                given.erase(at);
            } else if (!linkChain(cells, chain.edges)) {
                return fail(maps_["chains"].line, std::string("the chain ") + ch +
                                                      " cannot be joined by links along rows and columns; list its links");
            }
            p_.addBlock(std::move(chain));
        }
        if (!given.empty())
            return fail(given.begin()->second.first, std::string("links for ") + given.begin()->first + ", which is no chain");
        return true;
    }

    // "A = r1c1-r1c4 r1c4-r3c4": the links of one chain.
    bool readLinks(std::map<char, std::pair<int32_t, std::vector<std::pair<int32_t, int32_t>>>>& given) {
        if (!maps_.count("links")) return true;
        for (const auto& [line, text] : maps_["links"].rows) {
            std::vector<std::string> w = words(text);
            // At least three words are needed: the chain's letter, the "=" and one link. Each
            // accepted line therefore adds at least one link, which is why a non-empty entry below
            // means the letter came up before.
            if (w.size() < 3 || w[0].size() != 1 || w[1] != "=")
                return fail(line, "a links line reads like A = r1c1-r1c2 r1c2-r2c2");
            auto& entry = given[w[0][0]];
            if (!entry.second.empty()) return fail(line, "two links lines for the chain " + w[0]);
            entry.first = line;
            for (size_t i = 2; i < w.size(); ++i) {
                size_t dash = w[i].find('-');
                int32_t a, b;
                // Only a missing dash needs a message here; when readCell fails it has set its
                // own, which must not be overwritten.
                if (dash == std::string::npos || !readCell(w[i].substr(0, dash), line, a) ||
                    !readCell(w[i].substr(dash + 1), line, b))
                    return dash == std::string::npos ? fail(line, "\"" + w[i] + "\" is not a link like r1c1-r1c2") : false;
                entry.second.push_back({a, b});
            }
        }
        return true;
    }

    // Joins a chain's cells with the shortest straight links along rows and columns that
    // pass over no other cell of the chain (a spanning tree, shortest links first).
    bool linkChain(const std::vector<int32_t>& cells, std::vector<std::pair<int32_t, int32_t>>& edges) {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> candidates;  // length, a, b
        std::vector<std::pair<int32_t, int32_t>> at;
        for (int32_t c : cells) at.push_back(p_.positionOf(c));
        for (size_t i = 0; i < cells.size(); ++i)
            for (size_t j = i + 1; j < cells.size(); ++j) {
                auto [ra, ca] = at[i];
                auto [rb, cb] = at[j];
                // Cells that share neither a row nor a column can't be joined by a straight link.
                if (ra != rb && ca != cb) continue;
                bool blocked = false;
                for (size_t k = 0; k < cells.size() && !blocked; ++k) {
                    auto [ro, co] = at[k];
                    if (k == i || k == j) continue;
                    // Only cells strictly between the two ends block a link. With chain cells at
                    // r1c1, r1c2 and r1c4, the link from r1c1 to r1c4 is blocked by r1c2, and the
                    // two shorter ones remain.
                    if ((ra == rb && ro == ra && co > std::min(ca, cb) && co < std::max(ca, cb)) ||
                        (ca == cb && co == ca && ro > std::min(ra, rb) && ro < std::max(ra, rb)))
                        blocked = true;
                }
                if (!blocked) candidates.push_back({std::abs(ra - rb) + std::abs(ca - cb), cells[i], cells[j]});
            }
        // Tuples compare by length first and then by cell numbers, so ties are settled the same
        // way each time and the same map always gives the same links.
        std::sort(candidates.begin(), candidates.end());
        // Tracks which cells are already joined: each starts as its own root, and accepting a link
        // hangs one root under the other.
        std::map<int32_t, int32_t> parent;
        for (int32_t c : cells) parent[c] = c;
        auto root = [&](int32_t x) {
            while (parent[x] != x) x = parent[x];
            return x;
        };
        for (auto [length, a, b] : candidates) {
            int32_t ra = root(a), rb = root(b);
            // Both ends are already connected, so this link would close a loop.
            if (ra == rb) continue;
            parent[ra] = rb;
            edges.push_back({a, b});
        }
        // A tree over n cells has n - 1 links; fewer means that some cell couldn't be reached. A
        // chain of one cell passes with no links, as 0 + 1 equals 1.
        return edges.size() + 1 == cells.size();
    }

    bool readVariant() {
        // An explicit variant is taken as given and isn't compared with the sections present.
        if (values_.count("variant")) {
            p_.variant = VxSudImportText::variantCode(values_["variant"]);
            if (p_.variant.empty()) return fail(seen_["variant"], "unknown variant \"" + values_["variant"] + "\"");
            return true;
        }
        // Without a variant line the most particular feature names it.
        p_.variant = maps_.count("chains")    ? SUD_VARIANT_CHAIN
                     : maps_.count("cages")   ? SUD_VARIANT_SUM
                     : maps_.count("parity")  ? SUD_VARIANT_ODDEVEN
                     : squares_.size() > 1    ? SUD_VARIANT_MULTI
                     : maps_.count("regions") ? SUD_VARIANT_IRREGULAR
                     : values_.count("diagonals") && values_["diagonals"] != "none" ? SUD_VARIANT_DIAGONAL
                     : p_.digitCount == 6  ? SUD_VARIANT_MINI
                     : p_.digitCount == 16 ? SUD_VARIANT_MEGA
                                           : SUD_VARIANT_CLASSIC;
        return true;
    }

    bool readName() {
        // Without this line the name stays empty, and VxSudImport::complete makes one from the
        // variant and the serial.
        if (!values_.count("name")) return true;
        // A NUL would end the name early in the written file; other control characters
        // are no part of a name either.
        for (char c : values_["name"])
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return fail(seen_["name"], "the name holds a control character");
        p_.name = values_["name"];
        return true;
    }

    // Built up step by step and moved out by parse only on success.
    VxSudImportPuzzle p_;
    std::string error_;
    // The line of each key in lower case; it serves both the duplicate check and the error
    // messages.
    std::map<std::string, int32_t> seen_;
    // Values by key, including the sums joined from all their lines.
    std::map<std::string, std::string> values_;
    // Rows by section: the maps drawn over the grid, and also the lines of "links".
    std::map<std::string, Map> maps_;
    // The top left corner of each square, as row and column counted from 0.
    std::vector<std::pair<int32_t, int32_t>> squares_;
};

}  // namespace

std::string VxSudImportText::variantCode(std::string_view nameOrCode) {
    std::string v = trim(nameOrCode);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    // Codes are tried before names, and what is returned is the trimmed, lower-case form. An input
    // that is neither gives an empty string, which readVariant takes as unknown.
    if (SudVariantNameOfCode(v)) return v;
    const char* code = SudVariantCodeOfName(v);
    return code ? code : std::string();
}

std::string VxSudImportText::variantName(std::string_view code) {
    const char* name = SudVariantNameOfCode(code);
    // The lookup can return null, from which a std::string must not be built.
    return name ? name : std::string();
}

bool VxSudImportText::parse(std::string_view input, VxSudImportPuzzle& puzzle, std::string& error) {
    // A new Reader for each call keeps the keys and cells of one input from reaching the next.
    return Reader().parse(input, puzzle, error);
}

namespace {

// Letters and digits naming the groups of a map, in the order of the groups.
char groupMark(size_t index) {
    static const char marks[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The size less one leaves out the closing NUL, so there are 62 marks: index 0 gives 'A', 26
    // gives 'a' and 52 gives '0'.
    return marks[index % (sizeof marks - 1)];
}

std::string position(const VxSudImportPuzzle& p, int32_t cell) {
    auto [r, c] = p.positionOf(cell);
    // Positions are written counting from 1, the reverse of readPosition: row 0 and column 4 give
    // "r1c5".
    return "r" + std::to_string(r + 1) + "c" + std::to_string(c + 1);
}

// A map of the layout: each cell's mark, '-' in gaps.
std::string drawMap(const VxSudImportPuzzle& p, const std::vector<char>& marks) {
    std::string out;
    for (int32_t r = 0; r < p.height; ++r) {
        for (int32_t c = 0; c < p.width; ++c) {
            int32_t cell = p.cellAt(r, c);
            // The size test keeps the lookup in bounds when there are fewer marks than cells.
            out.push_back(cell < 0 || size_t(cell) >= marks.size() ? kGap : marks[size_t(cell)]);
        }
        out.push_back('\n');
    }
    return out;
}

}  // namespace

std::string VxSudImportText::write(const VxSudImportPuzzle& p) {
    const int32_t n = p.cellCount();
    std::string out = "variant: " + variantName(p.variant) + "\n";
    if (!p.name.empty()) out += "name: " + p.name + "\n";
    // The line is left out only when the grid is a square with the digit count as its side, which
    // is exactly what readDigits assumes without it.
    if (p.width != p.digitCount || p.height != p.digitCount) out += "digits: " + std::to_string(p.digitCount) + "\n";
    // A grid's corner: where a run of `digits` rows starting in the same column begins.
    std::map<int32_t, std::vector<int32_t>> rowStarts;
    bool diagonals = false;
    for (const auto& b : p.blocks) {
        // Rows of full length are collected under the column they start in; a square adds one
        // entry per row, digitCount in all.
        if (b.type == "row" && int32_t(b.cells.size()) == p.digitCount) {
            auto [r, c] = p.positionOf(b.cells.front());
            rowStarts[c].push_back(r);
        }
        diagonals = diagonals || b.type == "diagonal";
    }
    std::vector<std::pair<int32_t, int32_t>> corners;
    for (auto& [c, rows] : rowStarts) {
        std::sort(rows.begin(), rows.end());
        // Takes the first row of each run. With 9 digits and squares at rows 0 to 8 and 12 to 20
        // of one column, indexes 0 and 9 give the corners 0 and 12.
        for (size_t i = 0; i < rows.size(); i += size_t(p.digitCount)) corners.push_back({rows[i], c});
    }
    // The corners were gathered column by column; sorting puts them in order of row, then column.
    std::sort(corners.begin(), corners.end());
    if (corners.size() > 1) {
        out += "grids:";
        for (auto [r, c] : corners) out += " r" + std::to_string(r + 1) + "c" + std::to_string(c + 1);
        out += "\n";
    }
    if (diagonals) out += "diagonals: both\n";
    std::vector<char> marks(static_cast<size_t>(n));
    for (int32_t c = 0; c < n; ++c) {
        int32_t g = p.givens[size_t(c)];
        // The reverse of VxSudImportLine::digitOf: 0 becomes '.', 9 becomes '9', 10 becomes 'A'
        // and 16 becomes 'G'.
        marks[size_t(c)] = g == 0 ? '.' : g < 10 ? char('0' + g) : char('A' + g - 10);
    }
    out += "grid:\n" + drawMap(p, marks);
    // Irregular regions, cages and chains as maps; the cage sums and chain links after them.
    auto groups = [&](const char* type, const char* key, const std::function<void(char, const VxSudImportBlock&)>& each) {
        // The buffer that held the givens is used again, which is possible because the grid has
        // been drawn into out by now.
        std::fill(marks.begin(), marks.end(), '.');
        size_t count = 0;
        for (const auto& b : p.blocks) {
            if (b.type != type) continue;
            for (int32_t c : b.cells)
                if (c >= 0 && c < n) marks[size_t(c)] = groupMark(count);
            // The callback gets the same mark as the map, so sums and links name the right group.
            // It runs before the map is appended and must collect its text apart from out.
            if (each) each(groupMark(count), b);
            ++count;
        }
        if (count) out += std::string(key) + ":\n" + drawMap(p, marks);
        return count;
    };
    if (p.variant == SUD_VARIANT_IRREGULAR) groups("box", "regions", nullptr);
    std::string sums;
    // The call in the condition appends the cage map and fills sums on the way; the "sums:" line
    // then follows only if there was a cage.
    if (groups("sum", "cages", [&](char m, const VxSudImportBlock& b) {
            sums += std::string(sums.empty() ? "" : " ") + m + "=" + std::to_string(b.sum);
        }))
        out += "sums: " + sums + "\n";
    if (!p.specialCells.empty()) {
        std::fill(marks.begin(), marks.end(), '.');
        for (const auto& s : p.specialCells)
            if (s.index >= 0 && s.index < n) marks[size_t(s.index)] = s.type == "odd" ? 'o' : 'e';
        out += "parity:\n" + drawMap(p, marks);
    }
    std::string links;
    // Builds one line per chain, such as "A = r1c1-r1c2", in the form readLinks takes. Writing the
    // links out keeps them as they are, where linkChain might choose others.
    if (groups("chain", "chains", [&](char m, const VxSudImportBlock& b) {
            links += std::string(1, m) + " =";
            for (auto [a, e] : b.edges) links += " " + position(p, a) + "-" + position(p, e);
            links += "\n";
        }))
        out += "links:\n" + links;
    return out;
}
