#pragma once

#include <functional>
#include <string>

namespace CLI {
class App;
}

// Exit codes of the program.
enum CliExitCode : int {
    kCliExitDone = 0,          // done, solved
    kCliExitStuck = 1,         // the assistant has no next move
    kCliExitUsage = 2,         // the command line is wrong
    kCliExitStepLimit = 3,     // --max-steps stopped a solve that could go on
    kCliExitInvalidInput = 4,  // a puzzle, file or play command that cannot be used
};

// What a subcommand runs once the command line is parsed; returns the exit code.
using CliRun = std::function<int()>;

// A subcommand of `sudoku`: define() adds its arguments and options to its CLI11 app
// and returns what runs it. main() holds the table of them; a new command is a file
// with its define function and one row there.
struct CliSubcommand {
    const char* name;
    const char* help;
    CliRun (*define)(CLI::App& command);
};

// Says what went wrong on standard error: "sudoku: SENTENCE", then the detail (the
// reader's own text) indented on the lines below. Returns code.
int cliFail(int code, const std::string& sentence, const std::string& detail = std::string());

// The subcommands, each defined in the file named in its comment.
CliRun cliDefineShow(CLI::App& command);    // CliBoardCommands.cpp
CliRun cliDefineHint(CLI::App& command);    // CliBoardCommands.cpp
CliRun cliDefineSolve(CLI::App& command);   // CliBoardCommands.cpp
CliRun cliDefinePlay(CLI::App& command);    // CliBoardCommands.cpp
CliRun cliDefineRate(CLI::App& command);    // CliRate.cpp
CliRun cliDefineImport(CLI::App& command);  // CliFileCommands.cpp
CliRun cliDefineExport(CLI::App& command);  // CliExport.cpp
CliRun cliDefineVolume(CLI::App& command);  // CliFileCommands.cpp
CliRun cliDefineCheck(CLI::App& command);   // CliFileCommands.cpp
CliRun cliDefineRender(CLI::App& command);  // CliRender.cpp
CliRun cliDefineGenerate(CLI::App& command);  // CliGenerate.cpp
CliRun cliDefinePrint(CLI::App& command);     // CliPrint.cpp
