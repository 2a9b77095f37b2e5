/*
 * Draws the sketch lines, circles and arcs that meet a clip rectangle, and gives the boxes of
 * circles and arcs in page, device or world units. Drawing goes through the tables, converts each
 * used slot to page units, skips shapes whose box misses the clip and hands the rest to the device
 * context. The squares and boxes worked out here have the larger y in top, while the clip has the
 * smaller, so the order of arguments matters.
 */
#include "framework/sketch/sketch_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/view_surface.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_drawing.h"

using namespace vh::framework;

namespace vh::framework {

namespace {

const vh::Pen kSketchPen{PS_SOLID, 1, 0x02000000};

// Points far off the page sit at the ends of the coordinate range (WorldToPage clamps them): the boxes
// and radii around them are worked out in 64 bits and clamped back for the device context.
std::int64_t TruncatedLength(vh::Point a, vh::Point b) {
    // Differences are taken in double, since int coordinates at opposite ends of the range would
    // overflow; the fraction of the length is dropped, so (1, 1) gives 1.
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy));
}

int Clamped(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Takes the smallest and largest y rather than top and bottom, as the callers' squares have y the
// other way from the clip. Touching edges count as meeting.
bool BoxMeets(std::int64_t minX, std::int64_t minY, std::int64_t maxX, std::int64_t maxY,
              const vh::Rect& clip) {
    return maxX >= clip.left && minX <= clip.right && maxY >= clip.top && minY <= clip.bottom;
}

bool Inside(vh::Point p, const vh::Rect& clip) {
    return p.x >= clip.left && p.x <= clip.right && p.y >= clip.top && p.y <= clip.bottom;
}

void DrawLine(vh::DeviceContext& dc, const SketchLine& line, const vh::Rect& clip, int placement) {
    const vh::Point a = WorldToPage(line.x1, line.y1, placement);
    const vh::Point b = WorldToPage(line.x2, line.y2, placement);
    // The box is widened by one unit, so an upright line at x = 101 is still drawn for a clip
    // ending at 100. A slanting line that misses the clip can pass too, at the cost of a needless
    // call.
    const bool shown =
        Inside(a, clip) || Inside(b, clip) ||
        BoxMeets(std::int64_t{std::min(a.x, b.x)} - 1, std::int64_t{std::min(a.y, b.y)} - 1,
                 std::int64_t{std::max(a.x, b.x)} + 1, std::int64_t{std::max(a.y, b.y)} + 1, clip);
    if (!shown) return;
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
}

// The square around a centre: left, top, right, bottom with y up.
struct Square {
    std::int64_t left, top, right, bottom;
};
Square SquareAround(vh::Point c, std::int64_t r) {
    return Square{c.x - r, c.y + r, c.x + r, c.y - r};
}

void DrawCircle(vh::DeviceContext& dc, const SketchCircle& circle, const vh::Rect& clip, int placement) {
    const vh::Point c = WorldToPage(circle.centreX, circle.centreY, placement);
    const Square s =
        SquareAround(c, TruncatedLength(c, WorldToPage(circle.pointX, circle.pointY, placement)));
    if (!BoxMeets(s.left, s.bottom, s.right, s.top, clip)) return;
    dc.Ellipse(Clamped(s.left), Clamped(s.top), Clamped(s.right), Clamped(s.bottom));
    dc.SetPixel(c.x, c.y, kSketchCentreColour);
}

void DrawArc(vh::DeviceContext& dc, const SketchArc& arc, const vh::Rect& clip, int placement) {
    const vh::Point c = WorldToPage(arc.centreX, arc.centreY, placement);
    const vh::Point p1 = WorldToPage(arc.x1, arc.y1, placement);
    const vh::Point p2 = WorldToPage(arc.x2, arc.y2, placement);
    // The first end alone sets the radius; the second gives the direction in which the arc stops,
    // even if it lies off the circle.
    const Square s = SquareAround(c, TruncatedLength(c, p1));
    if (!BoxMeets(s.left, s.bottom, s.right, s.top, clip)) return;
    dc.Arc(Clamped(s.left), Clamped(s.top), Clamped(s.right), Clamped(s.bottom), p1.x, p1.y, p2.x, p2.y);
    dc.SetPixel(c.x, c.y, kSketchCentreColour);
}

int Quadrant(vh::Point p, vh::Point c) {
    // Points on the axes go to one side: right and straight up to 1, left to 2, straight down to
    // 4; the centre itself to 1.
    if (p.x >= c.x) return p.y >= c.y ? 1 : 4;
    return p.y >= c.y ? 2 : 3;
}

double Direction(vh::Point c, vh::Point p) {
    double degrees = 0;
    SegmentAngleDegrees(c.x, c.y, p.x, p.y, &degrees);
    return degrees;
}

// Boxes in page units as the rectangle kinds give them.
void GiveRect(const vh::Rect& page, int kind, vh::Rect* rect, float world[4]) {
    if (kind == kSketchPageRect && rect) *rect = page;
    if (kind == kSketchDeviceRect && rect) {
        vh::Rect device = ViewConversionDc(true)->LPtoDP(page);
        // Device y may run against page y; the swap puts the smaller in top.
        if (device.top > device.bottom) std::swap(device.top, device.bottom);
        *rect = device;
    }
    if (kind == kSketchWorldRect && world) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        PageToWorld(page.left, page.top, &x1, &y1, 1);
        PageToWorld(page.right, page.bottom, &x2, &y2, 1);
        world[0] = static_cast<float>(std::min(x1, x2));
        world[1] = static_cast<float>(std::min(y1, y2));
        world[2] = static_cast<float>(std::max(x1, x2));
        world[3] = static_cast<float>(std::max(y1, y2));
    }
}

}  // namespace

