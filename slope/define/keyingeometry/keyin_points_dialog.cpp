/*
 * Runs a modal dialog that edits the problem's points as a vector of numbers and coordinates. The
 * vector is gathered from the used slots, kept in number order through each edit and shown row for
 * row in the list box, so that a list row is also an index into the vector. OK hands it to
 * StoreKeyedPoints, which builds a new point table, swaps it in and then brings the references and
 * anchors into line with it. Until that swap the problem is not changed.
 */
#include "slope/define/keyingeometry/keyin_points_dialog.h"

#include <algorithm>
#include <new>

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/document/problem_table.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/define/keyingeometry/keyin_list_controls.h"
#include "slope/files/slope_geometry.h"
#include "slope/files/slope_problem.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int IDC_X = 254;
constexpr int IDC_Y = 255;
constexpr int IDC_NUMBER = 273;
constexpr int kPointTabStops[] = {28, 88};

// Fixed widths line the columns up: x = 3.5 is written as 3.5000e+00, with one blank before it.
std::string RowText(const KeyedPoint& p) {
    return vh::Format("%5d%c%11.4e%c%11.4e", p.number, '\t', p.x, '\t', p.y);
}

// The rows in number order, as the list shows them.
void FillList(vh::Dialog& dialog, const std::vector<KeyedPoint>& rows, int selectedNumber) {
    vh::Control* list = vh::GetDlgItem(&dialog, IDC_KEYIN_LIST);
    list->SetRedraw(false);
    list->ResetContent();
    for (const KeyedPoint& p : rows) {
        const int row = list->AddString(RowText(p));
        // Keyed numbers start at 1, so a selectedNumber of 0 leaves nothing selected.
        if (p.number == selectedNumber) list->SetSel(row, true);
    }
    list->SetRedraw(true);
}

void FocusNumber(vh::Dialog& dialog) {
    vh::Control* number = vh::GetDlgItem(&dialog, IDC_NUMBER);
    vh::SetFocus(number);
    number->SetEditSelection(0, -1);
}

void OnSelection(vh::Dialog& dialog, const std::vector<KeyedPoint>& rows) {
    const std::vector<int> selected = vh::GetDlgItem(&dialog, IDC_KEYIN_LIST)->SelectedRows();
    // Copy takes its values from fields that describe one point, so it is off while several rows
    // are selected.
    vh::EnableDlgItem(&dialog, IDC_KEYIN_COPY, selected.size() <= 1);
    // The fields keep their contents unless exactly one row is selected.
    if (selected.size() != 1 || selected[0] >= static_cast<int>(rows.size())) return;
    const KeyedPoint& p = rows[static_cast<std::size_t>(selected[0])];
    vh::SetDlgItemText(&dialog, IDC_NUMBER, vh::Format("%d", p.number));
    SetDlgItemFloat(&dialog, IDC_X, "%1.5g", p.x);
    SetDlgItemFloat(&dialog, IDC_Y, "%1.5g", p.y);
}

void CopyPoint(vh::Dialog& dialog, std::vector<KeyedPoint>& rows) {
    // The number must be above zero, while the coordinates may have any real value. Nothing is
    // read until all three fields pass.
    if (!ValidateDialogField(&dialog, IDC_NUMBER, IsValidInteger, kAboveZero, kMsgKeyInNotIntegerAboveZero) ||
        !ValidateDialogField(&dialog, IDC_X, IsValidReal, kAnyValue, kMsgKeyInNotReal) ||
        !ValidateDialogField(&dialog, IDC_Y, IsValidReal, kAnyValue, kMsgKeyInNotReal))
        return;
    const KeyedPoint p{vh::GetDlgItemInt(&dialog, IDC_NUMBER),
                       static_cast<float>(GetDlgItemFloat(&dialog, IDC_X)),
                       static_cast<float>(GetDlgItemFloat(&dialog, IDC_Y))};
    // The table holds no more points than the drawing modes allow.
    if (p.number > kMaxSlopePoints) {
        ReportNotEnoughMemory();
        FocusNumber(dialog);
        return;
    }
    try {
        // The binary search needs rows in number order and keeps them so. With points 2, 5, 9,
        // keying 5 replaces that row, 7 goes in before 9, and 12 goes to the end.
        const auto at = std::lower_bound(rows.begin(), rows.end(), p.number,
                                         [](const KeyedPoint& r, int n) { return r.number < n; });
        // The end is tested first, since there is no row to compare when the number is above all
        // the others.
        if (at != rows.end() && at->number == p.number)
            *at = p;
        else
            rows.insert(at, p);
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return;
    }
    FillList(dialog, rows, p.number);
    FocusNumber(dialog);
}

