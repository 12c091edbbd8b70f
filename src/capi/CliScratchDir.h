#pragma once

#include <string>

// A private folder of its own under the system's temporary directory, made on
// construction and removed with everything in it on destruction. The CLI opens puzzles
// there that have no data directory (a puzzle line, a game id, a copy of a puzzle file), so
// nothing is written anywhere else.
class CliScratchDir {
public:
    // prefix names the folder ("sudoku-PREFIX-XXXXXX"); ok() is false when none could be made.
    explicit CliScratchDir(const std::string& prefix);
    ~CliScratchDir();
    CliScratchDir(const CliScratchDir&) = delete;
    CliScratchDir& operator=(const CliScratchDir&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
