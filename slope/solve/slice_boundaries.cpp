/*
 * Finds the x positions where slices must begin and end, then divides the stretches between them
 * into slices. The three steps run in order and pass their results through SurfaceWork:
 * CollectSliceBoundaries fills `collected`, PrepareSliceBoundaries turns that into sorted
 * `boundaryX` with matching `boundaryY`, and LayOutSlices builds `slices` from `boundaryX`. Each
 * step clears its own output first, so one work object can serve surface after surface.
 */
#include "slope/solve/slice_boundaries.h"

#include <algorithm>
#include <cmath>

#include "slope/solve/ground_intersection.h"
#include "slope/solve/slip_geometry.h"

namespace vh::slope {

namespace {

// One fewer than the slots, so that l[s + 1] stays inside the line in the segment loops.
constexpr int kLineSegments = kPolylineSlots - 1;

// A negative effective unit weight is what marks a soil as bedrock. The range test has to come
// first because it guards the index into the soils.
bool IsBedrockSoil(const SlopeSolverProblem& problem, int soil) {
    return soil >= 1 && soil <= kMostSoils && problem.soils[soil].effectiveUnitWeight < 0;
}

// The soil lines below the ground that can cross the surface, as 1-based line numbers.
int LastSoilLine(const SlopeSolverProblem& problem) {
    // Capped by the number of stored lines, so that index line - 1 stays in range whatever
    // soilCount says.
    return std::min(problem.soilCount, static_cast<int>(problem.soilLines.size()));
}

// Appends candidate sides to the work's `collected` list. Its methods return false as soon as Add
// refuses a point, so false means the list is full, not that nothing was found; points added
// before that stay in the list.
class Collector {
  public:
    Collector(const SlopeSolverProblem& p, const TrialSurface& s, SurfaceWork& w) : p_(p), s_(s), w_(w) {}

    // The surface's two ends are already in the list and count towards the limit. Duplicates are
    // accepted here, as PrepareSliceBoundaries thins them out later.
    bool Add(const Point2& point) {
        if (static_cast<int>(w_.collected.size()) >= kMostSliceBoundaryPoints) return false;
        w_.collected.push_back(point);
        return true;
    }

    // Adds each vertex of the line whose x lies between the two ends. A vertex that repeats the one before
    // it (the empty slots of a line) would only add the same side again.
    bool AddVerticesWithin(const PolylineSlots& line) {
        for (std::size_t s = 0; s < line.size(); ++s) {
            if (s > 0 && line[s].x == line[s - 1].x && line[s].y == line[s - 1].y) continue;
            if (!AddWithin(line[s])) return false;
        }
        return true;
    }

    // Adds the point when its x lies between the two ends.
    bool AddWithin(Point2 point) {
        // Results 1 and 2 both mean that x is in range, so the height is ignored. The point is a
        // copy, which lets the snapped coordinates be stored without changing the problem's own
        // line.
        const int where = PointWithinSegmentBox(point, s_.leftEnd, s_.rightEnd);
        return (where != 1 && where != 2) || Add(point);
    }

    bool GroundVertices() {
        const int g = GroundLineIndex(p_);
        for (int line = g == 1 ? 0 : g; line <= g; ++line) {
            if (!AddVerticesWithin(p_.soilLines[static_cast<std::size_t>(line)])) return false;
        }
        return true;
    }

    // Returns from inside the loop, so the vertices of the first bedrock line are taken and any
    // later bedrock is ignored.
    bool BedrockVertices() {
        for (int soil = 1; soil <= LastSoilLine(p_); ++soil) {
            if (!IsBedrockSoil(p_, soil)) continue;
            return AddVerticesWithin(p_.soilLines[static_cast<std::size_t>(soil - 1)]);
        }
        return true;
    }

    bool PressureBoundaryPoints() {
        for (const ResolvedPressureBoundary& b : w_.pressureBoundaries) {
            for (const Point2& v : b.points) {
                if (!AddWithin(v)) return false;
            }
        }
        return true;
    }

