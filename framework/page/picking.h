#pragma once
// Turning a click into an object or a point: the nearest node, the element under the pointer, the
// nearest sketch line, circle or arc, a node already at a point, a grid point. Distances are measured in
// view logical units, so the pick radius is 2 mm on the screen at every zoom; searches that find a point
// move the cursor onto it.
//
// The searches work on the tables of the program that calls them, with these members:
//   nodes: number (0 = free slot), x, y (float), pageX, pageY (cached view position of the last paint)
//   elements: number, nodes[] (corner node numbers 1-4 first; corner 4 is 0 for a triangle)
//   sketch lines: number, x1, y1, x2, y2; circles: number, centreX, centreY, pointX, pointY (a point on
//   the circle); arcs: number, centreX, centreY, x1, y1 (first end), x2, y2 (second end)
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "numerics/element_containment.h"

namespace vh::framework {

using numerics::OrientationSign;

// Direction of the segment in degrees, 0 up to 360.
void SegmentAngleDegrees(int x1, int y1, int x2, int y2, double* degrees);

// Moves the point to the nearest grid point strictly inside the page (the lower line on a tie); with
// warp the cursor follows. An axis whose spacing is not positive is left as it is.
void SnapToGrid(double* x, double* y, int warp);

// World coordinates rounded to 6 significant digits as the element search compares them.
float RoundToSixDigits(double v);

// ---- nodes and elements -----------------------------------------------------------------------------

// 0-based slot of the used node nearest to the point within the pick radius (strictly), the lowest slot
// of equally near ones, or -1. The cursor is moved onto the node.
template <class Node>
int FindNearestNode(const std::vector<Node>& nodes, double x, double y) {
    if (nodes.empty()) return -1;
    vh::Point p = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    double best = g_pickRadius;
    int found = -1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].number == 0) continue;
        double dx = static_cast<double>(nodes[i].pageX) - p.x;
        double dy = static_cast<double>(nodes[i].pageY) - p.y;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
            best = d;
            found = static_cast<int>(i);
        }
    }
    if (found >= 0) MoveCursorToPagePoint(vh::Point{nodes[found].pageX, nodes[found].pageY});
    return found;
}

// The first used slot in [first, limit) within the pick tolerance of the point in both x and y, or -1.
template <class Node>
int FindNodeNear(const std::vector<Node>& nodes, int first, int limit, double x, double y) {
    if (first < 0) first = 0;
    if (limit > static_cast<int>(nodes.size())) limit = static_cast<int>(nodes.size());
    for (int s = first; s < limit; ++s) {
        const Node& n = nodes[s];
        if (n.number == 0) continue;
        if (std::fabs(n.x - x) <= g_pickTolerance[0] && std::fabs(n.y - y) <= g_pickTolerance[1]) return s;
    }
    return -1;
}

using numerics::CornerNode;
using numerics::PointInElement;

// 0-based slot of the highest used element that contains the point, or -1. The point is rounded to 6
// significant digits first.
template <class Element, class Node>
int FindElementAt(const std::vector<Element>& elements, const std::vector<Node>& nodes, double x, double y) {
    return numerics::FindLastElementContaining(elements, nodes, RoundToSixDigits(x), RoundToSixDigits(y));
}

// Mean of the corner nodes (two, three or four); false when a corner names no node.
template <class Element, class Node>
bool ElementCentroid(const Element& element, const std::vector<Node>& nodes, float* x, float* y) {
    int corners = element.nodes[2] == 0 ? 2 : element.nodes[3] == 0 ? 3 : 4;
    double sx = 0;
    double sy = 0;
    for (int i = 0; i < corners; ++i) {
        const Node* n = CornerNode(nodes, element.nodes[i]);
        if (!n) return false;
        sx += n->x;
        sy += n->y;
    }
    double f = corners == 2 ? 0.5 : corners == 3 ? 1.0 / 3.0 : 0.25;
    *x = static_cast<float>(sx * f);
    *y = static_cast<float>(sy * f);
    return true;
}

// A new node at the point in the first free slot (or a new one at the end): its 0-based slot, or -1
// when the table cannot take it (the table has shown the message). Marks the problem modified.
template <class Table>
int AddNode(Table& nodes, double x, double y, std::int32_t& modified) {
    using Node = std::remove_cvref_t<decltype(nodes.Slot(1))>;
    Node node{};
    node.x = static_cast<float>(x);
    node.y = static_cast<float>(y);
    vh::Point page = WorldToPage(node.x, node.y, 1);
    node.pageX = page.x;
    node.pageY = page.y;
    int number = nodes.AddInFirstFreeSlot(node);
    if (number == 0) return -1;
    modified = 1;
    return number - 1;
}

// ---- sketch objects ---------------------------------------------------------------------------------

struct PickPoint {
    bool found = false;
    vh::Point page;  // view form
};

// The foot of the perpendicular from p onto segment a-b when it lies within the segment's box.
bool PerpendicularFoot(vh::Point p, vh::Point a, vh::Point b, vh::Point* foot);

