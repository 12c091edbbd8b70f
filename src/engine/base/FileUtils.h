#pragma once

#include <optional>
#include <string>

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
    // The whole file, or nullopt when it cannot be read.
    static std::optional<std::string> readFile(const std::string& path);
    // Writes data to a temporary file in the same directory, flushes it to disk and
    // renames it over path. On failure the old file is untouched, false is returned and
    // error (when given) says why.
    static bool writeFileAtomically(const std::string& path, const std::string& data,
                                    std::string* error = nullptr);
    static bool removeFile(const std::string& path);
    // "a/b/c.xml" -> "a/b/"; "" when there is no separator.
    static std::string directoryOf(const std::string& path);
};

}  // namespace engine
