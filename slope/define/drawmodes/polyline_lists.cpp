/*
 * Turns clicks in the view into point numbers stored in the fixed-length lists of the slope
 * problem, where a 0 entry ends a list. OnPolylineClick finds the list of the current kind, gets a
 * point from PickOrAddPoint and writes it at the index held in the drawing state's placed count;
 * with the insert flag it hands over to InsertPointOnPolyline instead. Soil lines can borrow
 * points from the line above, at their first point and again through FollowUpperLineToEnd. The
 * shared rubber band follows the placed points, so list, count and band have to change together.
 */
#include "slope/define/drawmodes/polyline_lists.h"

#include <algorithm>

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/rubber_band.h"
#include "framework/page/view_surface.h"
#include "platform/base/format.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/drawmodes/view_feedback.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/define/geometry/point_lists.h"
#include "slope/define/slipdialogs/keyin_fields.h"
#include "slope/files/slope_view_flags.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kTakenOverPen = 4;

template <class Table>
PointList* ListIn(Table& table, int number) {
    // The number is checked before the slot is read, and a slot whose own number is 0 counts as
    // having no record.
    return table.IsValidNumber(number) && table.Slot(number).number != 0 ? &table.Slot(number).points
                                                                         : nullptr;
}

void ReportFullList() {
    ShowResourceMessageWithText(nullptr, kMsgListFull, vh::Format("%-3d", kPointListLength));
}

// Looks only at the first `placed` entries, so numbers left further along from earlier contents do
// not block a click. The limit is clamped to keep the search inside the array.
bool AlreadyPlaced(const PointList& list, int placed, int number) {
    return std::find(list.begin(), list.begin() + std::min(placed, kPointListLength), number) !=
           list.begin() + std::min(placed, kPointListLength);
}

void InvalidatePoint(const SlopeProblem& problem, int number) {
    InvalidatePointArea(PointPagePosition(problem, number), false);
}

}  // namespace

int ModeOfPolyline(Polyline kind) {
    // Indexed by the enumerator's value, so the entries must stay in the order of Polyline, as
    // must the pens in PensOfPolyline.
    static constexpr int kModes[] = {kModeDrawLines,    kModeDrawSpecifiedSlip, kModeDrawPiezometric,
                                     kModeDrawContours, kModeDrawPressureLines, kModeDrawCrackLine};
    return kModes[static_cast<int>(kind)];
}

// Searches the table of ModeOfPolyline backwards, so a mode is entered in one place only. `kind`
// is left untouched when the mode is not found.
bool PolylineOfMode(int mode, Polyline& kind) {
    for (int k = 0; k < kPolylineKinds; ++k) {
        if (ModeOfPolyline(static_cast<Polyline>(k)) != mode) continue;
        kind = static_cast<Polyline>(k);
        return true;
    }
    return false;
}

PointList* FindPolylineList(SlopeProblem& problem, Polyline kind, int number) {
    switch (kind) {
        case Polyline::SoilLines:
            return ListIn(problem.lines, number);
        case Polyline::SlipSurfaces:
            return ListIn(problem.slipSurfaces, number);
        case Polyline::Piezometric:
            return ListIn(problem.piezometricLines, number);
        case Polyline::Contours:
            return ListIn(problem.pressureContours, number);
        case Polyline::PressureLines:
            return ListIn(problem.pressureLines, number);
        case Polyline::TensionCrack:
            return &problem.tensionCrack.points;
    }
    return nullptr;
}

PolylinePens PensOfPolyline(Polyline kind) {
    // Each row holds the moving band, placed segment, resume and finish pens, in the field order
    // of PolylinePens.
    static constexpr PolylinePens kPens[] = {
        {0, 13, 13, 0}, {0, 13, 13, 1}, {11, 12, 12, 8}, {11, 12, 12, 8}, {11, 13, 13, 0}, {0, 13, 13, 0},
    };
    return kPens[static_cast<int>(kind)];
}

int PickOrAddPoint(SlopeProblem& problem, double x, double y, bool& created) {
    created = false;
    // The raw click position is searched before any grid snapping, so an existing point off the
    // grid can still be picked. The cursor is moved onto the point found.
    if (const int near = FindPointNear(problem, x, y); near != 0) {
        MoveCursorToPagePoint(PointPagePosition(problem, near));
        return near;
    }
    if (g_gridSnap) SnapToGrid(&x, &y, 1);
    // Slots count from 0 and point numbers from 1: slot 0 is point 1. That leaves 0 free to mean
    // no point and the end of a list.
    const int slot = AddPoint(problem, x, y);
    if (slot < 0) return 0;
    created = true;
    return slot + 1;
}