void DeleteSelected(vh::Dialog& dialog, std::vector<KeyedPoint>& rows, bool all) {
    if (all) {
        rows.clear();
    } else {
        const std::vector<int> selected = vh::GetDlgItem(&dialog, IDC_KEYIN_LIST)->SelectedRows();
        // Erasing from the last row back keeps the indices of the rows still to be erased valid,
        // given that they come in ascending order.
        for (auto r = selected.rbegin(); r != selected.rend(); ++r)
            if (*r < static_cast<int>(rows.size())) rows.erase(rows.begin() + *r);
    }
    FillList(dialog, rows, 0);
    // Nothing is selected after the refill, so Copy, which a multiple selection may have disabled,
    // is available again.
    vh::EnableDlgItem(&dialog, IDC_KEYIN_COPY, true);
}

vh::LRESULT KeyInPointsProc(vh::Dialog& dialog, SlopeProblem& problem, std::vector<KeyedPoint>& rows,
                            unsigned message, vh::WPARAM wParam) {
    if (message == WM_INITDIALOG) {
        CentreDialogOverView(&dialog);
        vh::GetDlgItem(&dialog, IDC_KEYIN_LIST)
            ->SetTabStops({std::begin(kPointTabStops), std::end(kPointTabStops)});
        FillList(dialog, rows, 0);
        FocusNumber(dialog);
        // By Win32 convention 0 keeps the focus that was just set; otherwise the dialog would
        // choose the first control itself.
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDC_KEYIN_LIST:
            if (vh::HIWORD(wParam) == LBN_SELCHANGE) OnSelection(dialog, rows);
            return 1;
        case IDC_KEYIN_COPY:
            CopyPoint(dialog, rows);
            return 1;
        case IDC_KEYIN_DELETE:
        case IDC_KEYIN_DELETE_ALL:
            DeleteSelected(dialog, rows, vh::LOWORD(wParam) == IDC_KEYIN_DELETE_ALL);
            return 1;
        case IDOK:
            // When storing fails the dialog stays open with its rows, so the keyed points are not
            // lost.
            if (!StoreKeyedPoints(problem, rows)) return 1;
            vh::definecore::g_modified = 1;
            RepaintView();
            vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 1);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int StoreKeyedPoints(SlopeProblem& problem, const std::vector<KeyedPoint>& rows) {
    int highest = 0;
    // Without rows this stays 0, and the table ends up empty.
    for (const KeyedPoint& p : rows) highest = std::max(highest, p.number);
    std::vector<SlopePointRecord> points;
    try {
        // Starting from the present records keeps the other values of a point, such as its load or
        // head; only number and coordinates are written below.
        points = problem.points.Slots();
        // Every slot is first marked unused, so a point deleted in the dialog stays so unless its
        // row sets the number again.
        for (SlopePointRecord& p : points) p.number = 0;
        // Growing happens here, where a failure can still be reported with the problem unchanged.
        // The later resize can only shrink the table or leave its size alone.
        if (static_cast<int>(points.size()) < highest) points.resize(static_cast<std::size_t>(highest));
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
    for (const KeyedPoint& row : rows) {
        // A number below 1 would index in front of the table.
        if (row.number < 1) continue;
        SlopePointRecord& slot = points[static_cast<std::size_t>(row.number - 1)];
        slot.number = row.number;
        slot.x = row.x;
        slot.y = row.y;
    }
    // Cuts unused slots from the end. With six slots and rows for points 2 and 4, four slots
    // remain, of which 1 and 3 are unused.
    points.resize(static_cast<std::size_t>(highest));
    problem.points.Slots().swap(points);
    // Comes after the swap, because references have to be checked against the new table.
    PurgeMissingPointReferences(problem);
    // Coordinates may have changed, so each used anchor is located again from the new points.
    for (AnchorRecord& anchor : problem.anchors.Slots())
        if (anchor.number != 0) LocateAnchorPoint(problem.points, anchor);
    return 1;
}

int RunKeyInPointsDialog(vh::Window* owner, SlopeProblem& problem) {
    std::vector<KeyedPoint> rows;
    try {
        // Slot order is number order, which gives CopyPoint the sorted rows its search needs.
        for (const SlopePointRecord& p : problem.points.Slots())
            if (p.number != 0) rows.push_back({p.number, p.x, p.y});
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
    // The handler refers to the local rows, which last until the dialog has closed.
    return vh::DialogBoxParam(IDD_KEYIN_POINTS, owner,
                              [&problem, &rows](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) {
                                  return KeyInPointsProc(d, problem, rows, m, w);
                              });
}

}  // namespace vh::slope
