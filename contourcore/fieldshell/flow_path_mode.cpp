/*
 * Turns mouse gestures in the Flow Paths mode into changes to the stored paths. A press starts a
 * rubber band and notes its world position, moves stretch the band, and the release erases it and
 * decides between a click and a rectangle. The release relies on the anchor and start position
 * left by the press.
 */
#include "contourcore/fieldshell/flow_path_mode.h"

#include <cstdlib>
#include <utility>

#include "contourcore/flowpaths/flow_paths.h"
#include "contourcore/open/result_open_sequence.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/page/rubber_band.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kFlowPathsPrompt = 1184;
constexpr int kBandPenDotted = 5;
// A release closer than this to the press, in page units (0.1 mm) both ways, is a click.
constexpr int kClickSlop = 10;

void ButtonUp() {
    const vh::Point release = RawPointerPage();
    const vh::Point anchor = g_rubberBand.anchor;
    EraseBand(kBandPenDotted, kBandRectangle);
    // Both distances must be under the limit: a release 9 and 9 away is a click, one 10 and 0 away
    // is a rectangle.
    if (std::abs(release.x - anchor.x) < kClickSlop && std::abs(release.y - anchor.y) < kClickSlop) {
        const int path = FindFlowPathAtPoint(g_pointerWorldRaw[0], g_pointerWorldRaw[1]);
        if (path >= 0)
            DeleteFlowPath(path);
        else
            TraceFlowPath(g_pointerWorld[0], g_pointerWorld[1], true);
        return;
    }
    // The corners go in as dragged, start first and unsorted, so a drag to the left passes the
    // larger x first.
    DeleteFlowPathsInRectangle(g_dragStartWorld[0], g_dragStartWorld[1], g_pointerWorldRaw[0],
                               g_pointerWorldRaw[1]);
}

}  // namespace

void RegisterFlowPathTool() {
    ModeTool tool;
    tool.promptId = kFlowPathsPrompt;
    tool.mouseMove = [](unsigned) {
        if (g_dragActive) MoveBandTo(RawPointerPage(), kBandPenDotted, kBandRectangle);
    };
    tool.buttonDown = [](unsigned) {
        StartBandAt(RawPointerPage());
        g_dragStartWorld[0] = static_cast<float>(g_pointerWorldRaw[0]);
        g_dragStartWorld[1] = static_cast<float>(g_pointerWorldRaw[1]);
    };
    tool.buttonUp = ButtonUp;
    tool.end = [] {
        // Leaving the mode in mid-drag skips ButtonUp, so the band still on the view has to be
        // erased here.
        if (g_dragActive) EraseBand(kBandPenDotted, kBandRectangle);
        RequestFlowPathStop();
        return false;
    };
    RegisterModeTool(kModeFlowPaths, std::move(tool));
    // Hands over the retrace as a callback, so stored paths can be traced without the mode being
    // chosen.
    SetStoredFlowPathsRetrace(RetraceStoredFlowPaths);
}

void FlowPathsCommand() {
    static const int kShown[] = {kResultViewFlowPaths};
    ChooseToolMode(kModeFlowPaths, kShown, 1);
}

}  // namespace vh::contourcore
