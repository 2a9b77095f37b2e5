/*
 * Turns mouse and key input, given in page units, into changes of the host's points and selection.
 * A press sets the anchor and the kind of drag, moves redraw the feedback, and the release either
 * moves the selected points or selects those inside a rectangle; arrow keys go through the same
 * final step. Added and moved points are both handed over by CommitPoints, which puts them in
 * order first. Feedback and selection markers are drawn by inverting pixels, so the shared state
 * remembers where they were drawn, and they have to be drawn there again to vanish before that
 * state changes.
 */
#include "definecore/functiongraph/graph_editing.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "definecore/functiongraph/graph_coordinates.h"
#include "definecore/functiongraph/graph_drawing.h"
#include "definecore/functiongraph/graph_point_order.h"
#include "definecore/functiongraph/graph_state.h"
#include "definecore/functiongraph/graph_surface.h"
#include "framework/core/messages.h"
#include "framework/palette/palette.h"
#include "platform/ui/commands.h"
#include "platform/ui/window.h"

using vh::numerics::FunctionPoint;

namespace vh::definecore {

namespace {

constexpr int kNearDistance = 20;  // 2 mm
constexpr int kSelectionFrameMargin = 10;
constexpr int kPageKeyStep = 100;  // 10 mm
constexpr int kArrowKeyStep = 20;  // 2 mm
constexpr int kMsgNotEnoughMemory = 1869;

FunctionGraphState& G() {
    return g_functionGraph;
}

void SetCursor(int cursor) {
    if (G().window) vh::SetWindowCursor(G().window, cursor);
}

// Used both for drawing and for removing markers, which only cancel out when the size is the same
// each time.
vh::Size SelectionHalfSide() {
    return GraphDrawingFor(*GraphConversionDc(), G().width, G().height, true).selectionHalfSide;
}

// The context is set to page units before each drawing, so callers can pass page points directly.
// Without a window nothing is drawn.
void WithGraphDc(const std::function<void(vh::DeviceContext&)>& draw) {
    if (!G().window) return;
    vh::WithWindowDC(G().window, [&](vh::DeviceContext& dc) {
        PrepareGraphDc(dc, G().height);
        draw(dc);
    });
}

void ClearSelection(bool syncList) {
    HideGraphSelectionMarkers();
    if (G().host) G().host->SelectPoints({}, syncList);
}

// The feedback of a drag with the pointer at p: a line from the anchor for one point, the selection's
// frame moved along for several, the rectangle from the anchor while selecting by a rectangle.
void DrawFeedbackAt(vh::DeviceContext& dc, vh::Point p) {
    // Drawing twice with the same p restores the pixels. That holds only while the editing state,
    // the anchor, the selection and the selection box are what they were the first time, because
    // they decide the shape and its place.
    const FunctionGraphState& g = G();
    const int oldRop = dc.SetROP2(R2_NOT);
    const vh::Pen oldPen = dc.SelectPen(vh::framework::DrawingPen(0));
    const vh::Brush oldBrush = dc.SelectBrush(vh::NullBrush());
    auto frame = [&](vh::Point a, vh::Point b) {
        // Polyline does not close a figure by itself, so the first corner is repeated.
        const vh::Point corners[5] = {a, {a.x, b.y}, b, {b.x, a.y}, a};
        dc.Polyline(corners, 5);
    };
    const bool severalSelected = g.host && g.host->Selection().size() > 1;
    if (g.editing == kGraphRectangle) {
        frame(g.anchor, p);
    } else if (severalSelected) {
        // The frame keeps its distance from the pointer: with the anchor at (500, 400) and the
        // pointer at (530, 390) it is shifted 30 right and 10 down.
        const int dx = p.x - g.anchor.x, dy = p.y - g.anchor.y;
        const vh::Rect& r = g.selectionBox;
        frame({r.left + dx, r.top + dy}, {r.right + dx, r.bottom + dy});
    } else {
        dc.MoveTo(g.anchor.x, g.anchor.y);
        dc.LineTo(p.x, p.y);
    }
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    dc.SetROP2(oldRop);
}

// Removes the feedback at the last position, if there is one, and draws it at the new one. With
// drawNew false it only removes, which is how a drag ends.
void MoveFeedback(vh::Point to, bool drawNew) {
    FunctionGraphState& g = G();
    WithGraphDc([&](vh::DeviceContext& dc) {
        if (g.feedbackShown) DrawFeedbackAt(dc, g.previous);
        if (drawNew) DrawFeedbackAt(dc, to);
    });
    g.feedbackShown = drawNew;
    g.previous = to;
}

double SeparationOfCoincidentPoints() {
    // The gap is a fraction of the visible x range, so it grows and shrinks with the axis. The
    // difference is taken in double so that it cannot overflow a float.
    return kCoincidentPointSeparation * (static_cast<double>(G().x.max) - G().x.min);
}

// Hands the edited points to the editor, sorted and with every x above the one before.
void CommitPoints(std::vector<FunctionPoint> points, const std::vector<int>& selection) {
    FunctionGraphState& g = G();
    try {
        // Ordering comes first: if memory runs out there, the markers and the host's points have
        // not been touched yet. The selection is passed along because sorting can change the
        // points' indices.
        OrderedGraphPoints ordered =
            OrderGraphPoints(std::move(points), selection, SeparationOfCoincidentPoints());
        HideGraphSelectionMarkers();
        g.host->ReplacePoints(std::move(ordered.points), std::move(ordered.selection));
    } catch (const std::bad_alloc&) {
        vh::framework::ShowResourceMessage(g.host->EditorWindow(), kMsgNotEnoughMemory);
    }
    if (g.window) vh::InvalidateRect(g.window);
}

// The new point is simply appended, since CommitPoints sorts it into place. It is clamped after
// the rounding, so the host's limits have the last word.
void AddPointAt(vh::Point page) {
    FunctionGraphState& g = G();
    float x = 0, y = 0;
    GraphPageToData(page, &x, &y);
    g.host->ClampPoint(x, y);
    std::vector<FunctionPoint> points;
    // The copy is made before the selection is cleared, so a failure here leaves both points and
    // selection as they were.
    try {
        points = g.host->Points();
        points.push_back(FunctionPoint{x, y, 0});
    } catch (const std::bad_alloc&) {
        vh::framework::ShowResourceMessage(g.host->EditorWindow(), kMsgNotEnoughMemory);
        return;
    }
    ClearSelection(false);
    CommitPoints(std::move(points), {});
}

// Both ends are converted to data and rounded before the difference is taken, and each selected
// point gets that same difference. On a logarithmic axis the values are logarithms, so a shift of
// 0.301 doubles the quantity shown.
void MoveSelection(vh::Point from, vh::Point to) {
    FunctionGraphState& g = G();
    float ax = 0, ay = 0, bx = 0, by = 0;
    GraphPageToData(from, &ax, &ay);
    GraphPageToData(to, &bx, &by);
    const float dx = bx - ax, dy = by - ay;
    std::vector<FunctionPoint> points;
    std::vector<int> selection;
    try {
        points = g.host->Points();
        selection = g.host->Selection();
    } catch (const std::bad_alloc&) {
        vh::framework::ShowResourceMessage(g.host->EditorWindow(), kMsgNotEnoughMemory);
        return;
    }
    for (int i : selection) {
        if (i < 0 || i >= static_cast<int>(points.size())) continue;
        FunctionPoint& p = points[static_cast<size_t>(i)];
        p.x += dx;
        p.y += dy;
        // Each point is clamped on its own, so a group pushed against a limit can change its
        // shape.
        g.host->ClampPoint(p.x, p.y);
    }
    CommitPoints(std::move(points), selection);
}

// Points at (300, 200) and (500, 260) give left 290, top 270, right 510 and bottom 190; top is the
// larger value because y runs up. An empty selection gives an empty rectangle.
vh::Rect SelectionFrame() {
    const std::vector<vh::Point> at = SelectedPointPositions(G().width, G().height);
    if (at.empty()) return vh::Rect{};
    vh::Rect r{at[0].x, at[0].y, at[0].x, at[0].y};
    for (const vh::Point& p : at) {
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.bottom = std::min(r.bottom, p.y);
        r.top = std::max(r.top, p.y);
    }
    return vh::Rect{r.left - kSelectionFrameMargin, r.top + kSelectionFrameMargin,
                    r.right + kSelectionFrameMargin, r.bottom - kSelectionFrameMargin};
}

// Decides what the drag will do. A press away from any point starts a rectangle; a press on a
// point starts a move.
void BeginSelectionDrag(vh::Point page) {
    FunctionGraphState& g = G();
    const int found = FindGraphPointNear(page, true);
    if (found < 0) {
        ClearSelection(false);
        g.editing = kGraphRectangle;
        g.anchor = page;
    } else {
        const std::vector<int>& selection = g.host->Selection();
        // A point that is already selected leaves the selection alone, so that several points can
        // be dragged together. Any other point replaces the selection.
        if (std::find(selection.begin(), selection.end(), found) == selection.end()) {
            HideGraphSelectionMarkers();
            g.host->SelectPoints({found}, false);
            ShowGraphSelectionMarkers();
        }
        // Taken once at the start, since the feedback shifts this box by the pointer's distance
        // from the anchor.
        if (g.host->Selection().size() > 1) g.selectionBox = SelectionFrame();
        // Where the pointer went: a release without a move comes back to exactly this position.
        const FunctionPoint& point = g.host->Points()[static_cast<size_t>(found)];
        g.anchor = GraphClientToPage(GraphPageToClient(GraphDataToPage(point.x, point.y)));
    }
    g.previous = g.anchor;
    // Nothing has been drawn for this drag yet, so the first move must not try to remove anything.
    g.feedbackShown = false;
    SetCursor(IDC_CROSS);
}

void SelectInsideRectangle(vh::Point corner) {
    FunctionGraphState& g = G();
    float ax = 0, ay = 0, bx = 0, by = 0;
    GraphPageToData(g.anchor, &ax, &ay);
    GraphPageToData(corner, &bx, &by);
    // The rectangle may be drawn from any corner, so the bounds are sorted first.
    const float x0 = std::min(ax, bx), x1 = std::max(ax, bx), y0 = std::min(ay, by), y1 = std::max(ay, by);
    std::vector<int> inside;
    const auto& points = g.host->Points();
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const FunctionPoint& p = points[static_cast<size_t>(i)];
        // Points exactly on the edge stay out. A click without a move has equal corners, so
        // nothing is inside and the selection becomes empty.
        if (p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1) inside.push_back(i);
    }
    g.host->SelectPoints(inside, true);
    ShowGraphSelectionMarkers();
}

// The end of a drag in the selecting state, by the mouse or by a key.
void FinishSelectionDrag(vh::Point page) {
    FunctionGraphState& g = G();
    // Without a move the points stay as they are. The selection is only passed on again, this time
    // with the list included, which BeginSelectionDrag had left out.
    if (page == g.anchor)
        g.host->SelectPoints(g.host->Selection(), true);
    else
        MoveSelection(g.anchor, page);
    SetCursor(IDC_ARROW);
}

void UpdateToolButtons() {
    if (G().window) vh::UpdateCommandStates(G().window);
}

}  // namespace

