/*
 * Reads a square puzzle written as one character per cell, taking the grid size from the number of
 * characters and adding the default boxes for that size.
 */
#include "sudoku/import/VxSudImportLine.h"

#include <cctype>

#include "sudoku/VxSudConstants.h"

// Letters continue after 9 in either case, so 'A' and 'a' are 10 and 'G' is 16; -1 marks any other
// character.
int32_t VxSudImportLine::digitOf(char c) {
    if (c == '.' || c == '0') return 0;
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return -1;
}

// Whitespace is dropped first, so the cells may be spread over lines. The caller's puzzle is
// replaced only on success.
bool VxSudImportLine::parse(std::string_view input, VxSudImportPuzzle& puzzle, std::string& error) {
    std::string cells;
    for (char c : input)
        if (!std::isspace(static_cast<unsigned char>(c))) cells.push_back(c);
    int32_t side = 0;
    switch (cells.size()) {
        case 36: side = 6; break;
        case 81: side = 9; break;
        case 256: side = 16; break;
        default:
            error = "line: " + std::to_string(cells.size()) + " cell characters; expected 36, 81 or 256";
            return false;
    }
    VxSudImportPuzzle p;
    p.variant = side == 6 ? SUD_VARIANT_MINI : side == 16 ? SUD_VARIANT_MEGA : SUD_VARIANT_CLASSIC;
    p.digitCount = side;
    p.layOut(side, side, std::vector<bool>(size_t(side) * side, true));
    for (size_t i = 0; i < cells.size(); ++i) {
        int32_t d = digitOf(cells[i]);
        // The limit depends on the grid: 'A' is refused in a 9 x 9 puzzle but accepted in a 16 x
        // 16 one.
        if (d < 0 || d > side) {
            error = "line: the character '" + std::string(1, cells[i]) + "' at cell " + std::to_string(i + 1) +
                    " is not a digit of a " + std::to_string(side) + "x" + std::to_string(side) + " puzzle";
            return false;
        }
        p.givens[i] = d;
    }
    auto [boxWidth, boxHeight] = vxSudImportDefaultBox(side);
    if (!p.addSquare(0, 0, side, boxWidth, boxHeight, error)) return false;
    puzzle = std::move(p);
    return true;
}
