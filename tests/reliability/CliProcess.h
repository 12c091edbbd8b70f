#pragma once

#include <csignal>
#include <string>
#include <vector>

// The command-line program run as a child process: its exit code and everything it
// printed, or killed after a delay to stop it at an arbitrary instant.
struct CliProcessResult {
    int exitCode = -1;  // -1 when killed by a signal
    std::string output;  // standard output and standard error together
};

// Runs the command-line program with args. killAfterMicros >= 0 sends SIGKILL that long
// after the start if it still runs then. A non-empty user runs it as that user (the
// caller is root).
CliProcessResult runCli(const std::vector<std::string>& args, long killAfterMicros = -1,
                        const std::string& asUser = std::string());
// The same for any program: argv[0] is its path.
CliProcessResult runProgram(const std::vector<std::string>& argv, long killAfterMicros = -1,
                            const std::string& asUser = std::string());
// A program started without waiting; waitCli collects it.
struct CliChild {
    int pid = -1;
    int readEnd = -1;
};
CliChild startCli(const std::vector<std::string>& args);
CliProcessResult waitCli(const CliChild& child);

// A fresh directory below the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The bundled classic puzzle used by these tests, copied into dir.
void copyClassicPuzzle(const std::string& dir);
// Names of the files in dir, sorted.
std::vector<std::string> fileNames(const std::string& dir);
