#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "generic/model/VxGenModelIntSet.h"
#include "sudoku/solver/core/AdvancedTechnique.h"
#include "sudoku/solver/core/Candidate.h"
#include "sudoku/solver/core/SudSolverSearch.h"

// The chains: XY-Chain and Alternating Inference Chains, their records (with the chain
// node) and searches.

class VxGenModelBoard;

// A cell's grid position as the hint panel writes it: the column as a capital letter
// ('A' for the first), then the row counted from 1 ("C4"). Empty for an unplaced cell.
std::string indexToStrPos(int32_t cell, const VxGenModelBoard* board);

// A node of an alternating inference chain: a candidate (or a group of candidates of one
// digit) asserted on or off.
class AlternatingInferenceChainCell : public engine::Ref {
public:
    AlternatingInferenceChainCell() = default;
    AlternatingInferenceChainCell(engine::RefPtr<Candidate> candidate, bool isOn)
        : candidate(std::move(candidate)), isOn(isOn) {}

    static engine::RefPtr<AlternatingInferenceChainCell> create(engine::RefPtr<Candidate> candidate, bool isOn) {
        return engine::makeRef<AlternatingInferenceChainCell>(std::move(candidate), isOn);
    }

    // Equal unique ids when both are registered; otherwise the same sign and equal
    // candidates.
    bool isEqual(const AlternatingInferenceChainCell* other) const;
    // "+5[12]", "-5[12,14]", "+5[12,13,14]", "-5[12..(4)..20]".
    std::string description() const;
    // The same shapes with grid positions: "+5[A2]".
    std::string detailsDescription(const VxGenModelBoard* board) const;

    // Index in the search's node list once registered, else -1.
    int32_t uniqueId = -1;
    // For a group: isGroup set, groupCells its cells, cell the first of them.
    engine::RefPtr<Candidate> candidate = Candidate::create();
    // The node asserts the candidate true (set) or false (clear).
    bool isOn = false;
};

// An XY-chain: bi-value cells from pincer1 to pincer2, each passing one digit to the
// next; both ends hold pincerValue z, so one of them is z and every cell seeing both
// ends loses it.
class XYChain : public AdvancedTechnique {
public:
    // A copy of every field, the arrays element by element.
    engine::RefPtr<XYChain> clone() const { return engine::makeRef<XYChain>(*this); }
    // Same dynamic class, digit and sizes, and the same cells read either way.
    bool isEqual(const AdvancedTechnique* other) const override;
    // "<XYChain pincer1(%d/%d) pincer2(%d/%d) chain:%s removed:%s>".
    std::string description() const override;

    int32_t pincer1 = -1;
    int32_t pincer2 = -1;
    int32_t pincerValue = -1;
    // The digit the last cell passes on.
    int32_t linkValue = -1;
    // In chain order.
    std::vector<int32_t> cells;
    // Cells seeing both ends and holding z; a cell may appear more than once.
    std::vector<int32_t> eliminationCells;
    std::vector<engine::RefPtr<Candidate>> removed;
};

// XY-Chain (type 24): the shortest chains of bi-value cells (up to the solver's
// maxChainLength cells) whose two ends both hold z; every cell seeing both ends loses z.
// Reductions carry the chain as their record and as their details text
// ("7[A1][A3][A5]").
class XYChainSearch : public SudSolverSearch {
public:
    // The search leaves out the branches that cannot close within the limit (no cell
    // passing on z within the cells left). cutBranches false follows every branch as
    // the plain depth-first search does; both find the same chains.
    constexpr explicit XYChainSearch(bool cutBranches = true) : cutBranches_(cutBranches) {}

    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;

private:
    bool cutBranches_ = true;
};

// An alternating inference chain: nodes linked so that each implies the next. A loop
// (rule 1) removes what sees both ends of each of its weak links; a chain that comes
// back to its first candidate with the opposite sign proves it (rule 2, the first node
// off arriving on) or disproves it (rule 3, on arriving off).
class AlternatingInferenceChain : public AdvancedTechnique {
public:
    engine::RefPtr<AlternatingInferenceChain> clone() const {
        return engine::makeRef<AlternatingInferenceChain>(*this);
    }
    // Some node holds an equal candidate, whatever its sign.
    bool containsCandidate(const Candidate* candidate) const;
    // Same dynamic class, rule and sizes; rules 2 and 3 need equal first nodes, a loop
    // must be this one read from another node, forwards or backwards.
    bool isEqual(const AdvancedTechnique* other) const override;
    // "<AIChain rule %d chain:" nodes "removed:" candidates ">".
    std::string description() const override;

    // 1 loop, 2 proves the first candidate, 3 disproves it.
    int32_t rule = 0;
    std::vector<engine::RefPtr<AlternatingInferenceChainCell>> nodes;
    // Every cell the nodes cover.
    VxGenModelIntSet cells;
    VxGenModelIntSet nodeIds;
    std::vector<engine::RefPtr<Candidate>> removed;
};

// Alternating Inference Chains (type 25): the shortest chains (up to the solver's
// maxChainLength nodes) over single candidates and groups of one digit in the
// intersection of two complete blocks. Reductions carry the chain as their record and as
// their details text ("+5[A1]-5[C1]+3[C1]-3[D4]").
class AlternatingInferenceChainSearch : public SudSolverSearch {
public:
    // The search leaves out the branches that cannot close within the limit (no node of
    // the first candidate within the links left). cutBranches false follows every branch
    // as the plain depth-first search does; both find the same chains.
    constexpr explicit AlternatingInferenceChainSearch(bool cutBranches = true) : cutBranches_(cutBranches) {}

    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;

private:
    bool cutBranches_ = true;
};
