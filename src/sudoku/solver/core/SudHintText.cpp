// The words of a hint: one sentence or two per technique and level, built from the
// localisable phrases below and the hint's own record (pivot, locked cells, contradiction,
// cage arithmetic).
#include "sudoku/solver/core/SudHintText.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <map>

#include "generic/model/VxGenModelContext.h"
#include "sudoku/VxSudConstants.h"
#include "sudoku/model/VxSudBlockCellsSet.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"
#include "sudoku/solver/techniques/Cages.h"
#include "sudoku/solver/techniques/Chains.h"
#include "sudoku/solver/techniques/ForcingChains.h"
#include "sudoku/solver/techniques/RevealedDigit.h"
#include "sudoku/solver/techniques/Subsets.h"
#include "sudoku/solver/techniques/Wings.h"
#include "sudoku/solver/trial/TrialReason.h"

namespace {

// Key -> English. The strings resource holds the same lines; a test compares them.
const std::vector<std::pair<const char*, const char*>> kPhrases = {
    {"SudHintWordAnd", "and"},
    {"SudHintWordOr", "or"},
    // Level 1 titles: the families.
    {"SudHintFamilySingles", "Singles"},
    {"SudHintFamilyLockedDigits", "Locked digits"},
    {"SudHintFamilySubsets", "Subsets"},
    {"SudHintFamilyLockedCandidates", "Locked candidates"},
    {"SudHintFamilyFish", "Fish"},
    {"SudHintFamilyWings", "Wings"},
    {"SudHintFamilyChains", "Chains"},
    {"SudHintFamilyCages", "Cage sums"},
    {"SudHintFamilyForcing", "Forcing chains"},
    {"SudHintFamilyTrial", "Trial"},
    {"SudHintFamilyReveal", "Reveal"},
    {"SudHintFamilyOther", "Next step"},
    // Level 1: where to look.
    {"SudHintNudgeLastDigit", "Look at {area}: only one of its cells is still empty."},
    {"SudHintNudgeNakedSingle", "Look at {area}: one of its cells has only one digit left."},
    {"SudHintNudgeHiddenSingle", "Look at {area}: one digit has only one place left there."},
    {"SudHintNudgeScanning", "Look at {area}: scan the rows and columns crossing it for a digit with one place left there."},
    {"SudHintNudgeEliminating", "Look at {area}: a digit locked into a few cells nearby decides where it goes here."},
    {"SudHintNudgeNakedSubset", "Look at {area}: a few cells there hold only as many digits between them."},
    {"SudHintNudgeHiddenSubset", "Look at {area}: a few digits there can go only in as many cells."},
    {"SudHintNudgePointing", "Look at {area}: the places of one digit there all lie in one line."},
    {"SudHintNudgeFish", "Look at {area}: the places of one digit there line up across them."},
    {"SudHintNudgeWing", "Look at the cells with two or three candidates around {area}."},
    {"SudHintNudgeChain", "Look at the cells with few candidates around {area}: a chain of them links two ends."},
    {"SudHintNudgeCage", "Look at {area}: add up what its cages and houses must hold."},
    {"SudHintNudgeForcing", "Look at {area}: try a candidate there and follow the singles it forces."},
    {"SudHintNudgeTrial", "Look at {area}: trying the candidates of a cell there shows one that cannot be."},
    {"SudHintNudgeReveal", "No technique finds the next step: you can ask to reveal a cell of {area}."},
    {"SudHintNudgeOther", "Look at {area}."},
    {"SudHintAreaCage", "the cage of {sum} in {box}"},
    {"SudHintAreaChain", "the chain in {box}"},
    {"SudHintAreaDiagonalRight", "the diagonal down to the right"},
    {"SudHintAreaDiagonalLeft", "the diagonal down to the left"},
    // Levels 2 and 3 of the placements.
    {"SudHintLastDigitPattern", "{block} has one empty cell left."},
    {"SudHintLastDigitMove", "{block} has only {cell} empty, and {digit} is the digit it lacks: {digit} goes in {cell}."},
    {"SudHintNakedSinglePattern", "{cell} sees {digits} in {reasons}."},
    {"SudHintNakedSingleMove",
     "{cell} sees {digits} in {reasons}{ruledOut}, so only {digit} is left for it: {digit} goes in {cell}."},
    {"SudHintNakedSingleRuledOut", "and {digits} are ruled out there"},
    {"SudHintNakedSingleCagePattern", "The total of {block} leaves {cell} only one digit."},
    {"SudHintNakedSingleCageMove", "The total of {block} leaves {cell} only {digit}: {digit} goes in {cell}."},
    {"SudHintHiddenSinglePattern", "In {block}, the {digit}s of {reasons} rule out every cell but one."},
    {"SudHintHiddenSingleMove", "In {block}, the {digit}s of {reasons} rule out every other cell: {digit} goes in {cell}."},
    {"SudHintOnePlacePattern", "In {block}, {digit} has one place left."},
    {"SudHintOnePlaceMove", "In {block}, {digit} has only {cell} left: {digit} goes in {cell}."},
    {"SudHintEliminatingPattern", "In {third}, {digit} can go only in {keep}, all of them in {cross}{ruled}."},
    {"SudHintEliminatingRuled", "(the others are ruled out by {holders})"},
    {"SudHintEliminatingMove",
     "In {third}, {digit} can go only in {keep}, all of them in {cross}{ruled}; so {cross} has its {digit} there, "
     "not in the other empty cells of {block}: {digit} goes in {cell}."},
    // Levels 2 and 3 of the eliminations.
    {"SudHintRemove", "remove {digits} from {cells}"},
    {"SudHintNakedSubsetPattern", "In {units}, {cells} hold only {digits} between them."},
    {"SudHintNakedSubsetMove",
     "In {units}, {cells} hold only {digits} between them, so no other cell there can hold {digitsOr}: {removal}."},
    {"SudHintHiddenSubsetPattern", "In {units}, {digits} can go only in {cells}."},
    {"SudHintHiddenSubsetMove", "In {units}, {digits} can go only in {cells}, so those cells hold nothing else: {removal}."},
    {"SudHintPointingPattern", "In {source}, {digit} can go only in {cells}, all of them in {others}."},
    {"SudHintPointingMove",
     "In {source}, {digit} can go only in {cells}, all of them in {others}; so {others} has its {digit} there and "
     "nowhere else: {removal}."},
    {"SudHintFishPattern", "In {units}, {digit} can go only in {cells}, which lie in {covers}."},
    {"SudHintFishMove",
     "In {units}, {digit} can go only in {cells}, which lie in {covers}; so {covers} get their {digit}s from these "
     "cells, and no other cell of them can hold {digit}: {removal}."},
    {"SudHintWingPattern", "The pivot {pivot} {pivotDigits} sees the wings {wing1} {wing1Digits} and {wing2} {wing2Digits}."},
    {"SudHintXYWingMove",
     "Whether the pivot {pivot} is {x} or {y}, one of the wings {wing1} and {wing2} is {z}; so a cell that sees both "
     "wings cannot hold {z}: {removal}."},
    {"SudHintXYZWingMove",
     "Whichever of {pivotDigits} the pivot {pivot} holds, it or one of the wings {wing1} and {wing2} is {z}; so a "
     "cell that sees all three cannot hold {z}: {removal}."},
    {"SudHintXYChainPattern", "A chain of cells with two candidates runs from {start} to {end}: {cells}."},
    {"SudHintXYChainMove",
     "Whichever way the chain {cells} is read, {start} or {end} holds {digit}; so a cell that sees both ends cannot "
     "hold {digit}: {removal}."},
    {"SudHintChainPattern",
     "A chain runs from {start} to {end}, strong links (if not this, then that) taking turns with weak links (if this, "
     "then not that)."},
    {"SudHintChainMove",
     "The chain from {start} to {end} makes one of its ends true, so a candidate that clashes with both cannot be: "
     "{removal}."},
    {"SudHintChainLoopPattern",
     "A chain runs from {start} back to itself, strong links (if not this, then that) taking turns with weak links (if "
     "this, then not that)."},
    {"SudHintChainLoopOffMove", "If {start} were true, the chain would lead back to rule it out, so it is false: {removal}."},
    {"SudHintChainLoopOnMove", "If {start} were false, the chain would lead back to make it true, so it is true: {removal}."},
    {"SudHintForcingContradictionPattern", "Suppose {digit} in {cell} and follow the singles it forces."},
    {"SudHintForcingContradictionMove",
     "Suppose {digit} in {cell}: the singles it forces ({facts}) {contradiction}. So {cell} cannot hold {digit}: "
     "{removal}."},
    {"SudHintForcingCellPattern", "Try each candidate of {source}, {digits}, and follow the singles each forces."},
    {"SudHintForcingCellMove",
     "Whichever of {digits} goes in {source}, the singles that follow take {removed} out of {target}: {removal}."},
    {"SudHintForcingDigitPattern", "Try each place of {digit} in {house}, {cells}, and follow the singles each forces."},
    {"SudHintForcingDigitMove",
     "Wherever {digit} goes in {house}, the singles that follow take {removed} out of {target}: {removal}."},
    {"SudHintNoCandidate", "leave {cell} without a candidate"},
    {"SudHintNoPlace", "leave {unit} without a place for {digit}"},
    {"SudHintTwice", "put {digit} in both {cell} and {other}, which see each other"},
    {"SudHintTwoDigits", "need both {digit} and {other} in {cell}"},
    {"SudHintExcluded", "need {digit} in {cell}, where it was ruled out"},
    {"SudHintCageTotal", "leave {unit} unable to make its total"},
    {"SudHintOutiesPattern",
     "In {houses} the digits total {houseTotal}; {parts} take {taken}, so the cells sticking out, {cells}, hold the "
     "rest: {sum} - {houseTotal} = {total}."},
    {"SudHintOutiesMove",
     "In {houses} the digits total {houseTotal}; {parts} take {taken}, so the cells sticking out, {cells}, hold the "
     "rest: {sum} - {houseTotal} = {total}, so they can hold only {combinations}: {removal}."},
    {"SudHintInniesPattern", "In {houses} the digits total {houseTotal}; less {parts}, {sum} = {total} is left for {cells}."},
    {"SudHintInniesMove",
     "In {houses} the digits total {houseTotal}; less {parts}, {sum} = {total} is left for {cells}, so they can hold "
     "only {combinations}: {removal}."},
    {"SudHintInniesOutPattern",
     "In {houses} the digits total {houseTotal}; less {parts}, {sum} = {total} is left for {cells} less {outies}."},
    {"SudHintInniesOutMove",
     "In {houses} the digits total {houseTotal}; less {parts}, {sum} = {total} is left for {cells} less {outies}, "
     "which rules out some digits: {removal}."},
    {"SudHintInniesPartCage", "{cage}"},
    {"SudHintInniesPartOutCage", "the whole of {cage}"},
    {"SudHintInniesPartPlaced", "the digits placed ({sum})"},
    {"SudHintCagePattern", "{block} still needs {total} from {cells}: only {combinations} make it."},
    {"SudHintCageMove", "{block} still needs {total} from {cells}: only {combinations} make it, so {removal}."},
    {"SudHintCageOtherPattern", "The cages {blocks} limit each other's digits: {equation}."},
    {"SudHintCageOtherMove", "The cages {blocks} limit each other's digits ({equation}), so {removal}."},
    {"SudHintTrialPattern", "Try the candidates of {cell} and follow the singles they force."},
    {"SudHintTrialMove", "{reason}: {removal}."},
    {"SudHintRevealPattern", "No technique finds the next step here; the solution can reveal {cell}."},
    {"SudHintRevealMove", "The solution has {digit} in {cell}: {digit} goes in {cell}."},
    {"SudHintOtherPattern", "{technique} in {units}."},
    {"SudHintOtherMove", "{technique} in {units}: {removal}."},
};

// Looks a key up in the current context's strings. A missing text, an empty one, or the key handed
// back as its own text all count as untranslated, and then the English passed in is used, so no
// raw key reaches the player.
std::string localizedOr(const std::string& key, const char* english) {
    std::optional<std::string> text = VxGenModelContext::current().localizedString(key);
    if (!text || text->empty() || *text == key) return english;
    return *text;
}

// The English for a key, or an empty string for a key that is not in kPhrases. The pointer leads
// to a string literal, so it stays valid for the whole run.
const char* englishOf(const std::string& key) {
    // Built once, on the first call, from kPhrases. Should a key be listed twice, the map keeps
    // the first entry.
    static const std::map<std::string, const char*> byKey(kPhrases.begin(), kPhrases.end());
    auto it = byKey.find(key);
    return it == byKey.end() ? "" : it->second;
}

// One character per digit up to 35, so that large grids stay readable: 9 gives "9", 10 gives "A"
// and 35 gives "Z". Anything outside 1 to 35, such as 0 or 36, is written as a plain number.
std::string digitName(int32_t digit) {
    if (digit >= 1 && digit <= 9) return std::string(1, char('0' + digit));
    if (digit >= 10 && digit < 36) return std::string(1, char('A' + digit - 10));
    return std::to_string(digit);
}

// Column letter, then row number counted from one: row 0, column 0 is "A1", and row 1, column 6 is
// "G2". When the board cannot place the cell, the bare index is written instead.
std::string cellName(const VxSudModelBoard& board, int32_t cell) {
    int32_t row = 0, col = 0;
    if (!board.getCellRowCol(cell, row, col)) return std::to_string(cell);
    return std::string(1, char('A' + col)) + std::to_string(row + 1);
}

// "a", "a and b", "a, b and c".
std::string joined(const std::vector<std::string>& items, const std::string& word) {
    // The separator goes in front of each item but the first, and only the last one gets the word.
    // No items give an empty string and one item stands alone, so callers need no special case.
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " " + word + " " : ", ";
        out += items[i];
    }
    return out;
}

