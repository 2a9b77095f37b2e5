/*
 * Runs the modal dialog for grid spacing, display and snapping. Opening it loads the stored x
 * spacing into g_working; leaving a spacing field recomputes the other one through the scales and
 * rewrites both, along with the sizes on paper. OK reads the x field rather than g_working, stores
 * the shared grid settings, then notifies the frame and redraws the view. Cancel closes the dialog
 * without changing those settings.
 */
#include "framework/zoomdialogs/grid_dialog.h"

#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "framework/zoomdialogs/zoom_dialog.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/message_queue.h"

namespace vh::framework {

namespace {

// The spacing being edited; the drawing's grid changes only on OK.
struct GridWorking {
    double x = 0;
    double y = 0;
};

// Kept outside the dialog procedure because the values must last from one message to the next;
// InitGridDialog refills them at each opening.
GridWorking g_working;

// Vertical scale 50 and horizontal scale 200 give 0.25, so an x spacing of 4 goes with a y spacing
// of 1. Both scales must be nonzero, as LeaveSpacingField also divides by this ratio.
double VerticalPerHorizontal() {
    return static_cast<double>(g_verticalScale) / g_horizontalScale;
}

void ShowWorking(vh::Dialog& dialog) {
    // Five significant digits: 1.234567 is shown as 1.2346, and a later read of the field gets the
    // shortened value.
    vh::SetDlgItemText(&dialog, IDC_GRID_X, vh::Format("%1.5g", g_working.x));
    vh::SetDlgItemText(&dialog, IDC_GRID_Y, vh::Format("%1.5g", g_working.y));
    ShowGridSpacingOnPaper(&dialog, g_working.x, g_working.y);
}

void InitGridDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    vh::CheckDlgButton(&dialog, IDC_GRID_SNAP, g_gridSnap ? 1 : 0);
    vh::CheckDlgButton(&dialog, IDC_GRID_DISPLAY, g_gridShown ? 1 : 0);
    // the stored y spacing is not shown: it always follows from x
    g_working.x = g_gridSpacing[0];
    g_working.y = g_working.x * VerticalPerHorizontal();
    vh::SetDlgItemText(&dialog, IDC_GRID_UNITS,
                       vh::LoadResString(EngineeringUnitsNameId(g_engineeringUnits)));
    vh::SetDlgItemText(&dialog, IDC_GRID_PAPER_CAPTION,
                       vh::LoadResString(PaperSpacingCaptionId(g_pageUnits)));
    ShowWorking(dialog);
}

void SelectAll(vh::Dialog& dialog, int id) {
    // The range 0 to -1 selects the whole text, so typing replaces the old spacing.
    if (vh::Control* edit = vh::GetDlgItem(&dialog, id)) edit->SetEditSelection(0, -1);
}

void LeaveSpacingField(vh::Dialog& dialog, int id) {
    if (id == IDC_GRID_X) {
        // Narrowed to float as ApplyGrid stores it, so the y shown follows from the x that can be
        // kept.
        g_working.x = static_cast<float>(GetDlgItemFloat(&dialog, IDC_GRID_X));
        g_working.y = g_working.x * VerticalPerHorizontal();
    } else {
        g_working.y = GetDlgItemFloat(&dialog, IDC_GRID_Y);
        g_working.x = g_working.y / VerticalPerHorizontal();
    }
    ShowWorking(dialog);
}

// A spacing of 0 or less, or one that is not a number, would divide by zero when snapping: refused.
bool ApplyGrid(vh::Dialog& dialog) {
    // Both fields must hold a valid spacing, and nothing is stored before both have passed.
    for (int id : {IDC_GRID_X, IDC_GRID_Y})
        if (!ValidateDialogField(&dialog, id, IsValidReal, kAboveZero, kMsgNotRealAboveZero)) return false;
    double x = GetDlgItemFloat(&dialog, IDC_GRID_X);
    g_gridSpacing[0] = static_cast<float>(x);
    // Derived from x again, so the stored pair keeps the ratio of the scales.
    g_gridSpacing[1] = static_cast<float>(x * VerticalPerHorizontal());
    g_gridShown = vh::IsDlgButtonChecked(&dialog, IDC_GRID_DISPLAY) ? 1 : 0;
    g_gridSnap = vh::IsDlgButtonChecked(&dialog, IDC_GRID_SNAP) ? 1 : 0;
    // Posted rather than sent: the frame handles it from its queue, when the new settings are
    // already in place.
    if (vh::Window* frame = vh::MainWindow()) vh::PostMessage(frame, WM_COMMAND, kCmdGridChanged, 0);
    if (PageView* view = CurrentPageView()) {
        view->Invalidate(true);
        view->MarkModified();
    }
    return true;
}

}  // namespace

int EngineeringUnitsNameId(int engineeringUnits) {
    switch (engineeringUnits) {
        case kUnitsMetres:
            return 1072;
        case kUnitsCentimetres:
            return 1071;
        case kUnitsMillimetres:
            return 1070;
        case kUnitsFeet:
            return 1073;
        default:
            return 1059;
    }
}

int PaperSpacingCaptionId(int pageUnits) {
    return pageUnits == kPageUnitsMillimetres ? 1074 : 1075;
}

void ShowGridSpacingOnPaper(vh::Window* dialog, double x, double y) {
    // Converts in place; x and y are this function's own copies, so the caller's spacing is
    // untouched.
    WorldLengthToPaperCmZoomed(&x, &y);
    // From centimetres to the page unit: 5.08 cm is shown as 50.8 millimetres or 2 inches.
    double factor = g_pageUnits == kPageUnitsMillimetres ? 10 : 1 / 2.54;
    vh::SetDlgItemText(dialog, IDC_GRID_PAPER_X, vh::Format("%1.5g", x * factor));
    vh::SetDlgItemText(dialog, IDC_GRID_PAPER_Y, vh::Format("%1.5g", y * factor));
}

vh::LRESULT GridDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitGridDialog(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    int id = static_cast<int>(vh::LOWORD(wParam));
    unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case IDC_GRID_X:
        case IDC_GRID_Y:
            // Focus messages drive the coupling of x and y, so the other field changes when this
            // one is left, not at each keystroke.
            if (code == EN_SETFOCUS) SelectAll(dialog, id);
            if (code == EN_KILLFOCUS) LeaveSpacingField(dialog, id);
            return 1;
        case IDC_GRID_DISPLAY:
            // snapping without a visible grid is not offered
            if (code == BN_CLICKED && !vh::IsDlgButtonChecked(&dialog, IDC_GRID_DISPLAY))
                vh::CheckDlgButton(&dialog, IDC_GRID_SNAP, 0);
            return 1;
        // The other half of the rule above: turning snapping on also shows the grid.
        case IDC_GRID_SNAP:
            if (code == BN_CLICKED && vh::IsDlgButtonChecked(&dialog, IDC_GRID_SNAP))
                vh::CheckDlgButton(&dialog, IDC_GRID_DISPLAY, 1);
            return 1;
        case IDOK:
            // A refused field leaves the dialog open for correction.
            if (ApplyGrid(dialog)) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunGridDialog(vh::Window* owner) {
    return vh::DialogBoxParam(IDD_GRID, owner, GridDlgProc);
}

}  // namespace vh::framework
