// The browser build's entry points: the C functions the web page calls (exported from
// the WebAssembly module as _sudoku_web_*). They are the JNI entries' counterparts: each
// runs guarded and forwards to the same application code.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/UserDefaults.h"
#include "engine/host/EngineHost.h"
#include "engine/jni/JniEntry.h"
#include "engine/platform/Resources.h"
#include "generic/app/VxAppCommands.h"
#include "generic/app/VxAppLifecycle.h"
#include "generic/app/VxAppUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/app/VxWebHost.h"
#include "sudoku/app/SudokuApplication.h"
#include "sudoku/app/VxSudAppCommands.h"

using engine::jni::guarded;

namespace {

VxWebHost& webHost() {
    static VxWebHost host;
    return host;
}

const char* text(const char* s) { return s ? s : ""; }

}  // namespace

#define WEB_ENTRY extern "C" EMSCRIPTEN_KEEPALIVE

// Start: the host answers the core's calls through the page; progress goes to writable
// (the folder the page keeps in the browser's storage), images and strings come from
// resources.
WEB_ENTRY void sudoku_web_start(const char* writable, const char* resources) {
    guarded("start", [&] {
        VxAppUtils::setHost(&webHost());
        engine::FileUtils::setWritablePath(text(writable));
        engine::Resources::addSearchPath(text(resources));
    });
}

// Renderer.
WEB_ENTRY void sudoku_web_renderer_init(int width, int height) {
    guarded("rendererInit", [&] { VxAppLifecycle::rendererInit(width, height, createApplication); });
}
WEB_ENTRY void sudoku_web_renderer_rotate(int width, int height) {
    guarded("rendererRotate", [&] { VxAppLifecycle::rendererRotate(width, height); });
}
// One frame; 1 when it drew (an unchanged frame is not drawn and the canvas keeps the last).
WEB_ENTRY int sudoku_web_frame() {
    return guarded("frame", 0, [] {
        engine::host::frame();
        return engine::host::lastFrameChanged() ? 1 : 0;
    });
}
WEB_ENTRY double sudoku_web_animation_interval() {
    return guarded("animationInterval", 1.0 / 60, [] { return engine::host::animationInterval(); });
}
WEB_ENTRY int sudoku_web_frame_width() { return engine::host::frameWidth(); }
WEB_ENTRY int sudoku_web_frame_height() { return engine::host::frameHeight(); }
// Touches in frame pixels: phase 0 begin, 1 move, 2 end, 3 cancel; count fingers.
WEB_ENTRY void sudoku_web_touches(int phase, int count, const int* ids, const float* xs, const float* ys) {
    guarded("touches", [&] {
        if (count <= 0 || !ids || !xs || !ys) return;
        switch (phase) {
            case 0: engine::host::touchesBegin(count, ids, xs, ys); break;
            case 1: engine::host::touchesMove(count, ids, xs, ys); break;
            case 2: engine::host::touchesEnd(count, ids, xs, ys); break;
            default: engine::host::touchesCancel(count, ids, xs, ys); break;
        }
    });
}
// The page is hidden (everything saves) and shown again.
WEB_ENTRY void sudoku_web_pause() { guarded("pause", engine::host::pause); }
WEB_ENTRY void sudoku_web_resume() { guarded("resume", engine::host::resume); }
// Writes the open puzzle's progress and history now, as closing it does, while the view
// plays on: the page calls it shortly after each change, then copies the files to the
// browser's storage. (Going to the background would also save, but stops the view's
// animations and touches, which a page still shown must not do.)
WEB_ENTRY void sudoku_web_save() {
    guarded("save", [] {
        if (VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle()) puzzle->onPuzzleClosed();
    });
}