// The joining words go through the phrase table like whole sentences do, so a translation changes
// them in every list at once.
std::string andWord() { return sudHintPhrase("SudHintWordAnd"); }
std::string orWord() { return sudHintPhrase("SudHintWordOr"); }

// Names blocks in the order of the ids given. Shortening to a plural works on the finished names,
// so it applies only while sudBlockName starts them with one of the English kinds below; other
// names are simply listed one by one.
std::string blocksText(const VxSudModelBoard& board, const std::vector<int32_t>& ids) {
    std::vector<std::string> names;
    for (int32_t id : ids) names.push_back(sudBlockName(board, id));
    // Several rows (columns, boxes) are named once: "rows 1 and 4".
    for (const char* kind : {"row ", "column ", "box ", "region "}) {
        const std::string prefix(kind);
        // The names must all start with the same kind. "row 1" and "column 4" fail this for every
        // kind and end up in the plain list after the loop, and a single name is never made
        // plural.
        if (names.size() < 2 ||
            !std::all_of(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; }))
            continue;
        std::vector<std::string> rest;
        for (const std::string& n : names) rest.push_back(n.substr(prefix.size()));
        // The prefix carries a trailing space, which is cut before the "s" is added: "row "
        // becomes "rows ". Box is the one kind that needs "es".
        const std::string plural = prefix == "box " ? "boxes " : prefix.substr(0, prefix.size() - 1) + "s ";
        return plural + joined(rest, andWord());
    }
    return joined(names, andWord());
}

