/*
 * Puts a typed value on the points clicked in the view. OpenGridValueDialog creates the modeless
 * dialog and records it in g_modelessDialog; each click reads the field afresh, picks or adds a
 * point and stores the value there. However the dialog closes, WM_DESTROY clears the shared
 * pointer.
 */
#include "slope/define/drawmodes/grid_value_drawing.h"

#include <string>

#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "slope/define/drawmodes/polyline_lists.h"
#include "slope/define/drawmodes/view_feedback.h"
#include "slope/define/slipdialogs/keyin_fields.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

vh::LRESULT GridValueDialogProc(vh::Dialog& dialog, unsigned message, vh::WPARAM w, vh::LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            PlaceDialogAtViewRight(&dialog);
            vh::SetDlgItemText(&dialog, kPressureField, vh::Format("%f", 0.0));
            return 1;
        case WM_COMMAND:
            if (vh::LOWORD(w) != IDCANCEL) return 0;
            // Destroying the window first runs WM_DESTROY, so the shared pointer is already
            // cleared when the mode ends.
            vh::DestroyWindow(&dialog);
            EndModeAndReleaseCapture();
            return 1;
        case WM_DESTROY:
            // The pointer is cleared only while it still names this dialog, so one opened since
            // keeps its place.
            if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
            return 0;
        default:
            return 0;
    }
}

}  // namespace

bool OpenGridValueDialog(int mode) {
    // The templates follow the order of the modes: mode 4 gives 3141 + (4 - 3) = 3142.
    const int templateId = 3141 + (mode - kModeGridOfHeads);
    vh::Dialog* dialog = vh::CreateDialogParam(templateId, g_viewWindow, GridValueDialogProc);
    if (!dialog) return false;
    g_modelessDialog = dialog;
    return true;
}

int OnGridValueClick(SlopeProblem& problem, int mode, double x, double y) {
    vh::Dialog* dialog = OpenToolDialog();
    // The field is checked before a point is picked, so a bad entry never leaves a new point
    // behind.
    if (!dialog || !ValidateDialogField(dialog, kPressureField, IsValidReal, kAnyValue, kMsgNotReal))
        return 0;
    const float value = FieldFloat(dialog, kPressureField);
    bool created = false;
    const int number = PickOrAddPoint(problem, x, y, created);
    if (number == 0) return 0;
    SlopePointRecord& p = problem.points.Slot(number);
    // Each kind has its own flag and value, so one point can carry all three.
    switch (mode) {
        case kModeGridOfHeads:
            p.headFlag = 1;
            p.head = value;
            break;
        case kModeGridOfPressures:
            p.pressureFlag = 1;
            p.pressure = value;
            break;
        default:
            p.ruFlag = 1;
            p.ru = value;
            break;
    }
    InvalidatePointArea(WorldToPage(p.x, p.y, 1));
    MarkSlopeProblemModified(problem);
    vh::SetFocus(dialog);
    return 1;
}

void EndGridValueDrawing() {
    if (vh::Dialog* d = OpenToolDialog()) vh::DestroyWindow(d);
}

}  // namespace vh::slope
