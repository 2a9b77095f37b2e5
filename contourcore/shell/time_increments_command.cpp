#include "contourcore/shell/time_increments_command.h"

#include "contourcore/problem/result_problem.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "contourcore/shell/result_shell_services.h"
#include "contourcore/timeincrements/time_increments_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "platform/ui/messages.h"

using namespace vh::framework;

namespace vh::contourcore {

bool TimeIncrementsCommand() {
    EndModeAndReleaseCapture();
    RunResultIdleUpdates();
    if (g_resultProblem.document.modified && HasResultDataFile() && !ConfirmResultSaveChanges()) return false;
    TimeIncrementsRequest request;
    request.fromViewMenu = true;
    if (!RunTimeIncrementsDialog(g_viewWindow, request)) return false;
    SetViewCursor(IDC_WAIT);
    if (!ActiveResultProductTraits().OpenChosenSteps()) {
        SetViewCursor(IDC_ARROW);
        ResetResultProblem(1, 1);
        UpdateWindowTitle();
        RepaintView();
        return false;
    }
    SetDataFilePath(std::string(g_dataFilePath));
    UpdateWindowTitle();
    g_resultProblem.document.modified = 0;
    SetViewCursor(IDC_ARROW);
    RepaintView();
    return true;
}

}  // namespace vh::contourcore
