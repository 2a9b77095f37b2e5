/*
 * Gives the tables their starting capacity and copies anchors and pressure boundaries with their
 * coordinates, so that later changes to the problem reach the loads only after another call.
 */
#include "slope/solve/surface_work.h"

namespace vh::slope {

void PrepareSurfaceWork(const SlopeSolverProblem& problem, SurfaceWork& work) {
    work.radii.assign(static_cast<std::size_t>(problem.radius.increments) + 1, 0.0f);
    work.crossings.clear();
    work.crossings.reserve(kMostGroundCrossings);
    work.collected.clear();
    work.collected.reserve(kMostSliceBoundaryPoints);
    work.boundaryX.clear();
    work.boundaryX.reserve(kMostSliceBoundaryPoints);
    work.boundaryY.clear();
    work.boundaryY.reserve(kMostSliceBoundaryPoints);
    work.slices.clear();
    work.slices.reserve(kSliceSlots);
    work.loads.clear();
    // Room for the line loads, one load per anchor and one pressure load per slice slot;
    // overlapping boundaries can need more, and the vector then grows.
    work.loads.reserve(problem.loads.size() + problem.anchors.size() + kSliceSlots);
    work.anchors.clear();
    for (const Anchor& a : problem.anchors) {
        ResolvedAnchor r;
        const int outside = FindPointPosition(problem, a.outsidePoint);
        const int inside = FindPointPosition(problem, a.insidePoint);
        // Position 0 means the number is not in the table. Nothing is reported here: the flag
        // makes AddAnchorLoads fail on the first surface that reaches it.
        r.found = outside > 0 && inside > 0;
        r.outside = PointCoordinates(problem, a.outsidePoint);
        r.inside = PointCoordinates(problem, a.insidePoint);
        r.magnitude = a.magnitude;
        r.bondedLength = a.bondedLength;
        r.option = a.option;
        work.anchors.push_back(r);
    }
    work.pressureBoundaries.clear();
    for (const PressureBoundary& b : problem.pressureBoundaries) {
        ResolvedPressureBoundary r;
        r.found = true;
        for (int number : b.points) {
            // One missing point marks the whole boundary as unresolved.
            if (FindPointPosition(problem, number) == 0) r.found = false;
            r.points.push_back(PointCoordinates(problem, number));
        }
        r.pressure = b.pressure;
        r.option = b.option;
        work.pressureBoundaries.push_back(std::move(r));
    }
}

}  // namespace vh::slope
