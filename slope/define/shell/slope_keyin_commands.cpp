/*
 * Carries out the KeyIn menu's commands by opening the dialog that edits each part of the problem,
 * and tells the menu which of them may be chosen. A command is routed by number: PrepareForDialog
 * runs first, then the dialog works directly on the problem passed in. The point and line dialogs
 * afterwards switch on the view flag of what they edited. Routing and menu state test the same
 * mode for the project fields, so the two must change together.
 */
#include "slope/define/shell/slope_keyin_commands.h"

#include <algorithm>
#include <iterator>

#include "definecore/app/dialog_commands.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "slope/define/analysis/analysis_method_dialogs.h"
#include "slope/define/analysis/slope_analysis_control.h"
#include "slope/define/analysis/slope_project_id.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/functions/strength_function_editor.h"
#include "slope/define/keyingeometry/keyin_lines_dialog.h"
#include "slope/define/keyingeometry/keyin_points_dialog.h"
#include "slope/define/soils/soil_properties_dialog.h"
#include "slope/files/slope_view_flags.h"

namespace vh::slope {

namespace {

constexpr int kCmdProjectId = 151;
constexpr int kCmdAnalysisControl = 152;
constexpr int kCmdAnalysisMethod = 40016;
constexpr int kCmdSoilProperties = 155;
constexpr int kCmdKeyInPoints = 153;
constexpr int kCmdShearNormalFunctions = 40017;
constexpr int kCmdAnisotropicFunctions = 40018;
constexpr int kCmdKeyInLines = 154;
constexpr int kModeProjectLabel = 23;

// A dialog that ended with 1 shows what it edited, when the view did not show it yet.
void ShowViewItem(int result, int flag) {
    // Only a flag going from 0 to 1 causes a repaint here. Any other result, or an item already
    // shown, leaves the flag and the view as they are.
    if (result != 1 || SlopeViewFlags()[flag] != 0) return;
    SlopeViewFlags()[flag] = 1;
    vh::framework::RepaintView();
}

}  // namespace

// False means the command is not handled here, so the caller can offer it elsewhere. A new case
// should keep the order used by the others: PrepareForDialog before the dialog opens.
bool RouteSlopeKeyInCommand(SlopeProblem& problem, int commandId) {
    using vh::framework::g_viewWindow;
    switch (commandId) {
        case kCmdProjectId:
            // The label being placed shows the fields the dialog would change.
            if (vh::framework::IsModeActive(kModeProjectLabel)) return true;
            vh::definecore::PrepareForDialog();
            OpenSlopeProjectIdDialog(vh::framework::g_frameWindow, problem);
            return true;
        case kCmdAnalysisControl:
            vh::definecore::PrepareForDialog();
            RunSlopeAnalysisControlDialog(g_viewWindow, problem);
            return true;
        case kCmdAnalysisMethod:
            vh::definecore::PrepareForDialog();
            RunAnalysisMethodDialog(g_viewWindow, problem);
            return true;
        case kCmdKeyInPoints:
            vh::definecore::PrepareForDialog();
            // The dialog runs as the argument, so the view flag is tested after it has returned.
            ShowViewItem(RunKeyInPointsDialog(g_viewWindow, problem), kViewPoints);
            return true;
        case kCmdKeyInLines:
            vh::definecore::PrepareForDialog();
            ShowViewItem(RunKeyInLinesDialog(g_viewWindow, problem), kViewSoilLines);
            return true;
        case kCmdShearNormalFunctions:
        case kCmdAnisotropicFunctions:
            vh::definecore::PrepareForDialog();
            // Both function commands open the same list; the command number picks the kind, so
            // 40017 lists shear/normal functions and 40018 anisotropic ones.
            RunStrengthFunctionList(
                g_viewWindow, problem,
                commandId == kCmdShearNormalFunctions ? kShearNormalKind : kAnisotropicKind);
            return true;
        case kCmdSoilProperties:
            vh::definecore::PrepareForDialog();
            RunSoilPropertiesDialog(g_viewWindow, problem);
            return true;
        default:
            return false;
    }
}

bool KeyInCommandState(int commandId, bool& enabled) {
    // 103 is File / Import: its state is answered here, but RouteSlopeKeyInCommand does not carry
    // it out and returns false for it.
    static constexpr int kKeyInCommands[] = {103,
                                             kCmdProjectId,
                                             kCmdAnalysisControl,
                                             kCmdKeyInPoints,
                                             kCmdKeyInLines,
                                             kCmdSoilProperties,
                                             kCmdAnalysisMethod,
                                             kCmdShearNormalFunctions,
                                             kCmdAnisotropicFunctions};
    // For a command outside the list `enabled` is left untouched, so the caller must not read it
    // after a false return.
    if (std::find(std::begin(kKeyInCommands), std::end(kKeyInCommands), commandId) ==
        std::end(kKeyInCommands))
        return false;
    // Every command in the list is enabled at all times but the project fields, which are barred
    // while their label is being placed.
    enabled = commandId != kCmdProjectId || !vh::framework::IsModeActive(kModeProjectLabel);
    return true;
}

}  // namespace vh::slope
