/*
 * Turns a mouse drag into the drawing's axes. A press hands its world point to SketchAxesPoint as
 * one corner, moves stretch a rubber-band rectangle, and the release gives the opposite corner,
 * whose ranges FitSketchAxes rounds before the axes are rebuilt. The handlers share
 * g_sketchAxes.step: 1 before a corner is down, 2 while the band is out. RegisterSketchAxesTool
 * has to run first, since SketchAxesCommand starts the tool by setting the mode number its
 * handlers are registered under.
 */
#include "framework/axes/sketch_axes.h"

#include <utility>

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/program_start.h"
#include "framework/app/view_flag_table.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/axes_dialogs.h"
#include "framework/axes/axis_settings.h"
#include "framework/axes/drawing_axes.h"
#include "framework/graph/nice_axis_increment.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "framework/page/view_surface.h"

namespace vh::framework {

SketchAxesState g_sketchAxes;

namespace {

constexpr int kBandPen = 0;
constexpr double kSmallestAxisCm = 0.8;

int g_sketchAxesMode = kModeSketchAxes;

// A failed fit (an empty range) leaves the range and builds no axis along it.
void FitOne(double& min, double& max, std::int32_t& count, int minCount, int maxCount) {
    double low = min, high = max, increment = 0;
    int divisions = 0;
    if (NiceAxisIncrement(&divisions, minCount, maxCount, min, max, &low, &high, &increment, 0) != 1) {
        count = 0;
        return;
    }
    min = low;
    max = high;
    count = divisions;
}

void MarkModified() {
    if (PageView* view = CurrentPageView()) view->MarkModified();
}

void OnButtonDown(unsigned) {
    vh::Point page;
    // 0 comes back only when step was already 2 and the press lands on the anchor's page point; an
    // ordinary first press gives 1 and the mode goes on.
    if (SketchAxesPoint(g_pointerWorldRaw[0], g_pointerWorldRaw[1], &page) == 0) EndModeAndReleaseCapture();
}

void OnButtonUp() {
    if (g_sketchAxes.step != 2) return;
    vh::Point page;
    if (SketchAxesPoint(g_pointerWorldRaw[0], g_pointerWorldRaw[1], &page) == 1) EndModeAndReleaseCapture();
}

void OnMouseMove(unsigned) {
    if (g_sketchAxes.step == 2) MoveBandTo(SnappedPointerPage(), kBandPen, kBandRectangle);
}

bool OnEnd() {
    // A finished sketch has already erased the band and set step to 1, so this erases only a band
    // still out when the mode ends.
    if (g_sketchAxes.step == 2) EraseBand(kBandPen, kBandRectangle);
    g_sketchAxes.step = 1;
    return false;
}

void ShowAxesFlag() {
    ShowViewFlag(ActiveViewFlags().SharedObjects().axes);
}

void SetAxesCommand() {
    EndModeAndReleaseCapture();
    RunIdleUpdates();
    if (RunAxesDialog(g_viewWindow, AxesCommands().setAxes) && RunAxisSizeDialog(g_viewWindow))
        ShowAxesFlag();
}

void SketchAxesCommand() {
    if (g_currentMode == g_sketchAxesMode) {
        EndModeAndReleaseCapture();
        return;
    }
    EndModeAndReleaseCapture();
    g_currentMode = g_sketchAxesMode;
    RunIdleUpdates();
    // The mode is set before the dialog runs, so a cancel has to put it back to kModeNone.
    if (!RunAxesDialog(g_viewWindow, AxesCommands().sketchAxes)) {
        g_currentMode = kModeNone;
        return;
    }
    g_sketchAxes.step = 1;
    SetViewCursor(IDC_CROSS);
    ShowAxesFlag();
}

}  // namespace

int SketchAxesPoint(double x, double y, vh::Point* page) {
    // Snapping comes before the page conversion, so two positions that snap to one grid point
    // count as the same corner below.
    if (g_gridSnap) SnapToGrid(&x, &y, 1);
    vh::Point p = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    *page = p;
    if (g_sketchAxes.step == 1) {
        // The first corner goes in as the minimum whichever way the drag will run; FitSketchAxes
        // swaps the ends later if needed.
        g_axisSettings.xMin = x;
        g_axisSettings.yMin = y;
        g_rubberBand.anchor = g_rubberBand.current = g_rubberBand.previous = p;
        g_sketchAxes.step = 2;
        return 1;
    }
    if (g_sketchAxes.step != 2) return 1;
    EraseBand(kBandPen, kBandRectangle);
    g_rubberBand.previous = g_rubberBand.current;
    g_rubberBand.current = p;
    const vh::Point anchor = g_rubberBand.anchor;
    if (p == anchor) {
        g_sketchAxes.step = 1;
        return 0;
    }
    // The rectangle is never flat: a corner level with the anchor moves one page unit.
    if (p.x == anchor.x || p.y == anchor.y) {
        // At most one coordinate can match here. With the anchor at (200, 300), a release at (200,
        // 450) becomes (201, 450), and the world point is then taken back from that moved page
        // point.
        if (p.x == anchor.x)
            ++p.x;
        else
            ++p.y;
        PageToWorld(p.x, p.y, &x, &y, 1);
        *page = p;
    }
    SetViewCursor(IDC_WAIT);
    g_axisSettings.xMax = x;
    g_axisSettings.yMax = y;
    FitSketchAxes();
    MarkModified();
    SetViewCursor(IDC_ARROW);
    g_sketchAxes.step = 1;
    return 1;
}

void FitSketchAxes() {
    AxisSettings& a = g_axisSettings;
    if (a.xMin > a.xMax) std::swap(a.xMin, a.xMax);
    if (a.yMin > a.yMax) std::swap(a.yMin, a.yMax);
    FitOne(a.xMin, a.xMax, a.xIncrements, 2, 19);
    FitOne(a.yMin, a.yMax, a.yIncrements, 2, 19);
    double xCm = a.xMax - a.xMin, yCm = a.yMax - a.yMin;
    WorldLengthToPaperCm(&xCm, &yCm);
    // Too short an axis keeps its minimum and is stretched in proportion: 0 to 10 measuring 0.4 cm
    // becomes 0 to 20, which is then fitted again with fewer divisions. The test above 0 keeps a
    // zero length out of the division.
    if (xCm > 0 && xCm < kSmallestAxisCm) {
        a.xMax = a.xMin + (a.xMax - a.xMin) * kSmallestAxisCm / xCm;
        FitOne(a.xMin, a.xMax, a.xIncrements, 2, 5);
    }
    if (yCm > 0 && yCm < kSmallestAxisCm) {
        a.yMax = a.yMin + (a.yMax - a.yMin) * kSmallestAxisCm / yCm;
        FitOne(a.yMin, a.yMax, a.yIncrements, 2, 5);
    }
    BuildDrawingAxes();
}

void RegisterSketchAxesTool(int mode, int promptId) {
    ModeTool tool;
    tool.promptId = promptId;
    tool.cursor = IDC_CROSS;
    tool.buttonDown = OnButtonDown;
    tool.buttonUp = OnButtonUp;
    tool.mouseMove = OnMouseMove;
    tool.end = OnEnd;
    g_sketchAxes.step = 1;
    // SketchAxesCommand compares and sets this number, so it must be the one the handlers are
    // registered under.
    g_sketchAxesMode = mode;
    RegisterModeTool(mode, std::move(tool));
}

bool RouteAxesCommand(int commandId) {
    if (commandId == AxesCommands().setAxes) {
        SetAxesCommand();
        return true;
    }
    if (commandId == AxesCommands().sketchAxes) {
        SketchAxesCommand();
        return true;
    }
    return false;
}

}  // namespace vh::framework
