/*
 * Implements the writable directory lookup, whole-file reads and crash-safe writes on top of POSIX
 * calls and std::filesystem. A write goes to a uniquely named temporary beside its target, is
 * flushed, then renamed over it, and finally the directory itself is flushed. Temporaries left by
 * a writer that died midway are found again by their name pattern and removed. The only state kept
 * between calls is the override of the writable directory; everything else works from its
 * arguments. Failures come back as false or nullopt, with the reason taken from errno where a
 * system call set it.
 */
#include "engine/base/FileUtils.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// A function-local static is built on first use, so the override can be set even during the static
// initialisation of another file. Empty means that no override is set.
std::string& overridePath() {
    static std::string p;
    return p;
}

std::string withSeparator(std::string p) {
    if (!p.empty() && p.back() != '/') p.push_back('/');
    return p;
}

// The first variable that is set and not empty wins, so an empty one counts as unset. With
// XDG_DATA_HOME=/x and no SUDOKU_DATA_DIR the result is "/x/sudoku/"; with none of the three it is
// the current directory.
std::string defaultWritablePath() {
    if (const char* d = std::getenv("SUDOKU_DATA_DIR"); d && *d) return withSeparator(d);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return withSeparator(std::string(x) + "/sudoku");
    if (const char* h = std::getenv("HOME"); h && *h) return withSeparator(std::string(h) + "/.local/share/sudoku");
    return "./";
}

// write() may take fewer bytes than offered, so the loop advances by what was taken; a call
// interrupted by a signal is repeated. On false, errno still holds the cause for the caller.
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string FileUtils::writablePath() {
    return overridePath().empty() ? defaultWritablePath() : overridePath();
}

void FileUtils::setWritablePath(const std::string& path) { overridePath() = withSeparator(path); }

bool FileUtils::exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool FileUtils::isDirectory(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The error code is dropped because the final check decides: a directory that already existed is a
// success, a plain file in the way is a failure.
bool FileUtils::createDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return isDirectory(path);
}

std::optional<std::string> FileUtils::readFile(const std::string& path, std::string* error, size_t maxBytes) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    };
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused just below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file");
    }
    auto tooLarge = [&]() { return fail("is larger than " + std::to_string(maxBytes) + " bytes"); };
    // Refuses an oversized file before any memory is reserved for it. The loop below checks again,
    // since it reads to the end of the file and not to this size.
    if (uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return tooLarge();
    }
    std::string out;
    out.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close() may overwrite errno, so the cause of the failed read is kept first.
            int readErrno = errno;
            ::close(fd);
            return fail(std::strerror(readErrno));
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + size_t(n) > maxBytes) {
            ::close(fd);
            return tooLarge();
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    if (path.empty() || path.back() == '/') {
        // fail() builds its text from errno, which no system call has set at this point.
        errno = EINVAL;
        return fail("bad path '" + path + "'");
    }
    // Staying in the target's directory keeps both names on one file system, which rename() needs
    // to replace the file in one step. mkstemp then writes the actual name into tmp.
    std::string tmp = path + ".tmpXXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return fail("cannot create a temporary file for " + path);
    ::fchmod(fd, 0644);
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close() can report a late write error, which counts as a failure only if nothing failed
    // earlier, so the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        errno = savedErrno;
        return fail("cannot write " + path);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ::unlink(tmp.c_str());
        errno = savedErrno;
        return fail("cannot replace " + path);
    }
    // The new name is durable only once the directory is: without this a power loss after
    // the rename may bring back the old file, or none.
    syncDirectory(directoryOf(path));
    return true;
}

bool FileUtils::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool FileUtils::syncDirectory(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

int FileUtils::removeStaleTemporaries(const std::string& dir, const std::vector<std::string>& names,
                                      int minAgeSeconds) {
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end;
    int removed = 0;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        for (const auto& name : names) {
            // mkstemp replaces exactly six X.
            const std::string prefix = name + ".tmp";
            // For the name "a.xml" the prefix "a.xml.tmp" has 9 characters, so only 15-character
            // file names match. The tests run left to right with unlink last, so nothing is
            // deleted until all the others have passed, and only successful deletions are counted.
            if (file.size() == prefix.size() + 6 && file.compare(0, prefix.size(), prefix) == 0 &&
                it->is_regular_file(ec) &&
                (minAgeSeconds <= 0 || now - it->last_write_time(ec) >= std::chrono::seconds(minAgeSeconds)) && !ec &&
                ::unlink(it->path().c_str()) == 0)
                ++removed;
        }
    }
    return removed;
}

// The slash is kept so that "/c.xml" gives "/" and not "", which syncDirectory would take for the
// current directory.
std::string FileUtils::directoryOf(const std::string& path) {
    auto pos = path.rfind('/');
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

}  // namespace engine
