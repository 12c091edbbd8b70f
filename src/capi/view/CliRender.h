#pragma once

#include <string>

class CliHost;

// What sudoku_render() draws: a puzzle (a data directory, a puzzle line or game id) as
// the application shows it, on a phone or a tablet window, optionally with the error
// display or a hint.
struct CliRenderOptions {
    std::string dir;
    std::string out;
    std::string device = "phone";
    // Window size in points; 0 takes the device's default.
    int width = 0;
    int height = 0;
    bool errors = false;
    bool hint = false;
    // The colour theme: "light", "dark" or "high-contrast".
    std::string theme = "light";
    // The level the hint is shown at (1 to 3).
    int hintLevel = 3;
};

// Opens a copy of the directory's files, builds the puzzle scene (background and board
// view), renders its first frames offscreen and writes the last one as a PNG. Writes
// nothing into the directory. Returns the exit code; the reason of a failure goes to error.
// With json, layout receives {"cells": [...], "controls": [...]}: each drawn cell and
// control with its frame in frame pixels from the top-left corner.
int cliRender(const CliRenderOptions& options, CliHost& host, std::string& error, std::string* layout = nullptr);