// Moves (x, y) onto the picked view point and the cursor with it.
void TakePickedPoint(vh::Point page, double* x, double* y);

// 1-based slot of the nearest used line whose perpendicular foot lies on it within the pick radius, or
// -1; the point moves onto the line. The ends of a line are never the nearest point.
template <class Line>
int FindNearestSketchLine(const std::vector<Line>& lines, double* x, double* y) {
    if (lines.empty()) return -1;
    vh::Point p = WorldToPage(static_cast<float>(*x), static_cast<float>(*y), 1);
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    int found = -1;
    vh::Point bestFoot;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.number == 0) continue;
        vh::Point foot;
        if (!PerpendicularFoot(p, WorldToPage(l.x1, l.y1, 1), WorldToPage(l.x2, l.y2, 1), &foot)) continue;
        std::int64_t dx = p.x - foot.x;
        std::int64_t dy = p.y - foot.y;
        std::int64_t d2 = dx * dx + dy * dy;
        if (d2 < best) {
            best = d2;
            found = static_cast<int>(i);
            bestFoot = foot;
        }
    }
    std::int64_t radius = g_pickRadius;
    if (found < 0 || best > radius * radius) return -1;
    double wx = 0;
    double wy = 0;
    PageToWorld(bestFoot.x, bestFoot.y, &wx, &wy, 1);
    *x = wx;
    *y = wy;
    MoveCursorToPagePoint(bestFoot);
    return found + 1;
}

// Stage 1 of the circle and arc searches: the centre within the pick radius nearest to the point.
template <class Shape>
PickPoint NearestCentre(const std::vector<Shape>& shapes, double x, double y, int* slot) {
    PickPoint pick;
    double f = LogicalUnitsPerWorldUnit(g_engineeringUnits);
    if (f == 0) return pick;
    double tolerance = g_pickRadius / (g_zoom * f);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        if (s.number == 0) continue;
        double dx = (x - s.centreX) / g_horizontalScale;
        double dy = (y - s.centreY) / g_verticalScale;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d < tolerance) {
            tolerance = d;
            pick = {true, WorldToPage(s.centreX, s.centreY, 1)};
            *slot = static_cast<int>(i);
        }
    }
    return pick;
}

// The point of a circle of radius r around c in the direction of p (c itself when p is c).
vh::Point PointOnCircle(vh::Point c, vh::Point p, int r, int distance);

// Truncated distance of two view points.
int TruncatedDistance(vh::Point a, vh::Point b);

// Whether the pointer's direction from the centre lies on the arc from end 1 counter-clockwise to end 2.
bool ArcCoversDirection(vh::Point c, vh::Point e1, vh::Point e2, vh::Point p);

// Circles and arcs are picked by their centre or, failing any centre, by their line: the shape whose line
// passes nearest the point within the pick radius. edgePoint(shape) is a point of its line in view form;
// covers(shape, centre, p) whether the line passes the pointer's direction. 0-based slot or -1; the point
// moves onto the centre or the line.
template <class Shape, class EdgePoint, class Covers>
int FindNearestSketchRing(const std::vector<Shape>& shapes, double* x, double* y, EdgePoint edgePoint,
                          Covers covers) {
    if (shapes.empty()) return -1;
    int slot = -1;
    PickPoint pick = NearestCentre(shapes, *x, *y, &slot);
    if (!pick.found) {
        vh::Point p = WorldToPage(static_cast<float>(*x), static_cast<float>(*y), 1);
        int best = g_pickRadius;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const Shape& s = shapes[i];
            if (s.number == 0) continue;
            vh::Point c = WorldToPage(s.centreX, s.centreY, 1);
            int r = TruncatedDistance(edgePoint(s), c);
            int d = TruncatedDistance(p, c);
            if (std::abs(d - r) < best && covers(s, c, p)) {
                best = std::abs(d - r);
                pick = {true, PointOnCircle(c, p, r, d)};
                slot = static_cast<int>(i);
            }
        }
    }
    if (!pick.found) return -1;
    TakePickedPoint(pick.page, x, y);
    return slot;
}

// 0-based slot of the circle picked by its centre or its line; -1 for none.
template <class Circle>
int FindNearestSketchCircle(const std::vector<Circle>& circles, double* x, double* y) {
    return FindNearestSketchRing(
        circles, x, y, [](const Circle& s) { return WorldToPage(s.pointX, s.pointY, 1); },
        [](const Circle&, vh::Point, vh::Point) { return true; });
}

// As for circles, the line stage taking only arcs that cover the pointer's direction (or whose ends
// coincide, a full circle).
template <class Arc>
int FindNearestSketchArc(const std::vector<Arc>& arcs, double* x, double* y) {
    return FindNearestSketchRing(
        arcs, x, y, [](const Arc& s) { return WorldToPage(s.x1, s.y1, 1); },
        [](const Arc& s, vh::Point c, vh::Point p) {
            return ArcCoversDirection(c, WorldToPage(s.x1, s.y1, 1), WorldToPage(s.x2, s.y2, 1), p);
        });
}

}  // namespace vh::framework
