/*
 * Connects the native code to its host and keeps the small process-wide state that goes with it:
 * the chosen host, the cached family name, the requested puzzle and the largest bottom inset.
 * Calls go by class, method and signature through callHost to the installed host, or to the
 * default one, and typed answers fall back to a fixed value when none comes. The same utilities
 * turn a puzzle identifier into its data directory, after checking it. A context object built at
 * static initialisation hands these services and the main puzzle's data to the model.
 */
#include "generic/app/VxAppUtils.h"

#include <unistd.h>

#include <algorithm>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/format/VxGenFormatTokens.h"
#include "generic/model/VxGenModelContext.h"

namespace {

// Tag of the diagnostics written while the family name is unknown (the family name is
// never asked for from inside its own failure path).
constexpr const char* kFallbackTag = "VxAppUtils";

// An absent familyName means that no host has answered yet, which differs from an answer that is
// empty.
struct HostState {
    VxHost* installed = nullptr;
    std::optional<std::string> familyName;
    std::string requestedPuzzleId;
    int32_t maxBottomInset = 0;
};

// Built on first use, so code that runs during static initialisation can reach it whatever the
// order of the files.
HostState& state() {
    static HostState s;
    return s;
}

// The host before a JavaVM loads the JNI library, and in the logic library alone: every
// method is missing, as with the JNI host without a JavaVM.
class NoHost final : public VxHost {
public:
    // False is what callHostWithTag takes as a missing method; the result is left untouched.
    bool callStatic(const char*, const char*, const char*, const std::vector<VxHostArgument>&, VxHostResult*) override {
        return false;
    }
};

// Returns the pointer by reference so that setDefaultHost can replace it; it starts at the host
// without methods.
VxHost*& defaultHost() {
    static NoHost none;
    static VxHost* h = &none;
    return h;
}

// The tag comes from the caller because looking it up may itself need a host call. With quiet set,
// a missing method is still returned as false but not logged.
bool callHostWithTag(const char* tag, const char* classPath, const char* method, const char* signature,
                     const std::vector<VxHostArgument>& args, VxHostResult* result, bool quiet) {
    if (VxAppUtils::host().callStatic(classPath, method, signature, args, result)) return true;
    if (!quiet) ENGINE_LOGE(tag, "%s/%s() not found", classPath, method);
    return false;
}

// An answer of another type than T counts as no answer, so callers choose their default with
// value_or.
template <class T>
std::optional<T> answerOf(const VxHostResult& r) {
    if (const T* v = std::get_if<T>(&r)) return *v;
    return std::nullopt;
}

// The model's view of the application: the main puzzle and these utilities. Installed
// during static initialisation, so every program that links the application layer
// answers the model the same way.
class AppModelContext final : public VxGenModelContext {
public:
    AppModelContext() { install(this); }
    // Uninstalls itself so that the model is not left with a pointer to a destroyed context.
    ~AppModelContext() override { install(nullptr); }
    std::string logTag() const override { return VxAppUtils::logTag(); }
    std::string dataDir(std::string_view puzzleId) const override { return VxAppUtils::getDataDir(puzzleId); }
    // Without a main puzzle the model gets an empty identifier, a null header and a play time of
    // 0, so these calls need no check beforehand.
    std::string mainPuzzleId() const override {
        VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
        return puzzle ? puzzle->getPuzzleId() : std::string();
    }
    VxGenFormatHeader* mainPuzzleHeader() const override {
        VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
        return puzzle ? puzzle->getHeader() : nullptr;
    }
    int64_t mainPuzzlePlayTime() const override {
        VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
        return puzzle ? puzzle->getPlayTime() : 0;
    }
    std::optional<std::string> localizedString(const std::string& key) const override {
        return VxAppUtils::getLocalizedString(key);
    }
    void refreshPuzzleToolbar() const override { refreshToolbarJNI(); }
};

const AppModelContext appModelContext;

}  // namespace

// The installed host takes precedence; the default one answers only while none is installed.
VxHost& VxAppUtils::host() {
    VxHost* h = state().installed;
    return h ? *h : *defaultHost();
}

VxHost* VxAppUtils::installedHost() { return state().installed; }

// Null brings back the host without methods. The cached family name is dropped because it was the
// previous host's answer.
void VxAppUtils::setDefaultHost(VxHost* host) {
    static NoHost none;
    defaultHost() = host ? host : &none;
    state().familyName.reset();
}

// Null uninstalls the host, and the default one answers again. Only the pointer is kept, so the
// host must outlive its use here.
void VxAppUtils::setHost(VxHost* host) {
    state().installed = host;
    state().familyName.reset();
}

