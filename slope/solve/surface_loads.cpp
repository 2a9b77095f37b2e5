/*
 * Turns the anchors and pressure boundaries already resolved in the work tables into point loads
 * on the current slices. ResetSurfaceLoads has to run first for each surface, because the other
 * two functions append to work.loads and would otherwise stack on the previous surface's loads.
 * Both read the slices, so these must be cut beforehand, and both stop with a message and 0 at an
 * unresolved point.
 */
#include "slope/solve/surface_loads.h"

#include <cmath>

#include "slope/solve/slip_geometry.h"
#include "slope/solve/slip_surface_base.h"

namespace vh::slope {

void ResetSurfaceLoads(const SlopeSolverProblem& problem, SurfaceWork& work) {
    work.loads.clear();
    for (const LineLoad& l : problem.loads)
        work.loads.push_back({l.x, l.y, l.magnitude, l.direction, LoadKind::Line});
    work.anchorLoadCount = 0;
}

// An anchor gives at most one load, where its line cuts the slice bases; one that misses them adds
// nothing.
int AddAnchorLoads(const SlopeSolverProblem& problem, const TrialSurface& surface, SurfaceWork& work,
                   SlopeMessageSink& messages) {
    for (const ResolvedAnchor& a : work.anchors) {
        if (!a.found) {
            messages.ShowMessage(kAnchorLoadError);
            return 0;
        }
        float nearest = 1e20f;
        bool any = false;
        SurfaceLoad load;
        load.kind = LoadKind::Anchor;
        // Neighbouring slices share a side: its base point is looked up once.
        Point2 br{0, 0};
        bool haveRight = false;
        for (const Slice& s : work.slices) {
            const bool reachesLeft = a.outside.x <= s.right || a.inside.x <= s.right;
            const bool reachesRight = a.outside.x >= s.left || a.inside.x >= s.left;
            if (!reachesLeft || !reachesRight) {
                // A skipped slice breaks the chain of shared sides, so the next one looks up its
                // own left base point.
                haveRight = false;
                continue;
            }
            const Point2 bl = haveRight && br.x == s.left
                                  ? br
                                  : Point2{s.left, SlipSurfaceBaseY(problem, surface, s.left).y};
            br = {s.right, SlipSurfaceBaseY(problem, surface, s.right).y};
            haveRight = true;
            Point2 crossing;
            if (!IntersectSlipSegments(bl, br, a.outside, a.inside, crossing)) continue;
            const float d = std::hypot(crossing.x - a.inside.x, crossing.y - a.inside.y);
            // The crossing nearest the inside end wins; a tie, as on a side shared by two slices,
            // keeps the first.
            if (d >= nearest) continue;
            nearest = d;
            any = true;
            float fraction = 1.0f;
            // With magnitude 200 and bonded length 4, a crossing 6 from the inside end keeps the
            // full 200; one at 3 gives 0 under option 0 and 150 under any other.
            if (d <= a.bondedLength) fraction = a.option == 0 ? 0.0f : d / a.bondedLength;
            load.magnitude = fraction * a.magnitude;
            float angle = 0;
            DirectionAngle(a.outside, a.inside, angle);
            load.direction = angle < 0 ? 360.0f - std::fabs(angle) : angle;
            load.x = crossing.x;
            load.y = crossing.y;
        }
        if (any) {
            work.loads.push_back(load);
            ++work.anchorLoadCount;
        }
    }
    return 1;
}

int AddPressureBoundaryLoads(const SlopeSolverProblem& problem, SurfaceWork& work,
                             SlopeMessageSink& messages) {
    if (work.pressureBoundaries.empty()) return 1;
    // Every boundary is checked before the first load is added, so a failure appends no pressure
    // loads.
    for (const ResolvedPressureBoundary& b : work.pressureBoundaries) {
        if (!b.found) {
            messages.ShowMessage(kPressureBoundaryError);
            return 0;
        }
    }
    const PolylineSlots& ground = problem.soilLines.front();
    for (const Slice& s : work.slices) {
        for (const ResolvedPressureBoundary& b : work.pressureBoundaries) {
            for (std::size_t i = 0; i + 1 < b.points.size(); ++i) {
                const Point2& p = b.points[i];
                const Point2& q = b.points[i + 1];
                // Half-open, so a midpoint on a vertex between two segments is loaded once; a
                // segment matches only if it runs left to right.
                if (!(p.x <= s.mid && s.mid < q.x)) continue;
                const float gMid = SoilLineYAt(ground, s.mid);
                const float gLeft = SoilLineYAt(ground, s.left);
                const float gRight = SoilLineYAt(ground, s.right);
                // Height of the boundary above ground: from (0, 10) to (10, 20) at mid 4 it is 14,
                // less ground at 8 gives 6; width 2 and pressure 10 then make a load of 120.
                const float h = p.y + (q.y - p.y) * (s.mid - p.x) / AvoidZero(q.x - p.x) - gMid;
                float direction = 90.0f;
                float length = s.width;
                // Any option but 0 acts at right angles to the ground and over its sloping length:
                // run 4 and rise 3 give length 5.
                if (b.option != 0) {
                    const float run = s.right - s.left;
                    direction = std::atan((gRight - gLeft) / AvoidZero(run)) * kDegreesPerRadian + 90.0f;
                    length = std::hypot(run, gRight - gLeft);
                }
                work.loads.push_back({s.mid, gMid, length * h * b.pressure, direction, LoadKind::Pressure});
            }
        }
    }
    return 1;
}

}  // namespace vh::slope
