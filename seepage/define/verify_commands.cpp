#include "seepage/define/verify_commands.h"

#include "definecore/problem/framework_names.h"
#include "definecore/verify/verify_sort_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/program_start.h"
#include "framework/app/view_mouse.h"
#include "seepage/define/problem/verify_problem.h"

namespace vh::seepage {

namespace {
constexpr int kCmdVerifySort = 221;
}  // namespace

bool RouteVerifyCommand(int commandId) {
    if (commandId != kCmdVerifySort) return false;
    // The dialog opens once the current tool has ended and the states are up to date.
    vh::definecore::EndModeAndReleaseCapture();
    vh::definecore::RunIdleUpdates();
    vh::definecore::RunVerifySortDialog(vh::definecore::g_viewWindow, VerifyProblem);
    return true;
}

}  // namespace vh::seepage
