/*
 * Runs programs as child processes and gathers their exit code and output. spawn starts the child
 * with its output going into a pipe, and collect reads that pipe and reaps the child. runProgram
 * does both in one call, while startCli and waitCli split them so that a test can act in between.
 * collect closes the pipe and reaps the process, so each started child must be collected exactly
 * once.
 */
#include "CliProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Forks and execs argv; the child's output goes into the pipe whose read end is returned.
int spawn(const std::vector<std::string>& argvIn, const std::string& asUser, int* readEnd) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    int pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        // The group is changed first, because a process that has given up root may no longer
        // change it. Exit code 126 reports a failed switch.
        if (!asUser.empty()) {
            struct passwd* pw = ::getpwnam(asUser.c_str());
            if (!pw || ::setgid(pw->pw_gid) != 0 || ::setuid(pw->pw_uid) != 0) ::_exit(126);
        }
        // execv wants writable char pointers and a closing null, so the arguments are copied.
        std::vector<std::string> copy = argvIn;
        std::vector<char*> argv;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    *readEnd = fds[0];
    return pid;
}

// Reads the child's output to its end, then its exit. With killAfterMicros >= 0 the child
// is killed at that instant after the start unless it has ended before.
CliProcessResult collect(int pid, int readEnd, long killAfterMicros = -1) {
    CliProcessResult r;
    int status = 0;
    bool reaped = false;
    if (killAfterMicros >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(killAfterMicros);
        // The exit is checked before the time, so even a delay of 0 notices a child that has
        // already ended.
        while (!(reaped = ::waitpid(pid, &status, WNOHANG) == pid) && std::chrono::steady_clock::now() < deadline)
            ::usleep(100);
        // A reaped pid may already belong to another process, so it must not be signalled.
        if (!reaped) ::kill(pid, SIGKILL);
    }
    char buf[4096];
    // Reading comes before the blocking wait, because a child that fills the pipe would otherwise
    // never exit. The end is seen only once no process holds the write end, which is why spawn
    // closes the parent's copy.
    for (ssize_t n; (n = ::read(readEnd, buf, sizeof buf)) > 0;) r.output.append(buf, size_t(n));
    ::close(readEnd);
    if (!reaped) ::waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

CliProcessResult runProgram(const std::vector<std::string>& argv, long killAfterMicros, const std::string& asUser) {
    int readEnd = -1;
    int pid = spawn(argv, asUser, &readEnd);
    if (pid < 0) return {};
    return collect(pid, readEnd, killAfterMicros);
}

static std::vector<std::string> cliArgv(const std::vector<std::string>& args) {
    std::vector<std::string> argv{SUDOKU_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

CliProcessResult runCli(const std::vector<std::string>& args, long killAfterMicros, const std::string& asUser) {
    return runProgram(cliArgv(args), killAfterMicros, asUser);
}

CliChild startCli(const std::vector<std::string>& args) {
    CliChild child;
    child.pid = spawn(cliArgv(args), std::string(), &child.readEnd);
    return child;
}

CliProcessResult waitCli(const CliChild& child) {
    if (child.pid < 0) return {};
    return collect(child.pid, child.readEnd);
}

TempDir::TempDir() {
    // An array rather than a pointer to a literal, because mkdtemp writes the final name into it.
    char tmpl[] = "/tmp/sudoku-reliability-XXXXXX";
    path_ = ::mkdtemp(tmpl);
    // Readable by the unprivileged user some tests run the program as.
    ::chmod(path_.c_str(), 0755);
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have made the directory read-only, which would stop the removal. The error code
    // keeps the destructor from throwing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void copyClassicPuzzle(const std::string& dir) {
    fs::copy_file(std::string(SUDOKU_SOURCE_DIR) + "/puzzles/sudoku001/sudoku00101/caf.xml", dir + "/caf.xml",
                  fs::copy_options::overwrite_existing);
}

std::vector<std::string> fileNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, and callers compare the list as a whole.
    std::sort(names.begin(), names.end());
    return names;
}
