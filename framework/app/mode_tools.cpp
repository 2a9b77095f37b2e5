/*
 * Keeps a table of tools by mode and registers the transient ones that drag a rectangle: zoom,
 * copy, print and export area. A press anchors the band and records the start, moves redraw it,
 * and the release either discards an empty rectangle or acts on it and ends the mode. Picking uses
 * the raw pointer, not the snapped one.
 */
#include "framework/app/mode_tools.h"

#include <algorithm>
#include <map>

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "framework/page/zoom.h"
#include "platform/ui/window.h"

namespace vh::framework {

namespace {

constexpr int kBandPenDotted = 5;

std::map<int, ModeTool>& Tools() {
    static std::map<int, ModeTool> tools;
    return tools;
}

std::map<int, std::function<void()>>& SelectionActions() {
    static std::map<int, std::function<void()>> actions;
    return actions;
}

void RememberDragStart() {
    g_dragStartWorld[0] = static_cast<float>(g_pointerWorldRaw[0]);
    g_dragStartWorld[1] = static_cast<float>(g_pointerWorldRaw[1]);
}

// A press and release on the same view column or row makes no rectangle: the band goes, the mode stays.
bool ReleaseMakesNoRectangle() {
    // With the anchor at (100, 80), a release at (100, 140) shares the column and is dropped; both
    // coordinates must differ to make a rectangle.
    vh::Point release = RawPointerPage();
    if (release.x != g_rubberBand.anchor.x && release.y != g_rubberBand.anchor.y) return false;
    EraseBand(kBandPenDotted, kBandRectangle);
    return true;
}

void ZoomInButtonUp() {
    if (ReleaseMakesNoRectangle()) return;
    float* r = g_zoomHistory.zoomInRect;
    const float x = static_cast<float>(g_pointerWorldRaw[0]);
    const float y = static_cast<float>(g_pointerWorldRaw[1]);
    // The press stored its point in both corners, so this orders them for a drag in any direction:
    // press (5, 8) and release (2, 10) give 2, 8, 5, 10.
    r[0] = std::min(r[0], x);
    r[1] = std::min(r[1], y);
    r[2] = std::max(r[2], x);
    r[3] = std::max(r[3], y);
    ApplyZoom(kCmdZoomIn);
    EndModeAndReleaseCapture();
}

void SelectionButtonUp(int mode) {
    if (ReleaseMakesNoRectangle()) return;
    // The flag and the end corner are set before the action runs, so it can read the finished
    // rectangle. Unlike the zoom rectangle, start and end are not sorted.
    g_selectionRectDone = 1;
    g_dragEndWorld[0] = static_cast<float>(g_pointerWorldRaw[0]);
    g_dragEndWorld[1] = static_cast<float>(g_pointerWorldRaw[1]);
    auto action = SelectionActions().find(mode);
    // A mode without an action, or with an empty one, still ends normally.
    if (action != SelectionActions().end() && action->second) action->second();
    EndModeAndReleaseCapture();
}

bool EndSelectionMode() {
    if (g_dragActive) {
        EraseBand(kBandPenDotted, kBandRectangle);
    } else if (g_selectionRectDone) {
        // The drag is over, so the band's page corners are worked out again from the stored world
        // corners before it is erased.
        g_rubberBand.anchor = WorldToPage(g_dragStartWorld[0], g_dragStartWorld[1], 1);
        g_rubberBand.previous = WorldToPage(g_dragEndWorld[0], g_dragEndWorld[1], 1);
        EraseBand(kBandPenDotted, kBandRectangle);
    }
    g_selectionRectDone = 0;
    return false;
}

void DragRectangle(unsigned) {
    if (g_dragActive) MoveBandTo(RawPointerPage(), kBandPenDotted, kBandRectangle);
}

}  // namespace

// Registering a mode again replaces its earlier tool.
void RegisterModeTool(int mode, ModeTool tool) {
    Tools()[mode] = std::move(tool);
}

// The pointer stays valid while other modes are registered, since map entries do not move, but not
// after ClearModeTools.
const ModeTool* FindModeTool(int mode) {
    auto it = Tools().find(mode);
    return it == Tools().end() ? nullptr : &it->second;
}

void ClearModeTools() {
    Tools().clear();
    // The actions go too, so both the tools and their actions must be set again afterwards.
    SelectionActions().clear();
}

int GetModePromptId() {
    const ModeTool* tool = FindModeTool(g_currentMode);
    if (!tool) return -1;
    // A prompt function takes precedence over the fixed id; -1 means the current mode has no tool.
    return tool->dynamicPrompt ? tool->dynamicPrompt() : tool->promptId;
}

// The action is looked up at the release, so it may be set before or after the tool is registered.
void SetSelectionRectangleAction(int mode, std::function<void()> action) {
    SelectionActions()[mode] = std::move(action);
}

void RegisterTransientModeTools() {
    ModeTool zoom;
    zoom.promptId = 3021;
    zoom.cursor = kCursorZoomIn;
    zoom.mouseMove = DragRectangle;
    zoom.buttonDown = [](unsigned) {
        float* r = g_zoomHistory.zoomInRect;
        r[0] = r[2] = static_cast<float>(g_pointerWorldRaw[0]);
        r[1] = r[3] = static_cast<float>(g_pointerWorldRaw[1]);
        StartBandAt(RawPointerPage());
    };
    zoom.buttonUp = ZoomInButtonUp;
    zoom.end = [] {
        if (g_dragActive) EraseBand(kBandPenDotted, kBandRectangle);
        return false;
    };
    RegisterModeTool(kModeZoomIn, std::move(zoom));

    struct Selection {
        int mode;
        int prompt;
        int cursor;
    };
    // The export area keeps the cursor its command left; the others show the cross.
    const Selection selections[] = {{kModeCopySelection, 3023, IDC_CROSS},
                                    {kModePrintSelection, 3022, IDC_CROSS},
                                    {kModeExportArea, 1250, 0}};
    for (const Selection& s : selections) {
        ModeTool tool;
        tool.promptId = s.prompt;
        tool.cursor = s.cursor;
        tool.mouseMove = DragRectangle;
        tool.buttonDown = [](unsigned) {
            StartBandAt(RawPointerPage());
            // A new press forgets the previous rectangle, so ending the mode does not erase a band
            // from an older drag.
            g_selectionRectDone = 0;
            RememberDragStart();
        };
        // The mode is copied into the handler, because the loop's entry is gone by the time the
        // button is released.
        tool.buttonUp = [mode = s.mode] { SelectionButtonUp(mode); };
        tool.end = EndSelectionMode;
        RegisterModeTool(s.mode, std::move(tool));
    }
}

}  // namespace vh::framework