// Entering from the selecting state drops the selection; when points are already being added there
// is nothing to drop.
void StartAddingPoints() {
    FunctionGraphState& g = G();
    if (g.editing == kGraphSelecting) ClearSelection(true);
    g.editing = kGraphAdding;
    SetCursor(IDC_CROSS);
    UpdateToolButtons();
}

// Called again while already selecting, it keeps the current selection.
void StartSelectingPoints() {
    FunctionGraphState& g = G();
    if (g.editing == kGraphAdding) SetCursor(IDC_ARROW);
    if (g.editing != kGraphSelecting) ClearSelection(true);
    g.editing = kGraphSelecting;
    UpdateToolButtons();
}

void GraphLeftButtonDown(vh::Point page) {
    FunctionGraphState& g = G();
    if (!g.window || !g.host) return;
    // With the capture, moves and the release still reach this window when the pointer leaves it.
    vh::SetCapture(g.window);
    g.dragging = true;
    // In the adding state the point is made on the press; the release then only ends the drag.
    if (g.editing == kGraphAdding)
        AddPointAt(page);
    else if (g.editing == kGraphSelecting)
        BeginSelectionDrag(page);
}

void GraphMouseMove(vh::Point page) {
    FunctionGraphState& g = G();
    if (!g.dragging || !g.host) return;
    if (g.editing == kGraphSelecting || g.editing == kGraphRectangle) MoveFeedback(page, true);
}