    bool CircleCrossings() {
        for (int line = GroundLineIndex(p_) + 2; line <= LastSoilLine(p_); ++line) {
            const PolylineSlots& l = p_.soilLines[static_cast<std::size_t>(line - 1)];
            float lowX = 0, highX = 0;
            bool any = false;
            for (int s = 0; s < kLineSegments; ++s) {
                if (SegmentKind(l[s], l[s + 1]) == 0) continue;
                Point2 found[2];
                const int n = IntersectSegmentWithCircle(l[s], l[s + 1], s_.centre, s_.radius, found);
                for (int k = 0; k < n; ++k) {
                    // Crossings are limited to the tangent points here, not to the surface's ends;
                    // PrepareSliceBoundaries trims what falls outside the ends.
                    const int where = PointWithinSegmentBox(found[k], s_.leftTangent, s_.rightTangent);
                    if (where != 1 && where != 2) continue;
                    if (!Add(found[k])) return false;
                    lowX = any ? std::min(lowX, found[k].x) : found[k].x;
                    highX = any ? std::max(highX, found[k].x) : found[k].x;
                    any = true;
                }
            }
            // The bedrock's own vertices become sides where they lie strictly between its
            // outermost crossings, so a slice there does not straddle a corner of the rock. With
            // no crossing, `any` stays false and none is added.
            if (IsBedrockSoil(p_, line)) {
                for (const Point2& v : l) {
                    if (any && v.x > lowX && v.x < highX && !Add(v)) return false;
                }
                break;
            }
        }
        for (const Point2& t : {s_.leftTangent, s_.rightTangent}) {
            // The strict comparison leaves out a tangent point that coincides with an end, which
            // is already collected.
            if (t.x > s_.leftEnd.x && t.x < s_.rightEnd.x && !Add(t)) return false;
        }
        return true;
    }

    // Crossings of the soil lines below the ground with the segment p-q; stops after a bedrock line.
    bool SegmentCrossings(const Point2& p, const Point2& q) {
        for (int line = GroundLineIndex(p_) + 2; line <= LastSoilLine(p_); ++line) {
            const PolylineSlots& l = p_.soilLines[static_cast<std::size_t>(line - 1)];
            for (int s = 0; s < kLineSegments; ++s) {
                Point2 crossing;
                if (IntersectSlipSegments(l[s], l[s + 1], p, q, crossing) && !Add(crossing)) return false;
            }
            if (IsBedrockSoil(p_, line)) break;
        }
        return true;
    }

    // A tangent-to-end segment of kind 0 has nothing to cross and counts as success; returning
    // false would be reported as an exceeded limit.
    bool ProjectionCrossings(Side side) {
        const Point2& tangent = side == Side::Left ? s_.leftTangent : s_.rightTangent;
        const Point2& end = side == Side::Left ? s_.leftEnd : s_.rightEnd;
        if (SegmentKind(tangent, end) == 0) return true;
        return SegmentCrossings(tangent, end);
    }

    bool PolylineCrossings() {
        for (int line = GroundLineIndex(p_) + 2; line <= LastSoilLine(p_); ++line) {
            const PolylineSlots& l = p_.soilLines[static_cast<std::size_t>(line - 1)];
            for (int s = 0; s < kLineSegments; ++s) {
                for (int i = 0; i + 1 < s_.polylineCount; ++i) {
                    const Point2& a = s_.polyline[i];
                    const Point2& b = s_.polyline[i + 1];
                    if (SegmentKind(a, b) == 0) continue;
                    Point2 crossing;
                    if (IntersectSlipSegments(l[s], l[s + 1], a, b, crossing) && !Add(crossing)) return false;
                }
            }
            if (IsBedrockSoil(p_, line)) break;
        }
        // A slice that straddled a corner of the surface would take the chord between its sides for its
        // base, off the surface it belongs to; so each corner between the ends is a side, as the tangent
        // points of a circle's projections are.
        for (int i = 0; i < s_.polylineCount; ++i) {
            const Point2& v = s_.polyline[i];
            // Skips a vertex repeated in the next slot, which would use up room in the limited
            // list for the same side.
            if (i > 0 && v.x == s_.polyline[i - 1].x && v.y == s_.polyline[i - 1].y) continue;
            if (v.x > s_.leftEnd.x && v.x < s_.rightEnd.x && !Add(v)) return false;
        }
        return true;
    }

