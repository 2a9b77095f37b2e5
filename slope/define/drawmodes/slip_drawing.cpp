/*
 * Collects the corner clicks of a slip grid, a block or a radius region and hands the finished
 * shape to its dialog. StartSlipDrawing must run first: it clears the click state and saves what a
 * cancelled drawing has to restore. Each click goes through TakeCorner, while DragSlipBand shows
 * the side being drawn. A grid or block is complete after three corners, a radius after four.
 * EndSlipDrawing removes the new points of a drawing left before that.
 */
#include "slope/define/drawmodes/slip_drawing.h"

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "slope/define/drawmodes/increments_dialog.h"
#include "slope/define/drawmodes/polyline_lists.h"
#include "slope/define/drawmodes/radius_dialog.h"
#include "slope/define/drawmodes/slip_confirmations.h"
#include "slope/define/drawmodes/view_feedback.h"
#include "slope/define/geometry/point_lists.h"
#include "slope/define/geometry/slip_corners.h"
#include "slope/define/slipdialogs/keyin_fields.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kBandPen = 1;
constexpr int kRadiusDragPen = 0;

// Any mode other than the two block modes gets the grid's corners.
SlipBlockDefinition& DefinitionOfMode(SlopeProblem& problem, int mode) {
    if (mode == kModeDrawLeftBlock) return problem.leftBlock;
    if (mode == kModeDrawRightBlock) return problem.rightBlock;
    return problem.grid.corners;
}

// The flag exists both in the problem and as a global, and the two must agree.
void RestoreModified(SlopeProblem& problem, const SlipDrawState& s) {
    problem.modified = s.backupModified;
    vh::definecore::g_modified = s.backupModified ? 1 : 0;
}

// Places the corner of a click; 0 when no point could be made.
int TakeCorner(SlopeProblem& problem, SlipDrawState& s, double x, double y) {
    bool created = false;
    const int number = PickOrAddPoint(problem, x, y, created);
    if (number == 0) return 0;
    if (created) InvalidatePointArea(PointPagePosition(problem, number));
    // The corner and its created mark share one index, which RemoveCreatedCorners relies on; the
    // count goes up only after both are stored.
    s.created[s.clicks] = created;
    s.corners[s.clicks] = number;
    ++s.clicks;
    return number;
}

}  // namespace

void StartSlipDrawing(SlopeProblem& problem, SlopeDrawingState& state, int mode) {
    SlipDrawState& s = state.slip;
    // Clears clicks, corners and created marks of the previous drawing, so it must come before the
    // backups are taken.
    s = {};
    if (mode == kModeDrawRadius) {
        s.backupRadius = problem.radius;
        s.backupGridAngles = problem.grid;
    } else {
        s.backupBlock = DefinitionOfMode(problem, mode);
    }
    s.backupModified = problem.modified;
}

void RemoveCreatedCorners(SlopeProblem& problem, SlopeDrawingState& state) {
    SlipDrawState& s = state.slip;
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        // Only points this drawing created are deleted; existing points that were picked as
        // corners stay.
        SlopePointRecord* p = s.created[i] ? problem.points.Find(s.corners[i]) : nullptr;
        if (!p) continue;
        p->highlight = 1;
        any = true;
    }
    if (any) DeleteMarkedPoints(problem);
    // With the marks cleared, a second call deletes no further points.
    s.created = {};
    // Comes after the deletion, so the flag ends as it was before the drawing began.
    RestoreModified(problem, s);
    RepaintView();
}