// "{2 8}".
std::string braced(int32_t mask) {
    // Bit d of the mask stands for digit d, so bit 0 is never shown. A mask of 260 is 4 + 256,
    // bits 2 and 8, and gives "{2 8}"; a zero mask gives "{}". The cast to unsigned keeps the
    // shift well defined when the top bit is set.
    std::string out;
    for (int32_t d = 1; d < 32; ++d)
        if (uint32_t(mask) >> d & 1u) out += (out.empty() ? "" : " ") + digitName(d);
    return "{" + out + "}";
}

// The box (or region) holding a cell; -1 when none does.
int32_t boxOf(const VxSudModelBoard& board, int32_t cell) {
    // Scans the blocks and returns the first of box type that holds the cell. Callers must expect
    // -1, because a board may have cells outside any such block.
    for (const auto& [id, block] : board.allBlocksByUniqueId())
        if (block->getType() == SudBlockTypeBox && block->containsValue(cell)) return id;
    return -1;
}

// A rough place for a cell: its box, else its row, else the whole grid. Level 1 uses it to point
// near a cell without naming it, and the placements use it when the hint carries no block.
std::string areaOfCell(const VxSudModelBoard& board, int32_t cell) {
    const int32_t box = boxOf(board, cell);
    if (box >= 0) return sudBlockName(board, box);
    int32_t row = 0, col = 0;
    return board.getCellRowCol(cell, row, col) ? "row " + std::to_string(row + 1) : std::string("the grid");
}

// The removals grouped by cell, cells with the same digits together: "remove 7 from G2;
// remove 2 and 6 from F1, F2 and F3".
std::string removalText(const VxSudModelBoard& board, const SudNextMoveHintData& hint) {
    // A hint without a removal list gives an empty text, so {removal} is filled with nothing
    // rather than left standing in the sentence.
    if (!hint.removedCandidates) return std::string();
    // First gathers one digit mask per cell. The ordered map sorts the cells and merges a
    // candidate listed twice, so the wording does not depend on the order of the removals.
    std::map<int32_t, int32_t> maskOf;
    for (const auto& c : *hint.removedCandidates) maskOf[c->cell] |= 1 << c->value;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> groups;
    // Cells with exactly equal masks share a clause. Removing 2 and 6 from cells 5 and 7 and 7
    // from cell 9 gives masks 68, 68 and 128, so two groups: 68 with cells 5 and 7, then 128 with
    // cell 9. Groups come in the order of their lowest cell.
    for (const auto& [cell, mask] : maskOf) {
        auto it = std::find_if(groups.begin(), groups.end(), [m = mask](const auto& g) { return g.first == m; });
        if (it == groups.end()) groups.push_back({mask, {cell}});
        else it->second.push_back(cell);
    }
    std::string out;
    for (const auto& [mask, cells] : groups) {
        if (!out.empty()) out += "; ";
        out += sudHintPhrase("SudHintRemove",
                             {{"digits", sudDigitsText(mask, andWord())}, {"cells", sudCellsText(board, cells)}});
    }
    return out;
}