int OnPolylineClick(SlopeProblem& problem, SlopeDrawingState& state, Polyline kind, double x, double y) {
    PolylineState& s = state.Of(kind);
    if (s.insert) return InsertPointOnPolyline(problem, state, kind, x, y) ? 1 : 0;
    PointList* list = FindPolylineList(problem, kind, s.list);
    if (!list) return 0;
    // Tested before a point is made, so a click on a full list leaves no unused point in the
    // problem.
    if (s.placed >= kPointListLength) {
        ReportFullList();
        return 0;
    }
    bool created = false;
    const int number = PickOrAddPoint(problem, x, y, created);
    if (number == 0) return 0;
    // A point just created has a new number, so only a picked one is looked up among those placed.
    if (!created && AlreadyPlaced(*list, s.placed, number)) return 0;
    const std::int32_t one = number;
    HighlightPoints(problem, &one, 1, 1);
    InvalidatePoint(problem, number);
    (*list)[s.placed] = number;
    // Must run after the number is stored and before the count goes up. It reads the clicked point
    // at the current index and may move that index along the line.
    if (kind == Polyline::SoilLines && s.placed == 0) StartLineAlongUpperLine(problem, state);
    ++s.placed;
    const vh::Point at = PointPagePosition(problem, number);
    // The first point only starts the band, as there is no segment yet to draw.
    if (s.placed == 1) {
        g_rubberBand.previous = g_rubberBand.current = g_rubberBand.anchor = at;
    } else {
        DrawPlacedSegment(g_rubberBand.anchor, at, PensOfPolyline(kind).placed);
    }
    // A crack line drawn through points that were already there changes the problem as much as one
    // drawn through new points.
    if (kind == Polyline::SoilLines || kind == Polyline::SlipSurfaces || kind == Polyline::TensionCrack)
        MarkSlopeProblemModified(problem);
    // The shading needs a repaint once the line has at least one segment, which takes two points.
    if (kind == Polyline::PressureLines && s.placed >= 2 && SlopeFlagShown(kViewPressureShading))
        RepaintView();
    return 1;
}

// Adds one point and puts its number between the two ends of the nearest segment, in all lists of
// the same kind that share it, so lines with a common boundary stay joined.
bool InsertPointOnPolyline(SlopeProblem& problem, SlopeDrawingState& state, Polyline kind, double x,
                           double y) {
    PointList* list = FindPolylineList(problem, kind, state.Of(kind).list);
    if (!list || PointListCount(*list) < 2) return false;
    const int k = SnapToNearestSegment(problem, x, y, *list);
    // A negative index means no segment was near. The full-list test stands before AddPoint so
    // that a refused insertion does not leave a stray point behind.
    if (k < 0 || PointListCount(*list) >= kPointListLength) return false;
    const int slot = AddPoint(problem, x, y);
    if (slot < 0) return false;
    // The numbers of both ends are read before the insertion shifts the entries; they identify the
    // segment in the other lists, where its index may differ.
    const int number = slot + 1, first = (*list)[k], second = (*list)[k + 1];
    switch (kind) {
        case Polyline::SoilLines:
            InsertPointIntoEveryList(problem.lines, first, second, number);
            break;
        case Polyline::SlipSurfaces:
            InsertPointIntoEveryList(problem.slipSurfaces, first, second, number);
            break;
        case Polyline::Piezometric:
            InsertPointIntoEveryList(problem.piezometricLines, first, second, number);
            break;
        case Polyline::Contours:
            InsertPointIntoEveryList(problem.pressureContours, first, second, number);
            break;
        case Polyline::PressureLines:
            InsertPointIntoEveryList(problem.pressureLines, first, second, number);
            break;
        // There is only one crack line, so the point goes into that list alone.
        case Polyline::TensionCrack:
            InsertPointBetween(problem.tensionCrack.points, first, second, number);
            break;
    }
    const std::int32_t one = number;
    HighlightPoints(problem, &one, 1, 1);
    InvalidatePoint(problem, number);
    MarkSlopeProblemModified(problem);
    return true;
}

