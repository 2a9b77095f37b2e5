/*
 * Runs the Time Increments dialog and, for the menu command, loads the problem again with the
 * chosen steps. The command ends the current mode first, then settles unsaved changes, and only
 * then lets the dialog choose steps.
 */
#include "contourcore/fieldshell/time_increments_command.h"

#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/result_open_commands.h"
#include "contourcore/shell/result_shell_services.h"
#include "contourcore/timeincrements/time_increments_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"

using namespace vh::framework;

namespace vh::contourcore {

int ChooseStepsInTimeIncrementsDialog(ResultProblem&, bool fromViewMenu) {
    TimeIncrementsRequest request;
    request.fromViewMenu = fromViewMenu;
    const int chosen = RunTimeIncrementsDialog(g_viewWindow, request);
    if (!chosen) {
        // With nothing chosen, what the loader read ahead is dropped; a product may have no
        // loader.
        if (ResultProblemLoader* loader = ActiveFieldProductTraits().ProblemLoader())
            loader->ForgetReadAhead();
    }
    return chosen;
}

bool TimeIncrementsCommand() {
    EndModeAndReleaseCapture();
    RunResultIdleUpdates();
    // Asked before the dialog, because choosing steps there resets the problem.
    if (g_resultProblem.document.modified && HasResultDataFile() && !ConfirmResultSaveChanges()) return false;
    if (!ChooseStepsInTimeIncrementsDialog(g_resultProblem, true)) return false;
    // A load that failed leaves a new empty problem, without a data file.
    return LoadChosenResultProblem(true) && HasResultDataFile();
}

}  // namespace vh::contourcore