// Puzzle activity.
WEB_ENTRY void sudoku_web_set_puzzle(const char* puzzleId, const char* volumeId, int index, int volumeSize) {
    guarded("setPuzzleParams",
            [&] { VxAppLifecycle::setPuzzleParams(text(puzzleId), text(volumeId), index, volumeSize); });
}
WEB_ENTRY void sudoku_web_undo() { guarded("undo", VxAppCommands::undo); }
WEB_ENTRY void sudoku_web_redo() { guarded("redo", VxAppCommands::redo); }
WEB_ENTRY int sudoku_web_has_undo() { return guarded("hasUndo", 0, [] { return VxAppCommands::hasUndo() ? 1 : 0; }); }
WEB_ENTRY int sudoku_web_has_redo() { return guarded("hasRedo", 0, [] { return VxAppCommands::hasRedo() ? 1 : 0; }); }
WEB_ENTRY int sudoku_web_is_solved() {
    return guarded("isSolved", 0, [] { return VxAppCommands::isSolved() ? 1 : 0; });
}
WEB_ENTRY int sudoku_web_is_cleared() {
    return guarded("isCleared", 0, [] { return VxAppCommands::isCleared() ? 1 : 0; });
}
WEB_ENTRY void sudoku_web_solve() { guarded("solve", VxAppCommands::solve); }
WEB_ENTRY void sudoku_web_restart() { guarded("restart", VxAppCommands::restart); }
// -1 when no puzzle is open.
WEB_ENTRY int sudoku_web_errors_count() {
    return guarded("getErrorsCount", -1, [] { return static_cast<int>(VxAppCommands::getErrorsCount()); });
}
WEB_ENTRY void sudoku_web_show_errors() { guarded("showErrors", VxAppCommands::showErrors); }
WEB_ENTRY void sudoku_web_fix_errors() { guarded("fixErrors", VxAppCommands::fixErrors); }
WEB_ENTRY int sudoku_web_next_move_hint_category() {
    return guarded("getNextMoveHintCategory", -1,
                   [] { return static_cast<int>(VxAppCommands::getNextMoveHintCategory()); });
}
WEB_ENTRY void sudoku_web_show_assistant(int show) {
    guarded("showAssistant", [&] { VxAppCommands::showAssistant(show != 0); });
}
// "Show me this cell" on the selected cell: 0 when its digit is shown as the hint, else why
// not (VxSudAppCommands::revealSelectedCell), for the page's message.
WEB_ENTRY int sudoku_web_reveal_selected_cell() {
    return guarded("revealSelectedCell", 1, [] { return static_cast<int>(VxSudAppCommands::revealSelectedCell()); });
}
WEB_ENTRY int sudoku_web_is_assistant_hint_displayed() {
    return guarded("getIsAssistantHintDisplayed", 0,
                   [] { return VxAppCommands::getIsAssistantHintDisplayed() ? 1 : 0; });
}
WEB_ENTRY int sudoku_web_is_auto_fill_on() {
    return guarded("getIsAutoFillOn", 0, [] { return VxAppCommands::getIsAutoFillOn() ? 1 : 0; });
}
WEB_ENTRY double sudoku_web_play_time() {
    return guarded("getPlayTime", 0.0, [] { return static_cast<double>(VxAppCommands::getPlayTime()); });
}
WEB_ENTRY void sudoku_web_settings_changed() { guarded("settingsChanged", VxAppCommands::settingsChanged); }
WEB_ENTRY void sudoku_web_set_user_default_bool(const char* key, int value) {
    guarded("setUserDefaultBool", [&] { engine::UserDefaults::shared().setBool(text(key), value != 0); });
}
WEB_ENTRY int sudoku_web_get_user_default_bool(const char* key, int fallback) {
    return guarded("getUserDefaultBool", fallback,
                   [&] { return engine::UserDefaults::shared().getBool(text(key), fallback != 0) ? 1 : 0; });
}

// Sudoku activity.
WEB_ENTRY int sudoku_web_is_clear_marks() {
    return guarded("isClearMarks", 0, [] { return VxSudAppCommands::isClearMarks() ? 1 : 0; });
}
WEB_ENTRY void sudoku_web_clear_marks() { guarded("clearMarks", [] { VxSudAppCommands::clearMarks(false); }); }
WEB_ENTRY void sudoku_web_autofill_marks() { guarded("autofillMarks", VxSudAppCommands::autofillMarks); }

// Keys, as the desktop host's: arrows, digits, erase, pencil, the hint's Accept/Cancel.
WEB_ENTRY int sudoku_web_key_move(int columns, int rows) {
    return guarded("keyMove", 0, [&] { return VxAppCommands::moveCursor(columns, rows) ? 1 : 0; });
}
WEB_ENTRY int sudoku_web_key_digit(int digit) {
    return guarded("keyDigit", 0, [&] { return VxSudAppCommands::pressDigitKey(digit) ? 1 : 0; });
}
WEB_ENTRY int sudoku_web_key_erase() {
    return guarded("keyErase", 0, [] { return VxSudAppCommands::pressEraseKey() ? 1 : 0; });
}
WEB_ENTRY int sudoku_web_key_pencil() {
    return guarded("keyPencil", 0, [] { return VxSudAppCommands::pressPencilKey() ? 1 : 0; });
}
WEB_ENTRY int sudoku_web_key_pencil_mode() {
    return guarded("getKeyPencilMode", 0, [] { return VxSudAppCommands::getKeyPencilMode() ? 1 : 0; });
}
WEB_ENTRY int sudoku_web_key_hint_button(int accept) {
    return guarded("keyHintButton", 0, [&] { return VxSudAppCommands::pressHintButtonKey(accept != 0) ? 1 : 0; });
}

// The board as the host's tests read it.
WEB_ENTRY int sudoku_web_cursor_cell() {
    return guarded("getCursorCell", -1, [] { return static_cast<int>(VxAppCommands::getCursorCell()); });
}
WEB_ENTRY int sudoku_web_cell_value(int cell) {
    return guarded("getCellValue", INT32_MIN, [&] { return static_cast<int>(VxAppCommands::getCellValue(cell)); });
}
WEB_ENTRY int sudoku_web_cell_marks(int cell) {
    return guarded("getCellMarks", 0, [&] { return static_cast<int>(VxSudAppCommands::getCellMarks(cell)); });
}
// Where a control is drawn: {x, y, width, height} in frame pixels from the top-left
// corner into out; 0 when it is not shown (see VxSudAppCommands::Control).
WEB_ENTRY int sudoku_web_control_frame(int control, int id, int* out) {
    return guarded("getControlFrame", 0, [&] {
        engine::Rect r;
        if (!out || control < 0 || control > 3 ||
            !VxSudAppCommands::controlFrame(VxSudAppCommands::Control(control), id, r)) {
            return 0;
        }
        out[0] = static_cast<int>(std::lround(r.minX()));
        out[1] = static_cast<int>(std::lround(r.minY()));
        out[2] = static_cast<int>(std::lround(r.size.width));
        out[3] = static_cast<int>(std::lround(r.size.height));
        return 1;
    });
}

#endif  // __EMSCRIPTEN__
