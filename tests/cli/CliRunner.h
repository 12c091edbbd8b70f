#pragma once

// Runs the sudoku program as a player or a script would, and the scratch data
// directories the CLI tests play in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/base/FileUtils.h"
#include "sudoku/VxSudConstants.h"

namespace clitest {

namespace fs = std::filesystem;
using nlohmann::json;

struct CliRun {
    int exitCode = -1;
    std::string out;  // standard output (and standard error, unless err is asked for)
    std::string err;  // standard error when run with separateErr
};

inline std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs `sudoku ARGS` through the shell; standard error joins standard output unless
// separateErr, when it is kept apart in err.
inline CliRun sudokuAfter(const std::string& prefix, const std::string& args, bool separateErr = false);
inline CliRun sudoku(const std::string& args, bool separateErr = false) { return sudokuAfter("", args, separateErr); }

// The same, with a shell prefix before the program: "cd DIR && NAME=VALUE ".
inline CliRun sudokuAfter(const std::string& prefix, const std::string& args, bool separateErr) {
    CliRun r;
    char errTmpl[] = "/tmp/sudoku-cli-err-XXXXXX";
    int errFd = separateErr ? ::mkstemp(errTmpl) : -1;
    std::string redirect = separateErr ? std::string(" 2>") + errTmpl : std::string(" 2>&1");
    std::string cmd = prefix + std::string(SUDOKU_CLI) + " " + args + redirect;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (errFd >= 0) {
        r.err = engine::FileUtils::readFile(errTmpl).value_or("");
        ::close(errFd);
        ::unlink(errTmpl);
    }
    return r;
}

// The lines of a program's output.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

inline std::string puzzlesDir() { return std::string(SUDOKU_SOURCE_DIR) + "/puzzles"; }

// Every bundled data directory (a folder holding caf.xml).
inline std::vector<std::string> bundledPuzzles() {
    std::vector<std::string> dirs;
    for (const auto& e : fs::recursive_directory_iterator(puzzlesDir()))
        if (e.is_regular_file() && e.path().filename() == "caf.xml") dirs.push_back(e.path().parent_path().string());
    std::sort(dirs.begin(), dirs.end());
    return dirs;
}

// A scratch copy of a data directory, removed afterwards.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& from) {
        char tmpl[] = "/tmp/sudoku-cli-XXXXXX";
        path_ = ::mkdtemp(tmpl);
        if (!from.empty()) fs::copy(from, path_, fs::copy_options::recursive);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const char* name) const { return path_ + "/" + name; }
    std::string q() const { return quote(path_); }

    // Name and content of every file, to see that nothing changed.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> s;
        for (const auto& e : fs::directory_iterator(path_))
            s[e.path().filename().string()] = engine::FileUtils::readFile(e.path().string()).value_or("");
        return s;
    }

private:
    std::string path_;
};

// Indexes of the empty cells of a board as `show --json` prints it.
inline std::vector<int> emptyCells(const json& board) {
    std::vector<int> cells;
    for (size_t i = 0; i < board["current"].size(); ++i)
        if (board["current"][i].get<int>() == 0) cells.push_back(int(i));
    return cells;
}

// The bundled data directories of one variant code.
inline std::vector<std::string> bundledPuzzlesOfVariant(const std::string& code) {
    std::vector<std::string> dirs;
    for (const auto& d : bundledPuzzles()) {
        auto caf = engine::FileUtils::readFile(d + "/caf.xml").value_or("");
        if (caf.find("variant=\"" + code + "\"") != std::string::npos) dirs.push_back(d);
    }
    return dirs;
}

// The first bundled puzzle of a variant code.
inline std::string bundledOfVariant(const std::string& code) {
    std::vector<std::string> dirs = bundledPuzzlesOfVariant(code);
    return dirs.empty() ? std::string() : dirs.front();
}

inline std::string classicPuzzle() { return bundledOfVariant("0"); }

// The board text with its play time masked: the play clock runs on the wall clock while a
// puzzle is open, in whole seconds, so two runs may differ by a second.
inline std::string withoutPlayTime(const std::string& text) {
    return std::regex_replace(text, std::regex("play time [0-9:]+"), "play time H:MM:SS");
}

// Suites that go over every bundled puzzle run once per variant, so that ctest runs the
// variants side by side. Each suite derives its own fixture from this one and instantiates
// it with CLI_PER_VARIANT.
class BundledVariant : public ::testing::TestWithParam<SudVariantName> {
protected:
    // The variant's bundled puzzles, each copied into a scratch folder under its own name
    // (an open puzzle locks its directory, so suites side by side must not share one); a
    // variant without any fails.
    std::vector<std::string> puzzles() {
        std::vector<std::string> dirs;
        for (const auto& d : bundledPuzzlesOfVariant(GetParam().code)) {
            copies_.push_back(std::make_unique<ScratchDir>(""));
            dirs.push_back(copies_.back()->path() + "/" + fs::path(d).filename().string());
            fs::copy(d, dirs.back(), fs::copy_options::recursive);
        }
        EXPECT_FALSE(dirs.empty()) << "no bundled puzzle of variant " << GetParam().name;
        return dirs;
    }

private:
    std::vector<std::unique_ptr<ScratchDir>> copies_;
};

}  // namespace clitest

// A variant parameter shows as its name in the test listing.
inline void PrintTo(const SudVariantName& v, std::ostream* os) { *os << v.name; }

namespace clitest {

#define CLI_PER_VARIANT(Suite)                                                     \
    INSTANTIATE_TEST_SUITE_P(Variants, Suite, ::testing::ValuesIn(SUD_VARIANT_NAMES), \
                             [](const ::testing::TestParamInfo<SudVariantName>& i) { return std::string(i.param.name); })

inline json showJson(const std::string& dir) { return json::parse(sudoku("show --json " + quote(dir), true).out); }

}  // namespace clitest
