#include "seepage/define/verify_commands.h"

#include "definecore/app/app_windows.h"
#include "definecore/app/define_app.h"
#include "definecore/app/view_mouse.h"
#include "definecore/verify/verify_sort_dialog.h"
#include "seepage/problem/verify_problem.h"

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
