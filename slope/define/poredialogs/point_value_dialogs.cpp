/*
 * Edits one kind of pore-pressure value across the points, with the rows of the list box as the
 * working copy. ValueOf turns the template into the pair of record members that PointValueDialog
 * works through, so one class serves the three grids. Open lists the points that carry the value,
 * Copy and Delete change rows only, and Store parses the rows back into the problem on OK. Cancel
 * therefore has nothing to undo.
 */
#include "slope/define/poredialogs/point_value_dialogs.h"

#include <cstdint>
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

// Which flag and value of a point a dialog edits.
struct PointValue {
    int valueField;
    // Pointers to members: a flag of 1 means the point carries the value, and the value itself
    // counts only then.
    std::uint8_t SlopePointRecord::*flag;
    float SlopePointRecord::*value;
};

// The grid of heads is the default, so a template other than the pressure and Ru grids also edits
// heads.
PointValue ValueOf(int templateId) {
    switch (templateId) {
        case kKeyInGridOfPressuresDialog:
            return {417, &SlopePointRecord::pressureFlag, &SlopePointRecord::pressure};
        case kKeyInGridOfRuDialog:
            return {1291, &SlopePointRecord::ruFlag, &SlopePointRecord::ru};
        default:
            return {420, &SlopePointRecord::headFlag, &SlopePointRecord::head};
    }
}

// Store reads this text back, so its format decides what is kept: five significant digits. A value
// of 1234.567 becomes 1.2346e+03 and is stored as 1234.6. The point number must stay first for the
// parsing.
std::string Row(int point, float value) {
    return vh::Format("%5d\t%11.4e", point, value);
}

class PointValueDialog {
  public:
    PointValueDialog(SlopeProblem& problem, PointValue value) : problem_(problem), value_(value) {}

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
            case kDeleteButton: {
                vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
                const std::vector<int> rows = list->SelectedRows();
                // Rows go from the bottom up because each deletion moves the later rows: with rows
                // 1 and 3 selected, removing 1 first would turn row 3 into row 2.
                for (auto it = rows.rbegin(); it != rows.rend(); ++it) list->DeleteString(*it);
                list->SetSel(-1, false);
                // Several selected rows may have disabled Copy, and a selection cleared by code
                // sends no LBN_SELCHANGE to enable it again.
                vh::EnableDlgItem(&dialog, kCopyButton, true);
                return 1;
            }
            case IDOK:
                Store(dialog);
                vh::EndDialog(&dialog, 1);
                return 1;
            case IDCANCEL:
                vh::EndDialog(&dialog, 0);
                return 1;
            default:
                return 0;
        }
    }

  private:
    void Open(vh::Dialog& dialog) {
        CentreDialogOverView(&dialog);
        vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
        list->SetTabStops({29});
        if (vh::Control* heads = vh::GetDlgItem(&dialog, kColumnHeads)) heads->SetTabStops({29});
        // The list is hidden while it fills, so it does not redraw for each row.
        vh::ShowWindow(list, false);
        for (const SlopePointRecord& p : problem_.points.Slots())
            if (p.number != 0 && p.*value_.flag == 1) list->AddString(Row(p.number, p.*value_.value));
        vh::ShowWindow(list, true);
        FocusFieldText(&dialog, kNumberField);
    }

    // The fields follow the selection only when exactly one row is selected. Copy writes a single
    // point, so it is disabled for several rows but stays enabled for none, when a new point can
    // be keyed in.
    void ShowSelection(vh::Dialog& dialog) {
        vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
        const std::vector<int> rows = list->SelectedRows();
        int point = 0;
        float value = 0;
        if (rows.size() == 1 && std::sscanf(list->RowText(rows[0]).c_str(), "%d %f", &point, &value) == 2) {
            vh::SetDlgItemText(&dialog, kNumberField, vh::Format("%d", point));
            vh::SetDlgItemText(&dialog, value_.valueField, vh::Format("%1.5g", value));
        }
        vh::EnableDlgItem(&dialog, kCopyButton, rows.size() <= 1);
    }

    void Copy(vh::Dialog& dialog) {
        if (!ValidateDialogField(&dialog, kNumberField, IsValidInteger, kAboveZero,
                                 kMsgNotIntegerAboveZero) ||
            !ValidateDialogField(&dialog, value_.valueField, IsValidReal, kAnyValue, kMsgNotReal))
            return;
        const int point = vh::GetDlgItemInt(&dialog, kNumberField);
        // Only a point that exists in the problem can get a row. The check leaves the list
        // unchanged and returns the focus to the number.
        if (!problem_.points.InUse(point)) {
            ShowResourceMessage(&dialog, kMsgCannotFindPoint);
            FocusFieldText(&dialog, kNumberField);
            return;
        }
        vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
        vh::ShowWindow(list, false);
        // One row a point: a point keyed in again takes its new value.
        const int existing = FindListRowByNumber(list, point);
        if (existing >= 0) list->DeleteString(existing);
        // AddString returns the row where the text landed, and that row is selected in place of
        // whatever was selected before.
        const int row = list->AddString(Row(point, FieldFloat(&dialog, value_.valueField)));
        list->SetSel(-1, false);
        list->SetSel(row, true);
        vh::ShowWindow(list, true);
        vh::EnableDlgItem(&dialog, kCopyButton, true);
        FocusFieldText(&dialog, kNumberField);
    }

    // Clears the flag on all points first, so a point whose row was deleted no longer carries the
    // value. Its old number stays in the record but is not listed again. With rows for points 2
    // and 5, only those two end up flagged.
    void Store(vh::Dialog& dialog) {
        for (SlopePointRecord& p : problem_.points.Slots()) p.*value_.flag = 0;
        vh::Control* list = vh::GetDlgItem(&dialog, kRowList);
        for (int r = 0; r < list->Count(); ++r) {
            int point = 0;
            float value = 0;
            // A row that does not give both a number and a value, or that names a point no longer
            // in the table, is passed over.
            if (std::sscanf(list->RowText(r).c_str(), "%d %f", &point, &value) != 2) continue;
            SlopePointRecord* p = problem_.points.Find(point);
            if (!p) continue;
            p->*value_.flag = 1;
            p->*value_.value = value;
        }
        MarkSlopeProblemModified(problem_);
        RepaintView();
    }

    SlopeProblem& problem_;
    PointValue value_;
};

}  // namespace

int RunPointValueDialog(int templateId, vh::Window* owner, SlopeProblem& problem) {
    PointValueDialog state(problem, ValueOf(templateId));
    return vh::DialogBoxParam(
        templateId, owner,
        [&state](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) { return state.Proc(d, m, w); });
}

}  // namespace vh::slope
