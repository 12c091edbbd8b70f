#pragma once

// Shared by the fuzz entry points: a quiet log, a process-wide workspace (writable
// directory, fake host, Sudoku factory, one data directory every puzzle identifier maps
// to), the fixed puzzles (the model tests' puzzle files), splitting an input into file
// parts, and the check that ends a run when a property of the core does not hold.
//
// FUZZ_FIXTURE_DIR (tests/sudoku_model/data) is defined by the build.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxFakeHost.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/VxSudPuzzleFactory.h"

namespace fuzzing {

namespace fs = std::filesystem;

// A property that must hold for every input; a violation aborts, so the fuzzer keeps the
// input and the replay test fails.
#define FUZZ_CHECK(condition, what)                                                          \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

// Log lines of the core, kept only while a run looks for one of them.
class LogRecorder {
public:
    static LogRecorder& shared() {
        static LogRecorder recorder;
        return recorder;
    }
    void start() {
        recording_ = true;
        lines_.clear();
    }
    void stop() { recording_ = false; }
    // A line that begins with the text (inputs can put any text in the middle of a line).
    bool hasLineStartingWith(std::string_view start) const {
        for (const auto& line : lines_)
            if (std::string_view(line).substr(0, start.size()) == start) return true;
        return false;
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    LogRecorder() {
        engine::setLogSink([this](engine::LogPriority, const std::string&, const std::string& text) {
            if (recording_) lines_.push_back(text);
        });
    }
    bool recording_ = false;
    std::vector<std::string> lines_;
};

// The process's fuzzing environment, made on first use: a fresh writable directory, a
// fake host answering every method, the Sudoku factory, and one data directory that every
// puzzle identifier resolves to.
class Workspace {
public:
    // The workspace, made on first use, ready for one run: the fake host forgets the calls
    // of earlier runs (it records every call, which would otherwise grow without end).
    static Workspace& forRun() {
        static Workspace workspace;
        workspace.host_.clearCalls();
        return workspace;
    }

    const std::string& dataDir() const { return dataDir_; }
    std::string path(const char* file) const { return dataDir_ + "/" + file; }

    // Removes every file of the data directory.
    void clearDataDir() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dataDir_, ec)) fs::remove_all(entry.path(), ec);
    }
    // Writes the file of the data directory (content as given, possibly empty).
    void write(const char* file, std::string_view content) const {
        FUZZ_CHECK(engine::FileUtils::writeFileAtomically(path(file), std::string(content)), "write a data file");
    }

    // Opens the data directory as the application does.
    engine::RefPtr<VxGenPuzzle> open(const std::string& puzzleId = "sud0FUZZ01") const {
        return VxGenPuzzle::loadPuzzle(
            VxGenPuzzleParams::create(puzzleId, path("caf.xml"), path("save.xml"), "volume", 1, 0).get());
    }

    ~Workspace() {
        VxGenPuzzle::closeMainPuzzle();
        VxAppUtils::setDataDirOverride(nullptr);
        engine::FileUtils::setWritablePath("");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    Workspace() {
        LogRecorder::shared();
        root_ = fs::temp_directory_path() / ("sudoku-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        dataDir_ = (root_ / "data").string();
        engine::FileUtils::setWritablePath(root_.string());
        host_.answerAll("Sudoku");
        VxSudPuzzleFactory::initSharedFactory();
        std::string dir = dataDir_;
        VxAppUtils::setDataDirOverride([dir](std::string_view) { return dir; });
    }

    fs::path root_;
    std::string dataDir_;
    VxFakeHost host_;
};

// A fixed puzzle file: "caf.xml" of the model tests' data folder of that name ("classic",
// "sum", "chain", ...).
inline const std::string& fixture(const std::string& name) {
    static std::vector<std::pair<std::string, std::string>> cache;
    for (const auto& [n, text] : cache)
        if (n == name) return text;
    auto text = engine::FileUtils::readFile(std::string(FUZZ_FIXTURE_DIR) + "/" + name + "/caf.xml");
    FUZZ_CHECK(text.has_value(), "read a fixture");
    cache.emplace_back(name, *text);
    return cache.back().second;
}

// The input split at every line holding only "%%": "a\n%%\nb" is the parts "a" and "b".
inline std::vector<std::string_view> splitParts(std::string_view input) {
    static constexpr std::string_view kSeparator = "\n%%\n";
    std::vector<std::string_view> parts;
    for (;;) {
        size_t at = input.find(kSeparator);
        if (at == std::string_view::npos) {
            parts.push_back(input);
            return parts;
        }
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
}

inline std::string_view textOf(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Parses text as the core does (a copy ends at the first NUL, as a file read into a C string).
inline pugi::xml_parse_result parse(pugi::xml_document& doc, std::string_view text) {
    std::string copy(text);
    return doc.load_string(copy.c_str());
}

}  // namespace fuzzing
