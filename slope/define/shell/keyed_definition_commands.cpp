/*
 * Runs the commands that open a definition dialog over the view. A table of ids decides which
 * commands belong here, and a switch then picks the dialog. RouteKeyedDefinitionCommand tests the
 * id first, prepares for the dialog, runs it, and for most commands hands the result to ShowAfter,
 * which turns on the view flag of the objects concerned. IsKeyedDefinitionCommand is open to
 * callers as well, so that a command's state can be answered from the same table that routes it.
 */
#include "slope/define/shell/keyed_definition_commands.h"

#include <algorithm>
#include <iterator>

#include "definecore/app/dialog_commands.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_flag_table.h"
#include "slope/define/drawmodes/drawing_state.h"
#include "slope/define/loaddialogs/anchor_loads_dialog.h"
#include "slope/define/loaddialogs/line_loads_dialog.h"
#include "slope/define/loaddialogs/pressure_lines_dialog.h"
#include "slope/define/loaddialogs/seismic_dialog.h"
#include "slope/define/loaddialogs/tension_crack_dialog.h"
#include "slope/define/poredialogs/soil_value_dialogs.h"
#include "slope/define/poredialogs/water_pressure_dialogs.h"
#include "slope/define/slipdialogs/grid_block_dialog.h"
#include "slope/define/slipdialogs/keyed_slip_surfaces_dialog.h"
#include "slope/define/slipdialogs/limits_axis_dialogs.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"

using vh::framework::g_viewWindow;
using vh::framework::ShowViewFlag;

namespace vh::slope {

namespace {

// An id has to stand both here and in the switch of RouteKeyedDefinitionCommand. If only in the
// table, the command would be reported as handled with no dialog opened; if only in the switch,
// its case would never be reached.
constexpr int kCommands[] = {kCmdKeyInSlipGrid,      kCmdKeyInLeftBlock,   kCmdKeyInRightBlock,
                             kCmdKeyInSlipLimits,    kCmdKeyInAxis,        kCmdKeyInSpecifiedSlip,
                             kCmdKeyInWaterPressure, kCmdKeyInAirPressure, kCmdKeyInLineLoads,
                             kCmdKeyInAnchorLoads,   kCmdKeyInSeismicLoad, kCmdKeyInPressureLines,
                             kCmdKeyInTensionCrack};

// The definitions drawn after the dialog, whichever button closed it: its result is not a change.
void ShowAfter(int result, int flag) {
    // Zero or a negative result leaves the flag as it was.
    if (result > 0) ShowViewFlag(flag);
}

}  // namespace

bool IsKeyedDefinitionCommand(int commandId) {
    return std::find(std::begin(kCommands), std::end(kCommands), commandId) != std::end(kCommands);
}

bool RouteKeyedDefinitionCommand(SlopeProblem& problem, const SlopeDrawingState& drawing, int commandId) {
    if (!IsKeyedDefinitionCommand(commandId)) return false;
    // Comes after the membership test, so an id that belongs to another router passes through
    // without this side effect.
    vh::definecore::PrepareForDialog();
    switch (commandId) {
        // Three commands share one dialog, which is given the command id along with the problem.
        case kCmdKeyInSlipGrid:
        case kCmdKeyInLeftBlock:
        case kCmdKeyInRightBlock:
            ShowAfter(RunSlipGridOrBlockDialog(g_viewWindow, problem, commandId), kViewSlipDefinition);
            break;
        case kCmdKeyInSlipLimits:
            ShowAfter(RunSlipLimitsDialog(g_viewWindow, problem), kViewSlipDefinition);
            break;
        case kCmdKeyInAxis:
            ShowAfter(RunAxisDialog(g_viewWindow, problem), kViewSlipDefinition);
            break;
        case kCmdKeyInSpecifiedSlip:
            ShowAfter(RunSpecifiedSlipDialog(g_viewWindow, problem), kViewSlipDefinition);
            break;
        case kCmdKeyInWaterPressure:
            ShowAfter(RunWaterPressureDialog(g_viewWindow, problem), kViewPorePressures);
            break;
        // The result is dropped and no view flag is turned on here; the same holds for the seismic
        // load.
        case kCmdKeyInAirPressure:
            RunPoreAirDialog(g_viewWindow, problem);
            break;
        case kCmdKeyInLineLoads:
            ShowAfter(RunLineLoadsDialog(g_viewWindow, problem), kViewLineLoads);
            break;
        case kCmdKeyInAnchorLoads:
            ShowAfter(RunAnchorLoadsDialog(g_viewWindow, problem, drawing.anchor.variable), kViewAnchors);
            break;
        case kCmdKeyInSeismicLoad:
            RunSeismicDialog(g_viewWindow, problem);
            break;
        case kCmdKeyInPressureLines:
            RunPressureLinesDialog(g_viewWindow, problem);
            break;
        case kCmdKeyInTensionCrack:
            RunTensionCrackDialog(g_viewWindow, problem);
            break;
        default:
            break;
    }
    // True means the command was taken, not that anything changed: a dialog closed with nothing
    // done still ends the caller's search for a handler.
    return true;
}

}  // namespace vh::slope
