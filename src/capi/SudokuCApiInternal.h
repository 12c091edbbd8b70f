#pragma once

// What the C API's source files share: the error of the last call, returned strings, the
// host the core calls for its texts, the one open puzzle.
#include <string>

class CliHost;

// Sets the error sudoku_last_error() says ("sentence", then the detail on the lines
// below) and returns code.
int sudokuCApiFail(int code, const std::string& sentence, const std::string& detail = std::string());
// Clears the error and returns SUDOKU_OK.
int sudokuCApiOk();
// A copy the caller frees with sudoku_free().
char* sudokuCApiCopy(const std::string& text);
// Hands a copy of text to out (when out is not null) and returns SUDOKU_OK.
int sudokuCApiGive(const std::string& text, char** out);
// The host of the library's calls (made at first use).
CliHost& sudokuCApiHost();
// Whether a puzzle is open (the error is then set: the functions that take none refuse).
bool sudokuCApiBusy();
// The puzzle of a data directory, line, game id (as sudoku_open() names them) or data
// directory read without opening it, in an export format, handed to out. named: a
// directory is named in the refusal ("the puzzle in DIR"), else "this puzzle".
int sudokuCApiExport(const std::string& puzzle, const char* format, bool named, char** out);
