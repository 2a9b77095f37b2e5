/*
 * Runs the anchor list as a modal dialog in which the list rows, kept as formatted text, are the
 * working copy of the edits. Open turns the problem's anchors into rows, ShowSelection parses a
 * selected row into the fields, and Copy validates the fields and writes them back as a row. The
 * problem changes only in Store, on OK, which parses the rows into new records and swaps them in.
 * Row's format and AnchorRow::Read must therefore stay in step.
 */
#include "slope/define/loaddialogs/anchor_loads_dialog.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/dialogs/list_search.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "slope/define/slipdialogs/keyin_fields.h"
#include "slope/files/slope_geometry.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kOutsideField = 365;
constexpr int kInsideField = 366;
constexpr int kBondedField = 367;
constexpr int kApplyCombo = 368;
constexpr int kVariableText = 2757;
constexpr int kConstantText = 2758;

struct AnchorRow {
    int number = 0;
    float magnitude = 0;
    int outside = 0, inside = 0;
    float bonded = 0;
    char apply[32] = {};
    // Succeeds only when all six values convert, so a row cut short counts as unreadable, though
    // the members reached by then are already overwritten. The apply text is read as one word of
    // at most 31 characters, which leaves room in the array for the terminator.
    bool Read(const std::string& row) {
        return std::sscanf(row.c_str(), "%d %f %d %d %f %31s", &number, &magnitude, &outside, &inside,
                           &bonded, apply) == 6;
    }
};

// Magnitude and bonded length are held to five significant digits: 20.12345 is written as
// 2.0123e+01 and read back as 20.123. The tabs serve the list's tab stops and count as white space
// for sscanf.
std::string Row(int number, float magnitude, int outside, int inside, float bonded,
                const std::string& apply) {
    return vh::Format("%5d\t%11.4e\t%5d\t%5d\t%11.4e\t%s", number, magnitude, outside, inside, bonded,
                      apply.c_str());
}

class AnchorLoadsDialog {
  public:
    AnchorLoadsDialog(SlopeProblem& problem, int lastVariable)
        : problem_(problem), lastVariable_(lastVariable) {}

