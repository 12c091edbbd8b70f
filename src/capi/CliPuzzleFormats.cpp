#include "CliPuzzleFormats.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "sudoku/VxSudConstants.h"
#include "sudoku/import/VxSudImport.h"
#include "sudoku/import/VxSudImportText.h"

namespace {

std::string symbol(int32_t digit) {
    if (digit == 0) return ".";
    if (digit <= 9) return std::string(1, char('0' + digit));
    return std::string(1, char('A' + digit - 10));
}

// Whether the layout is one square grid without gaps, its cells in reading order.
bool isSingleSquare(const VxSudImportPuzzle& p) {
    if (p.width != p.height || int32_t(p.placement.size()) != p.width * p.height) return false;
    for (int32_t i = 0; i < int32_t(p.placement.size()); ++i)
        if (p.placement[size_t(i)] != i) return false;
    return true;
}

bool writeLine(const VxSudImportPuzzle& p, std::string& text, std::string& error) {
    if (!isSingleSquare(p) || (p.width != 6 && p.width != 9 && p.width != 16)) {
        error = "a line holds one square grid of 6, 9 or 16 cells a side";
        return false;
    }
    text.clear();
    for (int32_t g : p.givens) text += symbol(g);
    return true;
}

// Numbers run-length encoded as the sgt format writes givens and sums: a number for a
// digit, "_" between two numbers, a to z for runs of 1 to 26 zeros.
std::string runLength(const std::vector<int32_t>& numbers) {
    std::string out;
    bool lastNumber = false;
    for (size_t i = 0; i < numbers.size();) {
        if (numbers[i] == 0) {
            size_t run = 0;
            while (i < numbers.size() && numbers[i] == 0 && run < 26) ++i, ++run;
            out += char('a' + run - 1);
            lastNumber = false;
            continue;
        }
        if (lastNumber) out += '_';
        out += std::to_string(numbers[i++]);
        lastNumber = true;
    }
    return out;
}

// The edge list of groups of cells (regions or cages) as the sgt format writes it: the
// internal vertical edges row by row, then the horizontal ones column by column, and one
// virtual last edge; each character counts the open edges before the next boundary.
std::string edgeText(int32_t n, const std::vector<int32_t>& groupOf) {
    std::vector<bool> boundary;
    for (int32_t r = 0; r < n; ++r)
        for (int32_t c = 0; c + 1 < n; ++c) boundary.push_back(groupOf[size_t(r * n + c)] != groupOf[size_t(r * n + c + 1)]);
    for (int32_t c = 0; c < n; ++c)
        for (int32_t r = 0; r + 1 < n; ++r)
            boundary.push_back(groupOf[size_t(r * n + c)] != groupOf[size_t((r + 1) * n + c)]);
    boundary.push_back(true);
    std::string out;
    int32_t open = 0;
    for (bool b : boundary) {
        if (!b) {
            if (++open == 26) {
                out += 'z';  // 25 open edges, no boundary after them
                open = 1;
            }
            continue;
        }
        out += open == 0 ? '_' : char('a' + open - 1);
        open = 0;
    }
    return out;
}

std::vector<const VxSudImportBlock*> blocksOf(const VxSudImportPuzzle& p, const char* type) {
    std::vector<const VxSudImportBlock*> out;
    for (const auto& b : p.blocks)
        if (b.type == type) out.push_back(&b);
    return out;
}

bool writeSgt(const VxSudImportPuzzle& p, std::string& text, std::string& error) {
    const int32_t n = p.width;
    if (!isSingleSquare(p)) {
        error = "a game id holds one square grid without gaps";
        return false;
    }
    if (!p.specialCells.empty()) {
        error = "a game id has no odd and even cells";
        return false;
    }
    // Boxes: regular w x h rectangles ("HxW"), else irregular regions ("Nj").
    std::vector<const VxSudImportBlock*> boxes = blocksOf(p, SUD_BLOCK_BOX);
    if (int32_t(boxes.size()) != n) {
        error = "a game id needs boxes or regions, one per digit";
        return false;
    }
    std::vector<int32_t> regionOf(size_t(n) * n, -1);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (int32_t c : boxes[i]->cells) regionOf[size_t(c)] = int32_t(i);
    const int32_t first = boxes[0]->cells.front();
    int32_t w = 0, h = 0;
    for (int32_t c : boxes[0]->cells) {
        w = std::max(w, c % n - first % n + 1);
        h = std::max(h, c / n - first / n + 1);
    }
    bool regular = w * h == n && n % w == 0 && n % h == 0;
    for (int32_t cell = 0; regular && cell < n * n; ++cell)
        regular = regionOf[size_t(cell)] == regionOf[size_t(cell / n / h * h * n + cell % n / w * w)];
    std::string params = regular ? std::to_string(h) + "x" + std::to_string(w) : std::to_string(n) + "j";
    if (!blocksOf(p, SUD_BLOCK_DIAGONAL).empty()) params += "x";
    std::vector<const VxSudImportBlock*> cages = blocksOf(p, SUD_BLOCK_SUM);
    if (!cages.empty()) params += "k";
    text = params + ":" + runLength(p.givens);
    if (!regular) text += "," + edgeText(n, regionOf);
    if (!cages.empty()) {
        std::vector<int32_t> cageOf(size_t(n) * n, -1), sums(size_t(n) * n, 0);
        for (size_t i = 0; i < cages.size(); ++i) {
            for (int32_t c : cages[i]->cells) cageOf[size_t(c)] = int32_t(i);
            sums[size_t(*std::min_element(cages[i]->cells.begin(), cages[i]->cells.end()))] = cages[i]->sum;
        }
        if (std::count(cageOf.begin(), cageOf.end(), -1) > 0) {
            error = "the cages of a game id cover every cell";
            return false;
        }
        text += "," + edgeText(n, cageOf) + "," + runLength(sums);
    }
    return true;
}

// Blocks by type, each as its sorted cells and sum (chain links too), for comparing.
using BlockKey = std::tuple<std::vector<int32_t>, int32_t, std::vector<std::pair<int32_t, int32_t>>>;
std::map<std::string, std::vector<BlockKey>> blockKeys(const VxSudImportPuzzle& p) {
    std::map<std::string, std::vector<BlockKey>> keys;
    for (const auto& b : p.blocks) {
        std::vector<int32_t> cells = b.cells;
        std::sort(cells.begin(), cells.end());
        std::vector<std::pair<int32_t, int32_t>> edges;
        for (auto [x, y] : b.edges) edges.push_back({std::min(x, y), std::max(x, y)});
        std::sort(edges.begin(), edges.end());
        keys[b.type].push_back({cells, b.sum, edges});
    }
    for (auto& [type, list] : keys) std::sort(list.begin(), list.end());
    return keys;
}

// Blocks of a type as a player names them.
std::string blocksName(const std::string& type) {
    if (type == SUD_BLOCK_ROW || type == SUD_BLOCK_COL) return "its rows and columns";
    if (type == SUD_BLOCK_BOX) return "its boxes or regions";
    if (type == SUD_BLOCK_DIAGONAL) return "its diagonals";
    if (type == SUD_BLOCK_SUM) return "its cages";
    if (type == SUD_BLOCK_CHAIN) return "its chains";
    return "its " + type + " blocks";
}

// What the copy lacks or changes of the original, "" when it is the same puzzle.
std::string difference(const VxSudImportPuzzle& a, const VxSudImportPuzzle& b) {
    if (a.width != b.width || a.height != b.height || a.placement != b.placement) return "its layout";
    if (a.givens != b.givens || a.digitCount != b.digitCount) return "its digits";
    auto ka = blockKeys(a), kb = blockKeys(b);
    for (const auto* keys : {&ka, &kb})
        for (const auto& [type, list] : *keys)
            if (ka[type] != kb[type]) return blocksName(type);
    auto special = [](const VxSudImportPuzzle& p) {
        std::vector<std::pair<int32_t, std::string>> s;
        for (const auto& c : p.specialCells) s.push_back({c.index, c.type});
        std::sort(s.begin(), s.end());
        return s;
    };
    if (special(a) != special(b)) return "its odd and even cells";
    return std::string();
}

}  // namespace

bool cliFormatPuzzle(const std::string& format, const VxSudImportPuzzle& puzzle, std::string& text, std::string& error) {
    bool written = format == "line"  ? writeLine(puzzle, text, error)
                   : format == "sgt" ? writeSgt(puzzle, text, error)
                   : format == "text" ? (text = VxSudImportText::write(puzzle), true)
                                      : (error = "there is no format \"" + format + "\"", false);
    if (!written) return false;
    // What the format keeps: read back, it must be the same puzzle.
    VxSudImportPuzzle back;
    std::string readError;
    if (!VxSudImport::parse(format, text, back, readError)) {
        error = "what it writes does not read back: " + readError;
        return false;
    }
    std::string lost = difference(puzzle, back);
    if (!lost.empty()) {
        error = "it cannot keep " + lost;
        return false;
    }
    return true;
}
