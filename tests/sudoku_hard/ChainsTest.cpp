// XY-chains and alternating inference chains: the chains reported (only the shortest),
// their eliminations, the three rules of the inference chains, and the chain texts.
#include <gtest/gtest.h>

#include "HardTestBoards.h"
#include "sudoku/solver/techniques/Chains.h"

namespace {

using hardtest::PreparedSolver;
using solvertest::at;

using CellCandidates = std::vector<std::pair<int, std::vector<int>>>;

engine::RefPtr<VxSudModelBoard> boardWith(const CellCandidates& cells) {
    auto board = solvertest::makeBoard(std::string(81, '.'));
    for (const auto& [cell, digits] : cells) solvertest::keepOnly(*board, cell, digits);
    return board;
}

// The links of a reduction as "5@G1 = 7@G1" (strong) or "5@G1 - 5@C1" (weak); the cells
// of a group are joined by "+".
std::vector<std::string> linkTexts(const VxGenModelBoard& board, const Reduction& reduction) {
    auto end = [&](const std::vector<int32_t>& cells, int32_t digit) {
        std::string text;
        for (int32_t cell : cells) text += (text.empty() ? "" : "+") + hardtest::candidateName(board, cell, digit);
        return text;
    };
    std::vector<std::string> texts;
    for (const SudChainLink& link : reduction.chainLinks)
        texts.push_back(end(link.fromCells, link.fromValue) + (link.strong ? " = " : " - ") +
                        end(link.toCells, link.toValue));
    return texts;
}

// {1,2} in A1, {2,3} in E1, {3,1} in E5: A1 and E5 hold 1 at both ends.
const CellCandidates kThreeCells = {{at(0, 0), {1, 2}}, {at(0, 4), {2, 3}}, {at(4, 4), {3, 1}}};

TEST(XYChain, ThreeCellsOnDigitOne) {
    auto board = boardWith(kThreeCells);
    PreparedSolver prepared(*board);
    auto reductions = prepared.collect(XYChainSearch());
    ASSERT_EQ(reductions.size(), 1u);
    const Reduction& r = *reductions[0];
    EXPECT_EQ(r.type, SudSolutionTechniqueXYChain);
    ASSERT_TRUE(r.details);
    EXPECT_EQ(r.details->value(), "1[A1][E1][E5]");
    EXPECT_EQ(r.patternCells.values(), (std::vector<int32_t>{at(0, 0), at(0, 4), at(4, 4)}));
    const auto& chain = static_cast<const XYChain&>(*r.technique);
    EXPECT_EQ(chain.cells, (std::vector<int32_t>{at(0, 0), at(0, 4), at(4, 4)}));
    EXPECT_EQ(chain.pincerValue, 1);
    EXPECT_EQ(chain.description(), "<XYChain pincer1(0/1) pincer2(40/1) chain:0 4 40 removed:1[36]>");
    // The chain cells circle their candidates, the elimination cell the digit.
    std::vector<std::pair<int32_t, int32_t>> pattern(r.patternCandidates.begin(), r.patternCandidates.end());
    EXPECT_EQ(pattern, (std::vector<std::pair<int32_t, int32_t>>{
                           {at(0, 0), 0b0110}, {at(0, 4), 0b1100}, {at(4, 4), 0b1010}, {at(4, 0), 0b0010}}));
    // The only cell seeing both ends is A5.
    EXPECT_EQ(prepared.removedBy(XYChainSearch(), *reductions[0]), (std::vector<std::string>{"1@A5"}));
    // Strong inside each cell, weak between cells, from 1 in A1 round to 1 in E5.
    EXPECT_EQ(linkTexts(*board, r), (std::vector<std::string>{"1@A1 = 2@A1", "2@A1 - 2@E1", "2@E1 = 3@E1",
                                                              "3@E1 - 3@E5", "3@E5 = 1@E5"}));
}

TEST(XYChain, OnlyTheShortestChainsAndOnlyChainsThatRemoveSomething) {
    // A five-cell chain on 4 starting in B1 (met first) and a three-cell chain on 1
    // starting in A5.
    const CellCandidates fiveAndThree = {
        {at(0, 1), {4, 5}}, {at(0, 5), {5, 6}}, {at(3, 5), {6, 7}}, {at(3, 8), {7, 8}}, {at(7, 8), {8, 4}},
        {at(4, 0), {1, 2}}, {at(4, 3), {2, 3}}, {at(8, 3), {3, 1}},
    };
    struct Case {
        const char* name;
        CellCandidates cells;
        std::vector<std::string> details;
        std::vector<std::vector<std::string>> removed;
    };
    CellCandidates fiveOnly(fiveAndThree.begin(), fiveAndThree.begin() + 5);
    CellCandidates emptied = kThreeCells;
    emptied.push_back({at(4, 0), {2, 3, 4, 5, 6, 7, 8, 9}});
    const Case cases[] = {
        {"five cells alone", fiveOnly, {"4[B1][F1][F4][I4][I8]"}, {{"4@I1", "4@B8"}}},
        {"three cells win", fiveAndThree, {"1[A5][D5][D9]"}, {{"1@A9"}}},
        {"elimination cell without the digit", emptied, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = boardWith(c.cells);
        PreparedSolver prepared(*board);
        auto reductions = prepared.collect(XYChainSearch());
        ASSERT_EQ(reductions.size(), c.details.size());
        for (size_t i = 0; i < reductions.size(); ++i) {
            EXPECT_EQ(reductions[i]->details->value(), c.details[i]);
            EXPECT_EQ(prepared.removedBy(XYChainSearch(), *reductions[i]), c.removed[i]);
        }
    }
}

TEST(XYChain, EqualReadEitherWay) {
    XYChain a;
    a.pincer1 = 0;
    a.pincer2 = 40;
    a.pincerValue = 1;
    a.cells = {0, 4, 40};
    a.eliminationCells = {36};
    auto b = a.clone();
    EXPECT_TRUE(a.isEqual(b.get()));
    std::swap(b->pincer1, b->pincer2);
    b->cells = {40, 4, 0};
    EXPECT_TRUE(a.isEqual(b.get()));
    b->cells = {40, 5, 0};
    EXPECT_FALSE(a.isEqual(b.get()));
    b = a.clone();
    b->pincerValue = 2;
    EXPECT_FALSE(a.isEqual(b.get()));
    b = a.clone();
    b->eliminationCells.push_back(37);
    EXPECT_FALSE(a.isEqual(b.get()));
}

// Every cell of the listed columns except the listed rows loses the digit (and the same
// for rows), so that the digit is confined to the remaining cells.
CellCandidates withoutDigit(int digit, const std::vector<std::pair<int, int>>& cells) {
    std::vector<int> others;
    for (int d = 1; d <= 9; ++d)
        if (d != digit) others.push_back(d);
    CellCandidates result;
    for (const auto& [row, col] : cells) result.push_back({at(row, col), others});
    return result;
}
std::vector<std::pair<int, int>> lineExcept(bool isRow, int line, std::vector<int> keep) {
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < 9; ++i)
        if (std::find(keep.begin(), keep.end(), i) == keep.end()) cells.push_back(isRow ? std::pair(line, i) : std::pair(i, line));
    return cells;
}
CellCandidates confined(int digit, const std::vector<std::pair<bool, std::pair<int, std::vector<int>>>>& lines) {
    CellCandidates result;
    for (const auto& [isRow, line] : lines) {
        auto part = withoutDigit(digit, lineExcept(isRow, line.first, line.second));
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

struct AicChain {
    int rule;
    std::string details;
    std::vector<std::string> removed;
};

TEST(AlternatingInferenceChain, TheThreeRules) {
    const std::vector<std::string> pairRow = {"5@A1", "7@A1", "5@B1", "7@B1", "5@D1", "7@D1", "5@E1",
                                              "7@E1", "5@F1", "7@F1", "5@H1", "7@H1", "5@I1", "7@I1"};
    struct Case {
        const char* name;
        CellCandidates cells;
        std::vector<AicChain> chains;
        // The links of the first chain.
        std::vector<std::string> firstLinks;
    };
    const Case cases[] = {
        // {5,7} in C1 and G1: the loop through both cells (and its mirror) clears the row.
        {"loop", {{at(0, 2), {5, 7}}, {at(0, 6), {5, 7}}},
         {{1, "+5[G1]-5[C1]+7[C1]-7[G1]", pairRow}, {1, "+7[G1]-7[C1]+5[C1]-5[G1]", pairRow}},
         // The loop closes on its first node.
         {"5@G1 - 5@C1", "5@C1 = 7@C1", "7@C1 - 7@G1", "7@G1 = 5@G1"}},
        // 7 only in B1 and B7 of column B and in E2 and E7 of column E: a cell seeing both
        // B1 and E2, assumed 7, ends up without 7.
        {"rule 3", confined(7, {{false, {1, {0, 6}}}, {false, {4, {1, 6}}}}),
         {{3, "+7[D1]-7[B1]+7[B7]-7[E7]+7[E2]", {"7@D1"}},
          {3, "+7[F1]-7[B1]+7[B7]-7[E7]+7[E2]", {"7@F1"}},
          {3, "+7[A2]-7[E2]+7[E7]-7[B7]+7[B1]", {"7@A2"}},
          {3, "+7[C2]-7[E2]+7[E7]-7[B7]+7[B1]", {"7@C2"}}},
         // B1 reached on closes back on D1 off: the last link is weak.
         {"7@D1 - 7@B1", "7@B1 = 7@B7", "7@B7 - 7@E7", "7@E7 = 7@E2", "7@E2 - 7@D1"}},
        // 7 only in A1 and E1 of row 1, A1 and A7 of column A, D2 and D7 of column D: A1
        // assumed not 7 ends up 7, so it is 7 (rule 2); the same chain read from the
        // other cells gives rule 3 eliminations of the same length.
        {"rule 2", confined(7, {{true, {0, {0, 4}}}, {false, {0, {0, 6}}}, {false, {3, {1, 6}}}}),
         {{3, "+7[B2]-7[D2]+7[D7]-7[A7]+7[A1]", {"7@B2"}},
          {3, "+7[C2]-7[D2]+7[D7]-7[A7]+7[A1]", {"7@C2"}},
          {3, "+7[A7]-7[D7]+7[D2]-7[E1]+7[A1]", {"7@A7"}},
          {3, "+7[E1]-7[A1]+7[A7]-7[D7]+7[D2]", {"7@E1"}},
          {2, "-7[A1]+7[E1]-7[D2]+7[D7]-7[A7]",
           {"1@A1", "2@A1", "3@A1", "4@A1", "5@A1", "6@A1", "8@A1", "9@A1"}}},
         {"7@B2 - 7@D2", "7@D2 = 7@D7", "7@D7 - 7@A7", "7@A7 = 7@A1", "7@A1 - 7@B2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = boardWith(c.cells);
        PreparedSolver prepared(*board);
        auto reductions = prepared.collect(AlternatingInferenceChainSearch());
        ASSERT_EQ(reductions.size(), c.chains.size());
        for (size_t i = 0; i < reductions.size(); ++i) {
            const auto& chain = static_cast<const AlternatingInferenceChain&>(*reductions[i]->technique);
            EXPECT_EQ(reductions[i]->type, SudSolutionTechniqueAlternatingInferenceChains);
            EXPECT_EQ(chain.rule, c.chains[i].rule);
            EXPECT_EQ(reductions[i]->details->value(), c.chains[i].details);
            EXPECT_EQ(prepared.removedBy(AlternatingInferenceChainSearch(), *reductions[i]),
                      c.chains[i].removed);
        }
        EXPECT_EQ(linkTexts(*board, *reductions[0]), c.firstLinks);
    }
}

TEST(AlternatingInferenceChain, PatternOfAChain) {
    auto board = boardWith(confined(7, {{true, {0, {0, 4}}}, {false, {0, {0, 6}}}, {false, {3, {1, 6}}}}));
    PreparedSolver prepared(*board);
    auto reductions = prepared.collect(AlternatingInferenceChainSearch());
    ASSERT_FALSE(reductions.empty());
    const Reduction& r = *reductions.back();
    const auto& chain = static_cast<const AlternatingInferenceChain&>(*r.technique);
    EXPECT_EQ(chain.description(),
              "<AIChain rule 2 chain:-7[0] +7[4] -7[12] +7[57] -7[54] removed:1[0] 2[0] 3[0] 4[0] 5[0] 6[0] 8[0] 9[0] >");
    EXPECT_EQ(chain.cells.values(), (std::vector<int32_t>{0, 4, 12, 54, 57}));
    EXPECT_EQ(r.patternCells.values(), chain.cells.values());
    // Off A1 leads round to A1 on: a strong link closes the chain.
    EXPECT_EQ(linkTexts(*board, r).back(), "7@A7 = 7@A1");
    for (const auto& [cell, mask] : r.patternCandidates) EXPECT_EQ(mask, 1 << 7) << cell;
    EXPECT_EQ(r.targets.size(), 1u);
}

TEST(AlternatingInferenceChain, NodeTexts) {
    auto board = solvertest::makeBoard(std::string(81, '.'));
    auto group = [](std::vector<int32_t> cells, bool isOn) {
        auto candidate = Candidate::create(cells.empty() ? -1 : cells[0], 5);
        candidate->isGroup = true;
        for (int32_t cell : cells) candidate->groupCells.addValue(cell);
        return AlternatingInferenceChainCell::create(candidate, isOn);
    };
    struct Case {
        engine::RefPtr<AlternatingInferenceChainCell> node;
        const char* description;
        const char* details;
    };
    const Case cases[] = {
        {AlternatingInferenceChainCell::create(Candidate::create(12, 5), true), "+5[12]", "+5[D2]"},
        {group({12, 14}, false), "-5[12,14]", "-5[D2,F2]"},
        {group({12, 13, 14}, true), "+5[12,13,14]", "+5[D2,E2,F2]"},
        {group({3, 12, 21, 30}, false), "-5[3..(4)..30]", "-5[D1..(4)..D4]"},
        {group({12}, true), "invalid candidate", "invalid candidate"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->description(), c.description);
        EXPECT_EQ(c.node->detailsDescription(board.get()), c.details);
    }
    EXPECT_EQ(indexToStrPos(80, board.get()), "I9");
    EXPECT_EQ(indexToStrPos(81, board.get()), "");
}

TEST(AlternatingInferenceChain, LoopsAreEqualFromAnyNodeEitherWay) {
    std::vector<engine::RefPtr<AlternatingInferenceChainCell>> nodes;
    for (int32_t id = 0; id < 4; ++id) {
        nodes.push_back(AlternatingInferenceChainCell::create(Candidate::create(id, 5), id % 2 == 0));
        nodes.back()->uniqueId = id;
    }
    auto chainOf = [&](std::vector<int> order, int rule) {
        auto chain = engine::makeRef<AlternatingInferenceChain>();
        chain->rule = rule;
        for (int i : order) {
            chain->nodes.push_back(nodes[size_t(i)]);
            chain->cells.addValue(i);
            chain->nodeIds.addValue(i);
        }
        return chain;
    };
    auto loop = chainOf({0, 1, 2, 3}, 1);
    EXPECT_TRUE(loop->isEqual(chainOf({2, 3, 0, 1}, 1).get()));
    EXPECT_TRUE(loop->isEqual(chainOf({1, 0, 3, 2}, 1).get()));
    EXPECT_FALSE(loop->isEqual(chainOf({0, 2, 1, 3}, 1).get()));
    EXPECT_FALSE(loop->isEqual(chainOf({0, 1, 2, 3}, 3).get()));
    // Chains that are not loops compare their first nodes only.
    EXPECT_TRUE(chainOf({0, 1, 2, 3}, 2)->isEqual(chainOf({0, 3, 2, 1}, 2).get()));
    EXPECT_FALSE(chainOf({0, 1, 2, 3}, 2)->isEqual(chainOf({1, 0, 2, 3}, 2).get()));
    auto copy = loop->clone();
    EXPECT_TRUE(copy->containsCandidate(Candidate::create(2, 5).get()));
    EXPECT_FALSE(copy->containsCandidate(Candidate::create(2, 6).get()));
}

}  // namespace

namespace {

// Every chain a search reports, in order: its record and text, then the limit it ended on.
std::vector<std::string> chainsFound(VxSudModelBoard& board, const SudSolverSearch& search) {
    PreparedSolver prepared(board);
    std::vector<std::string> found;
    for (const auto& reduction : prepared.collect(search))
        found.push_back(reduction->technique->description() + " " + reduction->details->value());
    found.push_back("limit " + std::to_string(prepared.solver().chainLengthLimit));
    return found;
}

// At every position of solving the chain and trial-search puzzles by hints where the
// ladder is reached, each chain search that cuts branches reports what the whole search
// reports.
TEST(Chains, CuttingBranchesFindsTheSameChains) {
    const AlternatingInferenceChainSearch cut;
    const AlternatingInferenceChainSearch whole(false);
    const XYChainSearch xyCut;
    const XYChainSearch xyWhole(false);
    int positionsWithChains = 0;
    int positionsWithXYChains = 0;
    for (const char* name : {"hard-aic.txt", "hard-bruteforce.txt", "classic-hard.txt", "hard-xychain.txt"}) {
        const auto corpus = solvertest::readCorpus(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus/" + name);
        ASSERT_FALSE(corpus.empty()) << name;
        for (size_t p = 0; p < corpus.size(); ++p) {
            auto board = solvertest::makeBoard(corpus[p].puzzle, corpus[p].solution);
            ASSERT_TRUE(board);
            for (int step = 0; step < 1000 && board->getNextMoveHintCategory() >= 0; ++step) {
                SudNextMoveHintData* hint = board->getCurrentMoveHintData();
                if (hint->removedCandidates) {
                    const auto found = chainsFound(*board, cut);
                    EXPECT_EQ(found, chainsFound(*board, whole)) << name << " puzzle " << p + 1 << " step " << step;
                    if (found.size() > 1) ++positionsWithChains;
                    const auto xyFound = chainsFound(*board, xyCut);
                    EXPECT_EQ(xyFound, chainsFound(*board, xyWhole)) << name << " puzzle " << p + 1 << " step " << step;
                    if (xyFound.size() > 1) ++positionsWithXYChains;
                }
                ASSERT_EQ(board->commitHintMove(hint, true), 0);
            }
            EXPECT_TRUE(board->getIsSolved()) << name << " puzzle " << p + 1;
        }
    }
    EXPECT_GT(positionsWithChains, 0);
    EXPECT_GT(positionsWithXYChains, 0);
}

}  // namespace
