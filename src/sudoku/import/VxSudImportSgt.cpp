/*
 * Turns a one-line game description into an import puzzle. The text before the first colon gives
 * the size and the flags, which decide how many comma-separated fields must follow it. Givens and
 * cage sums are run-length lists read by readNumbers(); regions and cages are lists of grid edges
 * that readGroups() turns into groups of cells by union-find. parse() adds rows, columns, boxes or
 * regions, diagonals and cages to a local puzzle and hands it over only when all of it has been
 * read.
 */
#include "sudoku/import/VxSudImportSgt.h"

#include <cctype>
#include <numeric>
#include "sudoku/VxSudConstants.h"
#include "sudoku/VxSudFormatLimits.h"

namespace {

// Returns false so that a caller can report and leave in one statement. The message may be error
// itself, as when parse() puts the prefix before addSquare()'s reason: the new string is complete
// before it is assigned.
bool fail(std::string& error, const std::string& message) {
    error = "sgt: " + message;
    return false;
}

// Reads a run-length list of numbers: decimal numbers, "_" between two numbers, and
// a to z for runs of 1 to 26 zeros.
bool readNumbers(std::string_view text, size_t count, const char* what, std::vector<int32_t>& out,
                 std::string& error) {
    // "5a3_12b" gives 5, 0, 3, 12, 0, 0: the underscore only keeps 3 and 12 from being read as
    // 312. The length is compared with count at the end.
    out.clear();
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') {
            out.insert(out.end(), size_t(c - 'a' + 1), 0);
            ++i;
        } else if (c == '_') {
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            int64_t v = 0;
            for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
                v = v * 10 + (text[i] - '0');
                // Stopping here keeps v far from overflow however many digits follow, and lets it
                // fit an int32_t.
                if (v > 1000000) return fail(error, std::string("a number in the ") + what + " is too large");
            }
            out.push_back(int32_t(v));
        } else {
            return fail(error, std::string("unexpected character '") + c + "' in the " + what);
        }
    }
    if (out.size() != count)
        return fail(error, std::string("the ") + what + " cover " + std::to_string(out.size()) + " cells; the grid has " +
                               std::to_string(count));
    return true;
}

// Points the cells it passes at their grandparents on the way up, which keeps later searches
// short.
int32_t findRoot(std::vector<int32_t>& parent, int32_t x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
}

// Decodes the edge list shared by regions and cages into groups of cells, each group in
// reading order, the groups ordered by their first cell.
bool readGroups(std::string_view text, int32_t n, const char* what, std::vector<std::vector<int32_t>>& groups,
                std::string& error) {
    // Internal edges: vertical ones row by row, then horizontal ones column by column.
    std::vector<std::pair<int32_t, int32_t>> edges;
    // The order of this list is part of the format, since the text names edges by position alone.
    // A side of 9 has 72 edges between horizontal neighbours and then 72 between vertical ones,
    // 144 in all.
    for (int32_t r = 0; r < n; ++r)
        for (int32_t c = 0; c + 1 < n; ++c) edges.push_back({r * n + c, r * n + c + 1});
    for (int32_t c = 0; c < n; ++c)
        for (int32_t r = 0; r + 1 < n; ++r) edges.push_back({r * n + c, (r + 1) * n + c});
    std::vector<bool> boundary;
    for (char ch : text) {
        int32_t open;
        if (ch == '_') open = 0;
        else if (ch >= 'a' && ch <= 'z') open = ch - 'a' + 1;
        else return fail(error, std::string("unexpected character '") + ch + "' in the " + what);
        // A letter stands for that many open edges followed by a boundary: "b" is two open, one
        // boundary, and "_" is a boundary at once. "z" is the exception, 25 open edges with no
        // boundary, so that longer runs can continue in the next character.
        if (ch == 'z') open = 25;
        boundary.insert(boundary.end(), size_t(open), false);
        if (ch != 'z') boundary.push_back(true);
    }
    // The last character stands for one more, virtual edge.
    if (boundary.size() != edges.size() + 1 && !(boundary.size() == edges.size() && text.back() == 'z'))
        return fail(error, std::string("the ") + what + " describe " + std::to_string(boundary.size()) +
                               " edges; the grid has " + std::to_string(edges.size() + 1));
    // Each cell starts as its own group. The entry for the virtual edge is not read below, because
    // the loop runs over the real edges only.
    std::vector<int32_t> parent(size_t(n) * n);
    std::iota(parent.begin(), parent.end(), 0);
    // An edge that is no boundary joins the groups of its two cells.
    for (size_t e = 0; e < edges.size(); ++e)
        if (!boundary[e]) parent[findRoot(parent, edges[e].first)] = findRoot(parent, edges[e].second);
    groups.clear();
    std::vector<int32_t> groupOfRoot(parent.size(), -1);
    // Going through the cells in ascending order gives the promised order of groups and cells.
    // parse() relies on it when it looks for a cage's sum at the group's first cell.
    for (int32_t cell = 0; cell < n * n; ++cell) {
        int32_t root = findRoot(parent, cell);
        if (groupOfRoot[root] < 0) {
            groupOfRoot[root] = int32_t(groups.size());
            groups.emplace_back();
        }
        groups[groupOfRoot[root]].push_back(cell);
    }
    return true;
}

}  // namespace

