/*
 * Keeps the mouse mode and pointer state in one object and gives its members their global names as
 * references. A transient tool sets the interrupted mode and cursor aside with EnterTransientMode,
 * and RestorePreviousMode puts them back.
 */
#include "framework/app/mode_state.h"

#include "framework/app/app_windows.h"
#include "platform/ui/window.h"

namespace vh::framework {

ViewModeState g_viewMode;

std::int32_t& g_currentMode = g_viewMode.currentMode;
std::int32_t& g_savedMode = g_viewMode.savedMode;
int& g_savedCursor = g_viewMode.savedCursor;
std::int32_t& g_modeSaved = g_viewMode.modeSaved;
std::int32_t& g_promptMode = g_viewMode.promptMode;
int& g_viewCursor = g_viewMode.viewCursor;
std::int32_t& g_mouseCaptured = g_viewMode.mouseCaptured;
std::int32_t& g_dragActive = g_viewMode.dragActive;
std::int32_t& g_linePickPending = g_viewMode.linePickPending;
double (&g_pointerWorld)[2] = g_viewMode.pointerWorld;
double (&g_pointerWorldRaw)[2] = g_viewMode.pointerWorldRaw;
float (&g_dragStartWorld)[2] = g_viewMode.dragStartWorld;
float (&g_dragEndWorld)[2] = g_viewMode.dragEndWorld;
std::int32_t& g_selectionRectDone = g_viewMode.selectionRectDone;
std::int32_t& g_backgroundErased = g_viewMode.backgroundErased;
std::int32_t& g_modeBeforePicture = g_viewMode.modeBeforePicture;
std::int32_t& g_printing = g_viewMode.printing;

void ResetViewModeState() {
    // Assigns into the existing object, so the references above stay valid and see the fresh
    // values.
    g_viewMode = ViewModeState{};
}

bool IsModeActive(int mode) {
    return g_currentMode == mode || (g_modeSaved && g_savedMode == mode);
}

void SetViewCursor(int cursor) {
    g_viewCursor = cursor;
    if (g_viewWindow) vh::SetWindowCursor(g_viewWindow, cursor);
}

void EnterTransientMode(int mode) {
    // From mode 1 to 31 and then to 32, the saved mode stays 1, so restoring returns to the real
    // tool and not to the first transient one.
    if (!IsTransientMode(g_currentMode)) {
        g_savedMode = g_currentMode;
        g_savedCursor = g_viewCursor;
        g_modeSaved = 1;
    }
    g_currentMode = mode;
}

void RestorePreviousMode() {
    if (!g_modeSaved) return;
    g_currentMode = g_savedMode;
    // Must come before the saved cursor is cleared, or the view would be given cursor 0.
    SetViewCursor(g_savedCursor);
    g_modeSaved = 0;
    g_savedMode = kModeNone;
    g_savedCursor = 0;
}

}  // namespace vh::framework
