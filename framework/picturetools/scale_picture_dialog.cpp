/*
 * Scales one picture from two clicked points and their typed coordinates. StartDefining clears the
 * points and enters the clicking mode, ScalePictureClick records A and then B, and the second
 * valid click switches to the ready mode and unlocks the fields. Apply checks the typed values,
 * scales the picture named by g_pictureScale.picture and leaves the dialog open. CloseScalePicture
 * is the common exit for the Close button, the close box and the end of the mode, and it returns
 * to Modify Pictures if that dialog still exists.
 */
#include "framework/picturetools/scale_picture_dialog.h"

#include <string>

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/document/drawing_document.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_drawing.h"
#include "framework/pictures/picture_scaling.h"
#include "framework/picturetools/modify_pictures_dialog.h"
#include "framework/picturetools/picture_modes.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_help.h"

namespace vh::framework {

namespace {

constexpr int kAx = 1078;
constexpr int kAy = 1080;
constexpr int kBx = 1079;
constexpr int kBy = 1081;
constexpr int kPointBGroup = 3138;
constexpr int kPointBLabels[] = {3139, 3140};
constexpr int kApplyButton = 3136;
constexpr int kDefineButton = 5579;

constexpr int kMsgEnterCoordinates = 2777;
constexpr int kMsgNoSize = 2778;
constexpr int kMsgPointsAligned = 2780;

vh::Dialog* g_scaleDialog = nullptr;

void EnablePointB(vh::Dialog& dialog, bool enable) {
    vh::EnableDlgItem(&dialog, kPointBGroup, enable);
    for (const int id : kPointBLabels) vh::EnableDlgItem(&dialog, id, enable);
}

// Covers Apply and Define as well as the four fields, so neither button can be used before both
// points are clicked.
void EnableTyping(vh::Dialog& dialog, bool enable) {
    for (const int id : {kAx, kAy, kBx, kBy, kApplyButton, kDefineButton})
        vh::EnableDlgItem(&dialog, id, enable);
}

// Opening and Define: the points are clicked anew.
void StartDefining(vh::Dialog& dialog) {
    for (const int id : {kAx, kAy, kBx, kBy}) vh::SetDlgItemText(&dialog, id, std::string());
    EnablePointB(dialog, false);
    EnableTyping(dialog, false);
    ClearPictureScalePoints();
    InvalidateAllPictures();
    // Define is pressed in the ready mode, which takes no clicks, so the mode has to be set back
    // here.
    g_currentMode = PictureModes().scale;
    SetViewCursor(IDC_CROSS);
}

// Shows five significant digits, so 1234.567 appears as 1234.6. The clicked point keeps its full
// precision in g_pictureScale; the text is a starting value for typing.
void ShowPoint(vh::Dialog& dialog, int xId, int yId, const double point[2]) {
    vh::SetDlgItemText(&dialog, xId, vh::Format("%1.5g", point[0]));
    vh::SetDlgItemText(&dialog, yId, vh::Format("%1.5g", point[1]));
}

// Looks at the text and not at the number, so a typed 0 counts as filled in, while blanks and tabs
// do not.
bool AnyFieldEmpty(vh::Dialog& dialog) {
    for (const int id : {kAx, kAy, kBx, kBy}) {
        if (vh::GetDlgItemText(&dialog, id).find_first_not_of(" \t") == std::string::npos) return true;
    }
    return false;
}

void Apply(vh::Dialog& dialog) {
    if (AnyFieldEmpty(dialog)) {
        ShowResourceMessage(&dialog, kMsgEnterCoordinates);
        return;
    }
    const double a[2] = {GetDlgItemFloat(&dialog, kAx), GetDlgItemFloat(&dialog, kAy)};
    const double b[2] = {GetDlgItemFloat(&dialog, kBx), GetDlgItemFloat(&dialog, kBy)};
    // Both directions need a distance between the points. A at (0, 0) and B at (10, 0) share their
    // y, which gives no height to scale by.
    if (a[0] == b[0] || a[1] == b[1]) {
        ShowResourceMessage(&dialog, kMsgNoSize);
        return;
    }
    // A refused scaling leaves the page and the modified flag untouched.
    if (!ScalePictureByPoints(a, b)) return;
    FitPageAfterPictureChange(g_pictureScale.picture);
    ActiveDocument().modified = 1;
    InvalidateAllPictures();
}

vh::LRESULT ScalePictureDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            g_scaleDialog = &dialog;
            vh::framework::PlaceDialogAtViewRight(&dialog);
            StartDefining(dialog);
            return 1;
        case WM_HELP:
            vh::ShowDialogHelpTopic(kModifyPicturesDialog);
            return 1;
        case WM_CLOSE:
            CloseScalePicture();
            return 1;
        case WM_COMMAND:
            switch (vh::LOWORD(wParam)) {
                case kApplyButton:
                    Apply(dialog);
                    return 1;
                case kDefineButton:
                    StartDefining(dialog);
                    return 1;
                case IDCANCEL:
                    CloseScalePicture();
                    return 1;
                default:
                    return 0;
            }
        case WM_DESTROY:
            // Covers a window destroyed without CloseScalePicture, which would otherwise leave
            // both pointers dangling.
            if (g_scaleDialog == &dialog) g_scaleDialog = nullptr;
            if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
            return 0;
        default:
            return 0;
    }
}

}  // namespace