bool VxSudImportSgt::parse(std::string_view input, VxSudImportPuzzle& puzzle, std::string& error) {
    while (!input.empty() && std::isspace(static_cast<unsigned char>(input.back()))) input.remove_suffix(1);
    while (!input.empty() && std::isspace(static_cast<unsigned char>(input.front()))) input.remove_prefix(1);
    size_t colon = input.find(':');
    if (colon == std::string_view::npos) return fail(error, "no ':' between the parameters and the description");
    std::string_view params = input.substr(0, colon);
    std::string_view desc = input.substr(colon + 1);

    // Sizes: CxR (blocks R wide and C tall) or Nj (jigsaw), then flag letters.
    size_t i = 0;
    // Reading stops once v reaches 1000, so a size is at most 9999 and c * r still fits an
    // int32_t. Returns false when there is no digit at i.
    auto number = [&](int32_t& v) {
        v = 0;
        size_t start = i;
        while (i < params.size() && std::isdigit(static_cast<unsigned char>(params[i])) && v < 1000)
            v = v * 10 + (params[i++] - '0');
        return i > start;
    };
    int32_t c = 0, r = 0;
    bool jigsaw = false, diagonal = false, killer = false;
    if (!number(c)) return fail(error, "the parameters do not begin with a size");
    if (i < params.size() && params[i] == 'j') {
        jigsaw = true;
        ++i;
    } else if (i < params.size() && params[i] == 'x' && (++i, number(r))) {
    } else {
        return fail(error, "the size \"" + std::string(params) + "\" is neither CxR nor Nj");
    }
    // The x of the size is already consumed, so a later one means diagonals: "3x3xk" sets diagonal
    // and killer. The letter after d is skipped so that "dx" or "dk" is not taken for a flag;
    // other characters are ignored.
    for (; i < params.size(); ++i) {
        char f = params[i];
        if (f == 'x') diagonal = true;
        else if (f == 'k') killer = true;
        else if (f == 'd' && i + 1 < params.size()) ++i;  // difficulty letter
    }
    const int32_t n = jigsaw ? c : c * r;
    // The lower limit also ensures that the grid has inner edges for readGroups().
    if (n < 2 || n > VxSudFormatLimits::kMaxDigit) return fail(error, "a side of " + std::to_string(n) + " cells is not supported");

    std::vector<std::string_view> fields;
    // Empty parts are kept, so the count below notices a missing or an extra comma.
    for (size_t start = 0;;) {
        size_t comma = desc.find(',', start);
        fields.push_back(desc.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // A jigsaw with cages needs four parts: givens, regions, cages and sums.
    const size_t expected = 1 + (jigsaw ? 1 : 0) + (killer ? 2 : 0);
    if (fields.size() != expected)
        return fail(error, "the description has " + std::to_string(fields.size()) + " comma-separated parts; " +
                               std::string(params) + " needs " + std::to_string(expected));

    VxSudImportPuzzle p;
    p.digitCount = n;
    p.layOut(n, n, std::vector<bool>(size_t(n) * n, true));
    std::vector<int32_t> numbers;
    if (!readNumbers(fields[0], size_t(n) * n, "givens", numbers, error)) return false;
    for (int32_t cell = 0; cell < n * n; ++cell) {
        if (numbers[cell] > n)
            return fail(error, "the given " + std::to_string(numbers[cell]) + " exceeds the " + std::to_string(n) + " digits");
        p.givens[cell] = numbers[cell];
    }
    // Boxes are r wide and c tall. For a jigsaw, 0 makes addSquare() leave them out, and the
    // regions take their place as box blocks.
    if (!p.addSquare(0, 0, n, jigsaw ? 0 : r, jigsaw ? 0 : c, error)) return fail(error, error);
    size_t next = 1;
    std::vector<std::vector<int32_t>> groups;
    if (jigsaw) {
        if (!readGroups(fields[next++], n, "regions", groups, error)) return false;
        for (auto& g : groups) {
            if (int32_t(g.size()) != n)
                return fail(error, "a region holds " + std::to_string(g.size()) + " cells instead of " + std::to_string(n));
            p.addBlock({SUD_BLOCK_BOX, std::move(g), -1, {}});
        }
    }
    if (diagonal) p.addDiagonals(0, 0, n, true, true);
    if (killer) {
        if (!readGroups(fields[next++], n, "cages", groups, error)) return false;
        if (!readNumbers(fields[next++], size_t(n) * n, "sums", numbers, error)) return false;
        for (auto& g : groups) {
            // readGroups() puts each cell of the grid into a group, so a cage of one cell needs a
            // sum as well. Whether the sum can be reached is not tested here but in validate().
            int32_t sum = numbers[g.front()];
            for (size_t k = 1; k < g.size(); ++k)
                if (numbers[g[k]] != 0) return fail(error, "a cage has a sum on a cell other than its first");
            if (sum == 0) return fail(error, "the cage at cell " + std::to_string(g.front()) + " has no sum");
            p.addBlock({SUD_BLOCK_SUM, std::move(g), sum, {}});
        }
    }
    // There is room for one code only, so the first feature in this order wins: a jigsaw with
    // cages is named for its cages, and its regions remain as blocks.
    p.variant = killer     ? SUD_VARIANT_SUM
                : jigsaw   ? SUD_VARIANT_IRREGULAR
                : diagonal ? SUD_VARIANT_DIAGONAL
                : n == 6   ? SUD_VARIANT_MINI
                : n == 16  ? SUD_VARIANT_MEGA
                           : SUD_VARIANT_CLASSIC;
    puzzle = std::move(p);
    return true;
}