  private:
    const SlopeSolverProblem& p_;
    const TrialSurface& s_;
    SurfaceWork& w_;
};

}  // namespace

// Snapping comes first so that the exact comparisons below also accept points a rounding error
// away from an end. For a = (0, 0) and b = (10, 5), the point (4, 7) gives 2, (12, 3) gives 3 and
// (12, 7) gives 0.
int PointWithinSegmentBox(Point2& point, const Point2& a, const Point2& b) {
    for (const Point2& end : {a, b}) {
        if (std::fabs(point.x - end.x) <= kGeometryTolerance) point.x = end.x;
        if (std::fabs(point.y - end.y) <= kGeometryTolerance) point.y = end.y;
    }
    const bool onEnd = (point.x == a.x && point.y == a.y) || (point.x == b.x && point.y == b.y);
    const bool inX = point.x >= std::min(a.x, b.x) && point.x <= std::max(a.x, b.x);
    const bool inY = point.y >= std::min(a.y, b.y) && point.y <= std::max(a.y, b.y);
    if (onEnd || (inX && inY)) return 1;
    if (inX) return 2;
    if (inY) return 3;
    return 0;
}

int CollectSliceBoundaries(const SlopeSolverProblem& problem, const TrialSurface& surface, SurfaceWork& work,
                           SlopeMessageSink& messages) {
    work.collected.clear();
    work.collected.push_back(surface.leftEnd);
    work.collected.push_back(surface.rightEnd);
    Collector c(problem, surface, work);
    bool ok = c.GroundVertices() && c.BedrockVertices() && c.PressureBoundaryPoints();
    if (ok && surface.kind == SurfaceKind::Circle) {
        // The projections are searched when their flags are set, the left one for active and the
        // right one for passive. The && chain stops at the first full list, so the message is
        // shown once.
        ok = (problem.grid.activeFlag == 0 || c.ProjectionCrossings(Side::Left)) && c.CircleCrossings() &&
             (problem.grid.passiveFlag == 0 || c.ProjectionCrossings(Side::Right));
    } else if (ok) {
        ok = c.PolylineCrossings();
    }
    if (!ok) {
        messages.ShowMessage(kProblemExceedsLimit);
        return 0;
    }
    return 1;
}

void PrepareSliceBoundaries(const SlopeSolverProblem& problem, const TrialSurface& surface,
                            SurfaceWork& work) {
    auto& xs = work.boundaryX;
    xs.clear();
    for (const Point2& p : work.collected) xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    // A slice count of zero or less is taken as one, which keeps the division below defined.
    const float requested = static_cast<float>(problem.sliceCount > 0 ? problem.sliceCount : 1);
    const float w0 = (surface.rightEnd.x - surface.leftEnd.x) / requested;
    // Thinning compares each x with its neighbour in the sorted list, not with the last one kept.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // With w0 = 1, the values 0, 0.006 and 0.012 leave just 0, since each gap is below 0.01.
        // Compacting in place is sound because `kept` never passes i, so xs[i - 1] still holds its
        // sorted value when it is compared.
        if (i == 0 || xs[i] - xs[i - 1] >= 0.01f * w0) xs[kept++] = xs[i];
    }
    std::size_t first = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        // Starts at the first x that matches the left end; if none does, `first` stays 0 and
        // nothing is cut from the front.
        if (std::fabs(xs[i] - surface.leftEnd.x) <= 0.0001f) {
            first = i;
            break;
        }
    }
    std::size_t count = 0;
    for (std::size_t i = first; i < kept && xs[i] <= surface.rightEnd.x + 0.0001f; ++i) xs[count++] = xs[i];
    xs.resize(count);
    work.boundariesFlagged = count < 2;
    work.boundaryY.clear();
    // One walker serves the whole list, which is in rising x order after the sort.
    SoilLineWalker ground(GroundLine(problem));
    for (float x : xs) work.boundaryY.push_back(ground.YAt(x));
}

void LayOutSlices(const SlopeSolverProblem& problem, SurfaceWork& work) {
    work.slices.clear();
    const auto& xs = work.boundaryX;
    if (xs.size() < 2) return;
    const float requested = static_cast<float>(problem.sliceCount > 0 ? problem.sliceCount : 1);
    // The floor at the tolerance prevents a division by zero when the sides span almost no width.
    const float w = std::max(std::fabs(xs.back() - xs.front()) / requested, kGeometryTolerance);
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const float d = xs[i + 1] - xs[i];
        // Rounds to the nearest whole number of slices, at least one. With w = 2, a stretch of 5
        // gives int(3.0) = 3 slices of 1.667, and a stretch of 0.5 gives int(0.75) = 0, raised to
        // 1.
        const int n = std::max(static_cast<int>(d / w + 0.5f), 1);
        const float width = d / static_cast<float>(n);
        float left = xs[i];
        for (int k = 0; k < n; ++k) {
            // The last slice ends on the stored side itself, so rounding in the repeated additions
            // cannot leave a gap or overlap before the next stretch.
            const float right = k == n - 1 ? xs[i + 1] : left + width;
            work.slices.push_back({left, right, 0.5f * (left + right), width});
            left = right;
        }
    }
}

}  // namespace vh::slope