void GraphLeftButtonUp(vh::Point page) {
    FunctionGraphState& g = G();
    // Done before the tests because GraphOtherButtonDown also takes the capture, without starting
    // a drag.
    vh::ReleaseCapture();
    if (!g.dragging || !g.host) return;
    g.dragging = false;
    if (g.editing != kGraphSelecting && g.editing != kGraphRectangle) return;
    // The feedback has to go before anything below changes the selection, the points or the
    // editing state, as its shape depends on them.
    MoveFeedback(page, false);
    if (g.editing == kGraphSelecting) {
        FinishSelectionDrag(page);
    } else {
        SelectInsideRectangle(page);
        // The rectangle state lasts for one drag only.
        g.editing = kGraphSelecting;
    }
}

// Steps back one level: from adding to selecting, and from selecting to no selection. During a
// left-button drag it changes neither.
void GraphOtherButtonDown() {
    FunctionGraphState& g = G();
    if (!g.window || !g.host) return;
    vh::SetCapture(g.window);
    if (g.dragging) return;
    if (g.editing == kGraphAdding)
        StartSelectingPoints();
    else if (g.editing == kGraphSelecting)
        ClearSelection(true);
}

// Keys work only in the selecting state, with something selected and no drag under way, because a
// key move overwrites the drag's anchor.
void GraphKeyDown(unsigned key, int repeat) {
    FunctionGraphState& g = G();
    if (!g.host || g.editing != kGraphSelecting || g.dragging || g.host->Selection().empty()) return;
    if (key == VK_DELETE) {
        g.host->DeleteSelectedPoints();
        return;
    }
    int dx = 0, dy = 0;
    switch (key) {
        case VK_PRIOR:
            dy = kPageKeyStep;
            break;
        case VK_NEXT:
            dy = -kPageKeyStep;
            break;
        case VK_END:
            dx = kPageKeyStep;
            break;
        case VK_HOME:
            dx = -kPageKeyStep;
            break;
        case VK_UP:
            dy = kArrowKeyStep;
            break;
        case VK_DOWN:
            dy = -kArrowKeyStep;
            break;
        case VK_RIGHT:
            dx = kArrowKeyStep;
            break;
        case VK_LEFT:
            dx = -kArrowKeyStep;
            break;
        default:
            return;
    }
    // Held-down keys arrive with a count: the right arrow with a count of 3 moves 60 page units,
    // or 6 mm, in one step. A count of 0 still moves once.
    const int times = std::max(repeat, 1);
    const int first = g.host->Selection().front();
    if (first < 0 || first >= static_cast<int>(g.host->Points().size())) return;
    const FunctionPoint& p = g.host->Points()[static_cast<size_t>(first)];
    // The first selected point acts as the place where a drag began. The other selected points
    // receive the same shift in MoveSelection.
    g.anchor = GraphDataToPage(p.x, p.y);
    FinishSelectionDrag(vh::Point{g.anchor.x + dx * times, g.anchor.y + dy * times});
}

