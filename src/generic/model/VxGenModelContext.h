#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class VxGenFormatHeader;

// Lifecycle notifications of the application that the model takes part in: the open
// puzzle's history saves on both.
inline constexpr const char* NOTIFY_SYSTEM_APP_CLOSING = "systemAppClosing";
inline constexpr const char* NOTIFY_SYSTEM_PUZZLE_CLOSING = "systemPuzzleClosing";
// Posted by the host's command and by the Sudoku board when it replays a switch of
// automatic pencil-mark mode (payload: a boxed boolean, the mode to return to).
inline constexpr const char* NOTIFY_AUTOFILL_PENCILMARKS = "autofill pencilmarks";

// What the model and the solver ask of the application above them: the open puzzle,
// its data directory, the log tag and the host's translations. The application layer
// installs its answers when it is linked; without it the answers are those of a process
// with no open puzzle and no host.
class VxGenModelContext {
public:
    virtual ~VxGenModelContext() = default;

    // The tag of the core's diagnostics.
    virtual std::string logTag() const = 0;
    // The data directory of a puzzle identifier; "" when the identifier is refused.
    virtual std::string dataDir(std::string_view puzzleId) const = 0;
    // The open (main) puzzle's identifier; "" when none is open.
    virtual std::string mainPuzzleId() const = 0;
    // The open puzzle's file header; null when none is open.
    virtual VxGenFormatHeader* mainPuzzleHeader() const = 0;
    // Seconds the open puzzle has been played; 0 when none is open.
    virtual int64_t mainPuzzlePlayTime() const = 0;
    // The host's text for a localisation key; nothing when the host has none.
    virtual std::optional<std::string> localizedString(const std::string& key) const = 0;
    // Asks the host to refresh the puzzle toolbar (undo, redo and mode buttons).
    virtual void refreshPuzzleToolbar() const = 0;

    // The installed context, or the one without application.
    static const VxGenModelContext& current();
    // Installs a context (null restores the one without application); the caller keeps
    // ownership.
    static void install(const VxGenModelContext* context);
};
