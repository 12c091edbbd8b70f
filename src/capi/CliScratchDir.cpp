/*
 * Keeps path_ empty unless the directory was really created, which tells the destructor whether
 * there is anything to delete.
 */
#include "CliScratchDir.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

CliScratchDir::CliScratchDir(const std::string& prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / ("sudoku-" + prefix + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data())) path_ = name.data();
}

CliScratchDir::~CliScratchDir() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}
