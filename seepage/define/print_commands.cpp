/*
 * Sends the two print command ids down one path: any other id is handed back with false, an empty
 * drawing gets a message, and otherwise the current mode is ended before the shared print command
 * runs.
 */
#include "seepage/define/print_commands.h"

#include "definecore/app/visible_objects.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/frame_commands.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/printing/drawing_print_dialog.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kCmdPrint = 200;
constexpr int kCmdPrintButton = 254;

}  // namespace

bool RoutePrintCommand(int commandId) {
    if (commandId != kCmdPrint && commandId != kCmdPrintButton) return false;
    if (!AnyVisibleObjects()) {
        vh::framework::ShowResourceMessage(vh::framework::MessageOwner(), vh::framework::kMsgNothingToPrint);
        // True although nothing was printed, since the result tells only whether the command was
        // recognised.
        return true;
    }
    EndModeAndReleaseCapture();
    vh::framework::PrintDrawingCommand();
    return true;
}

}  // namespace vh::seepage
