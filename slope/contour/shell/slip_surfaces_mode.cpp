/*
 * Ties the slip surface tool to the view: choosing the mode opens its dialog, and ending the mode
 * closes it. In between, a click is passed to the point picker, which selects surfaces in the
 * problem and reports whether the cursor should snap and whether anything changed. The view and
 * the dialog's lists are refreshed only on a change. The prompt and whether clicks select at all
 * depend on the problem's slip surface option.
 */
#include "slope/contour/shell/slip_surfaces_mode.h"

#include <cmath>

#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "platform/ui/window.h"
#include "slope/contour/shell/draw_slip_surfaces_dialog.h"
#include "slope/contour/shell/slope_contour_traits.h"
#include "slope/contour/slip_point_pick.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kPromptFromList = 4032;
constexpr int kPromptCentre = 4033;
constexpr int kPromptBlockPoint = 4034;

int PromptOf(const SlopeResultProblem& p) {
    switch (p.data.settings.slipOption) {
        case SlipSurfaceOption::GridAndRadius:
            return kPromptCentre;
        case SlipSurfaceOption::FullySpecified:
            return kPromptFromList;
        case SlipSurfaceOption::BlockSpecified:
            return kPromptBlockPoint;
    }
    // Reached only for an option value outside the three handled.
    return -1;
}

// A click is measured on the page as the user sees the points, within the pick radius; the surfaces it
// shows are cut with the page's world tolerances.
void ClickAt(SlopeResultProblem& p) {
    SlipPointPick pick;
    // The picker gets the page conversion as a function, so it can compare points in the same
    // units as the pick radius.
    pick.worldToPage = [](double x, double y) {
        const vh::Point at = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
        return PagePoint{static_cast<double>(at.x), static_cast<double>(at.y)};
    };
    pick.tolerance = g_pickRadius;
    const SlipClickOutcome outcome =
        SelectSlipSurfaceAtPoint(p, g_pointerWorldRaw[0], g_pointerWorldRaw[1], pick,
                                 PickTolerance{g_pickTolerance[0], g_pickTolerance[1]});
    // The snap point comes back in fractional page units and is rounded to the nearest whole one,
    // as the cursor call takes integers.
    if (outcome.snapped)
        MoveCursorToPagePoint(vh::Point{static_cast<int>(std::lround(outcome.snapTo.x)),
                                        static_cast<int>(std::lround(outcome.snapTo.y))});
    if (outcome.changed && g_viewWindow) vh::InvalidateRect(g_viewWindow, nullptr);
    if (outcome.changed) RefreshDrawSlipSurfacesDialog();
}

}  // namespace

bool SlipSurfaceClicksSelect(const SlopeResultProblem& p) {
    switch (p.data.settings.slipOption) {
        case SlipSurfaceOption::GridAndRadius:
            // A single centre leaves nothing to choose between, so at least two are needed; for
            // blocks, one point in either of the two sets is enough.
            return p.surfaces.centres.size() > 1;
        case SlipSurfaceOption::BlockSpecified:
            return !p.blockPoints[0].empty() || !p.blockPoints[1].empty();
        case SlipSurfaceOption::FullySpecified:
            return false;
    }
    return false;
}

void RegisterSlipSurfacesMode(SlopeResultProblem& problem) {
    ModeTool tool;
    // The prompt is looked up through the captured reference when it is needed, so it follows a
    // problem loaded later with another option. The problem must outlive the registered tool.
    tool.dynamicPrompt = [&problem] { return PromptOf(problem); };
    // The arrow stays: the points are found for the user and the cursor is put on them.
    tool.cursor = IDC_ARROW;
    tool.buttonDown = [&problem](unsigned) { ClickAt(problem); };
    tool.end = [] {
        CloseDrawSlipSurfacesDialog();
        return false;
    };
    RegisterModeTool(kModeSlipSurfaces, std::move(tool));
}

void ChooseSlipSurfacesMode(SlopeResultProblem& problem) {
    const std::int32_t* flags = vh::contourcore::g_resultSettings.viewFlags;
    // Any one of these three displays is enough to work with, and then no view flag is passed on.
    // If none is on, the centres are handed to ChooseToolMode to be shown.
    const bool surfaceShown = flags[kResultCentres] || flags[kResultSurfaceShading] || flags[kResultSlices];
    const int centres[] = {kResultCentres};
    if (!ChooseToolMode(kModeSlipSurfaces, surfaceShown ? nullptr : centres, surfaceShown ? 0 : 1)) return;
    vh::contourcore::RunResultIdleUpdates();
    OpenDrawSlipSurfacesDialog(g_viewWindow, problem);
}

}  // namespace vh::slope
