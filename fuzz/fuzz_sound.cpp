// Fuzz entry point: the soundness of the assistant on boards the generator's own grading
// would not pick. The input chooses a variant and layout (multi-grid with two or five
// grids, or a board of mixed blocks), the generator's seed, extra cages and chains laid
// over the solution, and which of the solution's cells start as givens; the board is
// completed to a unique puzzle, solved by the exact solver, and then solved by hints, each
// hint checked against the exact solver's solution: a placement is its digit, an
// elimination never removes it.

#include <algorithm>
#include <set>

#include "FuzzSupport.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/VxSudFormatData.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/VxSudFormatSave.h"
#include "sudoku/exact/VxSudExactSolver.h"
#include "sudoku/generate/VxSudGenerator.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

namespace {

// Hints checked per run: a whole solve of a 9 x 9 board; on larger boards fewer, so a run
// stays within the fuzzer's time limit (the input's givens carry it further into a solve).
int32_t hintsFor(int32_t cells) { return cells <= 81 ? 400 : 16000 / cells; }

// The input, read a byte at a time; zeros once it runs out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    uint64_t next64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | next();
        return v;
    }
    bool done() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct Layout {
    const char* code;
    int32_t grids;
};

// Multi-grid layouts and the variants whose blocks are not only rows, columns and boxes.
constexpr Layout kLayouts[] = {{"5", 2}, {"5", 5}, {"3", 2}, {"4", 2}, {"6", 2}, {"7", 2}, {"9", 2}, {"0", 2}};

// Lays a block over the solution: cells walked from a start through grid neighbours, each
// holding a digit not yet in the block; a cage carries the cells' total, a chain links
// each cell to the one it was reached from.
void addOverlay(VxSudImportResult& made, Bytes& in, bool chain) {
    VxSudImportPuzzle& p = made.puzzle;
    const int32_t n = p.cellCount();
    VxSudImportBlock block;
    block.type = chain ? SUD_BLOCK_CHAIN : SUD_BLOCK_SUM;
    std::set<int32_t> digits;
    int32_t cell = int32_t((uint32_t(in.next()) << 8 | in.next()) % uint32_t(n));
    const int32_t length = 2 + in.next() % 5;
    int32_t from = -1;
    for (int32_t k = 0; k < length && cell >= 0; ++k) {
        if (!digits.insert(made.solution[size_t(cell)]).second) break;
        block.cells.push_back(cell);
        if (chain && from >= 0) block.edges.push_back({from, cell});
        from = cell;
        const auto [row, col] = p.positionOf(cell);
        static constexpr int32_t kSteps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        const auto* step = kSteps[in.next() % 4];
        cell = p.cellAt(row + step[0], col + step[1]);
        if (std::find(block.cells.begin(), block.cells.end(), cell) != block.cells.end()) cell = -1;
    }
    if (block.cells.size() < 2) return;
    if (!chain) {
        block.sum = 0;
        for (int32_t c : block.cells) block.sum += made.solution[size_t(c)];
    }
    std::sort(block.cells.begin(), block.cells.end());
    p.addBlock(std::move(block));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzing;
    Workspace::forRun();
    Bytes in(data, size);
    const Layout& layout = kLayouts[in.next() % std::size(kLayouts)];
    VxSudGeneratorOptions options;
    options.variant = layout.code;
    options.grids = layout.grids;
    options.seed = in.next64();
    VxSudImportResult made;
    std::string error;
    FUZZ_CHECK(VxSudGenerator::generate(options, made, error), "the generator makes every layout");

    const int32_t overlays = in.next() % 6;
    for (int32_t k = 0; k < overlays; ++k) addOverlay(made, in, in.next() & 1);
    // Givens: the generator's, and the solution's digit wherever the input sets a bit.
    for (int32_t c = 0; c < made.puzzle.cellCount() && !in.done(); c += 8) {
        const uint8_t bits = in.next();
        for (int32_t b = 0; b < 8 && c + b < made.puzzle.cellCount(); ++b)
            if (bits >> b & 1) made.puzzle.givens[size_t(c + b)] = made.solution[size_t(c + b)];
    }
    FUZZ_CHECK(made.puzzle.validate().empty(), "the overlays keep the puzzle consistent");
    FUZZ_CHECK(VxSudGenerator::completeToUnique(made.puzzle, made.solution, options.seed),
               "a board of the solution's digits completes to a unique puzzle");
    const VxSudExactResult exact = VxSudExactSolver::solve(made.puzzle.toExact());
    FUZZ_CHECK(exact.solutionCount == 1, "the completed puzzle has one solution");
    const std::vector<int32_t>& solution = exact.solution;

    pugi::xml_document document;
    VxSudImport::writeDocument(made, document);
    auto puzzle = VxSudFormatPuzzle::create();
    FUZZ_CHECK(puzzle->fromXML(document.document_element(), nullptr), "the written puzzle reads back");
    auto board = VxSudModelBoard::create(static_cast<VxSudFormatData*>(puzzle->getData()),
                                         VxSudFormatSave::create().get());
    FUZZ_CHECK(board, "the puzzle builds a board");
    for (int32_t i = 0, hints = hintsFor(board->getCellsCount()); i < hints && !board->getIsSolved(); ++i) {
        if (board->getNextMoveHintCategory() < 0) break;
        SudNextMoveHintData* hint = board->getCurrentMoveHintData();
        FUZZ_CHECK(hint, "a category comes with a hint");
        if (!hint->removedCandidates) {
            FUZZ_CHECK(hint->cell >= 0 && hint->cell < int32_t(solution.size()), "a placement names a cell");
            if (hint->value != solution[size_t(hint->cell)])
                std::fprintf(stderr, "unsound placement: %s\n", hint->description().c_str());
            FUZZ_CHECK(hint->value == solution[size_t(hint->cell)], "a placement is the solution's digit");
        } else {
            for (const auto& candidate : *hint->removedCandidates) {
                if (candidate->value == solution[size_t(candidate->cell)])
                    std::fprintf(stderr, "unsound elimination: %s\n", hint->description().c_str());
                FUZZ_CHECK(candidate->value != solution[size_t(candidate->cell)],
                           "an elimination never removes the solution's digit");
            }
        }
        FUZZ_CHECK(board->commitHintMove(hint, true) == 0, "a hint commits");
    }
    return 0;
}
