#pragma once
// The point lists the polyline modes draw: soil lines, specified slip surfaces, piezometric lines,
// pressure contours, pressure lines and the one tension-crack line. A click appends a point (an existing
// one under the pointer, else a new one), or with the insert flag puts a new point into the nearest
// segment of every list that runs along it; a soil line starts and ends along the line above it.
#include "slope/define/drawmodes/drawing_state.h"

namespace vh::slope {

// "The maximum number of points allowed per line is " with the count after it.
constexpr int kMsgListFull = 1280;

int ModeOfPolyline(Polyline kind);
// False for a mode that draws no list.
bool PolylineOfMode(int mode, Polyline& kind);

// The list numbered `number` of the kind, nullptr when the table has no record of that number (the
// tension-crack line always has its one list).
PointList* FindPolylineList(SlopeProblem& problem, Polyline kind, int number);

// The point a click places: one whose page position is within the pick distance, else a new one at the
// (grid-snapped) position. The point's number, or 0 when none could be made; `created` tells which.
int PickOrAddPoint(SlopeProblem& problem, double x, double y, bool& created);

// A click of a polyline mode at the world point. 1 when a point was placed or inserted, 0 when the click
// was ignored (a full list after message 1280, a point already placed, nothing near to insert into).
int OnPolylineClick(SlopeProblem& problem, SlopeDrawingState& state, Polyline kind, double x, double y);
// The insert click: true when a point was put into a segment.
bool InsertPointOnPolyline(SlopeProblem& problem, SlopeDrawingState& state, Polyline kind, double x,
                           double y);

// After the first point of soil line n (n >= 2): when line n - 1 holds it, line n starts with line n - 1's
// points up to it. True when points were taken over.
bool StartLineAlongUpperLine(SlopeProblem& problem, SlopeDrawingState& state);
// When the soil line mode ends: when line n - 1 holds line n's last placed point, the rest of line n - 1
// from there is appended. True when that point was found.
bool FollowUpperLineToEnd(SlopeProblem& problem, SlopeDrawingState& state);

// Draws the first n points of the list with the pen, opaque, and puts the rubber band on the n-th.
void TraceDrawnList(SlopeProblem& problem, Polyline kind, int number, int count, int pen);

// The pens of the kind: the moving band, a placed segment, the retrace on resuming, the retrace when the
// mode finishes.
struct PolylinePens {
    int band, placed, resume, finish;
};
PolylinePens PensOfPolyline(Polyline kind);

}  // namespace vh::slope
