#pragma once

#include "generic/model/VxGenModelContext.h"

// Names of the application-level notifications: the lifecycle posts of the application
// and the open puzzle, and the actions the host's commands post for the views and the
// board model to carry out.

// "systemAppClosing" is posted when the application goes to the background (payload: an
// update notification from the application) and "systemPuzzleClosing" before another
// puzzle is opened (no payload): the open puzzle, its history and its view save. They and
// "autofill pencilmarks" are defined with the model, which takes part in them.
// Posted after the drawing surface was re-created.
inline constexpr const char* NOTIFY_SYSTEM_PUZZLE_RELOADING = "systemPuzzleReloading";
// Posted by the board view, with itself, on its first frame and after a rebuild.
inline constexpr const char* NOTIFY_SYSTEM_PUZZLE_LOADED = "systemPuzzleLoaded";
// Posted by the open puzzle, without payload, whenever its clock is paused or resumed.
inline constexpr const char* NOTIFY_PAUSE_CHANGED = "puzzle_pauseChanged";
// Posted (no object) for each file a closing could not write; VxGenPuzzle::getSaveErrors says which.
inline constexpr const char* NOTIFY_PUZZLE_SAVE_FAILED = "puzzleSaveFailed";
// Posted by the view when the assistant's hint is shown or hidden.
inline constexpr const char* NOTIFY_ASSISTANT_DISPLAYED_OR_HIDED = "assistant hint displayed or hided";

// Actions posted by the host's commands.
inline constexpr const char* NOTIFY_ACTION_UNDO = "undo";
inline constexpr const char* NOTIFY_ACTION_REDO = "redo";
inline constexpr const char* NOTIFY_ACTION_RESTART = "restart";
inline constexpr const char* NOTIFY_ACTION_CHECK_PUZZLE = "checkPuzzle";
inline constexpr const char* NOTIFY_ACTION_FIX_PUZZLE = "fixPuzzle";
inline constexpr const char* NOTIFY_ACTION_SHOW_ASSISTANT = "showAssistant";
inline constexpr const char* NOTIFY_ACTIONS_SHOWED = "actionsShowed";
inline constexpr const char* NOTIFY_ACTION_PREFERENCES_CHANGED = "preferencesChanged";
inline constexpr const char* NOTIFY_ACTION_CLEAR_PENCILMARKS = "clearPencilmark";