void DrawSketchObjects(vh::DeviceContext& dc, const vh::Rect& clip, int placement) {
    // Labels go first, so that shapes lie over them.
    DrawTextLabels(dc, clip, placement);
    DrawSketchShapes(dc, clip, placement);
}

void DrawSketchShapes(vh::DeviceContext& dc, const vh::Rect& clip, int placement) {
    const vh::Pen pen = dc.SelectPen(kSketchPen);
    // The null brush leaves circles unfilled, so what lies beneath them stays visible.
    const vh::Brush brush = dc.SelectBrush(vh::NullBrush());
    for (const SketchLine& line : g_sketchLines.Slots()) {
        if (line.number != 0) DrawLine(dc, line, clip, placement);
    }
    for (const SketchCircle& circle : g_sketchCircles.Slots()) {
        if (circle.number != 0) DrawCircle(dc, circle, clip, placement);
    }
    for (const SketchArc& arc : g_sketchArcs.Slots()) {
        if (arc.number != 0) DrawArc(dc, arc, clip, placement);
    }
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}

// Box of the arc running counter-clockwise from p1 to p2, centre included. It starts from the
// three points and adds the circle's extreme for each axis the arc crosses.
vh::Rect ArcPageBox(vh::Point c, vh::Point p1, vh::Point p2) {
    const std::int64_t r = TruncatedLength(c, p1);
    const std::int64_t l = TruncatedLength(c, p2);
    vh::Point e = p2;
    // Moves the second end along its ray onto the circle: centre (0, 0), r = 100 and p2 = (0, 50)
    // give e = (0, 100). A second end on the centre has no direction and stays.
    if (l != r && l >= 1) {
        // The product can pass 64 bits for points at the ends of the coordinate range.
        const auto along = [&](int to, int from) {
            return Clamped(static_cast<std::int64_t>(from + (static_cast<__int128>(to) - from) * r / l));
        };
        e = vh::Point{along(p2.x, c.x), along(p2.y, c.y)};
    }
    // Equal ends mean a full circle, not an arc of no length.
    if (e == p1) {
        const Square s = SquareAround(c, TruncatedLength(c, e));
        return vh::Rect{Clamped(s.left), Clamped(s.top), Clamped(s.right), Clamped(s.bottom)};
    }
    std::int64_t left = std::min({p1.x, e.x, c.x});
    std::int64_t right = std::max({p1.x, e.x, c.x});
    std::int64_t bottom = std::min({p1.y, e.y, c.y});
    std::int64_t top = std::max({p1.y, e.y, c.y});
    const int q1 = Quadrant(p1, c);
    const int q2 = Quadrant(e, c);
    // Within one quadrant, an end short of the start goes all the way round.
    int extraPasses = q1 == q2 && Direction(c, e) < Direction(c, p1) ? 1 : 0;
    // Leaving quadrant 1 crosses the top, 2 the left, 3 the bottom and 4 the right. With centre
    // (0, 0), the arc from (100, 0) to (-100, 0) leaves just quadrant 1, raising top to 100. The
    // extra pass gets the loop past its first test when both ends share a quadrant, so all four
    // sides are reached.
    for (int q = q1; q != q2 || extraPasses-- > 0; q = q % 4 + 1) {
        if (q == 1) top = std::max(top, c.y + r);
        if (q == 2) left = std::min(left, c.x - r);
        if (q == 3) bottom = std::min(bottom, c.y - r);
        if (q == 4) right = std::max(right, c.x + r);
    }
    return vh::Rect{Clamped(left), Clamped(top), Clamped(right), Clamped(bottom)};
}

void GetCircleRect(int number, int kind, vh::Rect* rect, float world[4]) {
    // An unknown number returns with rect and world untouched.
    const SketchCircle* circle = g_sketchCircles.Find(number);
    if (!circle) return;
    const vh::Point c = WorldToPage(circle->centreX, circle->centreY, 1);
    const Square s = SquareAround(c, TruncatedLength(c, WorldToPage(circle->pointX, circle->pointY, 1)));
    GiveRect(vh::Rect{Clamped(s.left), Clamped(s.top), Clamped(s.right), Clamped(s.bottom)}, kind, rect,
             world);
}

void GetArcRect(int number, int kind, vh::Rect* rect, float world[4]) {
    const SketchArc* arc = g_sketchArcs.Find(number);
    if (!arc) return;
    // The points are placed with 1, as in GiveRect's conversion back to world units; the two must
    // agree.
    const vh::Rect box = ArcPageBox(WorldToPage(arc->centreX, arc->centreY, 1),
                                    WorldToPage(arc->x1, arc->y1, 1), WorldToPage(arc->x2, arc->y2, 1));
    GiveRect(box, kind, rect, world);
}

}  // namespace vh::framework
