#pragma once

#include <string>
#include <vector>

namespace engine {

// Where images and fonts that the views load by name are looked for. A name is tried
// as given (absolute, or relative to the working directory), then below each search
// path in order. The initial search path is $SUDOKU_RESOURCE_DIR when it is set.
class Resources {
public:
    static void setSearchPaths(std::vector<std::string> paths);
    static void addSearchPath(const std::string& path);
    static const std::vector<std::string>& searchPaths();
    // The path of an existing file for name, or "" when there is none.
    static std::string fullPath(const std::string& name);
};

}  // namespace engine
