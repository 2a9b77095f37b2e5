/*
 * Moves a curve between the rows the list shows and the working points it is fitted from.
 * ReadFunctionPointList builds sorted points from the rows; ReplaceFunctionPoints and
 * RefreshFunctionPointList go the other way through TakePoints. Once either has succeeded, row i
 * and point i are the same point, so one set of selection indices serves both. RefitFunctionCurve
 * then computes the slopes and the smoothed copy, on which the value at x = 0 rests; a caller of
 * RefreshFunctionPointList has to call it itself. New vectors are built aside and swapped in when
 * complete.
 */
#include "definecore/functions/function_point_list.h"

#include <algorithm>
#include <new>
#include <numeric>

#include "framework/core/messages.h"
#include "framework/core/spline_messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "numerics/function_spline.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"

using vh::numerics::FunctionPoint;

namespace vh::definecore {

namespace {

constexpr int kMsgVerticalLine = 1258;
constexpr int kMsgNotEnoughMemory = 1869;

vh::Window* MessageOwnerOfEditor() {
    FunctionEditorState& e = FunctionEditor();
    return e.editor ? e.editor : vh::framework::MessageOwner();
}

void Tell(int messageId) {
    vh::framework::ShowResourceMessage(MessageOwnerOfEditor(), messageId);
}

vh::Control* PointList() {
    FunctionEditorState& e = FunctionEditor();
    return e.editor ? vh::GetDlgItem(e.editor, IDC_FUNCTION_POINT_LIST) : nullptr;
}

void RepaintGraph() {
    if (FunctionEditor().repaintGraph) FunctionEditor().repaintGraph();
}

void ShowGraphSelection() {
    if (FunctionEditor().showGraphSelection) FunctionEditor().showGraphSelection();
}

// The order that sorts the items by x, equal x keeping their order.
template <class Item>
std::vector<int> OrderByX(const std::vector<Item>& items) {
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // order[i] is the old index of the item that comes to place i: x of 3, 1, 2 gives 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return items[static_cast<std::size_t>(a)].x < items[static_cast<std::size_t>(b)].x;
    });
    return order;
}

// Compares neighbours, so the points must be sorted by x.
bool HasVerticalLine(const std::vector<FunctionPoint>& points) {
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].x == points[i - 1].x) return true;
    return false;
}

// Whether the row shows the point: then it keeps its value as entered, so that a value loaded or typed
// with more digits than the list shows is never cut. A conductivity <= 0 is fitted as log10 = 0 but
// stands for no point of the curve.
bool RowHoldsPoint(const PointRow& r, const FunctionPoint& p) {
    // Without this a row of -5 would match a point at log10 = 0 and go on showing -5 where the
    // curve passes through 1.
    if (FunctionEditor().yAxisKind == kLogAxis && !(r.y > 0)) return false;
    // Exact equality works for an unchanged point because its y came from the same WorkingY of the
    // same stored float.
    return r.x == p.x && WorkingY(r.y) == p.y;
}

float ShownYOfPoint(const FunctionPoint& p, const std::vector<PointRow>& rows) {
    for (const PointRow& r : rows)
        if (RowHoldsPoint(r, p)) return r.y;
    return ShownY(p.y);
}

// Takes sorted points as the working points with their rows numbered 1 to n.
void TakePoints(std::vector<FunctionPoint> points, std::vector<int> selection) {
    FunctionEditorState& e = FunctionEditor();
    std::vector<PointRow> rows(points.size());
    // Looks values up in the old rows, so e.rows is replaced after the loop; running out of memory
    // up to there leaves the state as it was.
    for (std::size_t i = 0; i < points.size(); ++i)
        rows[i] = PointRow{static_cast<int>(i) + 1, points[i].x, ShownYOfPoint(points[i], e.rows)};
    std::sort(selection.begin(), selection.end());
    selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
    std::erase_if(selection, [&](int i) { return i < 0 || i >= static_cast<int>(points.size()); });
    e.rows.swap(rows);
    e.points.swap(points);
    e.selection.swap(selection);
    FillFunctionPointList();
}

void SetField(int id, const std::string& text) {
    if (FunctionEditor().editor) vh::SetDlgItemText(FunctionEditor().editor, id, text);
}

}  // namespace

std::string PointRowText(const PointRow& row) {
    return vh::Format("%5d%c%11.4e%c%11.4e", row.number, '\t', row.x, '\t', row.y);
}

void FillFunctionPointList() {
    const FunctionEditorState& e = FunctionEditor();
    vh::Control* list = PointList();
    if (!list) return;
    list->SetRedraw(false);
    list->ResetContent();
    for (const PointRow& row : e.rows) list->InsertString(-1, PointRowText(row));
    for (int i : e.selection) list->SetSel(i, true);
    list->SetRedraw(true);
    ShowSelectedPointRow();
}