bool StartLineAlongUpperLine(SlopeProblem& problem, SlopeDrawingState& state) {
    PolylineState& s = state.Of(Polyline::SoilLines);
    const int n = s.list;
    PointList* line = FindPolylineList(problem, Polyline::SoilLines, n);
    const PointList* upper = n >= 2 ? FindPolylineList(problem, Polyline::SoilLines, n - 1) : nullptr;
    if (!line || !upper) return false;
    const int point = (*line)[s.placed];
    const auto at = std::find(upper->begin(), upper->end(), point);
    // A 0 would match the unused entries of the upper list, so it is refused as not being a point.
    if (point == 0 || at == upper->end()) return false;
    const int i = static_cast<int>(at - upper->begin());
    int copied = 0;
    // Copies the upper line from its start through the clicked point. With an upper line of 4, 7,
    // 9, 2 and a click on 9, i is 2 and the new line becomes 4, 7, 9.
    for (int k = 0; k <= i && (*upper)[k] != 0; ++k) (*line)[copied++] = (*upper)[k];
    g_rubberBand.anchor = g_rubberBand.previous = g_rubberBand.current =
        PointPagePosition(problem, (*upper)[0]);
    for (int k = 1; k < copied; ++k)
        DrawPlacedSegment(PointPagePosition(problem, (*line)[k - 1]), PointPagePosition(problem, (*line)[k]),
                          kTakenOverPen);
    HighlightPoints(problem, line->data(), copied, 1);
    // This is the index of the clicked point, not the count: OnPolylineClick adds one afterwards.
    // In the example above, 2 becomes 3 placed points.
    s.placed = i;
    return true;
}

bool FollowUpperLineToEnd(SlopeProblem& problem, SlopeDrawingState& state) {
    const PolylineState& s = state.Of(Polyline::SoilLines);
    const int n = s.list, p = s.placed;
    PointList* line = FindPolylineList(problem, Polyline::SoilLines, n);
    const PointList* upper = n >= 2 ? FindPolylineList(problem, Polyline::SoilLines, n - 1) : nullptr;
    // The last placed point is read at p - 1, so a line without points, or a count beyond the
    // array, must stop here.
    if (!line || !upper || p < 1 || p > kPointListLength) return false;
    const int last = (*line)[p - 1];
    const auto at = std::find(upper->begin(), upper->end(), last);
    if (last == 0 || at == upper->end()) return false;
    int i = static_cast<int>(at - upper->begin());
    // Starts by rewriting the last placed point with itself, then copies on, including the 0 that
    // ends the upper line and cuts off older entries. With 1, 5, 7 placed and an upper line of 2,
    // 7, 8, 9, the result is 1, 5, 7, 8, 9, 0. The placed count in the state is not changed.
    for (int k = p - 1; k < kPointListLength && i < kPointListLength; ++k, ++i) {
        (*line)[k] = (*upper)[i];
        if ((*upper)[i] == 0) break;
        if (k > p - 1)
            DrawPlacedSegment(PointPagePosition(problem, (*line)[k - 1]),
                              PointPagePosition(problem, (*line)[k]), kTakenOverPen);
    }
    MarkSlopeProblemModified(problem);
    return true;
}

void TraceDrawnList(SlopeProblem& problem, Polyline kind, int number, int count, int pen) {
    const PointList* list = FindPolylineList(problem, kind, number);
    if (!list || count < 1 || (kind != Polyline::TensionCrack && number < 1)) return;
    // The crack list is found whatever its number, so it is its first two entries that show
    // whether there is a line to draw.
    if (kind == Polyline::TensionCrack && (count < 2 || (*list)[0] == 0 || (*list)[1] == 0)) return;
    // The count comes from the caller; clamping it keeps the reads below inside the array. A count
    // of 1 draws no segment and only places the band.
    count = std::min(count, kPointListLength);
    for (int k = 1; k < count; ++k)
        DrawPlacedSegment(PointPagePosition(problem, (*list)[k - 1]), PointPagePosition(problem, (*list)[k]),
                          pen);
    const vh::Point end = PointPagePosition(problem, (*list)[count - 1]);
    g_rubberBand.first = g_rubberBand.previous = g_rubberBand.current = g_rubberBand.anchor = end;
}

}  // namespace vh::slope