int FindGraphPointNear(vh::Point page, bool moveCursor) {
    FunctionGraphState& g = G();
    if (!g.host) return -1;
    int best = -1;
    // Starting at the limit means a point must be closer than 20 units to be found at all; one
    // exactly 20 away is not. Of points 12 and 9 units away the second wins, and at equal
    // distances the lower index does.
    double bestDistance = kNearDistance;
    vh::Point bestAt;
    const auto& points = g.host->Points();
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const vh::Point at =
            GraphDataToPage(points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y);
        const double d = std::hypot(static_cast<double>(at.x) - page.x, static_cast<double>(at.y) - page.y);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
            bestAt = at;
        }
    }
    if (best >= 0 && moveCursor && g.window) vh::SetCursorPos(g.window, GraphPageToClient(bestAt));
    return best;
}

void HideGraphSelectionMarkers() {
    // The record is emptied as it is read, so a second call draws nothing and cannot bring the
    // markers back. The recorded positions are used because the points or the selection may have
    // changed since.
    const std::vector<vh::Point> drawn = std::exchange(G().markers, {});
    if (drawn.empty()) return;
    const vh::Size half = SelectionHalfSide();
    WithGraphDc([&](vh::DeviceContext& dc) { DrawGraphPointMarkers(dc, drawn, half); });
}

void ShowGraphSelectionMarkers() {
    FunctionGraphState& g = G();
    if (g.selectionHidden) return;
    // Old markers are removed and new ones drawn in the same context. A point selected both before
    // and after is inverted twice here and so stays marked.
    std::vector<vh::Point> now = SelectedPointPositions(g.width, g.height);
    const std::vector<vh::Point> drawn = std::exchange(g.markers, now);
    const vh::Size half = SelectionHalfSide();
    WithGraphDc([&](vh::DeviceContext& dc) {
        DrawGraphPointMarkers(dc, drawn, half);
        DrawGraphPointMarkers(dc, now, half);
    });
}

// Indices that match no point are skipped, so the result can be shorter than the selection and
// must not be matched to it by index.
std::vector<vh::Point> SelectedPointPositions(int width, int height) {
    std::vector<vh::Point> at;
    FunctionGraphHost* host = G().host;
    if (!host) return at;
    const auto& points = host->Points();
    for (int i : host->Selection())
        if (i >= 0 && i < static_cast<int>(points.size()))
            at.push_back(GraphDataToPage(points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y,
                                         width, height));
    return at;
}

}  // namespace vh::definecore
