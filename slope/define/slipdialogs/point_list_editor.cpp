/*
 * Keeps a line's points as the text rows of a list box while a dialog is open. FillPointList
 * writes the rows from a zero-ended point array, OnPointListCommand changes them as the buttons
 * are used, and ListedPoints parses them back. No other copy is kept here in between, so Row and
 * ReadRow must agree on the text.
 */
#include "slope/define/slipdialogs/point_list_editor.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/dialogs/list_search.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "slope/define/slipdialogs/keyin_fields.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kList = 240;
constexpr int kRowField = 316;
constexpr int kPointField = 273;
constexpr int kCopy = 241;
constexpr int kDelete = 242;
constexpr int kDeleteAll = 243;
constexpr int kInsert = 244;
constexpr int kMsgTooManyPoints = 1280;

vh::Control* List(vh::Window* dialog) {
    return vh::GetDlgItem(dialog, kList);
}

void EnableRowButtons(vh::Window* dialog, bool enable) {
    vh::EnableDlgItem(dialog, kCopy, enable);
    vh::EnableDlgItem(dialog, kInsert, enable);
}

// The format must take two ints, row number first, with white space between them, or ReadRow can't
// split the row.
std::string Row(const PointListEditor& editor, int row, int point) {
    return vh::Format(editor.rowFormat, row, point);
}

bool ReadRow(const std::string& text, int& row, int& point) {
    return std::sscanf(text.c_str(), "%d %d", &row, &point) == 2;
}

void ShowSelectedRow(vh::Window* dialog) {
    vh::Control* list = List(dialog);
    const std::vector<int> rows = list->SelectedRows();
    int row = 0, point = 0;
    if (rows.size() == 1 && ReadRow(list->RowText(rows[0]), row, point)) {
        vh::SetDlgItemText(dialog, kRowField, vh::Format("%d", row));
        vh::SetDlgItemText(dialog, kPointField, vh::Format("%d", point));
    }
    // Copy and Insert work on one row number, so they are off while several rows are selected;
    // with none selected they stay on.
    EnableRowButtons(dialog, rows.size() <= 1);
}

// Copy replaces the row that has the typed number, or adds one. Insert puts the new row before the
// one with that number and moves the later numbers up by one. With point 4 in row 1 and point 7 in
// row 2, putting point 9 at row 2 gives 4, 9 by Copy and 4, 9, 7 by Insert.
void PutRow(vh::Window* dialog, const SlopeProblem& problem, const PointListEditor& editor, bool insert) {
    if (editor.inUse && !editor.inUse()) return;
    if (editor.beforePut && !editor.beforePut(dialog)) return;
    if (!ValidateDialogField(dialog, kRowField, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero) ||
        !ValidateDialogField(dialog, kPointField, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero))
        return;
    const int number = vh::GetDlgItemInt(dialog, kRowField);
    const int point = vh::GetDlgItemInt(dialog, kPointField);
    if (!problem.points.InUse(point)) {
        ShowResourceMessage(dialog, kMsgCannotFindPoint);
        FocusFieldText(dialog, kPointField);
        return;
    }
    vh::Control* list = List(dialog);
    // The list is hidden while it changes; each return after this must show it again.
    vh::ShowWindow(list, false);
    const int existing = FindListRowByNumber(list, number);
    // Removing the old row before the length check lets Copy replace a row of a full list.
    if (!insert && existing >= 0) list->DeleteString(existing);
    if (list->Count() >= kPointListLength) {
        vh::ShowWindow(list, true);
        ShowResourceMessageWithText(dialog, kMsgTooManyPoints, vh::Format("%d", kPointListLength));
        return;
    }
    int placed = -1;
    if (!insert || existing < 0) {
        placed = list->AddString(Row(editor, number, point));
    } else {
        placed = list->InsertString(existing, Row(editor, number, point));
        // Later rows go up by one from their own numbers, so gaps stay: 2 and 5 after the new 2
        // become 3 and 6.
        for (int r = placed + 1; r < list->Count(); ++r) {
            int n = 0, p = 0;
            if (ReadRow(list->RowText(r), n, p)) list->ReplaceString(r, Row(editor, n + 1, p));
        }
    }
    list->SetSel(-1, false);
    list->SetSel(placed, true);
    vh::ShowWindow(list, true);
    EnableRowButtons(dialog, true);
    FocusFieldText(dialog, kRowField);
}

}  // namespace

void FillPointList(vh::Window* dialog, const PointListEditor& editor, const PointList& points) {
    vh::Control* list = List(dialog);
    if (!list) return;
    list->SetTabStops({editor.tabStop});
    if (vh::Control* heads = vh::GetDlgItem(dialog, kColumnHeads)) heads->SetTabStops({editor.tabStop});
    vh::ShowWindow(list, false);
    list->ResetContent();
    // Rows are numbered anew from 1, whatever numbers were typed before; a full array has no
    // closing 0, hence the length test.
    for (int i = 0; i < kPointListLength && points[i] != 0; ++i)
        list->AddString(Row(editor, i + 1, points[i]));
    vh::ShowWindow(list, true);
}

PointList ListedPoints(vh::Window* dialog) {
    // Starts as zeros, so a list shorter than the array is closed by a 0.
    PointList points{};
    vh::Control* list = List(dialog);
    if (!list) return points;
    int k = 0;
    for (int r = 0; r < list->Count() && k < kPointListLength; ++r) {
        int row = 0, point = 0;
        if (ReadRow(list->RowText(r), row, point)) points[k++] = point;
    }
    return points;
}

void ClearPointListFields(vh::Window* dialog) {
    vh::SetDlgItemText(dialog, kRowField, "");
    vh::SetDlgItemText(dialog, kPointField, "");
}

bool OnPointListCommand(vh::Window* dialog, const SlopeProblem& problem, const PointListEditor& editor,
                        int id, unsigned code) {
    switch (id) {
        case kList:
            if (code == LBN_SELCHANGE) ShowSelectedRow(dialog);
            return true;
        case kCopy:
        case kInsert:
            if (code == BN_CLICKED) PutRow(dialog, problem, editor, id == kInsert);
            return true;
        case kDelete:
            if (code == BN_CLICKED) {
                vh::Control* list = List(dialog);
                const std::vector<int> rows = list->SelectedRows();
                // Works from the bottom up, as each deletion moves the rows below it: with 1 and 3
                // selected, deleting 1 first would turn 3 into 2.
                for (auto it = rows.rbegin(); it != rows.rend(); ++it) list->DeleteString(*it);
                list->SetSel(-1, false);
                EnableRowButtons(dialog, true);
            }
            return true;
        case kDeleteAll:
            if (code == BN_CLICKED) {
                List(dialog)->ResetContent();
                EnableRowButtons(dialog, true);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace vh::slope
