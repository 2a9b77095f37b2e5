/*
 * Keeps one shared band record and redraws it by inverting the screen as the pointer moves.
 * Callers set the points in g_rubberBand and call DrawRubberBandOnView, which prepares a view
 * context and hands it to DrawRubberBand. That erases the shape at previous, draws it at current
 * and then advances previous. Erasing relies on repeating the same geometry, so callers must leave
 * the anchor, first and the frame corners alone between two calls for one band.
 */
#include "framework/page/rubber_band.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/palette/palette.h"

namespace vh::framework {

RubberBand g_rubberBand;

namespace {

vh::Point Add(vh::Point a, vh::Point b) {
    return {a.x + b.x, a.y + b.y};
}
vh::Point Sub(vh::Point a, vh::Point b) {
    return {a.x - b.x, a.y - b.y};
}

// The differences are taken in double so that neither they nor their squares overflow an int. The
// root is truncated: (0, 0) to (2, 2) gives 2.
int Distance(vh::Point a, vh::Point b) {
    double dx = static_cast<double>(b.x) - a.x;
    double dy = static_cast<double>(b.y) - a.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// Polyline does not close a figure, so the first point is repeated at the end; the list must not
// be empty.
void Outline(vh::DeviceContext& dc, std::vector<vh::Point> points) {
    points.push_back(points.front());
    dc.Polyline(points.data(), static_cast<int>(points.size()));
}

void Circle(vh::DeviceContext& dc, vh::Point centre, int r) {
    // an arc whose ends coincide is the whole outline, and leaves the inside alone
    dc.Arc(centre.x - r, centre.y + r, centre.x + r, centre.y - r, centre.x + r, centre.y, centre.x + r,
           centre.y);
}

void Frame(vh::DeviceContext& dc, vh::Point a, vh::Point b) {
    Outline(dc, {{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}});
}

// The shape as it looks with the pointer at p (shape 6 draws the stored frame).
void DrawShape(vh::DeviceContext& dc, int shape, vh::Point p) {
    const RubberBand& band = g_rubberBand;
    vh::Point a = band.anchor;
    switch (shape) {
        case kBandLine:
            dc.MoveTo(a.x, a.y);
            dc.LineTo(p.x, p.y);
            break;
        case kBandCircle:
            Circle(dc, a, Distance(a, p));
            break;
        case kBandParallelogram:
            Outline(dc, {a, p, Add(band.first, Sub(p, a)), band.first});
            break;
        case kBandRectangle:
            Frame(dc, a, p);
            break;
        case kBandMovingFrame:
            Frame(dc, band.frame1, band.frame2);
            break;
        default:
            break;
    }
}

// The two end points only give directions from the anchor, so they need not lie on the circle;
// first alone sets the radius.
void DrawArcShape(vh::DeviceContext& dc) {
    const RubberBand& band = g_rubberBand;
    vh::Point a = band.anchor;
    int r = Distance(a, band.first);
    dc.Arc(a.x - r, a.y + r, a.x + r, a.y - r, band.previous.x, band.previous.y, band.current.x,
           band.current.y);
}

// The frame coordinates each selection handle carries: 0-2 lie on frame1's horizontal edge, 3 and 4 are
// the sides, 5-7 lie on frame2's horizontal edge.
struct HandleEdges {
    bool x1, y1, x2, y2;
};
// Handle 2, for example, sits at frame2.x and frame1.y: dragging it to (300, 400) sets those two
// and leaves the opposite corner in place.
constexpr HandleEdges kHandleEdges[] = {
    {true, true, false, false},  {false, true, false, false}, {false, true, true, false},
    {true, false, false, false}, {false, false, true, false}, {true, false, false, true},
    {false, false, false, true}, {false, false, true, true},
};

// Moves the frame with the pointer, or only the edges of the held handle.
void MoveFrame() {
    RubberBand& band = g_rubberBand;
    vh::Point c = band.current;
    // With no handle held, the whole frame shifts by the step since previous and keeps its size,
    // so previous must not be advanced before this runs.
    if (!band.frameShown || band.handle < 0) {
        vh::Point d = Sub(c, band.previous);
        band.frame1 = Add(band.frame1, d);
        band.frame2 = Add(band.frame2, d);
        return;
    }
    if (band.handle >= static_cast<int>(std::size(kHandleEdges))) return;
    const HandleEdges& moves = kHandleEdges[band.handle];
    if (moves.x1) band.frame1.x = c.x;
    if (moves.y1) band.frame1.y = c.y;
    if (moves.x2) band.frame2.x = c.x;
    if (moves.y2) band.frame2.y = c.y;
}

bool SameDevicePixel(const vh::DeviceContext& dc, vh::Point a, vh::Point b) {
    return dc.LPtoDP(a) == dc.LPtoDP(b);
}

}  // namespace

void DrawRubberBand(vh::DeviceContext& dc, int penIndex, int shape, bool finalDraw) {
    RubberBand& band = g_rubberBand;
    if (!finalDraw) {
        // Returning here leaves previous unchanged, so moves smaller than a pixel add up until
        // they show instead of being lost.
        if (shape == kBandMovingFrame && SameDevicePixel(dc, band.current, band.previous)) return;
        // The arc is never skipped, because its previous and current are the two ends of the piece
        // to draw.
        if (shape != kBandMovingFrame && shape != kBandArc && band.current == band.previous) return;
    }
    vh::Pen oldPen = dc.SelectPen(DrawingPen(penIndex));
    dc.SetROP2(R2_NOT);

    // The erase has to come while R2_NOT is still selected and before MoveFrame changes the
    // corners; otherwise the old outline would stay on screen. The arc has no erase, as each call
    // adds a further piece.
    if (shape != kBandArc) DrawShape(dc, shape, band.previous);
    if (finalDraw) {
        dc.SetBkMode(OPAQUE);
        dc.SetROP2(R2_COPYPEN);
    }
    if (shape == kBandArc) {
        DrawArcShape(dc);
    } else {
        if (shape == kBandMovingFrame) MoveFrame();
        DrawShape(dc, shape, band.current);
    }
    band.previous = band.current;
    dc.SelectPen(oldPen);
}

namespace {

template <class Draw>
void OnView(Draw draw) {
    PageView* view = CurrentPageView();
    if (!view) return;
    view->WithDc([&](vh::DeviceContext& dc) {
        dc.SetMapMode(MM_LOMETRIC);
        dc.SetBkMode(TRANSPARENT);
        RefreshClientSizeLogical();
        // The origin depends on the client height just refreshed: a client of 1500 on a page of
        // 2000 puts y = -500 at the top.
        dc.SetWindowOrg(0, g_clientHeightLogical - g_pageSizeLogical[1]);
        draw(dc);
    });
}

}  // namespace

void DrawRubberBandOnView(int penIndex, int shape, bool finalDraw) {
    OnView([&](vh::DeviceContext& dc) { DrawRubberBand(dc, penIndex, shape, finalDraw); });
}

// Leaves the corners and previous as they are, so a later DrawRubberBand still finds the frame
// where it was drawn.
void ToggleMovingFrameOnView() {
    OnView([](vh::DeviceContext& dc) {
        const vh::Pen oldPen = dc.SelectPen(DrawingPen(kMovingFramePen));
        const int oldRop = dc.SetROP2(R2_NOT);
        Frame(dc, g_rubberBand.frame1, g_rubberBand.frame2);
        dc.SetROP2(oldRop);
        dc.SelectPen(oldPen);
    });
}

}  // namespace vh::framework
