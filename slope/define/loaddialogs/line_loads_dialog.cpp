/*
 * Edits the loads that sit on geometry points, using the list's text rows as the working copy
 * until OK. OpenLineLoads writes a row for each point whose load flag is set, ShowSelectedLoad
 * parses one row into the fields, and CopyLoad checks the fields and writes a row back.
 * StoreLineLoads then clears the flags of all points and sets them again from the rows. The loads
 * have no table of their own: they live in the point records, so the point number ties a row to
 * its load.
 */
#include "slope/define/loaddialogs/line_loads_dialog.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/dialogs/list_search.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "slope/define/slipdialogs/keyin_fields.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kDeviationField = 5555;
constexpr int kDirectionField = 410;
constexpr int kMsgDirectionOutOfRange = 1444;

// LoadRowValues::Read must be able to parse this layout. The three reals keep five significant
// digits, so a magnitude of 1234.567 becomes 1.2346e+03 and OK stores 1234.6, even for a row
// nobody edited.
std::string LoadRow(int point, float magnitude, float deviation, float direction) {
    return vh::Format("%5d\t%11.4e\t%11.4e\t%11.4e", point, magnitude, deviation, direction);
}

struct LoadRowValues {
    int point = 0;
    float magnitude = 0, deviation = 0, direction = 0;
    // True only if all four numbers convert; callers ignore the values otherwise.
    bool Read(const std::string& row) {
        return std::sscanf(row.c_str(), "%d %f %f %f", &point, &magnitude, &deviation, &direction) == 4;
    }
};

// Fills the list once, when the dialog opens. The list is hidden meanwhile so that it need not
// redraw for each added row.
void OpenLineLoads(vh::Dialog& dialog, const SlopeProblem& problem) {
    CentreDialogOverView(&dialog);
    vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
    const std::vector<int> stops = {29, 84, 140};
    list->SetTabStops(stops);
    if (vh::Control* heads = vh::GetDlgItem(&dialog, kColumnHeads)) heads->SetTabStops(stops);
    vh::ShowWindow(list, false);
    // A slot counts only when it holds a point and that point carries a load; a cleared flag may
    // still have old load values beside it, as StoreLineLoads resets the flag alone.
    for (const SlopePointRecord& p : problem.points.Slots())
        if (p.number != 0 && p.loadFlag == 1)
            list->AddString(LoadRow(p.number, p.loadMagnitude, p.loadDeviation, p.loadDirection));
    vh::ShowWindow(list, true);
    // Without a probabilistic analysis the deviation can't be typed, but it is still shown,
    // validated and stored with the row.
    vh::EnableDlgItem(&dialog, kDeviationField, problem.settings.probabilistic != 0);
    FocusFieldText(&dialog, kNumberField);
}

// Works on exactly one selected row. With none or several selected the fields keep their text, and
// with several the copy button is disabled too, since CopyLoad writes a single row.
void ShowSelectedLoad(vh::Dialog& dialog) {
    vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
    const std::vector<int> rows = list->SelectedRows();
    LoadRowValues v;
    if (rows.size() == 1 && v.Read(list->RowText(rows[0]))) {
        vh::SetDlgItemText(&dialog, kNumberField, vh::Format("%d", v.point));
        vh::SetDlgItemText(&dialog, kMagnitudeField, vh::Format("%1.5g", v.magnitude));
        vh::SetDlgItemText(&dialog, kDeviationField, vh::Format("%1.5g", v.deviation));
        vh::SetDlgItemText(&dialog, kDirectionField, vh::Format("%1.5g", v.direction));
    }
    vh::EnableDlgItem(&dialog, kCopyButton, rows.size() <= 1);
}

