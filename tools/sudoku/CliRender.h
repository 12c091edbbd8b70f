#pragma once

#include <string>

class CliHost;

// What `sudoku render` draws: the puzzle of a data directory as the application shows it,
// on a phone or a tablet window, optionally with the error display.
struct CliRenderOptions {
    std::string dir;
    std::string out;
    std::string device = "phone";
    // Window size in points; 0 takes the device's default.
    int width = 0;
    int height = 0;
    bool errors = false;
    bool hint = false;
};

// Opens a copy of the directory's files, builds the puzzle scene (background and board
// view), renders its first frames offscreen and writes the last one as a PNG. Writes
// nothing into the directory. Returns the exit code; the reason of a failure goes to error.
int cliRender(const CliRenderOptions& options, CliHost& host, std::string& error);
