/*
 * Turns the view's mouse events into world positions, hands them to the current mode's tool and
 * ends modes. A move, press or release first stores its point in g_pointerWorldRaw and
 * g_pointerWorld, so that the tool's callbacks work from the event's own position. A press sets
 * g_dragActive, and a release reaches the tool only while that is set. EndCurrentMode leaves the
 * mouse captured, so ReleaseModeCapture has to follow it.
 */
#include "framework/app/view_mouse.h"

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "framework/page/view_transforms.h"
#include "platform/ui/commands.h"
#include "platform/ui/window.h"

namespace vh::framework {

vh::Point RawPointerPage() {
    return WorldToPage(static_cast<float>(g_pointerWorldRaw[0]), static_cast<float>(g_pointerWorldRaw[1]), 1);
}

vh::Point SnappedPointerPage() {
    return WorldToPage(static_cast<float>(g_pointerWorld[0]), static_cast<float>(g_pointerWorld[1]), 1);
}

void StartBandAt(vh::Point p) {
    g_rubberBand.anchor = p;
    g_rubberBand.first = p;
    g_rubberBand.previous = p;
    g_rubberBand.current = p;
}

void MoveBandTo(vh::Point p, int pen, int shape) {
    g_rubberBand.current = p;
    DrawRubberBandOnView(pen, shape, false);
}

void EraseBand(int pen, int shape) {
    MoveBandTo(g_rubberBand.anchor, pen, shape);
}

void CommitBandTo(vh::Point p, int pen, int shape) {
    g_rubberBand.current = p;
    DrawRubberBandOnView(pen, shape, true);
    // The next band starts with no length at the corner just set. The band's first point is left
    // alone and still holds the place given to StartBandAt.
    g_rubberBand.anchor = p;
    g_rubberBand.previous = p;
}

std::string CoordinateText(const char* prefix, double value, int digits, int engineeringUnits) {
    static const char* const kUnitMarks[] = {"m", "cm", "mm", "'", "\""};
    // Unit 2 gives "cm"; a number outside 1 to 5, such as 0, gives no mark and keeps the index
    // inside the table.
    const char* mark = engineeringUnits >= 1 && engineeringUnits <= 5 ? kUnitMarks[engineeringUnits - 1] : "";
    return std::string(prefix) + FormatSignificantDigits(value, digits) + mark;
}

void ShowPointerCoordinates() {
    if (!g_frameWindow) return;
    vh::SetStatusPaneText(
        g_frameWindow, kPaneX,
        CoordinateText("X: ", g_pointerWorld[0], g_coordinateDigits[0], g_engineeringUnits));
    vh::SetStatusPaneText(
        g_frameWindow, kPaneY,
        CoordinateText("Y: ", g_pointerWorld[1], g_coordinateDigits[1], g_engineeringUnits));
}

namespace {

// The pointer's world position at a device point, raw and (when snapping is on) snapped to the grid.
void TakePointerPosition(vh::Point device) {
    double x = 0, y = 0;
    DeviceToWorld(device.x, device.y, &x, &y);
    // Both pairs get the exact point first; snapping then alters g_pointerWorld alone, so without
    // it the two are equal.
    g_pointerWorldRaw[0] = g_pointerWorld[0] = x;
    g_pointerWorldRaw[1] = g_pointerWorld[1] = y;
    if (g_gridSnap) SnapToGrid(&g_pointerWorld[0], &g_pointerWorld[1], 0);
}

}  // namespace

void OnViewMouseMove(unsigned keys, vh::Point device) {
    if (g_viewWindow) vh::SetWindowCursor(g_viewWindow, g_viewCursor);
    TakePointerPosition(device);
    // The tool runs before the read-out, so the panes show g_pointerWorld as the callback leaves
    // it.
    if (const ModeTool* tool = FindModeTool(g_currentMode); tool && tool->mouseMove) tool->mouseMove(keys);
    ShowPointerCoordinates();
}

void OnViewLButtonDown(unsigned keys, vh::Point device) {
    // The pointer state is brought up to the press point, so the press never acts on a stale position.
    TakePointerPosition(device);

    if (g_viewWindow) vh::SetCapture(g_viewWindow);
    g_mouseCaptured = 1;
    g_dragActive = 1;
    // A pending line pick ends its band here, and the drag's end takes the raw point, not the
    // snapped one.
    if (g_linePickPending) {
        EraseBand(5, kBandLine);
        g_dragEndWorld[0] = static_cast<float>(g_pointerWorldRaw[0]);
        g_dragEndWorld[1] = static_cast<float>(g_pointerWorldRaw[1]);
    }
    if (const ModeTool* tool = FindModeTool(g_currentMode); tool && tool->buttonDown) tool->buttonDown(keys);
}

void HandleViewLButtonUp(vh::Point device) {
    TakePointerPosition(device);

    // Modes from 100 up, and a pending line pick, keep the capture after the button is released.
    if (g_currentMode < 100 && !g_linePickPending) {
        vh::ReleaseCapture();
        g_mouseCaptured = 0;
    }
    // A release with no press on record is dropped, for instance when ReleaseModeCapture ran while
    // the button was down.
    if (!g_dragActive) return;
    g_dragActive = 0;
    if (const ModeTool* tool = FindModeTool(g_currentMode); tool && tool->buttonUp) tool->buttonUp();
}

void EndCurrentMode(vh::Point) {
    if (g_viewWindow) vh::SetCapture(g_viewWindow);
    g_mouseCaptured = 1;
    const int oldMode = g_currentMode;
    // Cleared before the tool's end runs, so that callback already finds no current mode; the tool
    // is looked up by the saved number. A true result from it means that the cursor must not go
    // back to the arrow.
    g_currentMode = kModeNone;
    bool keepsCursor = false;
    if (const ModeTool* tool = FindModeTool(oldMode); tool && tool->end) keepsCursor = tool->end();
    g_linePickPending = 0;
    if (!keepsCursor) SetViewCursor(IDC_ARROW);
}

void EndCurrentModeInView(vh::Point device) {
    // Set only for the length of the call, so ModeEndedInView answers true just to code that runs
    // inside it, such as the tool's end.
    g_viewMode.endingInView = 1;
    EndCurrentMode(device);
    g_viewMode.endingInView = 0;
}

bool ModeEndedInView() {
    return g_viewMode.endingInView != 0;
}

void ReleaseModeCapture() {
    g_dragActive = 0;
    vh::ReleaseCapture();
    g_mouseCaptured = 0;
    RestorePreviousMode();
}

void EndModeAndReleaseCapture() {
    EndCurrentMode(vh::Point{});
    ReleaseModeCapture();
}

}  // namespace vh::framework