// Puts the fields into the list as the row of their point. Each check that fails reports, then
// returns before the list is touched, so a refused entry never costs the row it was meant to
// replace.
void CopyLoad(vh::Dialog& dialog, const SlopeProblem& problem) {
    if (!ValidateDialogField(&dialog, kNumberField, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero) ||
        !ValidateDialogField(&dialog, kMagnitudeField, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove) ||
        !ValidateDialogField(&dialog, kDeviationField, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove) ||
        !ValidateDialogField(&dialog, kDirectionField, IsValidReal, kAnyValue, kMsgNotReal))
        return;
    const float direction = FieldFloat(&dialog, kDirectionField);
    // The validation above only asks for a real number, so the range has its own check and
    // message: 0 and 360 both pass, while 400 or -90 is refused.
    if (direction < 0 || direction > 360) {
        ShowResourceMessage(&dialog, kMsgDirectionOutOfRange);
        FocusFieldText(&dialog, kDirectionField);
        return;
    }
    const int point = vh::GetDlgItemInt(&dialog, kNumberField);
    // A load needs an existing point to be stored in; this dialog creates none.
    if (!problem.points.InUse(point)) {
        ShowResourceMessage(&dialog, kMsgCannotFindPoint);
        FocusFieldText(&dialog, kNumberField);
        return;
    }
    vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
    vh::ShowWindow(list, false);
    // A point carries one load, so the row already listed for it is removed before the new one is
    // added.
    const int existing = FindListRowByNumber(list, point);
    if (existing >= 0) list->DeleteString(existing);
    const int row = list->AddString(LoadRow(point, FieldFloat(&dialog, kMagnitudeField),
                                            FieldFloat(&dialog, kDeviationField), direction));
    // Index -1 addresses all rows of a multiple-selection list box; clearing them first leaves the
    // new row as the sole selection.
    list->SetSel(-1, false);
    list->SetSel(row, true);
    vh::ShowWindow(list, true);
    vh::EnableDlgItem(&dialog, kCopyButton, true);
    FocusFieldText(&dialog, kNumberField);
}

// Makes the point records agree with the list. It reads the list control, so it has to run before
// the dialog is ended.
void StoreLineLoads(vh::Dialog& dialog, SlopeProblem& problem) {
    // Clearing all flags first is what removes deleted loads: if points 4 and 7 were loaded and
    // row 7 was deleted, both flags go to 0 here and only point 4 gets its flag back below.
    for (SlopePointRecord& p : problem.points.Slots()) p.loadFlag = 0;
    vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
    for (int r = 0; r < list->Count(); ++r) {
        LoadRowValues v;
        // An unreadable row, or one whose point is not in the table, gives a null pointer and is
        // passed over.
        SlopePointRecord* p = v.Read(list->RowText(r)) ? problem.points.Find(v.point) : nullptr;
        if (!p) continue;
        p->loadFlag = 1;
        p->loadMagnitude = v.magnitude;
        p->loadDeviation = v.deviation;
        p->loadDirection = v.direction;
    }
    MarkSlopeProblemModified(problem);
    RepaintView();
}

}  // namespace

// Cancel needs no undoing, because the problem is not written before OK. The handler holds the
// problem by reference for as long as the modal dialog runs.
int RunLineLoadsDialog(vh::Window* owner, SlopeProblem& problem) {
    return vh::DialogBoxParam(kKeyInLineLoadsDialog, owner,
                              [&problem](vh::Dialog& dialog, unsigned message, vh::WPARAM w, vh::LPARAM) {
                                  if (message == WM_INITDIALOG) {
                                      // The 0 returned after this tells Win32 to keep the focus on
                                      // the field that OpenLineLoads chose.
                                      OpenLineLoads(dialog, problem);
                                      return vh::LRESULT{0};
                                  }
                                  if (message != WM_COMMAND) return vh::LRESULT{0};
                                  switch (vh::LOWORD(w)) {
                                      case kRowList:
                                          if (vh::HIWORD(w) == LBN_SELCHANGE) ShowSelectedLoad(dialog);
                                          return vh::LRESULT{1};
                                      case kCopyButton:
                                          CopyLoad(dialog, problem);
                                          return vh::LRESULT{1};
                                      case kDeleteButton: {
                                          vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
                                          const std::vector<int> rows = list->SelectedRows();
                                          // Deletes from the bottom up, counting on ascending
                                          // indexes: removing row 2 before row 5 would turn row 5
                                          // into row 4 and delete the wrong one.
                                          for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                                              list->DeleteString(*it);
                                          list->SetSel(-1, false);
                                          vh::EnableDlgItem(&dialog, kCopyButton, true);
                                          return vh::LRESULT{1};
                                      }
                                      case IDOK:
                                          StoreLineLoads(dialog, problem);
                                          vh::EndDialog(&dialog, 1);
                                          return vh::LRESULT{1};
                                      case IDCANCEL:
                                          vh::EndDialog(&dialog, 0);
                                          return vh::LRESULT{1};
                                      default:
                                          return vh::LRESULT{0};
                                  }
                              });
}

}  // namespace vh::slope