bool VxAppUtils::callHost(const char* classPath, const char* method, const char* signature,
                          const std::vector<VxHostArgument>& args, VxHostResult* result, bool quiet) {
    // The tag is looked up only if it may be logged, since logTag can make a host call of its own
    // while the family name is not cached.
    std::string tag = quiet ? std::string() : logTag();
    return callHostWithTag(tag.c_str(), classPath, method, signature, args, result, quiet);
}

// Only an answer is cached, even an empty one. After a failed call the empty string is returned
// and the next call asks the host again.
std::string VxAppUtils::getFamilyName() {
    auto& cached = state().familyName;
    if (cached) return *cached;
    VxHostResult r;
    if (callHostWithTag(kFallbackTag, HOST_CLASS_APP_UTILS, "getFamilyName", "()Ljava/lang/String;", {}, &r,
                        false)) {
        if (auto name = answerOf<std::string>(r)) cached = *name;
    }
    return cached.value_or(std::string());
}

std::string VxAppUtils::logTag() {
    std::string name = getFamilyName();
    return name.empty() ? std::string(kFallbackTag) : name;
}

// An identifier becomes a directory name, so it may not hold a separator, a control character or
// two dots in a row, even inside a name such as "a..b". It needs at least two bytes; those from
// 0x80 up pass, which admits UTF-8 names.
bool VxAppUtils::isSafePuzzleId(std::string_view puzzleId) {
    if (puzzleId.size() < 2) return false;
    if (puzzleId.find("..") != std::string_view::npos) return false;
    for (char c : puzzleId) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test against
        // 0x20; the cast prevents that.
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

namespace {
std::function<std::string(std::string_view)>& dataDirOverride() {
    static std::function<std::string(std::string_view)> resolver;
    return resolver;
}
}  // namespace

// An empty function brings back the built-in directory layout.
void VxAppUtils::setDataDirOverride(std::function<std::string(std::string_view)> resolver) {
    dataDirOverride() = std::move(resolver);
}

std::string VxAppUtils::getDataDir(std::string_view puzzleId) {
    // Checked before the override is asked, so a refused identifier does not reach the resolver
    // either. Callers get an empty string.
    if (!isSafePuzzleId(puzzleId)) {
        std::string shown;
        // Control characters are shown as '?' so that the identifier cannot break up the log line.
        for (char c : puzzleId) {
            unsigned char u = static_cast<unsigned char>(c);
            shown += (u < 0x20 || u == 0x7f) ? '?' : c;
        }
        ENGINE_LOGE(logTag().c_str(), "VxAppUtils::getDataDir -> refused puzzle identifier '%s'", shown.c_str());
        return std::string();
    }
    if (dataDirOverride()) return dataDirOverride()(puzzleId);
    std::string id(puzzleId);
    // With writable path "/data/", family "Fam" and identifier "easy0042" this gives
    // "/data/Fam/puzzles/easy00/easy0042". No slash is added after the writable path, so it has to
    // end with one.
    return engine::FileUtils::writablePath() + getFamilyName() + "/puzzles/" + puzzleGroupOf(id) + "/" + id;
}

std::string VxAppUtils::puzzleGroupOf(std::string_view puzzleId) {
    // Two characters, not two bytes: a name is never cut inside a UTF-8 sequence.
    size_t end = puzzleId.size();
    // "easy0042" gives "easy00". In "aé1" the first pass drops "1"; the second steps back over the
    // continuation byte of "é" to its lead byte and leaves "a". Shorter names end up empty.
    for (int dropped = 0; dropped < 2 && end > 0; ++dropped) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(puzzleId[end]) & 0xC0) == 0x80) --end;
    }
    return std::string(puzzleId.substr(0, end));
}

bool VxAppUtils::isDeviceTablet() {
    VxHostResult r;
    callHost(HOST_CLASS_APP_UTILS, "isDeviceTablet", "()Z", {}, &r);
    // Without an answer the device counts as no tablet.
    return answerOf<bool>(r).value_or(false);
}

void VxAppUtils::toastMessage(const std::string& text) {
    if (text.empty()) return;
    callHost(HOST_CLASS_APP_UTILS, "toastMessage", "(Ljava/lang/String;)V", {text});
}

// Empty when the host has no answer, so the caller can tell a missing text from an empty one.
std::optional<std::string> VxAppUtils::getLocalizedString(const std::string& key) {
    VxHostResult r;
    callHost(HOST_CLASS_APP_UTILS, "getLocalizedString", "(Ljava/lang/String;)Ljava/lang/String;", {key}, &r);
    return answerOf<std::string>(r);
}

std::optional<std::string> VxAppUtils::getLocalizedString(const std::string& key, const std::string&) {
    return getLocalizedString(key);
}

