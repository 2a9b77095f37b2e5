/*
 * Runs a modal dialog that edits the point lists of the soil lines. The whole line table is copied
 * when it opens, and the line shown is unpacked further into a vector of point numbers that the
 * list box mirrors row for row. The buttons change that vector only; it is packed into the copy
 * when another line is chosen or OK is pressed, and OK then swaps the copy with the problem's
 * table. Cancel drops the copy, so the problem stays as it was.
 */
#include "slope/define/keyingeometry/keyin_lines_dialog.h"

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "slope/define/keyingeometry/keyin_list_controls.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int IDC_LINE_COMBO = 220;
constexpr int IDC_SOIL_NAME = 272;
constexpr int IDC_POINT_NUMBER = 273;
constexpr int IDC_POSITION = 316;
constexpr int kMsgCannotFindPoint = 1086;
constexpr int kMsgNoSoils = 1279;
constexpr int kMsgLineFull = 4551;  // "The maximum number of points allowed per line is "
constexpr int kLineTabStop = 24;

// The members current and points belong together: points holds the edits of line current until
// WriteBack stores them. While current is 0 no line has been shown and WriteBack does nothing.
struct LinesDialog {
    SlopeProblem& problem;
    std::vector<LineRecord> working;
    int current = 0;          // the line shown
    std::vector<int> points;  // its points in list order
};

void FillLineList(vh::Dialog& dialog, const LinesDialog& s, int selectedRow) {
    vh::Control* list = vh::GetDlgItem(&dialog, IDC_KEYIN_LIST);
    // Drawing is held back until the list is complete, so that it does not flicker row by row.
    list->SetRedraw(false);
    list->ResetContent();
    for (std::size_t i = 0; i < s.points.size(); ++i)
        list->AddString(vh::Format("%3d%c%d", static_cast<int>(i) + 1, '\t', s.points[i]));
    // A negative row leaves nothing selected.
    if (selectedRow >= 0) list->SetSel(selectedRow, true);
    list->SetRedraw(true);
}

// The line shown goes back into the working copy in list order.
void WriteBack(LinesDialog& s) {
    if (s.current < 1 || s.current > static_cast<int>(s.working.size())) return;
    PointList& list = s.working[static_cast<std::size_t>(s.current - 1)].points;
    // Clearing first gives a shortened list its ending zeros. When 4, 9, 2, 7 is cut to 4, 9 the
    // rest must become 0, or 2 and 7 would come back the next time the line is shown.
    list.fill(0);
    for (std::size_t i = 0; i < s.points.size() && i < list.size(); ++i) list[i] = s.points[i];
}

void ShowLine(vh::Dialog& dialog, LinesDialog& s, int number) {
    // Must come before current changes; otherwise the edits of the line being left would be lost
    // or stored under the new number.
    WriteBack(s);
    s.current = number;
    s.points.clear();
    // Line number n is kept in slot n - 1, which OnLineChosen has checked to be within the table.
    const PointList& list = s.working[static_cast<std::size_t>(number - 1)].points;
    for (int i = 0; i < PointListCount(list); ++i) s.points.push_back(list[static_cast<std::size_t>(i)]);
    FillLineList(dialog, s, -1);
    const SlopeSoilRecord* soil = s.problem.soils.Find(number);
    vh::SetDlgItemText(&dialog, IDC_SOIL_NAME, soil ? soil->name : std::string());
    // The fields are emptied so that a position and point of the previous line are not applied to
    // this one.
    vh::SetDlgItemText(&dialog, IDC_POINT_NUMBER, "");
    vh::SetDlgItemText(&dialog, IDC_POSITION, "");
}

void OnLineChosen(vh::Dialog& dialog, LinesDialog& s) {
    const vh::Control* combo = vh::GetDlgItem(&dialog, IDC_LINE_COMBO);
    if (combo->CurSel() < 0) return;
    // The row holds the number padded to three places; atoi skips the leading blanks, so "  7"
    // gives 7.
    const int number = std::atoi(combo->RowText(combo->CurSel()).c_str());
    // Choosing the line already shown changes nothing, which keeps its list selection.
    if (number != s.current && number >= 1 && number <= static_cast<int>(s.working.size()))
        ShowLine(dialog, s, number);
}

void OnRowSelection(vh::Dialog& dialog, const LinesDialog& s) {
    const std::vector<int> rows = vh::GetDlgItem(&dialog, IDC_KEYIN_LIST)->SelectedRows();
    // Copy and Insert work on one position, so they are off while several rows are selected.
    // Delete stays available.
    vh::EnableDlgItem(&dialog, IDC_KEYIN_COPY, rows.size() <= 1);
    vh::EnableDlgItem(&dialog, IDC_KEYIN_INSERT, rows.size() <= 1);
    if (rows.size() != 1 || rows[0] >= static_cast<int>(s.points.size())) return;
    vh::SetDlgItemText(&dialog, IDC_POSITION, vh::Format("%d", rows[0] + 1));
    vh::SetDlgItemText(&dialog, IDC_POINT_NUMBER,
                       vh::Format("%d", s.points[static_cast<std::size_t>(rows[0])]));
}

void FocusPosition(vh::Dialog& dialog) {
    vh::Control* field = vh::GetDlgItem(&dialog, IDC_POSITION);
    vh::SetFocus(field);
    field->SetEditSelection(0, -1);
}

