/*
 * Prints a failure to standard error and hands the exit code back, so a command can report and
 * return in one statement.
 */
#include "CliCommands.h"

#include <iostream>

int cliFail(int code, const std::string& sentence, const std::string& detail) {
    std::cerr << "sudoku: " << sentence << '\n';
    size_t from = 0;
    while (from < detail.size()) {
        size_t end = detail.find('\n', from);
        if (end == std::string::npos) end = detail.size();
        std::cerr << "  " << detail.substr(from, end - from) << '\n';
        from = end + 1;
    }
    return code;
}
