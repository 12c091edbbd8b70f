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

// A verb of `play`: its name, its arguments ("CELL DIGIT"; alternatives separated by
// " | "), the help line, and the model operation it runs. The dispatch, the --help
// text and the README's table all come from this one table.
struct CliPlayVerb {
    const char* name;
    const char* arguments;
    const char* help;
    void (*run)(CliSession& session, const CliCommand& command, CliCommandResult& result);
};

// Every verb, in the order the help lists them.
const std::vector<CliPlayVerb>& cliPlayVerbs();
// The verb a command names with a fitting number of arguments, or null with the
// reason (unknown verb, or its usage) in error.
const CliPlayVerb* cliFindVerb(const CliCommand& command, std::string& error);
// The verbs as help lines ("  set CELL DIGIT   ...").
std::string cliPlayVerbsHelp();
// The verbs as a Markdown table (command | what it does), as the README shows them.
std::string cliPlayVerbsMarkdown();

// Runs one command as one model operation with recording on.
CliCommandResult cliRunCommand(CliSession& session, const CliCommand& command);