float VxAppUtils::getDeviceDensity() {
    VxHostResult r;
    callHost(HOST_CLASS_APP_UTILS, "getDeviceDensity", "()F", {}, &r);
    // A density of 2 is assumed when the host gives none.
    return answerOf<float>(r).value_or(2.0f);
}

VxAppUtils::DeviceSize VxAppUtils::getDeviceSize() {
    VxHostResult r;
    callHost(HOST_CLASS_APP_UTILS, "getDeviceSize", "()Landroid/graphics/Point;", {}, &r);
    DeviceSize size;
    if (auto p = answerOf<VxHostPoint>(r)) {
        // The smaller side becomes the width however the device is held: a point of 2400 by 1080
        // gives width 1080 and height 2400. Without an answer the size keeps its initial values.
        size.width = std::min(p->x, p->y);
        size.height = std::max(p->x, p->y);
    }
    return size;
}

// In bytes. Both factors are widened first, since 1048576 pages of 4096 bytes make 4294967296,
// more than 32 bits hold.
int64_t VxAppUtils::getFreeSystemMemory() {
    return int64_t(::sysconf(_SC_AVPHYS_PAGES)) * int64_t(::sysconf(_SC_PAGESIZE));
}

int64_t VxAppUtils::getTotalSystemMemory() {
    return int64_t(::sysconf(_SC_PHYS_PAGES)) * int64_t(::sysconf(_SC_PAGESIZE));
}

std::vector<std::string> VxAppUtils::stringComponentsSeparatedByString(std::string_view text,
                                                                       std::string_view separator) {
    return VxGenFormatTokens::split(text, separator);
}

std::string VxAppUtils::arrayComponentsJoinedByString(const std::vector<std::string>& items,
                                                      std::string_view separator) {
    return VxGenFormatTokens::join(items, separator);
}

std::string VxAppUtils::arrayComponentsJoinedByString(const std::vector<int32_t>& items,
                                                      std::string_view separator) {
    return VxGenFormatTokens::join(items, separator);
}

// Rotations count quarter turns, with 0 and 2 taken as portrait and 1 and 3 as landscape. One that
// contradicts the window's shape moves on by a quarter: 0 in a wide window becomes 1, and 3 in a
// tall one wraps to 0. Negative values and square windows pass unchanged.
int32_t correctDeviceOrientation(int32_t rotation, float width, float height) {
    if (rotation < 0) return rotation;
    bool landscape = width > height;
    bool portrait = height > width;
    if ((landscape && (rotation == 0 || rotation == 2)) || (portrait && (rotation == 1 || rotation == 3)))
        return (rotation + 1) % 4;
    return rotation;
}

// Asks the puzzle activity and falls back to the key itself, so there is a text to show in any
// case but an empty key or answer.
std::string activityLocalizedString(const std::string& key) {
    VxHostResult r;
    VxAppUtils::callHost(HOST_CLASS_PUZZLE_ACTIVITY, "getNativeLocalizedString",
                         "(Ljava/lang/String;)Ljava/lang/String;", {key}, &r);
    return answerOf<std::string>(r).value_or(key);
}

void alertCursorTipJNI() { VxAppUtils::callHost(HOST_CLASS_PUZZLE_ACTIVITY, "onNativeAlertCursorTip", "()V"); }
void exitPuzzle() { VxAppUtils::callHost(HOST_CLASS_PUZZLE_ACTIVITY, "onNativeExitPuzzle", "()V"); }
void playPrevPuzzle() { VxAppUtils::callHost(HOST_CLASS_PUZZLE_ACTIVITY, "onNativePlayPrevPuzzle", "()V"); }
void playNextPuzzle() { VxAppUtils::callHost(HOST_CLASS_PUZZLE_ACTIVITY, "onNativePlayNextPuzzle", "()V"); }

// Called quietly, so a host without this method causes no log entry; the toolbar is then simply
// not refreshed.
void refreshToolbarJNI() {
    VxAppUtils::callHost(HOST_CLASS_SUDOKU_ACTIVITY, "onNativeRefreshToolbar", "()V", {}, nullptr, true);
}

void alertZeroCombinations() {
    VxAppUtils::callHost(HOST_CLASS_SUDOKU_ACTIVITY, "onNativePuzzleShowZeroCombination", "()V", {}, nullptr, true);
}

// The identifier requested last, which may differ from the open puzzle's; it is empty after
// closePuzzle.
std::string getPuzzleId() { return state().requestedPuzzleId; }
void setRequestedPuzzleId(const std::string& puzzleId) { state().requestedPuzzleId = puzzleId; }
int32_t maxBottomInset() { return state().maxBottomInset; }
// Stores the value as given, even a smaller one; keeping the maximum is up to
// VxAppCommands::setBottomInset.
void setMaxBottomInset(int32_t inset) { state().maxBottomInset = inset; }
