/*
 * Cuts a section polyline against one element and tells on which side of the cut each of the
 * element's nodes lies. CutSectionChord gathers up to two edge crossings in line order, each from
 * IntersectLineSegments, and then orients them along the section. SortNodesAroundChord works from
 * the chord this fills, so it needs a cut that returned true. Nothing is kept between calls.
 */
#include "fe/section_geometry.h"

#include <algorithm>
#include <cmath>

namespace vh::fe {

namespace {

// Absolute, not relative: around 1, neighbouring floats are some 1e-7 apart, so there the tests
// below amount to exact equality.
constexpr float kTolerance = 1e-10f;

bool Within(float v, float a, float b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}
bool Same(float ax, float ay, float bx, float by) {
    return std::fabs(ax - bx) < kTolerance && std::fabs(ay - by) < kTolerance;
}

// One straight segment, as the intersection cases see it.
struct Segment {
    float x1, y1, x2, y2;
    bool Vertical() const { return std::fabs(x2 - x1) < kTolerance; }
    bool Horizontal() const { return std::fabs(y2 - y1) < kTolerance; }
    float Slope() const { return (y2 - y1) / (x2 - x1); }
    float Intercept() const { return y1 - Slope() * x1; }
};

// `vertical` is vertical, `other` is not: the point on `other`'s line at vertical's x, within vertical's
// y range.
int MeetVertical(const Segment& vertical, const Segment& other, float& x, float& y) {
    // Once `other` is known to reach vertical's x, only y is left to check. For a vertical at x =
    // 2 from y = 0 to 4 and `other` (0, 0)-(4, 2), m = 0.5 and y = 1, a hit.
    if ((other.x1 < vertical.x1 && other.x2 < vertical.x1) ||
        (other.x1 > vertical.x1 && other.x2 > vertical.x1)) {
        return 0;
    }
    const float m = other.Slope();
    x = vertical.x1;
    y = m * vertical.x1 + (other.y1 - m * other.x1);
    return Within(y, vertical.y1, vertical.y2) ? 1 : 0;
}

// `horizontal` is horizontal, `other` is neither vertical nor horizontal.
int MeetHorizontal(const Segment& horizontal, const Segment& other, float& x, float& y) {
    if ((other.y1 < horizontal.y1 && other.y2 < horizontal.y1) ||
        (other.y1 > horizontal.y1 && other.y2 > horizontal.y1)) {
        return 0;
    }
    const float m = other.Slope();
    y = horizontal.y1;
    // The division needs m != 0, which holds because the caller has ruled out a horizontal
    // `other`.
    x = (horizontal.y1 - (other.y1 - m * other.x1)) / m;
    return Within(x, horizontal.x1, horizontal.x2) ? 1 : 0;
}

struct FoundPoint {
    float x, y;
    int line;  // 1-based line of the section
};

// A cheap bounding-box rejection. The comparisons are strict, so an element that only touches the
// box is still tested; false does not promise a crossing.
bool LineMissesElement(const SectionLine& line, const float* cx, const float* cy, int corners) {
    const float minX = std::min(line.x1, line.x2), maxX = std::max(line.x1, line.x2);
    const float minY = std::min(line.y1, line.y2), maxY = std::max(line.y1, line.y2);
    bool allLeft = true, allRight = true, allBelow = true, allAbove = true;
    for (int i = 0; i < corners; ++i) {
        allLeft = allLeft && cx[i] < minX;
        allRight = allRight && cx[i] > maxX;
        allBelow = allBelow && cy[i] < minY;
        allAbove = allAbove && cy[i] > maxY;
    }
    return allLeft || allRight || allBelow || allAbove;
}

// Up to two points where the section crosses the element's straight corner-to-corner edges.
int FindCrossings(const std::vector<SectionLine>& lines, const int32_t* nodes, const NodeTableView& table,
                  FoundPoint* found) {
    const int corners = CornerCount(nodes);
    // Room for four corners, the most CornerCount may return here.
    float cx[4], cy[4];
    for (int i = 0; i < corners; ++i) {
        cx[i] = table.X(nodes[i]);
        cy[i] = table.Y(nodes[i]);
    }
    int count = 0;
    // Lines are walked in order, so found[0].line never exceeds found[1].line; SecondPointFirst
    // relies on this.
    for (std::size_t k = 0; k < lines.size() && count < 2; ++k) {
        const SectionLine& line = lines[k];
        if (LineMissesElement(line, cx, cy, corners)) continue;
        for (int i = 0; i < corners && count < 2; ++i) {
            // The last edge wraps round to the first corner.
            const int j = (i + 1) % corners;
            float x = 0, y = 0;
            if (IntersectLineSegments(line.x1, line.y1, line.x2, line.y2, cx[i], cy[i], cx[j], cy[j], x, y)) {
                found[count++] = {x, y, static_cast<int>(k + 1)};
            }
        }
    }
    return count;
}

// The chord follows the section's direction.
bool SecondPointFirst(const std::vector<SectionLine>& lines, const FoundPoint& a, const FoundPoint& b) {
    // Both points on one line: the one nearer the line's start comes first.
    if (a.line == b.line) {
        const SectionLine& line = lines[a.line - 1];
        const double da = std::hypot(double{a.x} - line.x1, double{a.y} - line.y1);
        const double db = std::hypot(double{b.x} - line.x1, double{b.y} - line.y1);
        return db <= da;
    }
    // A closed polyline meeting itself inside the element runs from its last line into its first.
    const int count = static_cast<int>(lines.size());
    // Otherwise the lower line number already leads. With four lines, crossings on 1 and 4 are
    // swapped; with just two lines, 1 and 2 are plain neighbours and stay.
    return a.line == 1 && b.line == count && count > 2;
}

}  // namespace

int IntersectLineSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float& x, float& y) {
    const Segment p{x1, y1, x2, y2};
    const Segment q{x3, y3, x4, y4};
    const float ends[4][2] = {{x1, y1}, {x1, y1}, {x2, y2}, {x2, y2}};
    const float others[4][2] = {{x3, y3}, {x4, y4}, {x3, y3}, {x4, y4}};
    // Shared ends are tried before the parallel cases are rejected, so collinear segments that
    // join end to end still meet.
    for (int i = 0; i < 4; ++i) {
        if (Same(ends[i][0], ends[i][1], others[i][0], others[i][1])) {
            x = ends[i][0];
            y = ends[i][1];
            return 1;
        }
    }
    const bool pv = p.Vertical(), ph = p.Horizontal(), qv = q.Vertical(), qh = q.Horizontal();
    // Vertical and horizontal at once means a segment without length. Parallel pairs give 0 even
    // where they overlap.
    if ((pv && ph) || (qv && qh) || (pv && qv) || (ph && qh)) return 0;
    // Vertical segments go first: their slope would divide by zero, and MeetHorizontal must not
    // receive one.
    if (pv) return MeetVertical(p, q, x, y);
    if (qv) return MeetVertical(q, p, x, y);
    if (ph) return MeetHorizontal(p, q, x, y);
    if (qh) return MeetHorizontal(q, p, x, y);
    const float mp = p.Slope(), mq = q.Slope();
    if (mp == mq) return 0;
    const float bp = p.Intercept(), bq = q.Intercept();
    // For (0, 0)-(4, 2) and (0, 3)-(3, 0): x = (3 - 0) / (0.5 + 1) = 2, y = 1. x and y are written
    // even when the result is 0.
    x = (bq - bp) / (mp - mq);
    y = mp * x + bp;
    return Within(x, x1, x2) && Within(y, y1, y2) && Within(x, x3, x4) && Within(y, y3, y4) ? 1 : 0;
}