int ReadFunctionPointList() {
    FunctionEditorState& e = FunctionEditor();
    std::vector<PointRow> rows;
    std::vector<FunctionPoint> points;
    try {
        const std::vector<int> order = OrderByX(e.rows);
        for (int i : order) {
            PointRow row = e.rows[static_cast<std::size_t>(i)];
            const float y = WorkingY(row.y);
            // The row is its own sole candidate: 2.5 comes back as entered, -5 matches nothing and
            // becomes ShownY(0).
            row.y = ShownYOfPoint(FunctionPoint{row.x, y, 0}, {row});  // a conductivity <= 0 shows as 1
            row.number = static_cast<int>(rows.size()) + 1;
            rows.push_back(row);
            points.push_back(FunctionPoint{row.x, y, 0});
        }
    } catch (const std::bad_alloc&) {
        e.points.clear();
        e.smoothed.clear();
        e.selection.clear();
        Tell(kMsgNotEnoughMemory);
        return -1;
    }
    // Tested on the local copies before the swap: on failure the rows stay as entered for
    // correction, while the old points, which no longer fit them, are dropped.
    if (HasVerticalLine(points)) {
        e.points.clear();
        e.smoothed.clear();
        e.selection.clear();
        Tell(kMsgVerticalLine);
        return -1;
    }
    e.rows.swap(rows);
    e.points.swap(points);
    e.selection.clear();
    FillFunctionPointList();
    if (e.points.size() > 1) RefitFunctionCurve(true);
    return static_cast<int>(e.points.size());
}

bool ReplaceFunctionPoints(std::vector<FunctionPoint> points, std::vector<int> selection) {
    try {
        TakePoints(std::move(points), std::move(selection));
    } catch (const std::bad_alloc&) {
        Tell(kMsgNotEnoughMemory);
        return false;
    }
    RefitFunctionCurve(true);
    return true;
}

