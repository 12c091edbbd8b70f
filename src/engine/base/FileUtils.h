#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// File services of the platform: the writable directory and whole-file access.
class FileUtils {
public:
    // The directory the application may write to; always ends with '/'. Set by the host;
    // on the desktop it defaults to SUDOKU_DATA_DIR, else ~/.local/share/sudoku/.
    static std::string writablePath();
    // Sets the writable directory (a trailing '/' is added when missing); empty restores
    // the default.
    static void setWritablePath(const std::string& path);

    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);
    // Creates the directory and its missing parents.
    static bool createDirectories(const std::string& path);
    // Reads never take more than this: far above any puzzle, progress or history file,
    // low enough that a hostile file cannot exhaust memory.
    static constexpr size_t kMaxReadBytes = size_t(8) << 20;
    // The whole file, or nullopt when it cannot be read; error (when given) says why.
    // Only regular files (or links to them) are read, at most maxBytes of them: a device,
    // FIFO or directory is refused without blocking, and so is a longer file.
    static std::optional<std::string> readFile(const std::string& path, std::string* error = nullptr,
                                               size_t maxBytes = kMaxReadBytes);
    // Writes data to a temporary file in the same directory, flushes it to disk and
    // renames it over path. On failure the old file is untouched, false is returned and
    // error (when given) says why.
    static bool writeFileAtomically(const std::string& path, const std::string& data,
                                    std::string* error = nullptr);
    static bool removeFile(const std::string& path);
    // Flushes the directory's entries (names created, renamed or removed) to disk.
    static bool syncDirectory(const std::string& dir);
    // Removes the temporary files an interrupted writeFileAtomically of dir + name left
    // ("<name>.tmpXXXXXX"), for each of the names; returns how many were removed. A writer
    // that holds no lock passes minAgeSeconds, so that a concurrent writer's temporary,
    // younger than that, is left alone.
    static int removeStaleTemporaries(const std::string& dir, const std::vector<std::string>& names,
                                      int minAgeSeconds = 0);
    // "a/b/c.xml" -> "a/b/"; "" when there is no separator.
    static std::string directoryOf(const std::string& path);
};

}  // namespace engine
