/*
 * Turns loads, supports and springs into lines and filled arrowheads on a device context, with the
 * arithmetic they rest on. The pressure and node drawings work out the two end points of an arrow,
 * draw the shaft and pass both points to the arrowhead routine, which takes its direction from
 * them. Callers pass in the symbol sizes, but the arrowhead reads the shared zoom itself on each
 * call, so sizes computed at another zoom would not match the heads. Pens and brushes must be
 * selected before drawing; only the node symbol has them selected, through its callback.
 */
#include "stress/symbols/stress_symbols.h"

#include <algorithm>
#include <cmath>

#include "framework/page/page_state.h"
#include "framework/page/shape_drawing.h"
#include "stress/files/stress_problem_codes.h"

namespace vh::stress {

namespace {

constexpr double kDegreesPerRadian = 57.29577951307855;
// The white a displacement symbol is filled with, as the drawings name their colours (palette-relative).
constexpr vh::ColorRef kSymbolWhite = 0x02FFFFFF;

// Both ends are kept: 360 stays 360 and is not folded to 0, so compare angles with that in mind.
double IntoFullCircle(double degrees) {
    while (degrees < 0) degrees += 360;
    while (degrees > 360) degrees -= 360;
    return degrees;
}

constexpr double kRadiansPerDegree = 0.017453292519943295;

// Each coordinate is rounded to the nearest page unit, so chained calls can add up small rounding
// errors.
vh::Point Along(vh::Point p, double degrees, double length) {
    const double a = degrees * kRadiansPerDegree;
    return {p.x + static_cast<int>(std::lround(length * std::cos(a))),
            p.y + static_cast<int>(std::lround(length * std::sin(a)))};
}

void Arrow(vh::DeviceContext& dc, vh::Point from, vh::Point to) {
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
    DrawStressArrowHead(dc, from, to, false);
}

}  // namespace

int StressSymbolUnit() {
    // Zoom 1 gives 7, zoom 0.5 gives 3 raised to 5, and zoom 3 gives 21 cut to 15.
    return std::clamp(static_cast<int>(std::trunc(vh::framework::g_zoom * 7.0f)), 5, 15);
}

int StressArrowHeadLength() {
    // The limit of 40 is reached at zoom 2; there is no lower limit, so a zoom below 0.05 gives 0.
    return std::min(40, static_cast<int>(std::trunc(vh::framework::g_zoom * 20.0f)));
}

int GetBoundarySymbolSize() {
    return 2 * StressArrowHeadLength();
}

double GetLineAngle(vh::Point from, vh::Point to, double offset) {
    // Widened to double before subtracting, so that distant int coordinates cannot overflow.
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    // Two equal points count as vertical with dy 0 and give 270.
    const double angle =
        std::fabs(dx) < 0.0001 ? (dy > 0 ? 90.0 : 270.0) : std::atan2(dy, dx) * kDegreesPerRadian;
    return IntoFullCircle(angle + offset);
}

void DrawStressArrowHead(vh::DeviceContext& dc, vh::Point from, vh::Point to, bool bar) {
    // The line turned back: from the tip towards where the arrow comes from.
    const double back = GetLineAngle(to, from, 0);
    const int length = StressArrowHeadLength();
    // For an arrow pointing along +x, back is 180 and the barbs lie at 160 and 200 degrees from
    // the tip.
    const vh::Point barb1 = vh::framework::PolarOffset(to.x, to.y, IntoFullCircle(back - 20), length);
    const vh::Point barb2 = vh::framework::PolarOffset(to.x, to.y, IntoFullCircle(back + 20), length);
    const vh::Point corners[3] = {to, barb1, barb2};
    dc.Polygon(corners, 3);
    if (!bar) return;
    // Half the vector between the barbs, added beyond each end, makes the bar twice as long as the
    // head is wide.
    const int halfX = (barb2.x - barb1.x) / 2, halfY = (barb2.y - barb1.y) / 2;
    dc.MoveTo(barb1.x - halfX, barb1.y - halfY);
    dc.LineTo(barb2.x + halfX, barb2.y + halfY);
}

int FindElementSideOfEdge(std::int32_t edgeNode1, std::int32_t edgeNode2, const std::int32_t (&corners)[4],
                          int& side, int& nextCorner) {
    for (int k = 0; k < 4 && corners[k] != 0; ++k) {
        // Testing k == 3 first keeps corners[k + 1] inside the array. With corners 5, 8, 9, 0 the
        // edge 9-5 is found at side 2 with next corner 0.
        const int next = (k == 3 || corners[k + 1] == 0) ? 0 : k + 1;
        const std::int32_t a = corners[k], b = corners[next];
        if ((a == edgeNode1 && b == edgeNode2) || (a == edgeNode2 && b == edgeNode1)) {
            side = k;
            nextCorner = next;
            return 1;
        }
    }
    // side and nextCorner keep their former values here, so callers must test the result first.
    return 0;
}

void DrawStressPressureArrows(vh::DeviceContext& dc, vh::Point start, vh::Point end, int pressureType,
                              float value1, float value2, bool fluidAboveSide, int unit, int length) {
    // Elements run counter-clockwise: the outward normal is the side's direction turned back 90 degrees.
    const double normal = GetLineAngle(start, end, -90.0);
    const vh::Point mid{(start.x + end.x) / 2, (start.y + end.y) / 2};
    const vh::Point p = Along(mid, normal, 2.0 * unit);
    const vh::Point q = Along(p, normal, length);
    switch (pressureType) {
        case kNormalTangentialStress: {
            if (value1 > 0.0f) Arrow(dc, q, p);
            if (value1 < 0.0f) Arrow(dc, p, q);
            if (value2 != 0.0f) {
                const vh::Point from = Along(
                    {start.x + (end.x - start.x) / 10, start.y + (end.y - start.y) / 10}, normal, 2.0 * unit);
                // Multiplying by 9 before dividing by 10 loses less to integer division: a length
                // of 15 gives 13, where dividing first would give 9.
                const vh::Point to =
                    Along({start.x + 9 * (end.x - start.x) / 10, start.y + 9 * (end.y - start.y) / 10},
                          normal, 2.0 * unit);
                if (value2 > 0.0f)
                    Arrow(dc, from, to);
                else
                    Arrow(dc, to, from);
            }
            break;
        }
        case kXYStress:
            // Both arrows start at p and follow the page axes, whatever the slope of the side.
            if (value1 != 0.0f) Arrow(dc, p, {p.x + (value1 > 0.0f ? length : -length), p.y});
            if (value2 != 0.0f) Arrow(dc, p, {p.x, p.y + (value2 > 0.0f ? length : -length)});
            break;
        case kFluidPressure:
            if (!fluidAboveSide) break;
            if (value1 > 0.0f) Arrow(dc, q, p);
            if (value1 < 0.0f) Arrow(dc, p, q);
            break;
        default:
            break;
    }
}

bool DrawStressNodeSymbol(vh::DeviceContext& dc, vh::Point n, int type, float value, bool horizontal,
                          int half, int length, vh::ColorRef red, vh::ColorRef green,
                          const std::function<void(vh::ColorRef outline, vh::ColorRef fill)>& useSolid) {
    if (type == kNoNodeCondition) return false;
    // A displacement of 0 passes this test, because it stands for a support and must be drawn.
    if ((type == kForceCondition || type == kSpringCondition) && value == 0.0f) return false;
    const int h = half;
    const int L = length;
    vh::Point from, to;
    if (type == kSpringCondition) {
        from = horizontal ? vh::Point{n.x - L, n.y} : vh::Point{n.x, n.y - L};
        to = horizontal ? vh::Point{n.x + L, n.y} : vh::Point{n.x, n.y + L};
    } else {
        // With n.x 100, L 40 and h 5, a positive value runs from 60 to 95 and a negative one from
        // 140 to 105, both pointing at the node.
        const int d = value >= 0.0f ? 1 : -1;
        from = horizontal ? vh::Point{n.x - d * L, n.y} : vh::Point{n.x, n.y - d * L};
        to = horizontal ? vh::Point{n.x - d * h, n.y} : vh::Point{n.x, n.y - d * h};
    }
    // Colours are selected only after the early returns and before the first line, since the shaft
    // and heads use the current pen and brush.
    if (type == kDisplacementCondition)
        useSolid(red, kSymbolWhite);
    else if (type == kForceCondition)
        useSolid(red, red);
    else
        useSolid(green, green);
    if (value != 0.0f) {
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
    }
    // For a zero displacement no shaft was drawn, and from serves only to give the head its
    // direction.
    DrawStressArrowHead(dc, from, to, type == kDisplacementCondition && value == 0.0f);
    if (type == kSpringCondition) DrawStressArrowHead(dc, to, from, false);
    return true;
}

}  // namespace vh::stress
