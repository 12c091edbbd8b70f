#pragma once

#include <nlohmann/json.hpp>
#include <string>

class CliSession;
class SudNextMoveHintData;
class VxSudModelBoard;

// A block as a player names it: "row 3", "column C", "box 5" (boxes counted in file
// order), "the cage of 12 at A1", "the diagonal A1-I9", "the chain at B2".
std::string cliBlockName(const VxSudModelBoard& board, int uniqueId);
// A hint as text lines (in players' terms) and as its JSON object.
std::string cliHintText(const VxSudModelBoard& board, const SudNextMoveHintData& hint);
nlohmann::json cliHintJson(const VxSudModelBoard& board, const SudNextMoveHintData& hint);
// The technique name of a hint: its advanced type when set, else its type.
std::string cliTechniqueName(const SudNextMoveHintData& hint);