// The pattern's cells by ascending index. The hint keeps them in the order they were inserted, so
// sorting makes the text, and the first cell that nudgeArea picks, independent of how the search
// ran.
std::vector<int32_t> patternCells(const SudNextMoveHintData& hint) {
    std::vector<int32_t> cells;
    for (const auto& [cell, mask] : hint.patternCandidates) cells.push_back(cell);
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Union of the candidates over all pattern cells. For a subset this is the set of digits the
// sentence names, for a pointing pattern the one digit.
int32_t patternMask(const SudNextMoveHintData& hint) {
    int32_t mask = 0;
    for (const auto& [cell, m] : hint.patternCandidates) mask |= m;
    return mask;
}

// Union of the digits the hint removes, zero when it has no removal list. The fish take their
// digit from here rather than from the pattern.
int32_t removedMask(const SudNextMoveHintData& hint) {
    int32_t mask = 0;
    if (hint.removedCandidates)
        for (const auto& c : *hint.removedCandidates) mask |= 1 << c->value;
    return mask;
}

std::vector<int32_t> blockIds(const SudNextMoveHintData& hint) { return hint.blocks.values(); }

// The words of the placements (levels 2 and 3).
std::string placementWords(const VxSudModelBoard& board, const SudNextMoveHintData& hint, bool move) {
    // The fields shared by the placements are prepared before the switch; a case adds only what
    // its own sentence needs.
    const std::string cell = cellName(board, hint.cell);
    const std::string digit = digitName(hint.value);
    // A negative block id means that the hint names no block, and the area of the cell takes its
    // place.
    const std::string block = hint.block >= 0 ? sudBlockName(board, hint.block) : areaOfCell(board, hint.cell);
    // The reason cells may be absent. An empty list then stands for them, and the tests on reasons
    // below choose the wording that names no cells.
    const std::vector<int32_t> reasons = hint.reasonCells ? *hint.reasonCells : std::vector<int32_t>();
    const std::string reasonCells = sudCellsText(board, reasons);
    SudHintFields fields = {{"cell", cell}, {"digit", digit}, {"block", block}, {"reasons", reasonCells}};
    // Picks the level 2 or the level 3 key. It holds the fields by reference, so those pushed
    // after this line still reach the phrase; a copy would lose them.
    auto say = [&](const char* pattern, const char* whole) { return sudHintPhrase(move ? whole : pattern, fields); };
    switch (hint.type) {
        case SudSolutionTechniqueLastDigit: return say("SudHintLastDigitPattern", "SudHintLastDigitMove");
        // The digit a player asked to see: no reason on the board, the solution's word.
        case SudSolutionTechniqueRevealedDigit: return say("SudHintRevealAskedPattern", "SudHintRevealAskedMove");
        case SudSolutionTechniqueNakedSingle: {
            // Without reason cells no placed digit explains the single, so the sentence gives the
            // total of the block as the cause.
            if (reasons.empty()) return say("SudHintNakedSingleCagePattern", "SudHintNakedSingleCageMove");
            // Collects the digits standing in the reason cells. The range test skips empty cells
            // and keeps the shift within 32 bits.
            int32_t seen = 0;
            for (int32_t c : reasons) {
                const int32_t d = board.getCellDigit(c);
                if (d > 0 && d < 32) seen |= 1 << d;
            }
            fields.push_back({"digits", sudDigitsText(seen, andWord())});
            // Digits neither seen nor the answer went by earlier eliminations (or marks excluded).
            int32_t all = 0;
            // The digits in play run from 1 to getValuesCount() - 1, so a count of 10 sets bits 1
            // to 9, which is 1022. The cap at 32 keeps the shift in range.
            for (int32_t d = 1; d < std::min(board.getValuesCount(), 32); ++d) all |= 1 << d;
            // What is left after taking away the seen digits and the answer. With 1022 in play, 1,
            // 2, 3, 4, 6 and 7 seen (222) and 5 as the answer (32), 768 remains: 8 and 9 are
            // reported as ruled out.
            const int32_t ruledOut = all & ~seen & ~(1 << hint.value);
            // The comma and the space travel inside the field, so the sentence closes up cleanly
            // when nothing was ruled out.
            fields.push_back({"ruledOut", ruledOut == 0 ? std::string()
                                                        : ", " + sudHintPhrase("SudHintNakedSingleRuledOut",
                                                                               {{"digits", sudDigitsText(ruledOut, andWord())}})});
            return say("SudHintNakedSinglePattern", "SudHintNakedSingleMove");
        }
        case SudSolutionTechniqueEliminatingNumbers: {
            // The words below need the crossing block and the third block. With fewer than three
            // entries the hint falls back to the hidden single sentences after the switch.
            if (hint.explainBlocks.size() < 3) break;
            std::vector<int32_t> keep, holders;
            // The reason cells mix two roles, told apart by the board: cells with a digit are the
            // holders that rule places out, and empty cells are the places where the digit can
            // still go.
            for (int32_t c : reasons) (board.getCellDigit(c) > 0 ? holders : keep).push_back(c);
            fields.push_back({"cross", sudBlockName(board, hint.explainBlocks[0])});
            fields.push_back({"third", sudBlockName(board, hint.explainBlocks[1])});
            std::vector<std::string> keepNames;
            for (int32_t c : keep) keepNames.push_back(cellName(board, c));
            // Joined with "or", since the digit will stand in only one of these cells. The holders
            // below are joined with "and", as they all count together.
            fields.push_back({"keep", joined(keepNames, orWord())});
            // As with the ruled-out digits, the leading space belongs to the field, so no gap is
            // left when there are no holders.
            fields.push_back({"ruled", holders.empty() ? std::string()
                                                       : " " + sudHintPhrase("SudHintEliminatingRuled",
                                                                             {{"holders", sudCellsText(board, holders)}})});
            return say("SudHintEliminatingPattern", "SudHintEliminatingMove");
        }
        default: break;
    }
    // Hidden Single and the scannings: the digit's holders rule the other cells out.
    if (reasons.empty()) return say("SudHintOnePlacePattern", "SudHintOnePlaceMove");
    // Also reached by an eliminating hint with too few blocks, since its case breaks out of the
    // switch.
    return say("SudHintHiddenSinglePattern", "SudHintHiddenSingleMove");
}

// Returns a verb phrase without capital or full stop, such as "leave C4 without a candidate",
// because it is set into the middle of the forcing sentence after "the singles it forces (...)".
// The kind None gives an empty string.
std::string contradictionWords(const VxSudModelBoard& board, const ForcingContradiction& c) {
    using K = ForcingContradiction::Kind;
    // Each kind fills only some members, and a negative id marks one that is not set. The names
    // are therefore made only for ids of zero or more, before the switch knows which it needs.
    const std::string cell = c.cell >= 0 ? cellName(board, c.cell) : std::string();
    const std::string unit = c.house >= 0 ? sudBlockName(board, c.house) : std::string();
    switch (c.kind) {
        case K::NoCandidate: return sudHintPhrase("SudHintNoCandidate", {{"cell", cell}});
        case K::NoPlace: return sudHintPhrase("SudHintNoPlace", {{"unit", unit}, {"digit", digitName(c.digit)}});
        case K::Twice:
            // Here other is a second cell that shares the digit; in the next case otherDigit is a
            // second digit that claims the same cell.
            return sudHintPhrase("SudHintTwice",
                                 {{"digit", digitName(c.digit)}, {"cell", cell}, {"other", cellName(board, c.other)}});
        case K::TwoDigits:
            return sudHintPhrase("SudHintTwoDigits",
                                 {{"digit", digitName(c.digit)}, {"other", digitName(c.otherDigit)}, {"cell", cell}});
        case K::Excluded: return sudHintPhrase("SudHintExcluded", {{"digit", digitName(c.digit)}, {"cell", cell}});
        case K::CageTotal: return sudHintPhrase("SudHintCageTotal", {{"unit", unit}});
        case K::None: break;
    }
    return std::string();
}

// The facts a branch found true, as "5 in B2, 8 in F2" (the first few).
std::string factsWords(const VxSudModelBoard& board, const std::vector<ForcingChainFact>& branch) {
    // A limit on the length of the sentence: a branch can force many singles, and past this number
    // the list is cut.
    constexpr size_t kShown = 8;
    std::vector<std::string> on;
    // Starts at the second entry, so the branch's first fact is not listed; the sentence states
    // the supposed digit and cell in fields of their own. Facts that are off, candidates found
    // false, are left out too.
    for (size_t i = 1; i < branch.size(); ++i)
        if (branch[i].on) on.push_back(digitName(branch[i].digit) + " in " + cellName(board, branch[i].cell));
    // The last kept entry is overwritten by the dots. Eight facts are all shown, while nine become
    // seven facts followed by "...".
    if (on.size() > kShown) {
        on.resize(kShown);
        on.back() = "...";
    }
    std::string out;
    for (const std::string& s : on) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// Builds the sentence of an elimination. Each case reads the technique's own record and adds
// fields; when the record is missing or of another class, it breaks out to the general chain or
// unit wording at the end instead of failing.
std::string eliminationWords(const VxSudModelBoard& board, const SudNextMoveHintData& hint, bool move) {
    const int32_t type = hint.advancedType;
    const std::vector<int32_t> cells = patternCells(hint);
    const int32_t mask = patternMask(hint);
    // Defaults that suit the subsets as they stand. Other cases push a field of the same name
    // again, and sudHintPhrase takes the latest, so an override must be pushed after these and
    // before say is called.
    SudHintFields fields = {{"units", blocksText(board, blockIds(hint))},
                            {"cells", sudCellsText(board, cells)},
                            {"digits", sudDigitsText(mask, andWord())},
                            {"digitsOr", sudDigitsText(mask, orWord())},
                            {"removal", removalText(board, hint)},
                            {"technique", SudNextMoveHintData::solutionTypeName(type)}};
    // Works as in placementWords: the fields are seen by reference, so everything pushed before
    // the call counts.
    auto say = [&](const char* pattern, const char* whole) { return sudHintPhrase(move ? whole : pattern, fields); };
    // A borrowed pointer, valid as long as the hint holds its record. It may be null, in which
    // case the casts below yield null as well.
    const AdvancedTechnique* record = hint.technique.get();
    switch (type) {
        case SudSolutionTechniqueNakedPair:
        case SudSolutionTechniqueNakedTriple:
        case SudSolutionTechniqueNakedQuad: return say("SudHintNakedSubsetPattern", "SudHintNakedSubsetMove");
        case SudSolutionTechniqueHiddenPair:
        case SudSolutionTechniqueHiddenTriple:
        case SudSolutionTechniqueHiddenQuad: return say("SudHintHiddenSubsetPattern", "SudHintHiddenSubsetMove");
        case SudSolutionTechniquePointingPairs:
        case SudSolutionTechniquePointingTriples: {
            // Pointing patterns use the same record class as the naked pairs; its blockId tells
            // which block confines the digit.
            const auto* pointing = dynamic_cast<const NakedPair*>(record);
            if (!pointing) break;
            // The pattern's remaining blocks are the lines the digit is locked into, so the source
            // is taken out of the list to keep it from being named on both sides of the sentence.
            std::vector<int32_t> others;
            for (int32_t id : blockIds(hint))
                if (id != pointing->blockId) others.push_back(id);
            fields.push_back({"source", sudBlockName(board, pointing->blockId)});
            fields.push_back({"others", blocksText(board, others)});
            fields.push_back({"digit", sudDigitsText(mask, andWord())});
            return say("SudHintPointingPattern", "SudHintPointingMove");
        }
        case SudSolutionTechniqueXWing:
        case SudSolutionTechniqueSwordfish: {
            // The base lines are the pattern's blocks of one kind, the cover lines those of
            // the other kind through its cells.
            const std::vector<int32_t> ids = blockIds(hint);
            // The kind of the first block decides the direction: if it is a row, the rows are
            // bases and columns are covers, otherwise the covers are rows.
            const VxSudBlockCellsSet* first = ids.empty() ? nullptr : board.blockByUniqueId(ids.front());
            if (!first) break;
            const int32_t coverType = first->getType() == SudBlockTypeRow ? SudBlockTypeColumn : SudBlockTypeRow;
            // The bases are filtered from the hint's blocks by that kind, while the covers are
            // searched on the whole board. If the bases are two rows and the pattern's cells stand
            // in the third and seventh columns, exactly those two columns become covers.
            std::vector<int32_t> bases, covers;
            for (int32_t id : ids)
                if (const VxSudBlockCellsSet* b = board.blockByUniqueId(id); b && b->getType() == first->getType())
                    bases.push_back(id);
            for (const auto& [id, block] : board.allBlocksByUniqueId()) {
                if (block->getType() != coverType) continue;
                if (std::any_of(cells.begin(), cells.end(), [blk = block](int32_t c) { return blk->containsValue(c); }))
                    covers.push_back(id);
            }
            // Replaces the default units, which would name every block of the pattern, by the base
            // lines alone.
            fields.push_back({"units", blocksText(board, bases)});
            fields.push_back({"covers", blocksText(board, covers)});
            fields.push_back({"digit", sudDigitsText(removedMask(hint), andWord())});
            return say("SudHintFishPattern", "SudHintFishMove");
        }
        case SudSolutionTechniqueXYWing:
        case SudSolutionTechniqueXYZWing: {
            const auto* wing = dynamic_cast<const XYWing*>(record);
            if (!wing) break;
            // The pattern's candidates at a cell, or zero when the pattern does not list it;
            // braced then shows "{}" rather than failing.
            auto maskAt = [&](int32_t c) {
                auto it = hint.patternCandidates.find(c);
                return it == hint.patternCandidates.end() ? 0 : it->second;
            };
            fields.push_back({"pivot", cellName(board, wing->apex)});
            // For the three-digit wing the record's own pivot mask is preferred, when it is set,
            // over the pattern's candidates. A mask of 292 (bits 2, 5 and 8) reads "{2 5 8}" in
            // the pattern and "2, 5 or 8" in the move.
            const int32_t pivotMask = type == SudSolutionTechniqueXYZWing && wing->apexMask ? wing->apexMask : maskAt(wing->apex);
            fields.push_back({"pivotDigits", braced(pivotMask)});
            fields.push_back({"wing1", cellName(board, wing->wing1)});
            fields.push_back({"wing1Digits", braced(maskAt(wing->wing1))});
            fields.push_back({"wing2", cellName(board, wing->wing2)});
            fields.push_back({"wing2Digits", braced(maskAt(wing->wing2))});
            fields.push_back({"x", digitName(wing->apexValue1)});
            fields.push_back({"y", digitName(wing->apexValue2)});
            fields.push_back({"z", digitName(wing->wingsValue)});
            // A later field of the same name wins: the move names the pivot's digits in words.
            if (move && type == SudSolutionTechniqueXYZWing)
                fields.push_back({"pivotDigits", sudDigitsText(pivotMask, orWord())});
            // Both wings share one pattern sentence. Their moves differ, because with three digits
            // the pivot itself may hold the common digit, so a cell has to see all three cells and
            // not just the two wings.
            if (!move) return sudHintPhrase("SudHintWingPattern", fields);
            return sudHintPhrase(type == SudSolutionTechniqueXYWing ? "SudHintXYWingMove" : "SudHintXYZWingMove", fields);
        }
        case SudSolutionTechniqueXYChain: {
            const auto* chain = dynamic_cast<const XYChain*>(record);
            // An empty chain has no front or back to name, so it must be turned away before the
            // next lines.
            if (!chain || chain->cells.empty()) break;
            fields.push_back({"start", cellName(board, chain->cells.front())});
            fields.push_back({"end", cellName(board, chain->cells.back())});
            fields.push_back({"digit", digitName(chain->pincerValue)});
            // The cells are written in chain order, joined by dashes, and override the sorted
            // default list: the order of the steps is what the player has to follow.
            std::string path;
            for (int32_t c : chain->cells) path += (path.empty() ? "" : "-") + cellName(board, c);
            fields.push_back({"cells", path});
            return say("SudHintXYChainPattern", "SudHintXYChainMove");
        }
        case SudSolutionTechniqueForcingChains: {
            const auto* forcing = dynamic_cast<const ForcingChain*>(record);
            // The target is read from the first removal, so there must be at least one.
            if (!forcing || forcing->removed.empty()) break;
            // The sentence names a single target cell, taken from the first removal, while the
            // digits are gathered from all of them. The wording therefore relies on the record's
            // removals lying in one cell.
            const int32_t target = forcing->removed.front()->cell;
            int32_t removedDigits = 0;
            for (const auto& c : forcing->removed) removedDigits |= 1 << c->value;
            fields.push_back({"target", cellName(board, target)});
            fields.push_back({"removed", sudDigitsText(removedDigits, andWord())});
            // A contradiction follows one supposition only, so the first branch and the first
            // contradiction are told. Either may be missing, and then its field is empty.
            if (forcing->kind == ForcingChain::Kind::Contradiction) {
                fields.push_back({"cell", cellName(board, forcing->source)});
                fields.push_back({"digit", digitName(forcing->digit)});
                fields.push_back({"facts", forcing->branches.empty() ? std::string()
                                                                     : factsWords(board, forcing->branches.front())});
                fields.push_back({"contradiction", forcing->contradictions.empty()
                                                       ? std::string()
                                                       : contradictionWords(board, forcing->contradictions.front())});
                return say("SudHintForcingContradictionPattern", "SudHintForcingContradictionMove");
            }
            // The meaning of source depends on the kind: here and for a contradiction it is a
            // cell, and for the remaining kind below it is the id of a block.
            if (forcing->kind == ForcingChain::Kind::Cell) {
                fields.push_back({"source", cellName(board, forcing->source)});
                // Overrides the default "and" list with an "or" list, since only one of the cell's
                // candidates will turn out true.
                fields.push_back({"digits", sudDigitsText(mask, orWord())});
                return say("SudHintForcingCellPattern", "SudHintForcingCellMove");
            }
            fields.push_back({"digit", digitName(forcing->digit)});
            // Here source is used as a block id, so it goes to sudBlockName; passing it to
            // cellName would name an unrelated cell.
            fields.push_back({"house", sudBlockName(board, forcing->source)});
            fields.push_back({"cells", sudCellsText(board, cells)});
            return say("SudHintForcingDigitPattern", "SudHintForcingDigitMove");
        }
        case SudSolutionTechniqueInniesAndOuties: {
            const auto* cage = dynamic_cast<const CageCombination*>(record);
            // A cage record without region blocks belongs to the other cage techniques, and the
            // sentence about houses would have nothing to name.
            if (!cage || cage->regionBlocks.empty()) break;
            std::vector<std::string> parts;
            // The arithmetic is written out as the parts are collected. With houses totalling 45,
            // cages of 10 and 17 and placed digits of 9, it reads "45 - 10 - 17 - 9", and the
            // sentence sets the record's total, 9, after it.
            std::string sum = std::to_string(cage->regionTotal);
            // The English phrase for this part uses only the cage's name; the total is passed
            // along so that a translation can show it.
            for (const auto& [id, total] : cage->insideCages) {
                parts.push_back(sudHintPhrase("SudHintInniesPartCage",
                                              {{"cage", sudBlockName(board, id)}, {"sum", std::to_string(total)}}));
                sum += " - " + std::to_string(total);
            }
            for (const auto& [id, total] : cage->outCages) {
                parts.push_back(sudHintPhrase("SudHintInniesPartOutCage",
                                              {{"cage", sudBlockName(board, id)}, {"sum", std::to_string(total)}}));
                sum += " - " + std::to_string(total);
            }
            // The placed amount can be negative. It is then added in the written sum, so -4 shows
            // as " + 4" and not as a doubled minus.
            if (cage->placed != 0) {
                parts.push_back(sudHintPhrase("SudHintInniesPartPlaced", {{"sum", std::to_string(cage->placed)}}));
                sum += (cage->placed > 0 ? " - " : " + ") + std::to_string(std::abs(cage->placed));
            }
            std::vector<int32_t> in, out;
            // Splits the cells by sign: a negative one sticks out of the houses, the others lie
            // inside. The signs are read by the same index as the cells, so both lists must have
            // the same length.
            for (size_t i = 0; i < cage->cells.size(); ++i) (cage->signs[i] < 0 ? out : in).push_back(cage->cells[i]);
            std::string combinations;
            // Each combination is a digit mask of its own, so the list reads like "{1 8}, {2 7}".
            for (int32_t combination : cage->combinations)
                combinations += (combinations.empty() ? "" : ", ") + braced(combination);
            fields.push_back({"houses", blocksText(board, cage->regionBlocks)});
            fields.push_back({"houseTotal", std::to_string(cage->regionTotal)});
            fields.push_back({"parts", joined(parts, andWord())});
            fields.push_back({"sum", sum});
            fields.push_back({"total", std::to_string(cage->total)});
            fields.push_back({"cells", sudCellsText(board, in)});
            fields.push_back({"outies", sudCellsText(board, out)});
            // When the record lists no combinations, the digits of the pattern's candidates stand
            // in for them, as one braced set.
            fields.push_back({"combinations", combinations.empty() ? braced(mask) : combinations});
            // Three wordings by where the cells lie: only inside, only sticking out, or both, in
            // which case the cells outside are subtracted in the sentence.
            if (out.empty()) return say("SudHintInniesPattern", "SudHintInniesMove");
            if (in.empty()) {
                // Only cells sticking out: what the parts take beyond the houses' total.
                std::string taken;
                // Turns the subtraction round into a sum of what the parts take. Cages of 20, 18
                // and 12 against a house of 45 read "20 + 18 + 12", and the record's total is -5.
                for (const auto& [id, total] : cage->insideCages)
                    taken += (taken.empty() ? "" : " + ") + std::to_string(total);
                for (const auto& [id, total] : cage->outCages)
                    taken += (taken.empty() ? "" : " + ") + std::to_string(total);
                if (cage->placed != 0)
                    taken += (cage->placed > 0 ? " + " : " - ") + std::to_string(std::abs(cage->placed));
                // Taking away the negative total gives the whole amount taken: 45 - (-5) = 50.
                const int32_t takenSum = cage->regionTotal - cage->total;
                // The result is appended only when more than one part was added up, so the text is
                // "20 + 18 + 12 = 50", while a single cage of 50 stays "50". The comparison counts
                // placed digits as one part.
                if (cage->insideCages.size() + cage->outCages.size() + (cage->placed != 0) > 1)
                    taken += " = " + std::to_string(takenSum);
                fields.push_back({"taken", taken.empty() ? std::to_string(takenSum) : taken});
                // These three override the fields pushed above. The total is shown as a positive
                // number, the cells are those sticking out, and the sum is the amount taken, so
                // the sentence ends with "50 - 45 = 5".
                fields.push_back({"total", std::to_string(-cage->total)});
                fields.push_back({"cells", sudCellsText(board, out)});
                fields.push_back({"sum", std::to_string(takenSum)});
                return say("SudHintOutiesPattern", "SudHintOutiesMove");
            }
            return say("SudHintInniesOutPattern", "SudHintInniesOutMove");
        }
        case SudSolutionTechniqueLockedSetInCage:
        case SudSolutionTechniqueHardCombinations: {
            const auto* cage = dynamic_cast<const CageCombination*>(record);
            if (!cage) break;
            std::string combinations;
            for (int32_t combination : cage->combinations)
                combinations += (combinations.empty() ? "" : ", ") + braced(combination);
            const std::vector<int32_t> ids = blockIds(hint);
            // Prefers the pattern's first cage. The first block of any kind is the fallback, and
            // -1, without blocks, leaves the field empty.
            int32_t cageId = ids.empty() ? -1 : ids.front();
            for (int32_t id : ids)
                if (const VxSudBlockCellsSet* b = board.blockByUniqueId(id); b && b->getType() == SudBlockTypeSum) {
                    cageId = id;
                    break;
                }
            fields.push_back({"block", cageId < 0 ? std::string() : sudBlockName(board, cageId)});
            fields.push_back({"total", std::to_string(cage->total)});
            fields.push_back({"cells", sudCellsText(board, cage->cells)});
            fields.push_back({"combinations", combinations.empty() ? braced(mask) : combinations});
            fields.push_back({"blocks", blocksText(board, ids)});
            // The arithmetic comes ready-made from the hint's details; without them the field is
            // empty.
            fields.push_back({"equation", hint.details ? hint.details->value() : std::string()});
            // Only the locked set speaks of one cage and its total. The hard combinations involve
            // several cages and tell how they limit each other.
            if (type == SudSolutionTechniqueLockedSetInCage) return say("SudHintCagePattern", "SudHintCageMove");
            return say("SudHintCageOtherPattern", "SudHintCageOtherMove");
        }
        case SudSolutionTechniqueBruteForce:
            // The trial's sentence is the reason found by the search, set in front of the
            // removals. It may begin with a small letter, which sudHintLevelText raises at the
            // end.
            fields.push_back({"cell", sudCellsText(board, cells)});
            fields.push_back({"reason", hint.details ? hint.details->value() : std::string()});
            return say("SudHintTrialPattern", "SudHintTrialMove");
        case SudSolutionTechniqueRevealedDigit: {
            const auto* reveal = dynamic_cast<const RevealedDigit*>(record);
            // Both this and the placement switch handle a revealed digit. Here the cell comes from
            // the record, with the hint's own cell as a fallback.
            fields.push_back({"cell", cellName(board, reveal ? reveal->cell : hint.cell)});
            fields.push_back({"digit", digitName(reveal ? reveal->value : 0)});
            return say("SudHintRevealPattern", "SudHintRevealMove");
        }
        default: break;
    }
    // Alternating inference chains and any technique without words of its own: the
    // chain's two ends when it has links, else the pattern's units.
    if (!hint.chainLinks.empty()) {
        // The chain is told by its outer ends alone: where the first link starts and where the
        // last one arrives. The links must therefore be in chain order.
        const SudChainLink& first = hint.chainLinks.front();
        const SudChainLink& last = hint.chainLinks.back();
        auto end = [&](const std::vector<int32_t>& ends, int32_t digit) {
            return digitName(digit) + " in " + sudCellsText(board, ends);
        };
        fields.push_back({"start", end(first.fromCells, first.fromValue)});
        fields.push_back({"end", end(last.toCells, last.toValue)});
        // Different ends make an ordinary chain. The same cells and digit at both ends make a
        // loop, whose conclusion is about the starting candidate itself.
        if (first.fromCells != last.toCells || first.fromValue != last.toValue)
            return say("SudHintChainPattern", "SudHintChainMove");
        // Back to its first candidate: it disproves it, or proves it (its cell's other digits go).
        bool disproved = false;
        for (const auto& c : *hint.removedCandidates)
            disproved |= first.fromCells.size() == 1 && c->cell == first.fromCells.front() && c->value == first.fromValue;
        // With 5 in B2 as the start, removing that very 5 means the loop proved it false. If the
        // removals do not include it, it was proved true, and the hint clears what clashes with
        // it. The level 2 sentence is the same for both.
        return say("SudHintChainLoopPattern", disproved ? "SudHintChainLoopOffMove" : "SudHintChainLoopOnMove");
    }
    return say("SudHintOtherPattern", "SudHintOtherMove");
}

// Holds phrase keys and not finished text; sudHintLevelText turns them into words and fills in the
// area.
struct Family {
    const char* title;
    const char* nudge;
};

// Sorts a hint into its level 1 title and nudge, keeping apart placements, which go by type, and
// eliminations, which go by advancedType. A technique added without a case here still gets a
// general nudge, just as eliminationWords gives it general words.
Family familyOf(const SudNextMoveHintData& hint) {
    if (!hint.isElimination()) {
        switch (hint.type) {
            case SudSolutionTechniqueLastDigit: return {"SudHintFamilySingles", "SudHintNudgeLastDigit"};
            case SudSolutionTechniqueNakedSingle: return {"SudHintFamilySingles", "SudHintNudgeNakedSingle"};
            case SudSolutionTechniqueHiddenSingle: return {"SudHintFamilySingles", "SudHintNudgeHiddenSingle"};
            case SudSolutionTechniqueEliminatingNumbers:
                return {"SudHintFamilyLockedDigits", "SudHintNudgeEliminating"};
            case SudSolutionTechniqueRevealedDigit: return {"SudHintFamilyReveal", "SudHintNudgeRevealAsked"};
            // The scanning techniques arrive here; they count as singles but get a nudge of their
            // own.
            default: return {"SudHintFamilySingles", "SudHintNudgeScanning"};
        }
    }
    switch (hint.advancedType) {
        case SudSolutionTechniqueNakedPair:
        case SudSolutionTechniqueNakedTriple:
        case SudSolutionTechniqueNakedQuad: return {"SudHintFamilySubsets", "SudHintNudgeNakedSubset"};
        case SudSolutionTechniqueHiddenPair:
        case SudSolutionTechniqueHiddenTriple:
        case SudSolutionTechniqueHiddenQuad: return {"SudHintFamilySubsets", "SudHintNudgeHiddenSubset"};
        case SudSolutionTechniquePointingPairs:
        case SudSolutionTechniquePointingTriples: return {"SudHintFamilyLockedCandidates", "SudHintNudgePointing"};
        case SudSolutionTechniqueXWing:
        case SudSolutionTechniqueSwordfish: return {"SudHintFamilyFish", "SudHintNudgeFish"};
        case SudSolutionTechniqueXYWing:
        case SudSolutionTechniqueXYZWing: return {"SudHintFamilyWings", "SudHintNudgeWing"};
        case SudSolutionTechniqueXYChain:
        case SudSolutionTechniqueAlternatingInferenceChains: return {"SudHintFamilyChains", "SudHintNudgeChain"};
        case SudSolutionTechniqueInniesAndOuties:
        case SudSolutionTechniqueLockedSetInCage:
        case SudSolutionTechniqueHardCombinations: return {"SudHintFamilyCages", "SudHintNudgeCage"};
        case SudSolutionTechniqueForcingChains: return {"SudHintFamilyForcing", "SudHintNudgeForcing"};
        case SudSolutionTechniqueBruteForce: return {"SudHintFamilyTrial", "SudHintNudgeTrial"};
        case SudSolutionTechniqueRevealedDigit: return {"SudHintFamilyReveal", "SudHintNudgeReveal"};
        default: break;
    }
    // For a technique without a case, the presence of links decides, in the same way as at the end
    // of eliminationWords, so levels 1, 2 and 3 tell the same story.
    if (!hint.chainLinks.empty()) return {"SudHintFamilyChains", "SudHintNudgeChain"};
    return {"SudHintFamilyOther", "SudHintNudgeOther"};
}

// A block named without a cell, for level 1 (a cage, a diagonal or a chain is named
// elsewhere by a cell of its own, which may be the target): "the cage of 8 in box 9",
// "the diagonal down to the right", "the chain in box 2".
std::string areaName(const VxSudModelBoard& board, int32_t id) {
    // An unknown id or a block without cells cannot be described by its place, so the ordinary
    // block name is used; the front and back calls below rely on this check.
    const VxSudBlockCellsSet* block = board.blockByUniqueId(id);
    if (!block || block->empty()) return sudBlockName(board, id);
    const std::vector<int32_t> cells = block->values();
    switch (block->getType()) {
        case SudBlockTypeSum:
            // The cage is placed by the box of its first cell. A cage that spreads over several
            // boxes is still named by that one.
            return sudHintPhrase("SudHintAreaCage",
                                 {{"sum", std::to_string(block->getSum())}, {"box", areaOfCell(board, cells.front())}});
        case SudBlockTypeChain: return sudHintPhrase("SudHintAreaChain", {{"box", areaOfCell(board, cells.front())}});
        case SudBlockTypeDiagonal: {
            // Only the columns of the first and last cell matter, and the cells must be listed
            // from top to bottom. From A1 to I9 the column grows from 0 to 8, so it runs down to
            // the right; from I1 to A9 it shrinks, so it runs to the left.
            int32_t r0 = 0, c0 = 0, r1 = 0, c1 = 0;
            board.getCellRowCol(cells.front(), r0, c0);
            board.getCellRowCol(cells.back(), r1, c1);
            return sudHintPhrase(c1 > c0 ? "SudHintAreaDiagonalRight" : "SudHintAreaDiagonalLeft");
        }
        default: return sudBlockName(board, id);
    }
}

// Rows, columns and boxes alone can use the shorter plural of blocksText. A single block of any
// other kind switches the whole list to areaName, which keeps cells out of the names.
std::string areasText(const VxSudModelBoard& board, const std::vector<int32_t>& ids) {
    bool plain = true;
    for (int32_t id : ids)
        if (const VxSudBlockCellsSet* b = board.blockByUniqueId(id); b && b->getType() != SudBlockTypeRow &&
                                                                     b->getType() != SudBlockTypeColumn &&
                                                                     b->getType() != SudBlockTypeBox)
            plain = false;
    if (plain) return blocksText(board, ids);
    std::vector<std::string> names;
    for (int32_t id : ids) names.push_back(areaName(board, id));
    return joined(names, andWord());
}

// Where level 1 sends the player: a unit, never the target cell itself.
std::string nudgeArea(const VxSudModelBoard& board, const SudNextMoveHintData& hint) {
    // The order of the tests matters: records that know a better place than their block list are
    // asked first, and the blocks and then the cells serve as fallbacks.
    if (!hint.isElimination()) {
        // A naked single is about one cell, so its surroundings are named even when the hint
        // carries a block.
        if (hint.type == SudSolutionTechniqueNakedSingle) return areaOfCell(board, hint.cell);
        return hint.block >= 0 ? areaName(board, hint.block) : areaOfCell(board, hint.cell);
    }
    const AdvancedTechnique* record = hint.technique.get();
    // A wing is found from its pivot, and its nudge speaks of the cells around that place, so the
    // pivot's name fills the area.
    if (const auto* wing = dynamic_cast<const XYWing*>(record)) return cellName(board, wing->apex);
    if (hint.advancedType == SudSolutionTechniqueBruteForce && !hint.patternCandidates.empty())
        return areaOfCell(board, patternCells(hint).front());
    // As in eliminationWords, the source is a block only when one digit is tried in all its
    // places; otherwise it is a cell, which is blurred to its area.
    if (const auto* forcing = dynamic_cast<const ForcingChain*>(record)) {
        if (forcing->kind == ForcingChain::Kind::Digit) return areaName(board, forcing->source);
        return areaOfCell(board, forcing->source);
    }
    // Only cage records with region blocks name houses; the other cage techniques go on to the
    // pattern's blocks below.
    if (const auto* cage = dynamic_cast<const CageCombination*>(record); cage && !cage->regionBlocks.empty())
        return areasText(board, cage->regionBlocks);
    const std::vector<int32_t> ids = blockIds(hint);
    if (!ids.empty()) {
        // The record class alone is not enough, since naked pairs can share it; the technique type
        // confirms a pointing pattern. The block that confines the digit is then named, and not
        // the lines it points along.
        if (const auto* pointing = dynamic_cast<const NakedPair*>(record);
            pointing && pointing->blockId >= 0 && (hint.advancedType == SudSolutionTechniquePointingPairs ||
                                                   hint.advancedType == SudSolutionTechniquePointingTriples))
            return areaName(board, pointing->blockId);
        return areasText(board, ids);
    }
    // Reached when the pattern has no blocks, as can happen with chains: the area of its lowest
    // cell is used, or that of the hint's cell when there is no pattern either.
    const std::vector<int32_t> cells = patternCells(hint);
    return areaOfCell(board, cells.empty() ? hint.cell : cells.front());
}

}  // namespace

// Fills the {name} places of a phrase, translated if possible. A translation may reorder, repeat
// or drop the fields, because they are found by name and not by position.
std::string sudHintPhrase(const std::string& key, const SudHintFields& fields) {
    std::string text = localizedOr(key, englishOf(key));
    // Each {name} once per occurrence, left to right; an unknown field stays as written.
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i);
            if (close != std::string::npos) {
                const std::string name = text.substr(i + 1, close - i - 1);
                // Searched from the back, so the latest field of a name wins. The callers depend
                // on this when they push a special value over a default.
                auto it = std::find_if(fields.rbegin(), fields.rend(), [&](const auto& f) { return f.first == name; });
                if (it != fields.rend()) {
                    // The value goes straight to the output and the scan moves on past the brace,
                    // so braces inside a value, as in "{2 8}", are never taken for fields.
                    out += it->second;
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies one character and goes on. An opening brace without a partner or with an unknown
        // name comes through here too, and the scan then continues inside it.
        out += text[i++];
    }
    return out;
}

// Hands out the table englishOf builds its map from, so a comparison with the strings resource
// checks the very lines used as fallback.
const std::vector<std::pair<const char*, const char*>>& sudHintPhraseTable() { return kPhrases; }

// Names the cells in the order given and drops repeats, so a cell that serves twice as a reason is
// told once: cells 5, 3, 5 give two names, that of 5 first.
std::string sudCellsText(const VxSudModelBoard& board, const std::vector<int32_t>& cells) {
    std::vector<std::string> names;
    std::vector<int32_t> seen;
    for (int32_t c : cells) {
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.push_back(c);
        names.push_back(cellName(board, c));
    }
    return joined(names, andWord());
}

// Lists the digits of a mask in ascending order: 68 is 4 + 64 and gives "2 and 6" with the word
// "and". Bit 0 is ignored, and a zero mask gives an empty text.
std::string sudDigitsText(int32_t mask, const std::string& word) {
    std::vector<std::string> digits;
    for (int32_t d = 1; d < 32; ++d)
        if (uint32_t(mask) >> d & 1u) digits.push_back(digitName(d));
    return joined(digits, word);
}

// The entry point for a hint's text. Level 1 gives the family and an area, level 2 names the
// technique and shows the pattern, and level 3 tells the whole step and, where the hint has
// details, adds them as notation.
SudHintLevelText sudHintLevelText(const VxSudModelBoard& board, const SudNextMoveHintData& hint, int level) {
    // Any level is accepted: values below 1 act as 1, and values above the highest act as the
    // highest.
    level = std::clamp(level, 1, kSudHintLevels);
    SudHintLevelText text;
    if (level == 1) {
        // Returns early with neither the technique's name nor its digits, so that the first level
        // does not give the step away.
        const Family family = familyOf(hint);
        text.title = sudHintPhrase(family.title);
        text.words = sudHintPhrase(family.nudge, {{"area", nudgeArea(board, hint)}});
        return text;
    }
    const bool move = level == 3;
    text.title = SudNextMoveHintData::solutionTypeName(hint.isElimination() ? hint.advancedType : hint.type);
    // Both functions take the same flag, so levels 2 and 3 run through the same case and build the
    // same fields; only the chosen phrase differs.
    text.words = hint.isElimination() ? eliminationWords(board, hint, move) : placementWords(board, hint, move);
    // Some sentences begin with a field, such as a cage's name or the trial's reason, which is
    // written small. The cast matters because toupper is undefined for negative char values, and
    // the test protects an empty text.
    if (!text.words.empty()) text.words[0] = char(std::toupper(static_cast<unsigned char>(text.words[0])));
    // The trial search's details are words already, said in the move's sentence.
    if (move && hint.details && hint.advancedType != SudSolutionTechniqueBruteForce) text.notation = hint.details->value();
    return text;
}