    // Returns 1 for a command it has dealt with and 0 otherwise. By the Win32 rule, 0 for
    // WM_INITDIALOG leaves the focus where Open put it.
    vh::LRESULT Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM w) {
        if (message == WM_INITDIALOG) {
            Open(dialog);
            return 0;
        }
        if (message != WM_COMMAND) return 0;
        switch (vh::LOWORD(w)) {
            case kRowList:
                if (vh::HIWORD(w) == LBN_SELCHANGE) ShowSelection(dialog);
                return 1;
            case kCopyButton:
                Copy(dialog);
                return 1;
            case kDeleteButton:
            case kDeleteAllButton: {
                vh::Control* list = List(dialog);
                if (vh::LOWORD(w) == kDeleteAllButton) {
                    list->ResetContent();
                } else {
                    const std::vector<int> rows = list->SelectedRows();
                    // Goes from the last selected row to the first, counting on ascending indexes,
                    // because a deletion shifts the rows below it: with rows 1 and 3 selected,
                    // deleting 3 first leaves row 1 in place.
                    for (auto it = rows.rbegin(); it != rows.rend(); ++it) list->DeleteString(*it);
                    list->SetSel(-1, false);
                }
                // No row is selected now, but ShowSelection may have disabled the button while
                // several were, so it is enabled again here.
                vh::EnableDlgItem(&dialog, kCopyButton, true);
                return 1;
            }
            case IDOK:
                if (Store(dialog)) vh::EndDialog(&dialog, 1);
                return 1;
            case IDCANCEL:
                vh::EndDialog(&dialog, 1);
                return 1;
            default:
                return 0;
        }
    }

  private:
    vh::Control* List(vh::Dialog& dialog) { return vh::GetDlgItem(&dialog, kRowList); }
    // Supplies both the combo entries and the last column of the rows, so that a row's text can be
    // found in the combo by exact match.
    std::string ApplyText(int variable) {
        return vh::LoadResString(variable ? kVariableText : kConstantText);
    }

    void Open(vh::Dialog& dialog) {
        CentreDialogOverView(&dialog);
        vh::Control* list = List(dialog);
        const std::vector<int> stops = {19, 69, 106, 143, 199};
        list->SetTabStops(stops);
        if (vh::Control* heads = vh::GetDlgItem(&dialog, kColumnHeads)) heads->SetTabStops(stops);
        vh::Control* combo = vh::GetDlgItem(&dialog, kApplyCombo);
        // The order fixes the indexes, constant 0 and variable 1, on which SetCurSel below and the
        // test in Store rely.
        combo->AddString(ApplyText(0));
        combo->AddString(ApplyText(1));
        combo->SetCurSel(lastVariable_ != 0 ? 1 : 0);
        vh::ShowWindow(list, false);
        // Free slots, with number 0, are skipped and the rest counted from 1: slots numbered 1, 0,
        // 3 show as rows 1 and 2.
        int running = 0;
        for (const AnchorRecord& a : problem_.anchors.Slots())
            if (a.number != 0)
                list->AddString(Row(++running, a.magnitude, a.outsidePoint, a.insidePoint, a.bondedLength,
                                    ApplyText(a.variable)));
        vh::ShowWindow(list, true);
        FocusFieldText(&dialog, kNumberField);
    }

    // Fills the fields only from a single readable row; otherwise they keep their text. Copy
    // writes one row, so its button is off while several are selected.
    void ShowSelection(vh::Dialog& dialog) {
        vh::Control* list = List(dialog);
        const std::vector<int> rows = list->SelectedRows();
        AnchorRow a;
        if (rows.size() == 1 && a.Read(list->RowText(rows[0]))) {
            vh::SetDlgItemText(&dialog, kNumberField, vh::Format("%d", a.number));
            vh::SetDlgItemText(&dialog, kMagnitudeField, vh::Format("%1.5g", a.magnitude));
            vh::SetDlgItemText(&dialog, kOutsideField, vh::Format("%d", a.outside));
            vh::SetDlgItemText(&dialog, kInsideField, vh::Format("%d", a.inside));
            vh::SetDlgItemText(&dialog, kBondedField, vh::Format("%1.5g", a.bonded));
            vh::Control* combo = vh::GetDlgItem(&dialog, kApplyCombo);
            combo->SetCurSel(combo->FindStringExact(a.apply));
        }
        vh::EnableDlgItem(&dialog, kCopyButton, rows.size() <= 1);
    }

    bool PointExists(vh::Dialog& dialog, int field) {
        if (problem_.points.InUse(vh::GetDlgItemInt(&dialog, field))) return true;
        ShowResourceMessage(&dialog, kMsgCannotFindPoint);
        FocusFieldText(&dialog, field);
        return false;
    }

    // The checks run in order and the first failure ends them with the list untouched. The point
    // lookups come last, once both fields are known to hold integers above zero. The magnitude may
    // be negative, the bonded length may not.
    void Copy(vh::Dialog& dialog) {
        if (!ValidateDialogField(&dialog, kNumberField, IsValidInteger, kAboveZero,
                                 kMsgNotIntegerAboveZero) ||
            !ValidateDialogField(&dialog, kMagnitudeField, IsValidReal, kAnyValue, kMsgNotReal) ||
            !ValidateDialogField(&dialog, kOutsideField, IsValidInteger, kAboveZero,
                                 kMsgNotIntegerAboveZero) ||
            !ValidateDialogField(&dialog, kInsideField, IsValidInteger, kAboveZero,
                                 kMsgNotIntegerAboveZero) ||
            !ValidateDialogField(&dialog, kBondedField, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove) ||
            !PointExists(dialog, kOutsideField) || !PointExists(dialog, kInsideField))
            return;
        vh::Control* combo = vh::GetDlgItem(&dialog, kApplyCombo);
        const int number = vh::GetDlgItemInt(&dialog, kNumberField);
        // With no entry selected in the combo, the row falls back to the variable text.
        const std::string row =
            Row(number, FieldFloat(&dialog, kMagnitudeField), vh::GetDlgItemInt(&dialog, kOutsideField),
                vh::GetDlgItemInt(&dialog, kInsideField), FieldFloat(&dialog, kBondedField),
                combo->CurSel() >= 0 ? combo->RowText(combo->CurSel()) : ApplyText(1));
        vh::Control* list = List(dialog);
        vh::ShowWindow(list, false);
        // A number has one row: copying number 3 again replaces the row found for it.
        const int existing = FindListRowByNumber(list, number);
        if (existing >= 0) list->DeleteString(existing);
        const int placed = list->AddString(row);
        list->SetSel(-1, false);
        list->SetSel(placed, true);
        vh::ShowWindow(list, true);
        FocusFieldText(&dialog, kNumberField);
    }

    // Builds the new table aside, so that running out of memory in the reservation leaves the
    // problem's anchors as they were. False keeps the dialog open.
    bool Store(vh::Dialog& dialog) {
        vh::Control* list = List(dialog);
        vh::Control* combo = vh::GetDlgItem(&dialog, kApplyCombo);
        std::vector<AnchorRecord> anchors;
        try {
            // With a place reserved for each row, the push_back calls below never need to
            // reallocate.
            anchors.reserve(static_cast<std::size_t>(list->Count()));
        } catch (const std::bad_alloc&) {
            ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
            return false;
        }
        for (int r = 0; r < list->Count(); ++r) {
            AnchorRow row;
            if (!row.Read(list->RowText(r))) continue;
            AnchorRecord a;
            // Numbered by the records stored so far, not by the row's own number: rows 2, 5 and 9
            // become anchors 1, 2 and 3, and an unreadable row leaves no gap.
            a.number = static_cast<int>(anchors.size()) + 1;
            a.magnitude = row.magnitude;
            a.outsidePoint = row.outside;
            a.insidePoint = row.inside;
            a.bondedLength = row.bonded;
            // Only index 1 means variable; index 0 and the negative result for a text not found
            // both give constant.
            a.variable = combo->FindStringExact(row.apply) > 0 ? 1 : 0;
            LocateAnchorPoint(problem_.points, a);
            anchors.push_back(a);
        }
        // The swap hands over the finished table without copying, and the old one is freed with
        // the local vector.
        problem_.anchors.Slots().swap(anchors);
        MarkSlopeProblemModified(problem_);
        RepaintView();
        return true;
    }

    SlopeProblem& problem_;
    int lastVariable_;
};

}  // namespace

int RunAnchorLoadsDialog(vh::Window* owner, SlopeProblem& problem, int lastVariable) {
    AnchorLoadsDialog state(problem, lastVariable);
    // The handler refers to state on this stack frame, which is enough because a modal dialog has
    // ended before DialogBoxParam returns.
    return vh::DialogBoxParam(
        kKeyInAnchorLoadsDialog, owner,
        [&state](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) { return state.Proc(d, m, w); });
}

}  // namespace vh::slope
