/*
 * Runs the dialog that sets the size and units of the page the drawing is made on. Opening copies
 * the page globals into g_pageWorking, which holds each size and origin in inches and in
 * millimetres. Leaving a size field updates that pair, and choosing a unit only redisplays it. OK
 * validates the fields, writes the globals and then remaps and recentres the view; Cancel leaves
 * the page globals as they were.
 */
#include "definecore/pagedialogs/page_dialog.h"

#include <cmath>

#include "definecore/pagedialogs/locale_paper.h"
#include "framework/core/rounding.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/page/view_transforms.h"
#include "framework/printing/printer_dc.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/print_service.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kMsgNotRealZeroOrAbove = 1053;
constexpr int kInches = 0;
constexpr int kMillimetres = 1;

// Every size in both units, so that switching units shows what was typed without drift.
struct PageWorking {
    double printer[2][2] = {};  // [unit][width, height]
    double page[2][2] = {};
    // The origin has no field in the dialog; it is carried here so that OK can store it in
    // whichever unit is then checked.
    double origin[2][2] = {};
};

PageWorking g_pageWorking;
// Kept from opening, so that a later change of unit leaves the printer fields alone when the
// printer's page could not be read.
bool g_printerKnown = false;

int UnitOfPageUnits(int pageUnits) {
    // Any value other than millimetres counts as inches.
    return pageUnits == kPageUnitsMillimetres ? kMillimetres : kInches;
}

double Rounded(double value) {
    RoundToMultiple(value, 0.001, 1);
    return value;
}

double Converted(double value, int fromUnit) {
    return fromUnit == kInches ? value * kMillimetresPerInch : value * kInchesPerMillimetre;
}

// Fills the other unit of a pair from the given one, both rounded.
void SetBoth(double (&pair)[2][2], int unit, int axis, double value) {
    pair[unit][axis] = Rounded(value);
    // Units are 0 and 1, so 1 - unit is the other one. It is converted from the unrounded value,
    // so only one rounding enters: 297 mm is stored as 297 and 11.693 in.
    pair[1 - unit][axis] = Rounded(Converted(value, unit));
}

int CheckedUnit(vh::Dialog& dialog) {
    return vh::IsDlgButtonChecked(&dialog, IDC_PAGE_MILLIMETRES) ? kMillimetres : kInches;
}

void ShowSizes(vh::Dialog& dialog, int unit, bool printerKnown) {
    const PageWorking& w = g_pageWorking;
    if (printerKnown) {
        vh::SetDlgItemText(&dialog, IDC_PAGE_PRINTER_WIDTH, vh::Format("%1.5g", w.printer[unit][0]));
        vh::SetDlgItemText(&dialog, IDC_PAGE_PRINTER_HEIGHT, vh::Format("%1.5g", w.printer[unit][1]));
    }
    vh::SetDlgItemText(&dialog, IDC_PAGE_WIDTH, vh::Format("%1.5g", w.page[unit][0]));
    vh::SetDlgItemText(&dialog, IDC_PAGE_HEIGHT, vh::Format("%1.5g", w.page[unit][1]));
}

// The default printer's printable page in millimetres and its name; a machine without any printer
// offers the sheet of the user's locale. False after "No active printer found." for a printer that
// cannot be asked.
bool PrinterPageMm(double& width, double& height, std::string& name) {
    vh::PrintService& service = vh::ActivePrintService();
    // The name is set even when the query below fails, so callers must look at the result before
    // using the width and height.
    name = service.DefaultPrinter();
    if (name.empty()) {
        const PaperSheet sheet = UserPaperSheet();
        width = sheet.widthMm;
        height = sheet.heightMm;
        return true;
    }
    return CreateDefaultPrinterDC("", &width, &height, kPageUnitsMillimetres) == 1;
}

void InitPageDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    // The working copy is a global that outlives the dialog, so values from an earlier opening are
    // cleared first.
    g_pageWorking = PageWorking{};
    const int unit = UnitOfPageUnits(g_pageUnits);
    double width = 0, height = 0;
    std::string printer;
    const bool known = PrinterPageMm(width, height, printer);
    g_printerKnown = known;
    if (known && !printer.empty()) vh::SetDlgItemText(&dialog, IDC_PAGE_PRINTER, printer);
    for (int axis = 0; axis < 2; ++axis) {
        // Printer sizes arrive in millimetres whatever the page units are, while the page and
        // origin below are in the page's own unit.
        if (known) SetBoth(g_pageWorking.printer, kMillimetres, axis, axis == 0 ? width : height);
        SetBoth(g_pageWorking.page, unit, axis, g_pageSize[axis]);
        // Without a printer's page the origin is kept as it is, not cleared.
        SetBoth(g_pageWorking.origin, unit, axis, g_pageOrigin[axis]);
    }
    // The unit is passed in because no radio button is checked yet and CheckedUnit could not tell
    // it.
    ShowSizes(dialog, unit, known);
    vh::CheckRadioButton(&dialog, IDC_PAGE_INCHES, IDC_PAGE_MILLIMETRES,
                         unit == kMillimetres ? IDC_PAGE_MILLIMETRES : IDC_PAGE_INCHES);
}

void LeaveSizeField(vh::Dialog& dialog, int id) {
    const int unit = CheckedUnit(dialog);
    const int axis = id == IDC_PAGE_WIDTH ? 0 : 1;
    const double typed = GetDlgItemFloat(&dialog, id);
    // A field left unchanged must not overwrite the other unit's value. With 297 mm stored beside
    // 11.693 in, leaving the inch field as shown keeps 297; converting it back would give 297.002.
    if (std::fabs(typed - g_pageWorking.page[unit][axis]) > 0.001)
        SetBoth(g_pageWorking.page, unit, axis, typed);
}

void ChooseUnit(vh::Dialog& dialog, int id) {
    // The check mark moves first because CheckedUnit reads it on the next line. Text typed under
    // the old unit must already have gone through LeaveSizeField, which files it under the unit
    // checked at that moment.
    vh::CheckRadioButton(&dialog, IDC_PAGE_INCHES, IDC_PAGE_MILLIMETRES, id);
    ShowSizes(dialog, CheckedUnit(dialog), g_printerKnown);
}

bool ApplyPage(vh::Dialog& dialog) {
    // Both fields are checked before any global is written, so a rejected value leaves the page
    // unchanged and the dialog open.
    for (int id : {IDC_PAGE_WIDTH, IDC_PAGE_HEIGHT})
        if (!ValidateDialogField(&dialog, id, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove))
            return false;
    // The centre is read under the old mapping and restored after UpdatePageMapping; read later,
    // it would already reflect the new page and the view would shift.
    double cx = 0, cy = 0;
    GetViewCentreWorld(&cx, &cy);
    const int unit = CheckedUnit(dialog);
    g_pageSize[0] = GetDlgItemFloat(&dialog, IDC_PAGE_WIDTH);
    g_pageSize[1] = GetDlgItemFloat(&dialog, IDC_PAGE_HEIGHT);
    g_pageUnits = unit == kMillimetres ? kPageUnitsMillimetres : kPageUnitsInches;
    // The size comes from the fields, but the origin comes from the working pair, in the same unit
    // as g_pageUnits, so that the three globals agree.
    g_pageOrigin[0] = g_pageWorking.origin[unit][0];
    g_pageOrigin[1] = g_pageWorking.origin[unit][1];
    UpdatePageMapping();
    CentreViewOn(cx, cy);
    if (PageView* view = CurrentPageView()) {
        view->Invalidate(true);
        view->MarkModified();
    }
    return true;
}

}  // namespace

vh::LRESULT PageDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitPageDialog(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case IDC_PAGE_WIDTH:
        case IDC_PAGE_HEIGHT:
            // Other notifications from the size fields are reported as handled without any action,
            // so the pair changes only when a field is left.
            if (code == EN_KILLFOCUS) LeaveSizeField(dialog, id);
            return 1;
        case IDC_PAGE_INCHES:
        case IDC_PAGE_MILLIMETRES:
            if (code == BN_CLICKED) ChooseUnit(dialog, id);
            return 1;
        case IDOK:
            if (ApplyPage(dialog)) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunPageDialog(vh::Window* owner) {
    // The result is IDOK after an accepted change and 0 after Cancel, as passed to EndDialog.
    return vh::DialogBoxParam(IDD_PAGE, owner, PageDlgProc);
}

}  // namespace vh::definecore
