/*
 * Works out the water pressure u at the middle of a slice's base. ComputeBasePoreWaterPressure
 * picks one method by the problem's pore-pressure option: a share of the slice's weight, the
 * height of a line over the base, interpolation between contours or grid points, or a source that
 * answers for a mesh. The slice must have its soil, weight, width, mid and baseY by then. A
 * trial's head offset and the rule on suction come last, so they apply whichever option gave u.
 */
#include "slope/solve/base_pore_pressure.h"

#include <cmath>

#include "slope/solve/slip_geometry.h"

namespace vh::slope {

namespace {

constexpr float kFarthestSquared = 100000.0f;

// Linear interpolation on the first segment whose right point has x >= x; false beyond the last point.
bool LineYAt(const PolylineSlots& line, float x, float& y, bool guardRunNegative) {
    for (int s = 1; s < kPolylineSlots; ++s) {
        // Only the right end is tested, so an x left of the first point is extrapolated back along
        // the first segment.
        if (line[s].x < x) continue;
        const Point2& a = line[s - 1];
        const Point2& b = line[s];
        float run = b.x - a.x;
        if (guardRunNegative) {
            if (std::fabs(run) < kGeometryTolerance) run = -kGeometryTolerance;
        } else {
            run = AvoidZero(run);
        }
        y = a.y + (b.y - a.y) * (x - a.x) / run;
        return true;
    }
    return false;
}

// Weight over width is the mean vertical stress on the base, and ru the part of it carried by
// water: weight 200, width 2 and ru 0.3 give 30.
float RuPressure(const SliceState& s, float ru) {
    return s.weight * ru / AvoidZero(s.width);
}

float PiezometricPressure(const SlopeSolverProblem& p, const SliceState& s) {
    const SoilColumns& soil = p.soils[s.soil];
    float u = 0;
    const int index = soil.piezometricLine;
    if (index >= 1 && index <= static_cast<int>(p.piezometricLines.size())) {
        const PolylineSlots& line = p.piezometricLines[static_cast<std::size_t>(index - 1)];
        float yw = 0;
        if (LineHasPoints(line) && LineYAt(line, s.mid, yw, false)) u = (yw - s.baseY) * p.waterUnitWeight;
    }
    if (soil.ruFlag == 1) {
        // Without phiB the suction is dropped before the Ru part is added, or it would eat into
        // that part: -10 and 15 give 15, not 5.
        if (u < 0 && soil.phiB < kGeometryTolerance) u = 0;
        u += RuPressure(s, soil.ru);
    }
    return u;
}

float ContourPressure(const SlopeSolverProblem& p, const SliceState& s) {
    const int n = static_cast<int>(p.pressureContours.size());
    if (n == 0) return 0;
    if (n == 1) return p.contourPressures[0];
    // Slot 0 stays unused so that d and pr share the 1-based contour numbers; d is positive for a
    // contour above the base.
    float d[kMostSoilLines + 1] = {};
    for (int k = 1; k <= n; ++k) {
        float y = 0;
        LineYAt(p.pressureContours[static_cast<std::size_t>(k - 1)], s.mid, y, true);
        d[k] = y - s.baseY;
    }
    int above = 1, below = 1;
    float leastAbove = 0, leastBelow = 0;
    bool anyAbove = false, anyBelow = false;
    for (int k = 1; k <= n; ++k) {
        if (d[k] > 0 && (!anyAbove || d[k] < leastAbove)) {
            above = k;
            leastAbove = d[k];
            anyAbove = true;
        } else if (d[k] <= 0 && (!anyBelow || std::fabs(d[k]) < leastBelow)) {
            below = k;
            leastBelow = std::fabs(d[k]);
            anyBelow = true;
        }
    }
    const float* pr = p.contourPressures.data() - 1;  // 1-based
    // Carries the straight line through two contours on the same side of the base on to the base:
    // distances 1 and 3 with pressures 20 and 40 give (20 * 3 - 40 * 1) / 2 = 10.
    auto extrapolate = [&](int a, int b, int reference) {
        const float da = std::fabs(d[a]), db = std::fabs(d[b]);
        float u = (pr[a] * db - pr[b] * da) / AvoidZero(db - da);
        // Beyond a reference contour of zero or negative pressure a positive result is turned into
        // suction of the same size.
        if (u > kGeometryTolerance && pr[reference] < kGeometryTolerance) u = -u;
        return u;
    };
    // These tests count on contours numbered from the top down: a base over all of them leaves
    // both indices at 1, a base under all of them has contour n as the nearest above.
    if (above == 1 && below == 1) return extrapolate(1, 2, 1);
    if (above == n) return extrapolate(n - 1, n, n);
    const float dAbove = d[above], dBelow = std::fabs(d[below]);
    // Each pressure is weighted by the distance to the other contour, so the nearer one counts
    // more: 10 at 3 above and 30 at 1 below give 25.
    return (dAbove * pr[below] + dBelow * pr[above]) / AvoidZero(dAbove + dBelow);
}

float GridValue(const SlopeSolverProblem& p, const SliceState& s, PorePressureSource* source) {
    float v = 0;
    // The source's interpolation goes first; the quadrant search stands in when there is no source
    // or it has no value here.
    if (source && source->GridValueAt(s.mid, s.baseY, v)) return v;
    return NearestGridValue(p.gridValues, s.mid, s.baseY);
}

}  // namespace

float NearestGridValue(const std::vector<GridValuePoint>& points, float x, float y) {
    int nearest[4] = {-1, -1, -1, -1};
    float nearestSquared[4] = {};
    for (std::size_t i = 0; i < points.size() && i < static_cast<std::size_t>(kMostGridValues); ++i) {
        const float dx = points[i].x - x, dy = points[i].y - y;
        const float squared = dx * dx + dy * dy;
        if (std::sqrt(squared) < kGeometryTolerance) return points[i].value;
        if (squared > kFarthestSquared) continue;
        // Quadrants run anticlockwise from the upper right, 0 to 3; a point straight above or
        // level to the right falls in 0.
        const int q = dx >= 0 ? (dy >= 0 ? 0 : 3) : (dy >= 0 ? 1 : 2);
        if (nearest[q] < 0 || squared < nearestSquared[q]) {
            nearest[q] = static_cast<int>(i);
            nearestSquared[q] = squared;
        }
    }
    int found = 0;
    float total = 0;
    float value = 0;
    for (int q = 0; q < 4; ++q) {
        if (nearest[q] < 0) continue;
        ++found;
        total += std::sqrt(nearestSquared[q]);
        value = points[static_cast<std::size_t>(nearest[q])].value;
    }
    if (found <= 1) return found == 1 ? value : 0.0f;
    float sum = 0;
    for (int q = 0; q < 4; ++q) {
        if (nearest[q] < 0) continue;
        const float di = std::sqrt(nearestSquared[q]);
        // The weights (total - di) / total add up to found - 1, hence the division below.
        // Distances 1 and 3 with values 10 and 30 give (3 * 10 + 1 * 30) / 4 = 15.
        sum += (total - di) * points[static_cast<std::size_t>(nearest[q])].value / total;
    }
    return sum / static_cast<float>(found - 1);
}

void ComputeBasePoreWaterPressure(const SlopeSolverProblem& p, SliceState& s, PorePressureSource* source,
                                  float headOffset) {
    const float gw = p.waterUnitWeight;
    float u = 0;
    switch (p.poreOption) {
        case 1:
            u = RuPressure(s, p.soils[s.soil].ru);
            break;
        case 2:
            u = PiezometricPressure(p, s);
            break;
        case 3:
            u = ContourPressure(p, s);
            break;
        case 4:
            u = gw * GridValue(p, s, source);
            break;
        case 5:
            u = GridValue(p, s, source);
            break;
        case 6:
            u = RuPressure(s, GridValue(p, s, source));
            break;
        case 7:
        case 8:
            u = source ? source->MeshPorePressureAt(s.mid, s.baseY) : 0.0f;
            break;
        default:
            break;
    }
    // A raised head cannot exceed water standing at the ground surface: with gw 10 and the ground
    // 5 above the base, 45 plus an offset of 1 gives 50, not 55.
    if (headOffset != 0) u = std::fmin(u + headOffset * gw, (s.groundY - s.baseY) * gw);
    if (u < 0 && p.soils[s.soil].phiB < kGeometryTolerance) u = 0;
    s.u = u;
}

}  // namespace vh::slope
