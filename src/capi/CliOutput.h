#pragma once

#include <nlohmann/json.hpp>
#include <string>

class CliSession;
class SudNextMoveHintData;
class VxSudModelBoard;

// A block as a player names it: "row 3", "column C", "box 5" (boxes counted in file
// order; "region 5" on a jigsaw), "the cage of 12 at A1", "the diagonal A1-I9", "the chain at B2".
std::string cliBlockName(const VxSudModelBoard& board, int uniqueId);
// A hint as text in players' terms at a level: 1 the nudge and 2 the pattern, each one
// line; 3 the move, its plain words and its chain notation, a line each. And the hint as
// its JSON object, with every level's text.
std::string cliHintText(const VxSudModelBoard& board, const SudNextMoveHintData& hint, int level = 3);
nlohmann::json cliHintJson(const VxSudModelBoard& board, const SudNextMoveHintData& hint);
// The technique name of a hint: its advanced type when set, else its type.
std::string cliTechniqueName(const SudNextMoveHintData& hint);
// A puzzle's variant as the JSON answers give it: "variant" its code as a number (0 to 9,
// -1 when the code is none) and "variantName" its name ("classic", "sum", ...).
void cliAddVariantFields(nlohmann::json& object, const std::string& code);
