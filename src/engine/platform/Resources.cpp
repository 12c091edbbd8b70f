/*
 * Keeps one process-wide list of resource directories and turns a resource name into the path of
 * an existing file. Entries are stored with a trailing slash, so a lookup can simply join
 * directory and name.
 */
#include "engine/platform/Resources.h"

#include <cstdlib>

#include "engine/base/FileUtils.h"

namespace engine {
namespace {

std::string withSlash(std::string path) {
    // An empty path stays empty, so it joins to the bare name rather than to the root directory.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::vector<std::string>& paths() {
    // The environment is read once, on first use; setSearchPaths() replaces that entry along with
    // the rest.
    static std::vector<std::string> list = [] {
        std::vector<std::string> initial;
        if (const char* dir = std::getenv("SUDOKU_RESOURCE_DIR"); dir && *dir) initial.push_back(withSlash(dir));
        return initial;
    }();
    return list;
}

}  // namespace

void Resources::setSearchPaths(std::vector<std::string> list) {
    for (auto& p : list) p = withSlash(p);
    paths() = std::move(list);
}

void Resources::addSearchPath(const std::string& path) {
    std::string p = withSlash(path);
    for (const auto& existing : paths()) {
        if (existing == p) return;
    }
    paths().push_back(p);
}

const std::vector<std::string>& Resources::searchPaths() { return paths(); }

std::string Resources::fullPath(const std::string& name) {
    if (name.empty()) return "";
    if (FileUtils::exists(name) && !FileUtils::isDirectory(name)) return name;
    if (name.front() == '/') return "";
    for (const auto& dir : paths()) {
        std::string candidate = dir + name;
        if (FileUtils::exists(candidate) && !FileUtils::isDirectory(candidate)) return candidate;
    }
    return "";
}

}  // namespace engine
