#pragma once

#include <nlohmann/json.hpp>
#include <string>

class CliSession;

// How the board is drawn as text.
struct CliBoardTextOptions {
    // Each cell as a small grid of its pencil marks.
    bool marks = false;
    // Terminal colours (givens bold, wrong entries red, clashes yellow) instead of brackets.
    bool color = false;
};

// The board as a person reads it: column letters and row numbers, box lines (the regions
// of irregular puzzles too), givens told from entries, wrong and clashing entries marked,
// odd and even cells; then a map of each further kind of block (cages with their totals,
// diagonals, chains with their links), the marks and the state lines.
std::string cliBoardText(const CliSession& session, const CliBoardTextOptions& options = {});

// The same board as the JSON object scripts rely on (with its layout and blocks).
nlohmann::json cliBoardJson(const CliSession& session);
