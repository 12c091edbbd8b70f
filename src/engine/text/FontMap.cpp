/*
 * Turns a requested font name into the path of a font file. fontFile reduces the name to a
 * lower-case key, looks it up in a fixed table, and has findFile search Resources first and then
 * the shared directory list. A name outside the table is tried as a resource path, and the default
 * face comes last.
 */
#include "engine/text/FontMap.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/base/FileUtils.h"
#include "engine/platform/Resources.h"

namespace engine {
namespace {

struct Face {
    const char* name;  // lower case, without folder and extension
    const char* file;
};

// The faces the views name, and the Liberation files that stand in for them.
constexpr Face kFaces[] = {
    {"arial", "LiberationSans-Regular.ttf"},
    {"arial bold", "LiberationSans-Bold.ttf"},
    {"arial-boldmt", "LiberationSans-Bold.ttf"},
    {"arial narrow", "LiberationSansNarrow-Regular.ttf"},
    {"arial narrow bold", "LiberationSansNarrow-Bold.ttf"},
    {"helvetica", "LiberationSans-Regular.ttf"},
    {"helvetica bold", "LiberationSans-Bold.ttf"},
    {"helvetica-bold", "LiberationSans-Bold.ttf"},
};
constexpr const char* kDefaultFile = "LiberationSans-Regular.ttf";

std::vector<std::string>& directories() {
    // Built on first use, so the environment variable is read once and later changes to it have no
    // effect. setFontDirectories replaces the whole list, the variable's folder included.
    static std::vector<std::string> list = [] {
        std::vector<std::string> initial;
        if (const char* dir = std::getenv("SUDOKU_FONT_DIR"); dir && *dir) initial.emplace_back(dir);
        initial.emplace_back("/usr/share/fonts/truetype/liberation");
        return initial;
    }();
    return list;
}

// Reduces a name to its table key: "fonts/Arial Narrow Bold.ttf" loses the folder and the
// extension and becomes "arial narrow bold".
std::string baseName(const std::string& name) {
    std::string s = name;
    if (auto slash = s.find_last_of('/'); slash != std::string::npos) s = s.substr(slash + 1);
    for (const char* ext : {".ttf", ".otf", ".TTF"}) {
        std::string e(ext);
        if (s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) s.resize(s.size() - e.size());
    }
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string findFile(const std::string& file) {
    if (std::string p = Resources::fullPath("fonts/" + file); !p.empty()) return p;
    for (const auto& dir : directories()) {
        std::string p = dir + "/" + file;
        if (FileUtils::exists(p)) return p;
    }
    return "";
}

}  // namespace

std::string FontMap::fontFile(const std::string& name) {
    std::string key = baseName(name);
    // The table wins over a resource of the same name, since the direct lookup below runs only
    // when no key matches.
    for (const Face& face : kFaces) {
        if (key == face.name) return findFile(face.file);
    }
    if (std::string direct = Resources::fullPath(name); !direct.empty()) return direct;
    // An unknown face name still gets text: the regular sans face.
    return findFile(kDefaultFile);
}

void FontMap::setFontDirectories(std::vector<std::string> list) { directories() = std::move(list); }

const std::vector<std::string>& FontMap::fontDirectories() { return directories(); }

}  // namespace engine
