#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class SudNextMoveHintData;
class VxSudModelBoard;

// A hint told in three levels, the same in the view, the CLI and the host:
//   1 a nudge: the technique's family and the area to look at, no digit and no target;
//   2 the technique, its pattern and its unit, without the conclusion;
//   3 the whole move.
constexpr int kSudHintLevels = 3;

struct SudHintLevelText {
    // Level 1: the family ("Singles", "Subsets", ...); levels 2 and 3: the technique's name.
    std::string title;
    // One or two sentences a player reads.
    std::string words;
    // Level 3 only: the chain notation of the technique (the hint's details), else empty.
    std::string notation;
};

// The text of a level (1 to 3; others are taken as the nearest) for a hint on the board it
// was found on.
SudHintLevelText sudHintLevelText(const VxSudModelBoard& board, const SudNextMoveHintData& hint, int level);

// The host's text for a key with its {name} fields filled in; the English text when the
// host has no translation.
using SudHintFields = std::vector<std::pair<std::string, std::string>>;
std::string sudHintPhrase(const std::string& key, const SudHintFields& fields = {});
// Every phrase key with its English text (the strings resource carries the same lines).
const std::vector<std::pair<const char*, const char*>>& sudHintPhraseTable();

// Cells as a player names them: "G2", "G2 and H2", "G2, H2 and I2" (each once, in order).
std::string sudCellsText(const VxSudModelBoard& board, const std::vector<int32_t>& cells);
// The digits of a candidate mask: "5", "2 and 8", "2, 5 or 7" with word "and" or "or".
std::string sudDigitsText(int32_t mask, const std::string& word);
