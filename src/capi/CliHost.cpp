#include "CliHost.h"

#include <cstdlib>
#include <dlfcn.h>
#include <sstream>
#include <unistd.h>

#include "engine/base/FileUtils.h"
#include "generic/app/VxAppUtils.h"

namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string executableDir() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    buf[n] = '\0';
    return engine::FileUtils::directoryOf(buf);
}

// The folder of the shared library this code is in (the logic library, for a program that
// uses the C API), or empty when it is linked into the program itself.
std::string libraryDir() {
    Dl_info info{};
    static const int anchor = 0;
    if (!::dladdr(&anchor, &info) || !info.dli_fname) return std::string();
    std::string file = info.dli_fname;
    if (file.find(".so") == std::string::npos) return std::string();
    return engine::FileUtils::directoryOf(file);
}

}  // namespace

CliHost::CliHost() {
    loadStrings(resourcesDir() + "strings/en.strings");
    VxAppUtils::setHost(this);
}

CliHost::~CliHost() { VxAppUtils::setHost(nullptr); }

std::string CliHost::resourcesDir() {
    if (const char* d = std::getenv("SUDOKU_RESOURCE_DIR"); d && *d) {
        std::string s(d);
        return s.back() == '/' ? s : s + "/";
    }
    // build/bin/sudoku -> build/share/sudoku/, the build's resource folder (images and
    // strings), else resources/ of the checkout it was built from.
    std::string share = executableDir() + "../share/sudoku/";
    if (engine::FileUtils::isDirectory(share)) return share;
    // A program (or Python) on the installed C API: lib/ -> share/sudoku beside it; in the
    // build, build/lib -> build/share/sudoku.
    if (std::string lib = libraryDir(); !lib.empty()) {
        if (engine::FileUtils::isDirectory(lib + "../share/sudoku/")) return lib + "../share/sudoku/";
        if (engine::FileUtils::isDirectory(lib + "../../share/sudoku/")) return lib + "../../share/sudoku/";
    }
    std::string beside = executableDir() + "../../resources/";
    if (engine::FileUtils::isDirectory(beside)) return beside;
    return std::string(SUDOKU_SOURCE_DIR) + "/resources/";
}

bool CliHost::loadStrings(const std::string& path) {
    auto content = engine::FileUtils::readFile(path);
    if (!content) return false;
    std::istringstream in(*content);
    std::string line;
    while (std::getline(in, line)) {
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trim(t.substr(0, eq));
        if (!key.empty()) strings_[key] = trim(t.substr(eq + 1));
    }
    return true;
}

std::string CliHost::text(const std::string& key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? key : it->second;
}

bool CliHost::callStatic(const char*, const char* method, const char*, const std::vector<VxHostArgument>& args,
                         VxHostResult* result) {
    std::string m = method ? method : "";
    auto firstString = [&]() -> std::string {
        if (!args.empty())
            if (const auto* s = std::get_if<std::string>(&args[0])) return *s;
        return std::string();
    };
    VxHostResult r;
    if (m == "getFamilyName") {
        r = std::string("Sudoku");
    } else if (m == "getLocalizedString" || m == "getNativeLocalizedString") {
        r = text(firstString());
    } else if (m == "isDeviceTablet") {
        r = tablet_;
    } else if (m == "getDeviceDensity") {
        r = 1.0f;
    } else if (m == "getDeviceSize") {
        r = VxHostPoint{720, 1280};
    } else if (m == "getNativeDeviceOrientation") {
        r = int32_t(0);
    } else if (m == "onNativePuzzleChanged") {
        if (!args.empty())
            if (const auto* code = std::get_if<int32_t>(&args[0])) changeCodes_.push_back(*code);
    }
    // Every other host method is a notice without an answer (toolbar refresh, toasts,
    // alerts, navigation): the command line has nothing to show for it.
    if (result) *result = r;
    return true;
}
