// Forcing nets, the last rung, on a position of one of the hardest classic puzzles that
// no earlier rung (the trial search and forcing chains included) can move; and the
// revealed digit, which the player now asks for one cell.
#include <gtest/gtest.h>

#include "SolverTestBoards.h"
#include "sudoku/solver/techniques/ForcingChains.h"
#include "sudoku/solver/techniques/RevealedDigit.h"

namespace {

using namespace solvertest;

const char* kPuzzle = ".2.4.37.........32........4.4.2...7.8...5.........1...5.....9...3.9....7..1..86..";
const char* kSolution = "925413786684579132317682594143296875869357241752841369576134928238965417491728653";

// The puzzle after its first hint: the position whose next hint is a forcing net.
engine::RefPtr<VxSudModelBoard> netPosition() {
    auto board = makeBoard(kPuzzle, kSolution);
    if (board->getNextMoveHintCategory() < 0 || board->commitHintMove(board->getCurrentMoveHintData(), true) != 0)
        return nullptr;
    return board;
}

void expectSound(const std::vector<engine::RefPtr<Candidate>>& removed) {
    ASSERT_FALSE(removed.empty());
    for (const auto& candidate : removed)
        EXPECT_NE(candidate->value, digitOf(kSolution[size_t(candidate->cell)])) << candidate->description();
}

TEST(ForcingNets, MoveAPositionForcingChainsCannot) {
    auto board = netPosition();
    ASSERT_TRUE(board);
    ASSERT_GE(board->getNextMoveHintCategory(), 0);
    const SudNextMoveHintData* hint = board->getCurrentMoveHintData();
    EXPECT_EQ(hint->advancedType, SudSolutionTechniqueForcingNets);
    ASSERT_TRUE(hint->removedCandidates);
    expectSound(*hint->removedCandidates);
    EXPECT_EQ(hint->category, 100);
    ASSERT_TRUE(hint->details);
    const std::string details = hint->details->value();
    // A nested removal is written with its own chain, and every branch says where it ends.
    EXPECT_NE(details.find("]("), std::string::npos) << details;
    EXPECT_NE(details.find(" => "), std::string::npos) << details;
    EXPECT_EQ(details.find("contradiction at"), std::string::npos) << details;
    EXPECT_FALSE(hint->chainLinks.empty());

    auto solver = SudSolver::create();
    solver->setBoard(board.get());
    ASSERT_TRUE(solver->startRequest());
    solver->collectVacantCellsValuesInfo();
    EXPECT_FALSE(sudCollectForcingReduction(*solver, 0, SudSolutionTechniqueForcingChains, INT64_MAX));
    // A deeper level finds a removal too, as sound (left to the optimised build: the
    // sanitizers' unoptimised one takes minutes over it).
#if defined(__SANITIZE_ADDRESS__)
    const int32_t deepest = 1;
#else
    const int32_t deepest = 2;
#endif
    for (int32_t level = 1; level <= deepest; ++level) {
        SCOPED_TRACE(level);
        auto deeper = SudSolver::create();
        deeper->setBoard(board.get());
        ASSERT_TRUE(deeper->startRequest());
        deeper->collectVacantCellsValuesInfo();
        ASSERT_TRUE(sudCollectForcingReduction(*deeper, level, SudSolutionTechniqueForcingNets, INT64_MAX));
        const auto* chain = dynamic_cast<const ForcingChain*>(deeper->getReductions().back()->technique.get());
        ASSERT_TRUE(chain);
        EXPECT_EQ(chain->level, level);
        EXPECT_FALSE(chain->branches.empty());
        expectSound(chain->removed);
    }
}

TEST(ForcingNets, RunOutOfBudgetFindNothing) {
    auto board = netPosition();
    ASSERT_TRUE(board);
    auto solver = SudSolver::create();
    solver->setBoard(board.get());
    ASSERT_TRUE(solver->startRequest());
    solver->collectVacantCellsValuesInfo();
    EXPECT_FALSE(sudCollectForcingReduction(*solver, 1, SudSolutionTechniqueForcingNets, 1000));
    EXPECT_TRUE(solver->getReductions().empty());
}

// The nets search only a board its stored solution still fits: the same position rebuilt
// without its solution (the filler digits repeat in every row) gets no net.
TEST(ForcingNets, NeedABoardOnTheWayToItsSolution) {
    auto board = netPosition();
    ASSERT_TRUE(board);
    std::string grid;
    for (int cell = 0; cell < board->getCellsCount(); ++cell) grid += charOf(board->getCellDigit(cell));
    auto unknown = makeBoard(grid);
    for (const auto& [cell, digits] : board->allExcludedPencilmarks())
        for (int digit : *digits) unknown->userExcludedPencilMark(digit, cell, false);
    auto solver = SudSolver::create();
    solver->setBoard(unknown.get());
    EXPECT_TRUE(solver->reductionsForTechnique(SudSolutionTechniqueForcingNets).empty());
    solver->setBoard(board.get());
    EXPECT_EQ(solver->reductionsForTechnique(SudSolutionTechniqueForcingNets).size(), 1u);
}

// "Show me this cell": a placement of the solution's digit, for vacant cells only.
TEST(RevealedDigit, IsAPlacementAskedForOneCell) {
    auto board = makeBoard(kPuzzle, kSolution);
    auto hint = sudRevealCellHint(*board, 0);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->type, SudSolutionTechniqueRevealedDigit);
    EXPECT_EQ(hint->cell, 0);
    EXPECT_EQ(hint->value, 9);
    EXPECT_FALSE(hint->removedCandidates);
    EXPECT_LE(hint->category, 9);
    EXPECT_EQ(board->commitHintMove(hint.get(), true), 0);
    EXPECT_EQ(board->getCellDigit(0), 9);
    // A given, a filled cell and a cell outside the board reveal nothing.
    EXPECT_FALSE(sudRevealCellHint(*board, 1));
    EXPECT_FALSE(sudRevealCellHint(*board, 0));
    EXPECT_FALSE(sudRevealCellHint(*board, 81));
    // Nor does a board whose solution is not known.
    EXPECT_FALSE(sudRevealCellHint(*makeBoard(kPuzzle), 2));
}

}  // namespace