// The caller must have set g_pictureScale.picture. The clicking mode is entered by the dialog's
// own WM_INITDIALOG.
bool OpenScalePictureDialog() {
    vh::Dialog* dialog = vh::CreateDialogParam(kScalePictureDialog, g_viewWindow, ScalePictureDlgProc);
    if (!dialog) return false;
    g_modelessDialog = dialog;
    return true;
}

// The click count in g_pictureScale decides which point is meant: at 0 the click becomes A, after
// that B.
void ScalePictureClick(double x, double y) {
    vh::Dialog* dialog = g_scaleDialog;
    if (!dialog) return;
    PictureScaleState& s = g_pictureScale;
    if (s.clicks == 0) {
        s.clickedA[0] = x;
        s.clickedA[1] = y;
        s.clicks = 1;
        ShowPoint(*dialog, kAx, kAy, s.clickedA);
        EnablePointB(*dialog, true);
        InvalidateAllPictures();
        return;
    }
    // The points are compared in page coordinates, so two clicks that differ slightly in world
    // units but fall on the same page column or row are refused too. The count stays at 1, so A is
    // kept and B can be clicked again.
    const vh::Point a = WorldToPage(static_cast<float>(s.clickedA[0]), static_cast<float>(s.clickedA[1]), 1);
    const vh::Point b = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    if (a.x == b.x || a.y == b.y) {
        ShowResourceMessage(dialog, kMsgPointsAligned);
        return;
    }
    s.clickedB[0] = x;
    s.clickedB[1] = y;
    s.clicks = 2;
    ShowPoint(*dialog, kBx, kBy, s.clickedB);
    g_currentMode = PictureModes().scaleReady;
    SetViewCursor(IDC_ARROW);
    // Must come before the focus is set below, since a disabled field cannot take it.
    EnableTyping(*dialog, true);
    InvalidateAllPictures();
    if (vh::Control* edit = dialog->Item(kAx)) {
        vh::SetFocus(edit);
        // The range 0 to -1 selects the whole text, so typing replaces the clicked value.
        edit->SetEditSelection(0, -1);
    }
}

// The pointer is cleared before the window is ended, so a click or a second close meanwhile finds
// no dialog. The result goes to the mode's end: true means Modify Pictures is the current mode
// again, false that no mode is on.
bool CloseScalePicture() {
    vh::Dialog* dialog = g_scaleDialog;
    g_scaleDialog = nullptr;
    if (g_viewWindow) vh::SetFocus(g_viewWindow);
    if (dialog && !dialog->IsDestroyed()) vh::EndDialog(dialog, 0);
    if (g_modelessDialog == dialog) g_modelessDialog = nullptr;
    ClearPictureScalePoints();
    InvalidateAllPictures();
    if (!ModifyPicturesDialog()) {
        g_currentMode = kModeNone;
        return false;
    }
    ShowModifyPicturesAgain();
    return true;
}

}  // namespace vh::framework
