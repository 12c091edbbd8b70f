#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class CliSession;

// One command of `sudoku play --do`: the words as typed.
struct CliCommand {
    std::string text;
    std::vector<std::string> words;
};

// Splits "set C4 5; undo; show" into commands; empty pieces are skipped.
std::vector<CliCommand> cliParseCommands(const std::string& script);

// The outcome of one command: ok, or why it could not apply; plus what it prints.
struct CliCommandResult {
    bool ok = true;
    std::string error;
    std::string text;       // human output (may be empty)
    nlohmann::json result;  // JSON output, null when the command has none
};

// Runs one command as one model operation with recording on.
CliCommandResult cliRunCommand(CliSession& session, const CliCommand& command);
