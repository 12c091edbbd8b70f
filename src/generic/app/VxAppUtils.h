#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "generic/app/VxHost.h"

// Host classes whose static methods the core calls.
inline constexpr const char* HOST_CLASS_PUZZLE_ACTIVITY = "com/zorvel/generic/GenPuzzleActivity";
inline constexpr const char* HOST_CLASS_SUDOKU_ACTIVITY = "com/zorvel/sudoku/SudPuzzleActivity";
inline constexpr const char* HOST_CLASS_APP_UTILS = "com/zorvel/generic/GenAppUtils";

// Process-wide utilities shared by the core: the calls into the host, the puzzle data
// directory, device facts, and the delimited lists used by every file reader and writer.
class VxAppUtils {
public:
    // The host the calls go to (the JNI host unless one was installed).
    static VxHost& host();
    // The host installed with setHost, or null.
    static VxHost* installedHost();
    // The host when none is installed: the JNI library's JNI_OnLoad makes it the JNI host;
    // before that, and with the logic library alone, every host method is missing (null
    // restores that).
    static void setDefaultHost(VxHost* host);
    // Installs a host (null restores the JNI host) and forgets what earlier hosts
    // answered (the family name). The caller keeps ownership.
    static void setHost(VxHost* host);

    // Calls a host method. When it is missing, logs "<class>/<method>() not found" at
    // error priority (unless quiet) and returns false.
    static bool callHost(const char* classPath, const char* method, const char* signature,
                         const std::vector<VxHostArgument>& args = {}, VxHostResult* result = nullptr,
                         bool quiet = false);

    // The family name the host answered (cached after the first answer); empty while the
    // host has not answered.
    static std::string getFamilyName();
    // The log tag of the core's diagnostics: the family name, or a fixed tag while the
    // family name is unknown.
    static std::string logTag();

    // The puzzle's data directory "<writable path><family>/puzzles/<id less its last two
    // characters>/<id>". An identifier that could leave that directory (a path separator,
    // "..", NUL or control characters) or is shorter than two characters is refused: an
    // error is logged and the empty string returned.
    static std::string getDataDir(std::string_view puzzleId);
    // The group folder of a puzzle's data directory: the identifier less its last two
    // characters (UTF-8 characters, so a name is never cut inside one).
    static std::string puzzleGroupOf(std::string_view puzzleId);
    // Makes getDataDir answer with the resolver instead of the writable directory layout
    // (a program that opens a data directory given on its command line); null restores
    // the layout. Identifiers are still checked first.
    static void setDataDirOverride(std::function<std::string(std::string_view puzzleId)> resolver);
    // True when the identifier may name a data directory.
    static bool isSafePuzzleId(std::string_view puzzleId);

    // The host's answers; the defaults when the method is missing are false, null, 2.0
    // and a zero size.
    static bool isDeviceTablet();
    static void toastMessage(const std::string& text);
    static std::optional<std::string> getLocalizedString(const std::string& key);
    static std::optional<std::string> getLocalizedString(const std::string& key, const std::string& comment);
    static float getDeviceDensity();
    struct DeviceSize {
        int32_t width = 0;
        int32_t height = 0;
        bool operator==(const DeviceSize&) const = default;
    };
    // The device size in portrait: width is the smaller side.
    static DeviceSize getDeviceSize();

    // Calls target's member function after delay seconds, keeping target (and the object
    // argument) alive until then. A non-zero tag lets cancelPerformSelector stop the call;
    // tag 0 cannot be cancelled.
    template <class T>
    static void performSelector(T* target, void (T::*member)(), float delay, int32_t tag) {
        engine::RefPtr<T> keep(target);
        performCall([keep, member] { (keep.get()->*member)(); }, delay, tag);
    }
    template <class T, class O>
    static void performSelector(T* target, void (T::*member)(O*), float delay, O* object, int32_t tag) {
        engine::RefPtr<T> keep(target);
        engine::RefPtr<O> argument(object);
        performCall([keep, member, argument] { (keep.get()->*member)(argument.get()); }, delay, tag);
    }
    // Runs call after delay seconds on the process's action node (a node outside every
    // scene whose actions are kept running).
    static void performCall(std::function<void()> call, float delay, int32_t tag);
    // Stops the delayed call with that tag; does nothing for tag 0.
    static void cancelPerformSelector(int32_t tag);

    // Available and total physical memory in bytes.
    static int64_t getFreeSystemMemory();
    static int64_t getTotalSystemMemory();

    // Splits text at each occurrence of separator; empty pieces are dropped
    // (",1,,2," with "," gives "1" and "2").
    static std::vector<std::string> stringComponentsSeparatedByString(std::string_view text,
                                                                      std::string_view separator);
    // Joins the elements with separator between them; an empty array gives "".
    static std::string arrayComponentsJoinedByString(const std::vector<std::string>& items,
                                                     std::string_view separator);
    // Integers are written in decimal.
    static std::string arrayComponentsJoinedByString(const std::vector<int32_t>& items,
                                                     std::string_view separator);
};

// Calls of the puzzle activities' host methods, and the process-wide request state.

// The display rotation in quarter turns (0 to 3), corrected against the engine window's
// shape; -1 when the host does not answer.
int32_t getDeviceOrientation();
// The rotation corrected against a window of width x height: a landscape window with
// rotation 0 or 2, or a portrait window with rotation 1 or 3, gives (rotation + 1) mod 4.
int32_t correctDeviceOrientation(int32_t rotation, float width, float height);
// The activity's localised text for key; the key itself when the host does not answer.
std::string activityLocalizedString(const std::string& key);
void alertCursorTipJNI();
void exitPuzzle();
void playPrevPuzzle();
void playNextPuzzle();
// Sudoku activity calls; silent when the host lacks them.
void refreshToolbarJNI();
// Tells the Sudoku activity that a cell has no possible digit left; exported from the JNI
// library for the host as showZeroCombitationsAlertJNI (no caller inside the core).
void alertZeroCombinations();
extern "C" [[gnu::visibility("default")]] void showZeroCombitationsAlertJNI();

// The puzzle identifier the host requested last (empty until the first request).
std::string getPuzzleId();
void setRequestedPuzzleId(const std::string& puzzleId);
// The largest bottom inset the host reported for the requested puzzle; exported from the
// JNI library for the host as getMaxBottomInset.
int32_t maxBottomInset();
extern "C" [[gnu::visibility("default")]] int32_t getMaxBottomInset();
void setMaxBottomInset(int32_t inset);

// Makes the change notifier (when it exists) observe name with its user-change handler.
void registerOnUserPuzzleChange(const char* name);
// Runs the change notifier's user-change handler now (when the notifier exists).
void notifyUserPuzzleChange();
