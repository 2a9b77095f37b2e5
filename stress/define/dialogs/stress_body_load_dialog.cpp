/*
 * Edits the unit loads and Ko of the materials through a list box whose row texts are the working
 * copy. Opening the dialog writes one row for each material in use, selecting a row fills the edit
 * fields, and Copy rewrites the row with the keyed number. The materials themselves change only on
 * OK, when every row is parsed back into its material, so Cancel simply drops the list. RowText
 * and ParseRow therefore have to agree on the order and form of the four values.
 */
#include "stress/define/dialogs/stress_body_load_dialog.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/window.h"
#include "stress/define/problem/stress_tables.h"

using vh::framework::ValidateDialogField;

namespace vh::stress {

// The dialog's own names, apart from the other stress dialogs' in a unity batch.
namespace body_load_dialog {

namespace {

constexpr int kMsgAnyReal = 1051;
constexpr int kMsgRealZeroOrAbove = 1053;
constexpr int kMsgIntegerAboveZero = 1055;
constexpr int kMsgNoSuchMaterial = 1161;

// The tabs line the values up at the list's tab stops. Material 3 with 18.5, 0 and 0.5 gives 3,
// 1.8500e+01, 0.0000e+00 and 5.0000e-01; four decimals in the mantissa keep five significant
// digits, the precision that reaches the materials on OK.
std::string RowText(int number, float vertical, float horizontal, float ko) {
    return vh::Format("%5d\t%11.4e\t%11.4e\t%11.4e", number, vertical, horizontal, ko);
}

struct Row {
    int number = 0;
    float vertical = 0, horizontal = 0, ko = 0;
};

// Reads back what RowText wrote; the blanks in the pattern match the tabs and padding. Fewer than
// four values give false and may leave `row` partly filled, so callers must not use it then.
bool ParseRow(const std::string& text, Row& row) {
    return std::sscanf(text.c_str(), "%d %f %f %f", &row.number, &row.vertical, &row.horizontal, &row.ko) ==
           4;
}

vh::Control* List(vh::Window* dialog) {
    return vh::GetDlgItem(dialog, IDC_BODY_LOAD_LIST);
}

// The list's columns in dialog units; its two heading lines stand at the same stops.
constexpr int kColumnStops[] = {30, 85, 140};
constexpr int kHeadingLines[] = {1001, 1002};

void Init(vh::Dialog& dialog) {
    vh::framework::CentreDialogOverView(&dialog);
    const std::vector<int> stops(std::begin(kColumnStops), std::end(kColumnStops));
    for (const int id : kHeadingLines) {
        // A missing heading is passed over, while a missing list ends Init, as there is nothing to
        // fill.
        if (vh::Control* heading = vh::GetDlgItem(&dialog, id)) heading->SetTabStops(stops);
    }
    vh::Control* list = List(&dialog);
    if (!list) return;
    list->SetTabStops(stops);
    list->ResetContent();
    for (const StressMaterial& m : StressPart(vh::definecore::g_problem).materials.Slots()) {
        // A slot with number 0 holds no material and gets no row, which is why Copy can find only
        // materials in use.
        if (m.number != 0) list->AddString(RowText(m.number, m.verticalUnitLoad, m.horizontalUnitLoad, m.ko));
    }
}

// Fills the edit fields from the row's text and not from the material, so values changed by an
// earlier Copy are the ones shown.
void ShowSelectedRow(vh::Window* dialog) {
    vh::Control* list = List(dialog);
    Row row;
    // The order matters: the list must exist and a row be selected (CurSel not below 0) before its
    // text is asked for.
    if (!list || list->CurSel() < 0 || !ParseRow(list->RowText(list->CurSel()), row)) return;
    vh::SetDlgItemText(dialog, IDC_BODY_LOAD_NUMBER, vh::Format("%d", row.number));
    vh::framework::SetDlgItemFloat(dialog, IDC_BODY_LOAD_VERTICAL, "%1.5g", row.vertical);
    vh::framework::SetDlgItemFloat(dialog, IDC_BODY_LOAD_HORIZONTAL, "%1.5g", row.horizontal);
    vh::framework::SetDlgItemFloat(dialog, IDC_BODY_LOAD_KO, "%1.5g", row.ko);
}

// Copy: the row of the material keyed in takes the three values; only materials in use have a row.
void CopyRow(vh::Window* dialog) {
    using vh::framework::IsValidInteger;
    using vh::framework::IsValidReal;
    // The checks stop at the first field that fails, so one message appears at a time and the list
    // is unchanged. Both loads may have either sign; Ko must be 0 or more.
    if (!ValidateDialogField(dialog, IDC_BODY_LOAD_NUMBER, IsValidInteger, vh::framework::kAboveZero,
                             kMsgIntegerAboveZero) ||
        !ValidateDialogField(dialog, IDC_BODY_LOAD_VERTICAL, IsValidReal, vh::framework::kAnyValue,
                             kMsgAnyReal) ||
        !ValidateDialogField(dialog, IDC_BODY_LOAD_HORIZONTAL, IsValidReal, vh::framework::kAnyValue,
                             kMsgAnyReal) ||
        !ValidateDialogField(dialog, IDC_BODY_LOAD_KO, IsValidReal, vh::framework::kZeroOrAbove,
                             kMsgRealZeroOrAbove))
        return;
    const int number = vh::GetDlgItemInt(dialog, IDC_BODY_LOAD_NUMBER);
    vh::Control* list = List(dialog);
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i) {
        Row row;
        // The row is found by the number in its text, not by position, as unused slots leave gaps:
        // with materials 1 and 4 in use, number 4 stands at index 1.
        if (!ParseRow(list->RowText(i), row) || row.number != number) continue;
        // A row is replaced by deleting it and inserting the new text at the same index, which
        // keeps the order of the list; the new row is then selected.
        list->DeleteString(i);
        list->InsertString(
            i, RowText(number,
                       static_cast<float>(vh::framework::GetDlgItemFloat(dialog, IDC_BODY_LOAD_VERTICAL)),
                       static_cast<float>(vh::framework::GetDlgItemFloat(dialog, IDC_BODY_LOAD_HORIZONTAL)),
                       static_cast<float>(vh::framework::GetDlgItemFloat(dialog, IDC_BODY_LOAD_KO))));
        list->SetCurSel(i);
        return;
    }
    // Reached only when no row carries the number, so Copy never adds a material.
    vh::framework::ShowResourceMessage(dialog, kMsgNoSuchMaterial);
}

// Carries the rows back to the materials on OK. The problem is marked modified even when no value
// differs.
void Store(vh::Window* dialog) {
    vh::Control* list = List(dialog);
    if (!list) return;
    StressTables& part = StressPart(vh::definecore::g_problem);
    for (int i = 0; i < list->Count(); ++i) {
        Row row;
        // The number is used as a slot index from 1 to Count, so one outside that range is skipped
        // before Slot is called.
        if (!ParseRow(list->RowText(i), row) || row.number < 1 || row.number > part.materials.Count())
            continue;
        StressMaterial& m = part.materials.Slot(row.number);
        m.verticalUnitLoad = row.vertical;
        m.horizontalUnitLoad = row.horizontal;
        m.ko = row.ko;
    }
    vh::definecore::g_problem.modified = 1;
}

}  // namespace

}  // namespace body_load_dialog

using namespace body_load_dialog;

// Selection changes and Copy touch only the dialog; Store runs on IDOK alone, before the dialog
// and its list are closed. Other notifications of the list are accepted without any action.
vh::LRESULT StressBodyLoadDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        Init(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDC_BODY_LOAD_LIST:
            if (vh::HIWORD(wParam) == LBN_SELCHANGE) ShowSelectedRow(&dialog);
            return 1;
        case IDC_BODY_LOAD_COPY:
            CopyRow(&dialog);
            return 1;
        case IDOK:
            Store(&dialog);
            vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunStressBodyLoadDialog(vh::Window* owner) {
    return vh::DialogBoxParam(kBodyLoadDialog, owner, StressBodyLoadDlgProc);
}

}  // namespace vh::stress