int OnDrawGridOrBlockClick(SlopeProblem& problem, SlopeDrawingState& state, int mode, double x, double y) {
    SlipDrawState& s = state.slip;
    if (s.clicks >= 3) {
        ++s.clicks;
        return 0;
    }
    const int number = TakeCorner(problem, s, x, y);
    if (number == 0) return 0;
    const vh::Point at = PointPagePosition(problem, number);
    if (s.clicks == 1) {
        StartBandAt(at);
        return 1;
    }
    const bool firstTwoCoincide = s.corners[0] == s.corners[1];
    if (s.clicks == 2) {
        EraseBand(kBandPen, kBandLine);
        g_rubberBand.anchor = g_rubberBand.previous = g_rubberBand.current = at;
        return 1;
    }
    g_rubberBand.current = at;
    // When the first two corners are one point there is no parallelogram, so the band is a plain
    // line.
    DrawRubberBandOnView(kBandPen, firstTwoCoincide ? kBandLine : kBandParallelogram, true);

    SlipBlockDefinition& d = DefinitionOfMode(problem, mode);
    if (s.corners[0] == s.corners[1] && s.corners[1] == s.corners[2]) {
        // With a count of 0, DragSlipBand and EndSlipDrawing do nothing, so neither disturbs the
        // corners while a box is open.
        s.clicks = 0;
        if (!ConfirmSinglePointGridOrBlock(mode)) {
            RemoveCreatedCorners(problem, state);
            EndModeAndReleaseCapture();
            return 1;
        }
        d.upperLeft = d.lowerLeft = d.lowerRight = number;
        d.xIncrements = d.yIncrements = 0;
        MarkSlopeProblemModified(problem);
        RepaintView();
        // A grid of one point needs no increments and is finished here; a block of one point still
        // goes on to the increments dialog.
        if (mode == kModeDrawGrid) {
            EndModeAndReleaseCapture();
            return 1;
        }
        s.subState = 3;
    } else {
        // Records which sides have no length: corners 5, 8, 8 give 2, corners 5, 5, 8 give 1, and
        // 5, 8, 9 give 4. The case of three equal corners was given 3 above.
        s.subState = s.corners[1] == s.corners[2] ? 2 : firstTwoCoincide ? 1 : 4;
        s.clicks = 0;
        d.upperLeft = s.corners[0];
        d.lowerLeft = s.corners[1];
        d.lowerRight = s.corners[2];
    }
    RepaintView();
    RunIncrementsDialog(g_viewWindow, problem, state, mode);
    EndModeAndReleaseCapture();
    return 1;
}

int OnDrawRadiusClick(SlopeProblem& problem, SlopeDrawingState& state, double x, double y) {
    SlipDrawState& s = state.slip;
    if (s.clicks >= 4) {
        ++s.clicks;
        return 0;
    }
    const int number = TakeCorner(problem, s, x, y);
    if (number == 0) return 0;
    const vh::Point at = PointPagePosition(problem, number);
    if (s.clicks == 1) {
        StartBandAt(at);
        return 1;
    }
    DrawPlacedSegment(g_rubberBand.anchor, at, kBandPen);
    if (s.clicks < 4) return 1;
    // The fourth corner also closes the outline back to the first.
    DrawPlacedSegment(at, PointPagePosition(problem, s.corners[0]), kBandPen);
    SlipRadiusDefinition& r = problem.radius;
    r.upperLeft = s.corners[0];
    r.lowerLeft = s.corners[1];
    r.lowerRight = s.corners[2];
    r.upperRight = s.corners[3];
    // Apply in the radius dialog sets the count later; it stays 0 for a region with nothing to
    // divide.
    r.increments = 0;
    s.clicks = 0;
    RefreshRadiusCorners(problem);
    RepaintView();
    RunRadiusDialog(g_viewWindow, problem, state);
    EndModeAndReleaseCapture();
    return 1;
}

void DragSlipBand(SlopeDrawingState& state, int mode, vh::Point pointer) {
    const SlipDrawState& s = state.slip;
    if (mode == kModeDrawRadius) {
        // The band follows the pointer only between the first and the last corner.
        if (s.clicks >= 1 && s.clicks <= 3) MoveBandTo(pointer, kRadiusDragPen, kBandLine);
        return;
    }
    if (s.clicks == 1 || (s.clicks == 2 && s.corners[0] == s.corners[1]))
        MoveBandTo(pointer, kBandPen, kBandLine);
    else if (s.clicks == 2)
        MoveBandTo(pointer, kBandPen, kBandParallelogram);
}

void EndSlipDrawing(SlopeProblem& problem, SlopeDrawingState& state, int mode) {
    SlipDrawState& s = state.slip;
    // No clicks, or a full set of corners, means there is nothing unfinished to undo.
    if (s.clicks == 0 || s.clicks >= (mode == kModeDrawRadius ? 4 : 3)) return;
    // Pen and shape must be the ones DragSlipBand last used for this number of clicks, so that the
    // same band is erased.
    const bool parallelogram = mode != kModeDrawRadius && s.clicks == 2 && s.corners[0] != s.corners[1];
    EraseBand(mode == kModeDrawRadius ? kRadiusDragPen : kBandPen,
              parallelogram ? kBandParallelogram : kBandLine);
    s.clicks = 0;
    RemoveCreatedCorners(problem, state);
}

}  // namespace vh::slope