void PutPoint(vh::Dialog& dialog, LinesDialog& s, bool insert) {
    // Both fields must hold a whole number above zero before either is read; the first that fails
    // ends the command.
    if (!ValidateDialogField(&dialog, IDC_POSITION, IsValidInteger, kAboveZero,
                             kMsgKeyInNotIntegerAboveZero) ||
        !ValidateDialogField(&dialog, IDC_POINT_NUMBER, IsValidInteger, kAboveZero,
                             kMsgKeyInNotIntegerAboveZero))
        return;
    const int position = vh::GetDlgItemInt(&dialog, IDC_POSITION);
    const int point = vh::GetDlgItemInt(&dialog, IDC_POINT_NUMBER);
    // A line may only refer to points that exist. The refused number is selected so that typing
    // replaces it.
    if (!s.problem.points.InUse(point)) {
        ShowResourceMessage(&dialog, kMsgCannotFindPoint);
        vh::Control* field = vh::GetDlgItem(&dialog, IDC_POINT_NUMBER);
        vh::SetFocus(field);
        field->SetEditSelection(0, -1);
        return;
    }
    // Positions count from 1. With four points, position 4 exists, while 5 and 9 both mean a new
    // one.
    const bool existing = position <= static_cast<int>(s.points.size());
    // Replacing a point does not lengthen the list, so a full line refuses only insertion and
    // appending.
    if ((insert || !existing) && static_cast<int>(s.points.size()) >= kPointListLength) {
        ShowResourceMessageWithText(&dialog, kMsgLineFull, vh::Format("%d", kPointListLength));
        return;
    }
    int row;
    // With points 4, 9, 2, position 2 and point 7, Insert gives 4, 7, 9, 2 and Copy gives 4, 7, 2.
    if (existing && insert) {
        row = position - 1;
        s.points.insert(s.points.begin() + row, point);
    } else if (existing) {
        row = position - 1;
        s.points[static_cast<std::size_t>(row)] = point;
    } else {
        // Positions keep no gaps: a new one goes after the last.
        s.points.push_back(point);
        row = static_cast<int>(s.points.size()) - 1;
    }
    FillLineList(dialog, s, row);
    FocusPosition(dialog);
}

void DeleteRows(vh::Dialog& dialog, LinesDialog& s, bool all) {
    if (all) {
        s.points.clear();
    } else {
        const std::vector<int> rows = vh::GetDlgItem(&dialog, IDC_KEYIN_LIST)->SelectedRows();
        // Rows are erased from the last to the first, so that an erasure does not shift the rows
        // still to come. This relies on the selected rows being in ascending order.
        for (auto r = rows.rbegin(); r != rows.rend(); ++r)
            if (*r < static_cast<int>(s.points.size())) s.points.erase(s.points.begin() + *r);
    }
    FillLineList(dialog, s, -1);
    // The refilled list has no selection, so the buttons that a multiple selection may have
    // disabled are turned on again.
    vh::EnableDlgItem(&dialog, IDC_KEYIN_COPY, true);
    vh::EnableDlgItem(&dialog, IDC_KEYIN_INSERT, true);
}

void InitLines(vh::Dialog& dialog, LinesDialog& s) {
    CentreDialogOverView(&dialog);
    vh::GetDlgItem(&dialog, IDC_KEYIN_LIST)->SetTabStops({kLineTabStop});
    vh::Control* combo = vh::GetDlgItem(&dialog, IDC_LINE_COMBO);
    for (const LineRecord& line : s.working)
        if (line.number != 0) combo->AddString(vh::Format("%3d", line.number));
    combo->SetCurSel(0);
    // Called directly, because a Win32 combo box sends no CBN_SELCHANGE for a selection made by
    // code.
    OnLineChosen(dialog, s);
    vh::SetFocus(combo);
}

vh::LRESULT KeyInLinesProc(vh::Dialog& dialog, LinesDialog& s, unsigned message, vh::WPARAM wParam) {
    if (message == WM_INITDIALOG) {
        InitLines(dialog, s);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const unsigned code = vh::HIWORD(wParam);
    switch (vh::LOWORD(wParam)) {
        case IDC_LINE_COMBO:
            if (code == CBN_SELCHANGE) OnLineChosen(dialog, s);
            return 1;
        case IDC_KEYIN_LIST:
            if (code == LBN_SELCHANGE) OnRowSelection(dialog, s);
            return 1;
        case IDC_KEYIN_COPY:
        case IDC_KEYIN_INSERT:
            PutPoint(dialog, s, vh::LOWORD(wParam) == IDC_KEYIN_INSERT);
            return 1;
        case IDC_KEYIN_DELETE:
        case IDC_KEYIN_DELETE_ALL:
            DeleteRows(dialog, s, vh::LOWORD(wParam) == IDC_KEYIN_DELETE_ALL);
            return 1;
        case IDOK:
            // The line shown may have edits that are still only in its vector, so they must reach
            // the copy before the swap.
            WriteBack(s);
            s.problem.lines.Slots().swap(s.working);
            vh::definecore::g_modified = 1;
            RepaintView();
            vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int RunKeyInLinesDialog(vh::Window* owner, SlopeProblem& problem) {
    // Unused slots do not count: a table with nothing but zero numbers would leave the combo box
    // empty and no line to show.
    bool any = false;
    for (const LineRecord& line : problem.lines.Slots()) any = any || line.number != 0;
    if (!any) {
        ShowResourceMessage(owner, kMsgNoSoils);
        return 0;
    }
    LinesDialog state{problem, {}, 0, {}};
    try {
        // The copy is made before the dialog opens, so running out of memory here leaves the
        // problem untouched.
        state.working = problem.lines.Slots();
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
    // The call lasts until the dialog closes, so the handler can refer to the local state.
    return vh::DialogBoxParam(IDD_KEYIN_LINES, owner,
                              [&state](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) {
                                  return KeyInLinesProc(d, state, m, w);
                              });
}

}  // namespace vh::slope
