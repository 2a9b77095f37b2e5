#pragma once
// The drawing view's mouse mode and the pointer state every tool shares. All of it lives in g_viewMode
// so that a test (or a new problem) starts clean with ResetViewModeState; the established names below
// refer into it.
#include <cstdint>

#include "platform/ui/messages.h"

namespace vh::framework {

// Modes every DEFINE program numbers alike; the product registers its own tools (mode_tools.h).
constexpr int kModeNone = 0;
constexpr int kModeDrawNodes = 1;
constexpr int kModeZoomIn = 31;
constexpr int kModeCopySelection = 32;
constexpr int kModePrintSelection = 33;
constexpr int kModeExportArea = 34;
// Modes from here on are polyline tools: they keep the mouse capture between clicks.
constexpr int kFirstPolylineMode = 101;

// Cursor resources of the DEFINE programs (besides the standard cursors).
constexpr int kCursorSelectObject = 2001;
constexpr int kCursorZoomIn = 2002;

struct ViewModeState {
    std::int32_t currentMode = kModeNone;
    // The tool interrupted by a transient tool (31-34), its cursor, and whether both are held.
    std::int32_t savedMode = kModeNone;
    int savedCursor = 0;
    std::int32_t modeSaved = 0;
    // The mode whose prompt the status bar last received; -1 before the first idle pass.
    std::int32_t promptMode = -1;
    int viewCursor = IDC_ARROW;
    std::int32_t mouseCaptured = 0;
    std::int32_t dragActive = 0;
    std::int32_t linePickPending = 0;
    double pointerWorld[2] = {0, 0};     // after grid snapping
    double pointerWorldRaw[2] = {0, 0};  // as the pointer stands
    float dragStartWorld[2] = {0, 0};
    float dragEndWorld[2] = {0, 0};
    std::int32_t selectionRectDone = 0;
    std::int32_t backgroundErased = 0;
    std::int32_t modeBeforePicture = kModeNone;
    std::int32_t printing = 0;  // a print job runs: the view does not paint
    // The user ends the mode in the view (a right or middle click, Esc), not a command or the program.
    std::int32_t endingInView = 0;
};

extern ViewModeState g_viewMode;

extern std::int32_t& g_currentMode;
extern std::int32_t& g_savedMode;
extern int& g_savedCursor;
extern std::int32_t& g_modeSaved;
extern std::int32_t& g_promptMode;
extern int& g_viewCursor;
extern std::int32_t& g_mouseCaptured;
extern std::int32_t& g_dragActive;
extern std::int32_t& g_linePickPending;
extern double (&g_pointerWorld)[2];
extern double (&g_pointerWorldRaw)[2];
extern float (&g_dragStartWorld)[2];
extern float (&g_dragEndWorld)[2];
extern std::int32_t& g_selectionRectDone;
extern std::int32_t& g_backgroundErased;
extern std::int32_t& g_modeBeforePicture;
extern std::int32_t& g_printing;

void ResetViewModeState();

inline bool IsTransientMode(int mode) {
    return mode >= kModeZoomIn && mode <= kModeExportArea;
}

// A mode counts as active while it is the current mode or the tool a transient tool interrupted.
bool IsModeActive(int mode);

// Saves the current mode and cursor (unless the current mode is itself transient), then sets the mode.
void EnterTransientMode(int mode);
// Puts the saved mode and its cursor back when one is held; otherwise nothing.
void RestorePreviousMode();

// The view cursor: remembered and shown on the drawing view.
void SetViewCursor(int cursor);

}  // namespace vh::framework
