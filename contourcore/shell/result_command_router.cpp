/*
 * Passes a command id down a chain that ends at the first handler to claim it: view toggles, the
 * label command, zoom tools, drawing commands, the recent-file range, the switch, and at last the
 * product's field layer. The order matters where ids overlap. Print, save, reload, new and the
 * zoom and grid dialogs end the running mouse mode before they act. What differs between products
 * comes through ActiveResultProductTraits().
 */
#include "contourcore/shell/result_command_router.h"

#include "contourcore/defaults/result_default_settings.h"
#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "contourcore/shell/new_results_check.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_drawing_commands.h"
#include "contourcore/shell/result_label_modes.h"
#include "contourcore/shell/result_open_commands.h"
#include "contourcore/shell/result_shell_services.h"
#include "contourcore/shell/result_view_toggles.h"
#include "framework/about/about_dialogs.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/help.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/page/zoom.h"
#include "framework/picturetools/drawing_copy_commands.h"
#include "framework/printing/drawing_print_dialog.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "framework/zoomdialogs/zoom_dialog.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_resources.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

// The zoom-bar and grid-bar tools under the CONTOUR programs' ids.
constexpr ZoomCommandIds kResultZoomIds{kCmdResultSnapGrid, kCmdResultZoomIn,   kCmdResultZoomObjects,
                                        kCmdResultZoomOut,  kCmdResultZoomPage, kCmdResultZoom100};

// Both ids are case labels of the switch in RouteResultCommand, so equal values could not compile
// there either; the assertion gives the reason.
static_assert(kCmdGridChanged != kCmdReload, "a change of the grid must not reload the problem");

// The idle updates come second so that they work from the state left once the mode has ended.
void EndModeAndUpdate() {
    EndModeAndReleaseCapture();
    RunResultIdleUpdates();
}

void RunModalDialog(int (*run)(vh::Window*)) {
    EndModeAndUpdate();
    run(g_viewWindow);
}

}  // namespace

// Returns false also when the reset fails, and then neither title nor view is refreshed. The save
// question comes up only for a changed drawing with a named data file, because && stops at the
// first false test.
bool NewResultProblem() {
    EndModeAndUpdate();
    if (g_resultProblem.document.modified && HasResultDataFile() && !ConfirmResultSaveChanges()) return false;
    if (!ResetResultProblem(1, 0)) return false;
    OnViewMouseMove(0, vh::Point{0, 0});
    UpdateWindowTitle();
    RepaintView();
    return true;
}

bool RouteResultCommand(int id) {
    // A product's toggle may reuse an id the field programs give a command (the seepage program's 285).
    if (ApplyResultViewToggle(id)) return true;
    if (RouteResultLabelCommand(id)) return true;
    if (HandleZoomCommand(id, kResultZoomIds)) return true;
    if (RouteResultDrawingCommand(id)) return true;
    // Ids 57616 to 57621 become list indexes 0 to 5, so 57618 opens entry 2; RunOpenResultCommand
    // opens nothing for an index past the end of the list.
    if (id >= kCmdFirstRecentFile && id <= kCmdLastRecentFile) {
        RunOpenResultCommand(id - kCmdFirstRecentFile);
        return true;
    }
    switch (id) {
        case kCmdResultOpen:
            // -1 asks for the Open dialog instead of a recent entry.
            RunOpenResultCommand(-1);
            return true;
        case kCmdReload:
            EndModeAndReleaseCapture();
            ReloadResultProblem();
            return true;
        case kCmdResultNew:
        case kCmdResultNewButton:
            // The result is dropped: a cancelled New still counts as a handled command.
            NewResultProblem();
            return true;
        case kCmdResultSave:
            EndModeAndUpdate();
            // A failed save leaves the title alone, while the file time is updated either way.
            if (SaveResultDrawingFile()) UpdateWindowTitle();
            UpdateConvergenceFileTime();
            return true;
        case kCmdResultRedraw:
            RepaintView();
            return true;
        case kCmdPrint:
        case kCmdPrintButton:
            EndModeAndReleaseCapture();
            // CommandRule keeps Print enabled even with nothing shown, so the test is made here;
            // true is returned because the command has been answered.
            if (!AnyObjectsShown()) {
                ShowResourceMessage(MessageOwner(), kMsgNothingToPrint);
                return true;
            }
            PrintDrawingCommand();
            return true;
        case kCmdCopyAll:
        case kCmdCopyAllButton:
            CopyAllCommand();
            return true;
        case kCmdResultExport:
            ExportCommand();
            return true;
        case kCmdResultDefaultMode:
            EndModeAndReleaseCapture();
            return true;
        case kCmdResultCopySelection:
            ChooseTransientMode(kModeCopySelection);
            return true;
        case kCmdResultPrintSelection:
            ChooseTransientMode(kModePrintSelection);
            return true;
        case kCmdResultZoomIn:
            ChooseTransientMode(kModeZoomIn);
            return true;
        case kCmdSaveDefaultSettings:
            EndModeAndUpdate();
            // A negative result from the product's own writer hands the job to the shared one;
            // zero or more ends the command.
            if (ActiveResultProductTraits().WriteOwnDefaultSettings() < 0) WriteResultDefaultSettings();
            return true;
        case kCmdZoomDialog:
            RunModalDialog(RunZoomDialog);
            return true;
        case kCmdGridDialog:
            RunModalDialog(RunGridDialog);
            return true;
        case kCmdResultHelpTopics:
            ShowHelpContents(vh::MenuCommandText(kCmdResultHelpTopics));
            return true;
        case kCmdResultUsingHelp:
            ShowHelpContext(kUsingHelpContext, vh::MenuCommandText(kCmdResultUsingHelp));
            return true;
        case kCmdAbout:
            vh::DialogBoxParam(ActiveResultProductTraits().AboutDialogId(), g_viewWindow, AboutDlgProc);
            return true;
        case kCmdInternal:
        // Claimed with nothing to do, which keeps both ids from reaching the field layer.
        case kCmdGridChanged:  // the Grid dialog has repainted the view already
            return true;
        default: {
            // The commands of the steps, vectors, flow paths, node graphs, flux labels, contours over the
            // elements, node and element information, Element Regions and Preferences are the field
            // layer's.
            ResultFieldLayer* layer = ActiveResultProductTraits().FieldLayer();
            // Without a field layer the id is reported as not the view's, since nothing earlier
            // claimed it.
            return layer && layer->RouteCommand(id);
        }
    }
}

}  // namespace vh::contourcore