void RefreshFunctionPointList() {
    FunctionEditorState& e = FunctionEditor();
    try {
        const std::vector<int> order = OrderByX(e.points);
        std::vector<FunctionPoint> sorted;
        // The inverse of order, from old index to new: x of 3, 1, 2 gives 2, 0, 1, so a selected
        // point 0 is followed to place 2.
        std::vector<int> newIndex(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            sorted.push_back(e.points[static_cast<std::size_t>(order[i])]);
            newIndex[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        }
        std::vector<int> selection;
        for (int i : e.selection)
            if (i >= 0 && i < static_cast<int>(newIndex.size()))
                selection.push_back(newIndex[static_cast<std::size_t>(i)]);
        TakePoints(std::move(sorted), std::move(selection));
    } catch (const std::bad_alloc&) {
        Tell(kMsgNotEnoughMemory);
    }
}

void RefitFunctionCurve(bool update) {
    FunctionEditorState& e = FunctionEditor();
    const int n = static_cast<int>(e.points.size());
    if (n >= 2) {
        // The curve is drawn whatever the fits say; what stopped them is told over the editor.
        vh::numerics::SplineFailures slopeFit;
        vh::numerics::Weighted_Spline(e.points.data(), n, e.exponent.parameter, &slopeFit);
        vh::framework::ShowSplineFailures(MessageOwnerOfEditor(), slopeFit);
        // Emptied first, so that with weight 0 no earlier smoothed curve is left over.
        e.smoothed.clear();
        if (e.fitWeight.parameter > 0) {
            try {
                e.smoothed.resize(e.points.size());
                vh::numerics::SplineFailures smoothing;
                vh::numerics::SmoothAndFitFunction(e.points.data(), e.smoothed.data(), n,
                                                   e.fitWeight.parameter, e.exponent.parameter, &smoothing);
                vh::framework::ShowSplineFailures(MessageOwnerOfEditor(), smoothing);
            } catch (const std::bad_alloc&) {
                e.smoothed.clear();
                Tell(kMsgNotEnoughMemory);
            }
        }
        // ApplyFunctionValueAtZero passes false so that the text the user typed is not
        // overwritten.
        if (update) ShowFunctionValueAtZero();
    }
    RepaintGraph();
}

void ShowSelectionInList() {
    vh::Control* list = PointList();
    if (!list) return;
    // Row -1 means all rows. The graph is not told, as the selection came from it.
    list->SetSel(-1, false);
    for (int i : FunctionEditor().selection) list->SetSel(i, true);
    ShowSelectedPointRow();
}

void TakeSelectionFromList() {
    FunctionEditorState& e = FunctionEditor();
    vh::Control* list = PointList();
    if (!list) return;
    e.selection = list->SelectedRows();
    // After a failed read the list has rows without working points; their indices must not reach
    // the selection.
    std::erase_if(e.selection, [&](int i) { return i >= static_cast<int>(e.points.size()); });
    ShowSelectedPointRow();
    ShowGraphSelection();
}

void ShowSelectedPointRow() {
    const FunctionEditorState& e = FunctionEditor();
    vh::Control* list = PointList();
    if (!list) return;
    const std::vector<int> selected = list->SelectedRows();
    if (selected.size() == 1 && selected[0] < static_cast<int>(e.rows.size())) {
        const PointRow& row = e.rows[static_cast<std::size_t>(selected[0])];
        SetField(IDC_FUNCTION_ROW_NUMBER, vh::Format("%d", row.number));
        SetField(IDC_FUNCTION_ROW_X, vh::Format("%11.4e", row.x));
        SetField(IDC_FUNCTION_ROW_Y, vh::Format("%11.4e", row.y));
    }
    // Also enabled with nothing selected, so a typed point can be added.
    vh::EnableDlgItem(e.editor, IDC_FUNCTION_COPY, selected.size() <= 1);
}

int PutFunctionPointRow(int number, float x, float y) {
    FunctionEditorState& e = FunctionEditor();
    // Checked before anything changes, so a refusal leaves the rows as they were. The row being
    // replaced may keep its own x.
    for (const PointRow& r : e.rows)
        if (r.number != number && r.x == x) {
            Tell(kMsgVerticalLine);
            return 0;
        }
    // Asked now, because ReadFunctionPointList clears the selection and refills the list.
    const bool oneSelected = PointList() && PointList()->SelectedRows().size() == 1;
    const PointRow row{number, x, y};
    // Finds the first row with this number or a higher one: of rows 1 to 3, number 2 is replaced
    // and 9 is appended. The read then renumbers by x.
    auto at =
        std::find_if(e.rows.begin(), e.rows.end(), [&](const PointRow& r) { return r.number >= number; });
    if (at != e.rows.end() && at->number == number)
        *at = row;
    else
        e.rows.insert(at, row);
    if (ReadFunctionPointList() < 0) return 1;
    if (oneSelected) {
        // The sort may have moved the row: giving row 1 of x = 1, 2, 3 an x of 9 makes it row 3.
        // It is found by x, which is unique after a successful read.
        for (std::size_t i = 0; i < e.rows.size(); ++i)
            if (e.rows[i].x == x) e.selection = {static_cast<int>(i)};
        FillFunctionPointList();
        ShowGraphSelection();
    }
    return 1;
}

void DeleteFunctionPointRows(const std::vector<int>& rows) {
    FunctionEditorState& e = FunctionEditor();
    std::vector<int> doomed = rows;
    // Highest index first, since an erase moves the rows after it down: removing 1 before 3 would
    // shift row 3 to 2. The indices must differ from one another.
    std::sort(doomed.begin(), doomed.end(), std::greater<>());
    for (int r : doomed)
        if (r >= 0 && r < static_cast<int>(e.rows.size())) e.rows.erase(e.rows.begin() + r);
    e.selection.clear();
    if (e.rows.size() >= 2)
        ReadFunctionPointList();
    else
        FillFunctionPointList();
}

void DeleteAllFunctionPointRows() {
    FunctionEditorState& e = FunctionEditor();
    e.rows.clear();
    e.selection.clear();
    FillFunctionPointList();
}

bool FunctionValueAtZero(float& value) {
    const FunctionEditorState& e = FunctionEditor();
    const int n = static_cast<int>(e.points.size());
    if (n < 2) return false;
    // The sizes differ when the smoothed copy could not be allocated; the unsmoothed curve then
    // serves.
    const bool smoothed = e.fitWeight.parameter > 0 && e.smoothed.size() == e.points.size();
    const FunctionPoint* curve = smoothed ? e.smoothed.data() : e.points.data();
    // No extrapolation: points from x = 2 to 8 give the y at 2. An end exactly at 0 goes to the
    // spline.
    if (curve[n - 1].x < 0)
        value = curve[n - 1].y;
    else if (curve[0].x > 0)
        value = curve[0].y;
    else
        value = vh::numerics::EvaluateFunctionSpline(curve, n, 0.0f);
    return true;
}

namespace {

vh::Control* ValueAtZeroField() {
    FunctionEditorState& e = FunctionEditor();
    vh::Control* field = e.editor ? vh::GetDlgItem(e.editor, IDC_FUNCTION_VALUE_AT_ZERO) : nullptr;
    // A disabled field counts as absent, so showing and applying both do nothing.
    return field && field->IsEnabled() ? field : nullptr;
}

}  // namespace

void ShowFunctionValueAtZero() {
    float value = 0;
    if (!ValueAtZeroField() || !FunctionValueAtZero(value)) return;
    SetField(IDC_FUNCTION_VALUE_AT_ZERO, vh::Format("%11.4e", ShownY(value)));
}

int ApplyFunctionValueAtZero() {
    FunctionEditorState& e = FunctionEditor();
    float current = 0;
    if (!ValueAtZeroField() || !FunctionValueAtZero(current)) return 0;
    // Both sides are rounded to the field's digits. On a linear axis a curve value of 1.234567
    // shows as 1.2346; unrounded, an untouched field would shift the curve.
    current = RoundThroughText(current);
    const float typed = RoundThroughText(
        WorkingY(static_cast<float>(vh::framework::GetDlgItemFloat(e.editor, IDC_FUNCTION_VALUE_AT_ZERO))));
    if (typed == current) return 0;
    const float shift = typed - current;
    // On a logarithmic axis this scales the conductivities: a shift from -5 to -4 multiplies each
    // by 10.
    for (FunctionPoint& p : e.points) p.y += shift;
    RefreshFunctionPointList();
    RefitFunctionCurve(false);
    return 1;
}

}  // namespace vh::definecore
