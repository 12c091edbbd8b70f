#pragma once

// Boards for solver tests and benchmarks, made from lines of digits: a grid of rows,
// columns and boxes (plus any extra blocks) with the given digits, built through the
// puzzle-file records like an opened puzzle; the board as the exact solver's puzzle; and
// the puzzle corpus of bench/corpus.
// Header-only and free of the test framework, so other test folders and the benchmarks
// can include it.

#include <cctype>
#include <cmath>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "../board_support/BoardFromXml.h"
#include "sudoku/VxSudFormatData.h"
#include "sudoku/VxSudFormatSave.h"
#include "sudoku/exact/VxSudExactSolver.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudSolver.h"

namespace solvertest {

// Digit of a grid character: 1-9, then A-G (or a-g) for 10-16; '.' and '0' are empty.
inline int digitOf(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return 0;
}

inline char charOf(int digit) {
    if (digit <= 0) return '.';
    return digit < 10 ? char('0' + digit) : char('A' + digit - 10);
}

// The grid characters of a text, whitespace and '|' dropped (so grids can be laid out).
inline std::string compact(const std::string& text) {
    std::string cells;
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '|' && c != '-' && c != '+') cells += c;
    }
    return cells;
}

// Box shape of a square grid of n digits: 4 = 2x2, 6 = 2x3 (two rows, three columns),
// 9 = 3x3, 12 = 3x4, 16 = 4x4.
inline std::pair<int, int> boxShape(int n) {
    switch (n) {
        case 4: return {2, 2};
        case 6: return {2, 3};
        case 12: return {3, 4};
        case 16: return {4, 4};
        default: return {3, 3};
    }
}

struct ExtraBlock {
    std::string type;  // "sum", "diagonal", "chain", ...
    std::vector<int> cells;
    int sum = -1;
};

struct BoardOptions {
    bool boxes = true;
    std::vector<ExtraBlock> extraBlocks;
    // Cell -> "odd" or "even".
    std::vector<std::pair<int, std::string>> specialCells;
};

// The "data" element of an n x n puzzle: rows, then columns, then boxes, then the extra
// blocks, in that file order.
inline std::string dataXml(const std::vector<int>& source, int n, const BoardOptions& options) {
    std::string xml = "<data><dimensions width='" + std::to_string(n) + "' height='" + std::to_string(n) + "'/>";
    xml += "<source>";
    for (size_t i = 0; i < source.size(); ++i) xml += (i ? " " : "") + std::to_string(source[i]);
    xml += "</source><placement>";
    for (int r = 0; r < n; ++r) {
        xml += "<row y='" + std::to_string(r) + "'>";
        for (int c = 0; c < n; ++c) xml += (c ? " " : "") + std::to_string(r * n + c);
        xml += "</row>";
    }
    xml += "</placement><blocks>";
    auto block = [&](const std::string& type, const std::vector<int>& cells, int sum) {
        xml += "<block type='" + type + "'";
        if (sum >= 0) xml += " sum='" + std::to_string(sum) + "'";
        xml += ">";
        for (size_t i = 0; i < cells.size(); ++i) xml += (i ? " " : "") + std::to_string(cells[i]);
        xml += "</block>";
    };
    for (int r = 0; r < n; ++r) {
        std::vector<int> cells;
        for (int c = 0; c < n; ++c) cells.push_back(r * n + c);
        block("row", cells, -1);
    }
    for (int c = 0; c < n; ++c) {
        std::vector<int> cells;
        for (int r = 0; r < n; ++r) cells.push_back(r * n + c);
        block("column", cells, -1);
    }
    if (options.boxes) {
        auto [boxRows, boxCols] = boxShape(n);
        for (int br = 0; br < n / boxRows; ++br) {
            for (int bc = 0; bc < n / boxCols; ++bc) {
                std::vector<int> cells;
                for (int r = br * boxRows; r < (br + 1) * boxRows; ++r)
                    for (int c = bc * boxCols; c < (bc + 1) * boxCols; ++c) cells.push_back(r * n + c);
                block("box", cells, -1);
            }
        }
    }
    for (const ExtraBlock& extra : options.extraBlocks) block(extra.type, extra.cells, extra.sum);
    xml += "</blocks>";
    if (!options.specialCells.empty()) {
        xml += "<specialCells>";
        for (const auto& [cell, type] : options.specialCells)
            xml += "<specialCell index='" + std::to_string(cell) + "' type='" + type + "'/>";
        xml += "</specialCells>";
    }
    return xml + "</data>";
}

// A board whose listed digits are givens. The solution is the given one when known;
// otherwise the givens and, in the empty cells, the largest digit (so the board counts
// all n digits). Null when the texts do not describe a square grid.
inline engine::RefPtr<VxSudModelBoard> makeBoard(const std::string& givens, const std::string& solution = "",
                                                 const BoardOptions& options = {}) {
    const std::string cells = compact(givens);
    const std::string solved = compact(solution);
    const int n = int(std::lround(std::sqrt(double(cells.size()))));
    if (n == 0 || size_t(n * n) != cells.size() || (!solved.empty() && solved.size() != cells.size())) return nullptr;
    std::vector<int> source;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int given = digitOf(cells[i]);
        const int digit = solved.empty() ? (given ? given : n) : digitOf(solved[i]);
        source.push_back(given ? -digit : digit);
    }
    return boardFromDataXml(dataXml(source, n, options));
}

