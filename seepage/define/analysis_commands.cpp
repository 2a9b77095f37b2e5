/*
 * Recognises the commands for the analysis settings, the project identification and the
 * information tools, and runs the matching tool or dialog. Information commands are tried first
 * because they start or end a mouse mode; the dialog commands instead end the running mode before
 * they open. A command that is not recognised changes nothing.
 */
#include "seepage/define/analysis_commands.h"

#include "definecore/problem/framework_names.h"
#include "definecore/projectid/project_id_dialog.h"
#include "definecore/timesteps/time_increments_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/program_start.h"
#include "framework/app/view_mouse.h"
#include "framework/information/information_dialog.h"
#include "seepage/define/analysis_control_dialog.h"
#include "seepage/define/convergence_dialog.h"
#include "seepage/define/plan_view_dialog.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/seepage_commands.h"
#include "seepage/define/seepage_modes.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kCmdAnalysisControl = 152;
constexpr int kCmdConvergence = 153;
constexpr int kCmdProjectId = 151;
constexpr int kCmdNodeInformation = 148;
constexpr int kCmdElementInformation = 149;
constexpr int kCmdEdgeInformation = 40013;

// Chosen again, an information tool ends; otherwise it starts with its dialog.
bool ChooseInformationTool(int commandId) {
    if (commandId != kCmdNodeInformation && commandId != kCmdElementInformation &&
        commandId != kCmdEdgeInformation)
        return false;
    const int mode = SeepageModeOfCommand(commandId);
    ChooseSeepageModeCommand(commandId);
    // The mode matches only if the choice above started the tool. When the choice ended it, the
    // modes differ and no dialog opens.
    if (g_currentMode == mode) vh::framework::OpenInformationDialog(g_viewWindow, mode);
    return true;
}

}  // namespace

bool RouteAnalysisCommand(int commandId) {
    if (ChooseInformationTool(commandId)) return true;
    if (commandId == kCmdProjectId) {
        // The active tool is ended and pending updates are run before the dialog takes over.
        EndModeAndReleaseCapture();
        RunIdleUpdates();
        vh::definecore::OpenProjectIdDialog(g_frameWindow, {g_analysisKind, g_analysisView});
        return true;
    }
    // The switch only selects the dialog, so an unknown command returns before the current mode is
    // ended.
    int (*run)(vh::Window*) = nullptr;
    switch (commandId) {
        case kCmdAnalysisControl:
            run = RunAnalysisControlDialog;
            break;
        case kCmdConvergence:
            run = RunConvergenceDialog;
            break;
        case kCmdGeneratePlanView:
            run = RunPlanViewDialog;
            break;
        case kCmdTimeIncrements:
            // A lambda without captures converts to the plain function pointer and supplies the
            // extra argument.
            run = [](vh::Window* owner) {
                return vh::definecore::RunTimeIncrementsDialog(owner, g_timeStepGeneration);
            };
            break;
        default:
            return false;
    }
    EndModeAndReleaseCapture();
    RunIdleUpdates();
    // The dialog's result is not needed: a cancelled dialog still counts as a command carried out.
    run(g_viewWindow);
    return true;
}

}  // namespace vh::seepage
