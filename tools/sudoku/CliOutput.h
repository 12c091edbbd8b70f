#pragma once

#include <nlohmann/json.hpp>
#include <string>

class CliSession;
class SudNextMoveHintData;
class VxSudModelBoard;

// The board and its state as readable text: the grid (givens, entries, "." for empty
// cells, blanks for gaps), pencil marks, excluded marks and the state line.
std::string cliBoardText(const CliSession& session);
// The same as the JSON object scripts rely on.
nlohmann::json cliBoardJson(const CliSession& session);

// A hint as text lines and as its JSON object.
std::string cliHintText(const VxSudModelBoard& board, const SudNextMoveHintData& hint);
nlohmann::json cliHintJson(const VxSudModelBoard& board, const SudNextMoveHintData& hint);
// The technique name of a hint: its advanced type when set, else its type.
std::string cliTechniqueName(const SudNextMoveHintData& hint);