// A board from a corpus line "puzzle solution".
inline engine::RefPtr<VxSudModelBoard> makeBoardFromLine(const std::string& line) {
    const size_t space = line.find(' ');
    return makeBoard(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
}

// One puzzle of the corpus: the grid ('.' empty) and its solution.
struct CorpusLine {
    std::string puzzle;
    std::string solution;
};

// The puzzles of a corpus file (comment lines start with '#'); empty when unreadable.
inline std::vector<CorpusLine> readCorpus(const std::string& path) {
    std::ifstream in(path);
    std::vector<CorpusLine> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        lines.push_back({line.substr(0, space), line.substr(space + 1)});
    }
    return lines;
}

// The corpus files of a folder (every ".txt"), by name.
inline std::vector<std::string> corpusFileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The board as it stands now, rebuilt as a new board: its digits as givens and its
// excluded marks (all the solver reads); options gives the blocks beyond rows, columns
// and boxes (the cages of a killer puzzle).
inline engine::RefPtr<VxSudModelBoard> snapshotBoard(const VxSudModelBoard& board, const BoardOptions& options = {}) {
    std::string grid;
    for (int cell = 0; cell < board.getCellsCount(); ++cell) grid += charOf(board.getCellDigit(cell));
    std::string solution;
    for (int cell = 0; cell < board.getCellsCount(); ++cell) {
        const int v = board.getCellSolution(cell);
        solution += charOf(v < 0 ? -v : v);
    }
    auto copy = makeBoard(grid, solution, options);
    if (!copy) return nullptr;
    for (const auto& [cell, digits] : board.allExcludedPencilmarks())
        for (int digit : *digits) copy->userExcludedPencilMark(digit, cell, false);
    copy->setSelectedCell(board.getSelectedRow(), board.getSelectedCol());
    return copy;
}

// The board as the exact solver sees it: every block (a cage with its sum), the odd and
// even cells, and the givens.
inline VxSudExactPuzzle exactPuzzleOf(const VxSudModelBoard& board) {
    VxSudExactPuzzle exact;
    exact.cellCount = board.getCellsCount();
    exact.digitCount = board.getValuesCount() - 1;
    for (const auto& [id, block] : board.allBlocksByUniqueId())
        exact.blocks.push_back({block->asArray(), block->getType() == SudBlockTypeSum ? block->getSum() : -1});
    if (board.getSpecialCells()->count() > 0) {
        exact.parity.assign(size_t(exact.cellCount), VxSudExactPuzzle::Parity::Any);
        for (int cell = 0; cell < exact.cellCount; ++cell) {
            if (board.isSpecialOddCell(cell)) exact.parity[size_t(cell)] = VxSudExactPuzzle::Parity::Odd;
            if (board.isSpecialEvenCell(cell)) exact.parity[size_t(cell)] = VxSudExactPuzzle::Parity::Even;
        }
    }
    for (int cell = 0; cell < exact.cellCount; ++cell) {
        const int initial = board.getCellInitial(cell);
        exact.givens.push_back(initial < 0 && initial != VxGenModelBoard::kNullValue ? -initial : 0);
    }
    return exact;
}

// Excludes the digits in the cell, as the player (or a committed hint) would.
inline void exclude(VxSudModelBoard& board, int cell, const std::vector<int>& digits) {
    for (int digit : digits) board.userExcludedPencilMark(digit, cell, false);
}

// Keeps only the listed candidates of a vacant cell by excluding every other digit.
inline void keepOnly(VxSudModelBoard& board, int cell, const std::vector<int>& digits) {
    for (int digit = 1; digit < board.getValuesCount(); ++digit) {
        bool keep = false;
        for (int d : digits) keep |= d == digit;
        if (!keep) board.userExcludedPencilMark(digit, cell, false);
    }
}

// The solver's steps for the board as it is now.
inline SudHintList stepsOf(VxSudModelBoard& board) {
    auto solver = SudSolver::create();
    solver->setBoard(&board);
    return solver->possibleSteps();
}

// Unique id of the ordinal-th block (from 0) of a type, in file order; -1 when none.
inline int blockIdOf(const VxSudModelBoard& board, int type, int ordinal) {
    for (const auto& [id, block] : board.allBlocksByUniqueId()) {
        if (block->getType() == type && ordinal-- == 0) return id;
    }
    return -1;
}
inline int rowId(const VxSudModelBoard& board, int row) { return blockIdOf(board, SudBlockTypeRow, row); }
inline int colId(const VxSudModelBoard& board, int col) { return blockIdOf(board, SudBlockTypeColumn, col); }
inline int boxId(const VxSudModelBoard& board, int box) { return blockIdOf(board, SudBlockTypeBox, box); }

// The step the solver found for a cell, or null.
inline SudHintPtr stepFor(const SudHintList& steps, int cell) {
    for (const auto& step : steps) {
        if (step->cell == cell) return step;
    }
    return nullptr;
}

// The members of a set, ascending.
inline std::vector<int32_t> members(const VxGenModelIntSet* set) {
    return set ? set->values() : std::vector<int32_t>{};
}

// A solved classic grid, for boards with a few cells left open.
inline constexpr const char* kSolvedGrid =
    "534678912 672195348 198342567 859761423 426853791 713924856 961537284 287419635 345286179";

// The solved grid with the listed cells open.
inline std::string withOpenCells(const std::vector<int>& cells) {
    std::string grid = compact(kSolvedGrid);
    for (int cell : cells) grid[size_t(cell)] = '.';
    return grid;
}

// Cell index of (row, col) on an n-wide grid.
inline int at(int row, int col, int n = 9) { return row * n + col; }

}  // namespace solvertest
