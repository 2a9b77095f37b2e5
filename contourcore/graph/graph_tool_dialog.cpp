/*
 * Runs a modeless tool dialog from a description made of callbacks. Done and the close box both
 * arrive at WM_CLOSE, and so does the end of the dialog's mode, so a single routine does the whole
 * teardown. The caller's pointer to the open dialog links the parts: it is set on opening and
 * cleared on closing.
 */
#include "contourcore/graph/graph_tool_dialog.h"

#include <memory>
#include <utility>

#include "contourcore/graph/graph_window.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"

namespace vh::contourcore {

namespace {

void Close(vh::Dialog& dialog, const GraphToolDialog& tool) {
    if (tool.closing) tool.closing(dialog);
    CloseGraphWindow();
    // Cleared before the mode is ended below: the mode's end handler closes whatever this pointer
    // holds, and must find null or the dialog would be closed twice.
    if (tool.shown && *tool.shown == &dialog) *tool.shown = nullptr;
    if (vh::framework::g_modelessDialog == &dialog) vh::framework::g_modelessDialog = nullptr;
    vh::EndDialog(&dialog, IDCANCEL);
    // If another mode is already running, it is left alone.
    if (vh::framework::g_currentMode == tool.mode) vh::framework::EndModeAndReleaseCapture();
    if (tool.closed) tool.closed();
}

}  // namespace

void OpenGraphToolDialog(vh::Window* view, GraphToolDialog tool) {
    // Shared, so copies of the procedure below use one description.
    auto held = std::make_shared<const GraphToolDialog>(std::move(tool));
    vh::Dialog* dialog = vh::CreateDialogParam(
        held->templateId, view,
        [held](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) -> vh::LRESULT {
            switch (message) {
                case WM_INITDIALOG:
                    if (held->shown) *held->shown = &dialog;
                    if (held->opening) held->opening(dialog);
                    vh::framework::PlaceDialogAtViewRight(&dialog);
                    return 0;
                case WM_COMMAND: {
                    const int id = static_cast<int>(vh::LOWORD(wParam));
                    if (id == IDCANCEL) {
                        // Posted, so the closing starts only after this command has returned.
                        vh::PostMessage(&dialog, WM_CLOSE);
                        return 1;
                    }
                    return held->command ? held->command(dialog, id, vh::HIWORD(wParam)) : 0;
                }
                case WM_CLOSE: {
                    // Ending the dialog may free this procedure and what it holds.
                    const std::shared_ptr<const GraphToolDialog> keep = held;
                    Close(dialog, *keep);
                    return 1;
                }
                default:
                    return 0;
            }
        });
    // The opening callback may already have closed the dialog, which must not be registered then.
    if (dialog && !dialog->IsDestroyed()) vh::framework::g_modelessDialog = dialog;
}

void CloseGraphToolDialog(vh::Dialog* dialog) {
    if (dialog) vh::SendMessage(dialog, WM_CLOSE);
}

void RegisterGraphToolDialogMode(int mode, vh::Dialog* const* shown) {
    vh::framework::ModeTool tool;
    tool.cursor = IDC_ARROW;
    // Takes the address of the caller's pointer and reads it when the mode ends, so one
    // registration serves each later opening.
    tool.end = [shown] {
        CloseGraphToolDialog(*shown);
        return false;
    };
    vh::framework::RegisterModeTool(mode, std::move(tool));
}

void ShowGraphLegendFor(int series) {
    GraphSettings& graph = g_resultSettings.graph;
    // One series or none switches the legend off, two or more switch it on; the next plot shows
    // it.
    if (series >= 2)
        graph.lineFlags |= kGraphLegend;
    else
        graph.lineFlags &= ~kGraphLegend;
}

}  // namespace vh::contourcore
