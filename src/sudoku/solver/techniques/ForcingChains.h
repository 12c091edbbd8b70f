#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sudoku/solver/core/AdvancedTechnique.h"
#include "sudoku/solver/core/Candidate.h"
#include "sudoku/solver/core/SudSolverSearch.h"

// Forcing chains, the rung after the trial search: a candidate assumed true is followed
// through every single it forces (naked and hidden singles, the last cell of a cage) until
// nothing more follows. An assumption that ends in a contradiction is false; when every
// candidate of a cell (cell forcing chain), or every place of a digit in a house (digit
// forcing chain), removes the same candidate, that candidate is false.
//
// Forcing nets (ForcingNets.h) follow an assumption further: when the singles run out,
// every candidate left is tried in turn on the assumption's board (a forcing chain nested
// in it), and one that leads to a contradiction there is removed, after which the singles
// go on. The nesting level says how deep such trials go (0: forcing chains).

// One step of a forcing chain: a candidate found true (on) or false.
struct ForcingChainFact {
    int32_t cell = -1;
    int32_t digit = 0;
    bool on = false;
};

// What an assumption ran into: a cell left without a candidate, a house left without a
// place for a digit, a digit twice in one house (cell and other), a cell that would need
// two digits (digit and otherDigit) or a digit already ruled out (Excluded), or a cage
// that can no longer make its total (house).
struct ForcingContradiction {
    enum class Kind { None, NoCandidate, NoPlace, Twice, TwoDigits, Excluded, CageTotal };
    Kind kind = Kind::None;
    int32_t cell = -1;
    int32_t other = -1;
    int32_t digit = 0;
    int32_t otherDigit = 0;
    // The house's or cage's unique id.
    int32_t house = -1;
};

// The record of a forcing chain or net: its branches (each the facts from its assumption
// to its conclusion, in the order they follow) and the candidates it removes.
class ForcingChain : public AdvancedTechnique {
public:
    enum class Kind { Contradiction, Cell, Digit };

    // "<ForcingChain cell 12 branches 2 removed:3[40] >".
    std::string description() const override;

    Kind kind = Kind::Contradiction;
    // The cell whose candidates are tried (Cell, Contradiction), or the house's unique id
    // (Digit).
    int32_t source = -1;
    // The digit whose places are tried (Digit), or the assumed digit (Contradiction).
    int32_t digit = 0;
    // 0 for a forcing chain, 1 or more for a net (how deep its nested trials go).
    int32_t level = 0;
    std::vector<std::vector<ForcingChainFact>> branches;
    // Kind Contradiction: what each branch ran into, in the order of the branches.
    std::vector<ForcingContradiction> contradictions;
    std::vector<engine::RefPtr<Candidate>> removed;
};

// Forcing Chains (type 27): the candidate removal whose proof takes the fewest facts, of
// the contradictions, cell forcing chains and digit forcing chains. Its details write
// each branch in the chain notation ("+5[A1]+3[C1] => -3[D4]"), branches separated by
// " | "; a contradiction is named ("=> no 5 in column G").
class ForcingChainSearch : public SudSolverSearch {
public:
    void collectReductions(SudSolver& solver) const override;
    bool applyReduction(SudSolver& solver, Reduction& reduction, SudChangedCells& changed,
                        SudRemovedCandidates& removed) const override;
};

// The forcing search at a nesting level, appending its one reduction (of the given type)
// when it finds a removal; false when it finds none, or when its propagations together
// would add more than budget facts.
bool sudCollectForcingReduction(SudSolver& solver, int32_t level, SudSolutionTechniqueType type, int64_t budget);