bool CutSectionChord(const std::vector<SectionLine>& lines, const int32_t* nodes, const NodeTableView& table,
                     SectionChord& chord) {
    FoundPoint found[2];
    // On false, chord keeps its previous contents.
    if (FindCrossings(lines, nodes, table, found) < 2) return false;
    const bool swap = SecondPointFirst(lines, found[0], found[1]);
    const FoundPoint& first = swap ? found[1] : found[0];
    const FoundPoint& second = swap ? found[0] : found[1];
    chord = {first.x, first.y, second.x, second.y};
    return true;
}

void SortNodesAroundChord(const SectionChord& chord, const int32_t* nodes, const NodeTableView& table,
                          int* left, int* right) {
    for (int slot = 0; slot < 8; ++slot) {
        const int node = nodes[slot];
        left[slot] = right[slot] = 0;
        if (node <= 0) continue;
        // Cross product whose sign gives the side: for a chord from (0, 0) to (0, 1), a node at
        // (1, 0) gives c = 1 and goes right. Nodes exactly on the chord go left.
        const float c = (chord.yb - chord.ya) * (table.X(node) - chord.xa) -
                        (chord.xb - chord.xa) * (table.Y(node) - chord.ya);
        (c <= 0 ? left : right)[slot] = node;
    }
}

}  // namespace vh::fe
