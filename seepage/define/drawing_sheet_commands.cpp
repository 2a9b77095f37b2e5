/*
 * Turns three command ids into shared dialogs opened over the view window. Any other id goes to
 * the axes router, whose answer is returned unchanged.
 */
#include "seepage/define/drawing_sheet_commands.h"

#include "definecore/pagedialogs/page_dialog.h"
#include "definecore/pagedialogs/preferences_dialog.h"
#include "definecore/pagedialogs/scale_dialog.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/app_windows.h"
#include "framework/app/program_start.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/sketch_axes.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kCmdSetPage = 131;
constexpr int kCmdSetScale = 133;
constexpr int kCmdPreferences = 141;

}  // namespace

bool RouteDrawingSheetCommand(int commandId) {
    int (*run)(vh::Window*) = nullptr;
    switch (commandId) {
        case kCmdSetPage:
            run = vh::definecore::RunPageDialog;
            break;
        case kCmdSetScale:
            run = vh::definecore::RunScaleDialog;
            break;
        case kCmdPreferences:
            run = vh::definecore::RunPreferencesDialog;
            break;
        default:
            return vh::framework::RouteAxesCommand(commandId);
    }
    // Reached only with run set, since the default case has returned. The current mode is ended
    // and pending updates are run first, so that the dialog does not open in the middle of a mouse
    // operation.
    EndModeAndReleaseCapture();
    RunIdleUpdates();
    run(g_viewWindow);
    return true;
}

}  // namespace vh::seepage
