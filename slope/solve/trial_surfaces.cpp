/*
 * Turns the slip-surface data into trial circles and block polylines, then takes one surface at a
 * time to slices and loads. Grid centres and block points come from the same parallelogram
 * formula. ForEachTrialSurface in the header pairs each grid centre with its computed radii, or
 * walks the block polylines, which must have been generated before that. Preparation runs as a
 * chain in which each step uses what earlier ones left in the surface and the shared work object,
 * and it stops at the first failure or rejection.
 */
#include "slope/solve/trial_surfaces.h"

#include <cmath>

#include "slope/solve/slice_boundaries.h"
#include "slope/solve/slip_geometry.h"
#include "slope/solve/surface_loads.h"

namespace vh::slope {

namespace {

constexpr int kMethodFiniteElementStress = 8;

bool SamePoint(const Point2& a, const Point2& b) {
    return SegmentKind(a, b) == 0;
}

Point2 Between(const Point2& a, const Point2& b, float t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// The distance from the centre to the line through p and q.
float DistanceToLine(const Point2& centre, const Point2& p, const Point2& q) {
    const float dx = q.x - p.x;
    // A vertical line has no finite slope, so it is handled before the division; the distance is
    // then purely horizontal.
    if (std::fabs(dx) < kGeometryTolerance) return std::fabs(centre.x - p.x);
    const float slope = (q.y - p.y) / dx;
    // A horizontal line lies above or below the centre alike: the radius is the distance either way.
    if (std::fabs(slope) <= kGeometryTolerance) return std::fabs(centre.y - p.y);
    const float dy = q.y - p.y;
    // Projects the centre on the line; t is not clamped, so the foot may lie beyond p or q. With p
    // (0,0), q (2,2) and centre (0,2), t is 4/8 = 0.5, the foot (1,1) and the distance about 1.41.
    const float t = ((centre.x - p.x) * dx + (centre.y - p.y) * dy) / (dx * dx + dy * dy);
    const Point2 foot{p.x + t * dx, p.y + t * dy};
    return std::hypot(centre.x - foot.x, centre.y - foot.y);
}

template <typename Corners>
Point2 ParallelogramPoint(const Corners& c, int row, int column) {
    // Row 1, column 1 is the lower left corner itself. With yStep 2 and leftInverseSlope 0.5, row
    // 3 of column 1 lies 4 higher and 2 further right.
    const float i = static_cast<float>(row - 1), j = static_cast<float>(column - 1);
    return {c.lowerLeft.x + i * c.leftInverseSlope * c.yStep + j * c.xStep,
            c.lowerLeft.y + i * c.yStep + j * c.bottomSlope * c.xStep};
}

}  // namespace

Point2 GridCentre(const SlipGrid& grid, int row, int column) {
    return ParallelogramPoint(grid, row, column);
}

int ComputeRadii(const RadiusLines& lines, const Point2& centre, std::vector<float>& radii) {
    const Point2 &a = lines.upperLeft, &c = lines.upperRight, &b = lines.lowerLeft, &d = lines.lowerRight;
    int nr = lines.increments;
    radii.assign(static_cast<std::size_t>(nr) + 1, 0.0f);
    if (SamePoint(a, c) && SamePoint(a, b) && SamePoint(a, d)) {
        radii.assign(1, std::hypot(centre.x - a.x, centre.y - a.y));
        return 1;
    }
    // With no increments the step is 0 instead of a division by zero, and the loops below run
    // once, at the upper corners.
    const float step = nr > 0 ? 1.0f / static_cast<float>(nr) : 0.0f;
    if (SamePoint(a, c) && SamePoint(b, d)) {
        for (int k = 0; k <= nr; ++k) {
            const Point2 p = Between(a, b, static_cast<float>(k) * step);
            radii[static_cast<std::size_t>(k)] = std::hypot(centre.x - p.x, centre.y - p.y);
        }
        return nr + 1;
    }
    if (!SamePoint(a, c) && !SamePoint(b, d)) {
        // Both sides of the parallelogram have shrunk to points, so every increment would give the
        // same line; one circle is enough. The vector keeps its longer size, so callers must go by
        // the returned count.
        if (SamePoint(a, b) && SamePoint(c, d)) nr = 0;
        for (int k = 0; k <= nr; ++k) {
            const float t = static_cast<float>(k) * step;
            radii[static_cast<std::size_t>(k)] = DistanceToLine(centre, Between(a, b, t), Between(c, d, t));
        }
        return nr + 1;
    }
    // Reached when just one of the top and bottom sides has shrunk to a point; the zeros assigned
    // at the start remain.
    return nr + 1;
}

void GenerateBlockSurfaces(SlopeSolverProblem& p) {
    const SlipBlock &l = p.leftBlock, &r = p.rightBlock;
    std::size_t s = 0;
    // The right angle varies fastest and the left row slowest. This order fixes the slip numbers,
    // since the surfaces are later numbered by their place in blockBases.
    for (int lr = 1; lr <= l.yIncrements + 1; ++lr) {
        for (int lc = 1; lc <= l.xIncrements + 1; ++lc) {
            for (int la = 0; la <= l.angleIncrements; ++la) {
                for (int rr = 1; rr <= r.yIncrements + 1; ++rr) {
                    for (int rc = 1; rc <= r.xIncrements + 1; ++rc) {
                        for (int ra = 0; ra <= r.angleIncrements; ++ra) {
                            // Nothing is resized here: blockBases must already have its full
                            // length, and combinations beyond it are dropped.
                            if (s >= p.blockBases.size()) return;
                            const Point2 left = ParallelogramPoint(l, lr, lc);
                            const Point2 right = ParallelogramPoint(r, rr, rc);
                            const float leftAngle = l.startAngle + static_cast<float>(la) * l.angleStep;
                            const float rightAngle = r.startAngle + static_cast<float>(ra) * r.angleStep;
                            PolylineSlots& line = p.blockBases[s++];
                            line[0] = ProjectToGround(p, Side::Left, left, leftAngle);
                            line[1] = left;
                            line[2] = right;
                            line[3] = ProjectToGround(p, Side::Right, right, rightAngle);
                            for (int k = 4; k < kPolylineSlots; ++k)
                                line[static_cast<std::size_t>(k)] = line[3];
                        }
                    }
                }
            }
        }
    }
}

int PrepareTrialSurface(const SlopeSolverProblem& problem, TrialSurface& surface, SurfaceWork& work,
                        SlopeMessageSink& messages) {
    // The work object is reused from surface to surface, so old slices are cleared before any
    // early return can expose them.
    work.slices.clear();
    ResetSurfaceLoads(problem, work);
    if (!IntersectSurfaceWithGround(problem, surface, work, messages)) return 0;
    ApplyProjectionsAndCracks(problem, surface);
    CheckSurfaceEnds(problem, surface);
    // A rejected surface is a normal outcome and returns 1; 0 is kept for failures that end the
    // preparation.
    if (surface.code != 0) return 1;
    if (!CollectSliceBoundaries(problem, surface, work, messages)) return 0;
    PrepareSliceBoundaries(problem, surface, work);
    if (work.boundariesFlagged) {
        surface.code = kCodeNoIntersection;
        return 1;
    }
    LayOutSlices(problem, work);
    if (problem.method == kMethodFiniteElementStress) return 1;
    if (!AddAnchorLoads(problem, surface, work, messages)) return 0;
    if (!AddPressureBoundaryLoads(problem, work, messages)) return 0;
    return 1;
}

}  // namespace vh::slope
