#pragma once

#include <nlohmann/json.hpp>
#include <string>

class CliSession;
class SudNextMoveHintData;
class VxSudModelBoard;

// A hint as text lines and as its JSON object.
std::string cliHintText(const VxSudModelBoard& board, const SudNextMoveHintData& hint);
nlohmann::json cliHintJson(const VxSudModelBoard& board, const SudNextMoveHintData& hint);
// The technique name of a hint: its advanced type when set, else its type.
std::string cliTechniqueName(const SudNextMoveHintData& hint);
