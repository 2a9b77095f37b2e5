#include "contourcore/shell/time_increments_command.h"

#include "contourcore/problem/result_problem.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "contourcore/shell/result_shell_services.h"
#include "contourcore/timeincrements/time_increments_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "platform/ui/messages.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

// What follows every load: the title names the problem, its drawing is as read, the view draws it anew.
void FinishProblemLoad() {
    UpdateWindowTitle();
    g_resultProblem.document.modified = 0;
    SetViewCursor(IDC_ARROW);
    RepaintView();
}

}  // namespace

bool TimeIncrementsCommand() {
    EndModeAndReleaseCapture();
    RunResultIdleUpdates();
    if (g_resultProblem.document.modified && HasResultDataFile() && !ConfirmResultSaveChanges()) return false;
    TimeIncrementsRequest request;
    request.fromViewMenu = true;
    if (!RunTimeIncrementsDialog(g_viewWindow, request)) return false;
    SetViewCursor(IDC_WAIT);
    const bool loaded = ActiveResultProductTraits().OpenChosenSteps() == 1;
    // A load that failed leaves a new empty problem with the user's defaults.
    if (!loaded) ResetResultProblem(1, 1);
    FinishProblemLoad();
    return loaded;
}

}  // namespace vh::contourcore
