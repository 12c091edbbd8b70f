// Printing: puzzles drawn with cairo onto the pages of a PDF, one to six a page,
// with their solutions on pages of their own after them when asked.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CliPrint.h"
#include "CliPuzzleSource.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/import/VxSudImport.h"

namespace {

// A4 in points, and the margin around the page's slots.
constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 36;
// The room a slot keeps above its board for the puzzle's name.
constexpr double kTitleHeight = 24;

struct Ink {
    double r, g, b;
};
// Close to the board's own colours: dark brown lines and givens, a sand shade for odd and
// even cells, grey for the cage outlines, diagonals and chain links.
constexpr Ink kLine{0.23, 0.18, 0.16};
constexpr Ink kGiven{0.23, 0.18, 0.16};
constexpr Ink kSolved{0.45, 0.42, 0.42};
constexpr Ink kShade{0.91, 0.86, 0.79};
constexpr Ink kGuide{0.55, 0.52, 0.50};
constexpr Ink kLink{0.72, 0.68, 0.64};

void ink(cairo_t* cr, Ink c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The text of a digit as the board shows it: numbers, also above 9.
std::string digitText(int32_t digit) { return std::to_string(digit); }

void centredText(cairo_t* cr, const std::string& text, double cx, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
}

// Draws one board inside the square (x, y, side); the solution's digits too when given.
void drawBoard(cairo_t* cr, const VxSudImportResult& r, double x, double y, double side, bool solution) {
    const VxSudImportPuzzle& p = r.puzzle;
    if (p.width <= 0 || p.height <= 0) return;
    const double cs = side / std::max(p.width, p.height);
    // Centred in the square when the grid is not square.
    const double ox = x + (side - cs * p.width) / 2, oy = y + (side - cs * p.height) / 2;
    auto cellX = [&](int32_t col) { return ox + col * cs; };
    auto cellY = [&](int32_t row) { return oy + row * cs; };

    // The region (box or irregular box) of each cell, and each cage's cells.
    std::vector<int32_t> region(size_t(p.cellCount()), -1), cage(size_t(p.cellCount()), -1);
    for (size_t b = 0; b < p.blocks.size(); ++b) {
        const auto& block = p.blocks[b];
        for (int32_t c : block.cells) {
            if (c < 0 || c >= p.cellCount()) continue;
            if (block.type == SUD_BLOCK_BOX) region[size_t(c)] = int32_t(b);
            if (block.type == SUD_BLOCK_SUM) cage[size_t(c)] = int32_t(b);
        }
    }
    std::set<int32_t> odd, even;
    for (const auto& s : p.specialCells) (s.type == SUD_SPECIAL_CELL_ODD ? odd : even).insert(s.index);

    // White cells; as on the board, an odd cell holds a shaded disc and an even one is shaded.
    for (int32_t row = 0; row < p.height; ++row) {
        for (int32_t col = 0; col < p.width; ++col) {
            const int32_t c = p.cellAt(row, col);
            if (c < 0) continue;
            cairo_rectangle(cr, cellX(col), cellY(row), cs, cs);
            ink(cr, even.count(c) ? kShade : Ink{1, 1, 1});
            cairo_fill(cr);
            if (odd.count(c)) {
                ink(cr, kShade);
                cairo_arc(cr, cellX(col) + cs / 2, cellY(row) + cs / 2, cs * 0.42, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
    }

    // Diagonals and chain links under the digits.
    cairo_set_line_width(cr, std::max(0.6, cs * 0.04));
    for (const auto& block : p.blocks) {
        if (block.type == SUD_BLOCK_DIAGONAL && block.cells.size() >= 2) {
            ink(cr, kGuide);
            const double dash[] = {cs * 0.12, cs * 0.12};
            cairo_set_dash(cr, dash, 2, 0);
            auto [r0, c0] = p.positionOf(block.cells.front());
            auto [r1, c1] = p.positionOf(block.cells.back());
            const double sx = c1 > c0 ? 0 : cs, ex = c1 > c0 ? cs : 0;
            cairo_move_to(cr, cellX(c0) + sx, cellY(r0));
            cairo_line_to(cr, cellX(c1) + ex, cellY(r1) + cs);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        if (block.type == SUD_BLOCK_CHAIN) {
            ink(cr, kLink);
            cairo_set_line_width(cr, std::max(0.8, cs * 0.05));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (auto [a, b] : block.edges) {
                auto [ra, ca] = p.positionOf(a);
                auto [rb, cb] = p.positionOf(b);
                cairo_move_to(cr, cellX(ca) + cs / 2, cellY(ra) + cs / 2);
                cairo_line_to(cr, cellX(cb) + cs / 2, cellY(rb) + cs / 2);
                cairo_stroke(cr);
            }
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            cairo_set_line_width(cr, std::max(0.6, cs * 0.04));
        }
    }

    // Cages: a dashed outline just inside each cage's edge, the total in its first cell.
    const double inset = cs * 0.1;
    for (const auto& block : p.blocks) {
        if (block.type != SUD_BLOCK_SUM || block.cells.empty()) continue;
        const int32_t id = cage[size_t(block.cells.front())];
        ink(cr, kGuide);
        cairo_set_line_width(cr, std::max(0.5, cs * 0.025));
        const double dash[] = {cs * 0.08, cs * 0.06};
        cairo_set_dash(cr, dash, 2, 0);
        auto same = [&](int32_t row, int32_t col) {
            const int32_t n = p.cellAt(row, col);
            return n >= 0 && cage[size_t(n)] == id;
        };
        for (int32_t c : block.cells) {
            auto [row, col] = p.positionOf(c);
            const double l = cellX(col), t = cellY(row), rgt = l + cs, btm = t + cs;
            if (!same(row - 1, col)) {
                cairo_move_to(cr, l + (same(row, col - 1) ? 0 : inset), t + inset);
                cairo_line_to(cr, rgt - (same(row, col + 1) ? 0 : inset), t + inset);
            }
            if (!same(row + 1, col)) {
                cairo_move_to(cr, l + (same(row, col - 1) ? 0 : inset), btm - inset);
                cairo_line_to(cr, rgt - (same(row, col + 1) ? 0 : inset), btm - inset);
            }
            if (!same(row, col - 1)) {
                cairo_move_to(cr, l + inset, t + (same(row - 1, col) ? 0 : inset));
                cairo_line_to(cr, l + inset, btm - (same(row + 1, col) ? 0 : inset));
            }
            if (!same(row, col + 1)) {
                cairo_move_to(cr, rgt - inset, t + (same(row - 1, col) ? 0 : inset));
                cairo_line_to(cr, rgt - inset, btm - (same(row + 1, col) ? 0 : inset));
            }
        }
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        if (block.sum >= 0) {
            // The total in the top-left cell of the cage, on a white patch over the outline.
            int32_t first = block.cells.front();
            for (int32_t c : block.cells) {
                if (p.positionOf(c) < p.positionOf(first)) first = c;
            }
            auto [row, col] = p.positionOf(first);
            cairo_set_font_size(cr, cs * 0.24);
            const std::string total = std::to_string(block.sum);
            cairo_text_extents_t e;
            cairo_text_extents(cr, total.c_str(), &e);
            ink(cr, {1, 1, 1});
            cairo_rectangle(cr, cellX(col) + inset * 0.5, cellY(row) + inset * 0.5, e.x_advance + inset, e.height + inset);
            cairo_fill(cr);
            ink(cr, kLine);
            cairo_move_to(cr, cellX(col) + inset, cellY(row) + inset - e.y_bearing);
            cairo_show_text(cr, total.c_str());
        }
    }

    // Thin lines between cells, thick ones between regions and around the grid.
    auto border = [&](int32_t a, int32_t b) {
        if (a < 0 || b < 0) return true;
        return region[size_t(a)] != region[size_t(b)];
    };
    const double thin = std::max(0.4, cs * 0.02), thick = std::max(1.2, cs * 0.07);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_width(cr, pass == 0 ? thin : thick);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        ink(cr, kLine);
        for (int32_t row = 0; row < p.height; ++row) {
            for (int32_t col = 0; col < p.width; ++col) {
                const int32_t c = p.cellAt(row, col);
                if (c < 0) continue;
                // Each cell draws its top and left edges, and its bottom and right ones at the
                // grid's edge or a gap.
                struct Edge {
                    int32_t other;
                    double x0, y0, x1, y1;
                };
                const double l = cellX(col), t = cellY(row);
                const Edge edges[] = {{p.cellAt(row - 1, col), l, t, l + cs, t},
                                      {p.cellAt(row, col - 1), l, t, l, t + cs},
                                      {p.cellAt(row + 1, col), l, t + cs, l + cs, t + cs},
                                      {p.cellAt(row, col + 1), l + cs, t, l + cs, t + cs}};
                for (int k = 0; k < 4; ++k) {
                    const Edge& e = edges[k];
                    if (k >= 2 && e.other >= 0) continue;
                    if ((pass == 1) != border(c, e.other)) continue;
                    cairo_move_to(cr, e.x0, e.y0);
                    cairo_line_to(cr, e.x1, e.y1);
                }
            }
        }
        cairo_stroke(cr);
    }

    // Digits: the givens, and with the solution the rest in a lighter ink.
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (int32_t c = 0; c < p.cellCount(); ++c) {
        const int32_t given = p.givens[size_t(c)];
        const int32_t digit = given ? std::abs(given)
                              : solution && size_t(c) < r.solution.size() ? std::abs(r.solution[size_t(c)])
                                                                         : 0;
        if (!digit) continue;
        auto [row, col] = p.positionOf(c);
        cairo_set_font_size(cr, cs * (digit >= 10 ? 0.5 : 0.62));
        ink(cr, given ? kGiven : kSolved);
        centredText(cr, digitText(digit), cellX(col) + cs / 2, cellY(row) + cs / 2 + (cage[size_t(c)] >= 0 ? cs * 0.06 : 0));
    }
}

// Columns and rows of slots on a page.
std::pair<int, int> slotsFor(int perPage) {
    switch (perPage) {
    case 2: return {1, 2};
    case 4: return {2, 2};
    case 6: return {2, 3};
    default: return {1, 1};
    }
}

void drawPages(cairo_t* cr, const std::vector<VxSudImportResult>& puzzles, int perPage, bool solution) {
    auto [cols, rows] = slotsFor(perPage);
    const double slotW = (kPageWidth - 2 * kMargin) / cols, slotH = (kPageHeight - 2 * kMargin) / rows;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const int slot = int(i % size_t(perPage));
        if (slot == 0 && i > 0) cairo_show_page(cr);
        const double x = kMargin + (slot % cols) * slotW, y = kMargin + (slot / cols) * slotH;
        const double pad = 12;
        const double side = std::min(slotW - 2 * pad, slotH - 2 * pad - kTitleHeight);
        const double bx = x + (slotW - side) / 2, by = y + pad + kTitleHeight;
        const VxSudImportResult& r = puzzles[i];
        std::string title = r.puzzle.name.empty() ? r.id : r.puzzle.name;
        if (solution) title += " (solution)";
        bool odd = false, even = false;
        for (const auto& s : r.puzzle.specialCells) (s.type == SUD_SPECIAL_CELL_ODD ? odd : even) = true;
        if (odd) title += " - discs: odd";
        if (even) title += odd ? ", squares: even" : " - shaded: even";
        ink(cr, kLine);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, rows > 1 ? 11 : 14);
        cairo_move_to(cr, bx, by - 8);
        cairo_show_text(cr, title.c_str());
        drawBoard(cr, r, bx, by, side, solution);
    }
    cairo_show_page(cr);
}

}  // namespace

bool cliPrint(const std::vector<std::string>& texts, const std::string& out, int perPage, bool solutions, int& pages,
              int& failed, CliPuzzleError& error) {
    failed = -1;
    std::vector<VxSudImportResult> puzzles;
    for (const std::string& text : texts) {
        VxSudImportResult r;
        if (!cliReadPuzzle(text, r, error)) {
            failed = int(puzzles.size());
            return false;
        }
        if (r.id.empty()) r.id = text;
        puzzles.push_back(std::move(r));
    }
    if (puzzles.empty()) {
        error = {"Printing needs at least one puzzle.", std::string()};
        return false;
    }
    cairo_surface_t* surface = cairo_pdf_surface_create(out.c_str(), kPageWidth, kPageHeight);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        const std::string why = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        error = {"The PDF file " + out + " cannot be written.", why};
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    drawPages(cr, puzzles, perPage, false);
    if (solutions) drawPages(cr, puzzles, perPage, true);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t finished = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS) {
        error = {"The PDF file " + out + " cannot be written.",
                 cairo_status_to_string(status != CAIRO_STATUS_SUCCESS ? status : finished)};
        return false;
    }
    pages = int((puzzles.size() + size_t(perPage) - 1) / size_t(perPage) * (solutions ? 2 : 1));
    return true;
}

void cliPrintRelease() {
    // The text's fonts came through fontconfig: its caches and cairo's go before the program ends.
    cairo_debug_reset_static_data();
    FcFini();
}
