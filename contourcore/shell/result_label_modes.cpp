/*
 * Gives the framework the callbacks of two mouse modes and routes the command that starts the
 * labels mode. The stored callbacks run later, while a mode is active or when it ends, and keep no
 * state of their own.
 */
#include "contourcore/shell/result_label_modes.h"

#include "contourcore/labels/contour_label_toggle.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "platform/ui/dialog.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kPromptDrawContours = 1179;
constexpr int kPromptContourLabels = 1180;

vh::Dialog* OpenDrawContours() {
    // g_modelessDialog can hold another window or one already destroyed, so life and kind are
    // tested before the cast, and the template id after it.
    if (!g_modelessDialog || g_modelessDialog->IsDestroyed() ||
        g_modelessDialog->Kind() != vh::WindowKind::Dialog)
        return nullptr;
    auto* dialog = static_cast<vh::Dialog*>(g_modelessDialog);
    return dialog->TemplateId() == IDD_DRAW_CONTOURS ? dialog : nullptr;
}

}  // namespace

void RegisterResultLabelModes() {
    ModeTool labels;
    labels.promptId = kPromptContourLabels;
    labels.cursor = IDC_CROSS;
    labels.buttonDown = [](unsigned) {
        // A false result from the toggle ends the mode; otherwise it stays on for the next click.
        if (!ToggleContourLabel(g_pointerWorldRaw[0], g_pointerWorldRaw[1])) EndModeAndReleaseCapture();
    };
    RegisterModeTool(kModeContourLabels, std::move(labels));

    // The dialog is the tool: the mouse does nothing in the view, and ending the mode cancels it.
    ModeTool contours;
    contours.promptId = kPromptDrawContours;
    contours.cursor = IDC_ARROW;
    contours.end = [] {
        // Sends the dialog a cancel command; when Draw Contours is no longer open, nothing is
        // sent.
        if (vh::Dialog* dialog = OpenDrawContours()) dialog->Dispatch(WM_COMMAND, IDCANCEL, 0);
        return false;
    };
    RegisterModeTool(kModeDrawContours, std::move(contours));
}

bool RouteResultLabelCommand(int commandId) {
    switch (commandId) {
        case kCmdContourLabels: {
            const int shown[] = {kResultViewContourLines};
            ChooseToolMode(kModeContourLabels, shown, 1);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace vh::contourcore
