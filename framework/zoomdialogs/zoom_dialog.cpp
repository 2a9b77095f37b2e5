/*
 * Runs the modal dialog that sets the page zoom in percent, by radio button or typed value. Both
 * ways lead through the text field, the only thing OK reads; the buttons just mirror it. An
 * accepted zoom goes into g_zoom, after which the page mapping is updated and the view is centred
 * again on the world point it showed before.
 */
#include "framework/zoomdialogs/zoom_dialog.h"

#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/page/view_transforms.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"

namespace vh::framework {

namespace {

struct ZoomChoice {
    int id;
    double percent;
};

constexpr ZoomChoice kChoices[] = {
    {IDC_ZOOM_50, 50},
    {IDC_ZOOM_100, 100},
    {IDC_ZOOM_150, 150},
    {IDC_ZOOM_200, 200},
};

void ShowPercent(vh::Dialog& dialog, double percent) {
    // Whole percents, padded to three places: 133.4 is shown as 133.
    vh::SetDlgItemText(&dialog, IDC_ZOOM_SPECIFIED, vh::Format("%3.0f", percent));
}

void CheckRadioFor(vh::Dialog& dialog, double percent) {
    // The comparison is exact, so a percentage outside the table clears all the buttons;
    // InitZoomDialog passes -1 for that.
    for (const ZoomChoice& c : kChoices) vh::CheckDlgButton(&dialog, c.id, c.percent == percent ? 1 : 0);
}

void InitZoomDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    double percent = static_cast<double>(g_zoom) * 100;
    CheckRadioFor(dialog, ZoomRadioForPercent(percent) ? percent : -1);
    ShowPercent(dialog, percent);
    if (vh::Control* edit = vh::GetDlgItem(&dialog, IDC_ZOOM_SPECIFIED)) {
        vh::SetFocus(edit);
        edit->SetEditSelection(0, -1);
    }
}

// The typed value, rounded as shown, with the radio button that equals it.
void RewriteSpecified(vh::Dialog& dialog) {
    double percent = GetDlgItemFloat(&dialog, IDC_ZOOM_SPECIFIED);
    ShowPercent(dialog, percent);
    // Read back so that the buttons follow the rounded number: typing 99.7 shows 100 and checks
    // the 100 button.
    percent = GetDlgItemFloat(&dialog, IDC_ZOOM_SPECIFIED);
    CheckRadioFor(dialog, percent);
}

// False keeps the dialog open: a value that is not a number above zero, or one above the maximum.
bool ApplyZoom(vh::Dialog& dialog) {
    if (!ValidateDialogField(&dialog, IDC_ZOOM_SPECIFIED, IsValidReal, kAboveZero, kMsgNotRealAboveZero))
        return false;
    double percent = GetDlgItemFloat(&dialog, IDC_ZOOM_SPECIFIED);
    double centreX = 0;
    double centreY = 0;
    // Taken before g_zoom and the mapping change, since the centre has to be that of the old view.
    GetViewCentreWorld(&centreX, &centreY);
    float zoom = static_cast<float>(percent * 0.01);
    // Refused before any state changes. With a maximum zoom of 4, typing 450 gives 4.5 and the
    // message names 400.
    if (zoom > g_maxZoom) {
        ShowResourceMessageWithText(&dialog, kMsgMaximumZoom,
                                    vh::Format("%3.0f", static_cast<double>(g_maxZoom) * 100));
        return false;
    }
    g_zoom = zoom;
    // The mapping has to reflect the new zoom before the view is centred through it.
    UpdatePageMapping();
    CentreViewOn(centreX, centreY);
    if (PageView* view = CurrentPageView()) {
        view->Invalidate(true);
        view->Update();
    }
    return true;
}

}  // namespace

// Returns 0 when no button stands for the percentage, which InitZoomDialog uses as a yes-or-no
// test.
int ZoomRadioForPercent(double percent) {
    for (const ZoomChoice& c : kChoices)
        if (c.percent == percent) return c.id;
    return 0;
}

vh::LRESULT ZoomDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitZoomDialog(dialog);
        return 0;  // the focus is set
    }
    if (message != WM_COMMAND) return 0;
    int id = static_cast<int>(vh::LOWORD(wParam));
    unsigned code = vh::HIWORD(wParam);
    for (const ZoomChoice& c : kChoices) {
        if (id == c.id && code == BN_CLICKED) {
            // A click only fills the field; the drawing keeps its zoom until OK.
            ShowPercent(dialog, c.percent);
            return 1;
        }
    }
    // Rounding waits until the field loses focus, so it does not disturb typing.
    if (id == IDC_ZOOM_SPECIFIED && code == EN_KILLFOCUS) {
        RewriteSpecified(dialog);
        return 1;
    }
    if (id == IDOK) {
        if (ApplyZoom(dialog)) vh::EndDialog(&dialog, IDOK);
        return 1;
    }
    if (id == IDCANCEL) {
        vh::EndDialog(&dialog, IDOK);
        return 1;
    }
    return 0;
}

int RunZoomDialog(vh::Window* owner) {
    return vh::DialogBoxParam(IDD_ZOOM, owner, ZoomDlgProc);
}

}  // namespace vh::framework
