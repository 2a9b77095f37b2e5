#pragma once
// The working tables of one trial surface: its ground crossings, slice sides, slices and point loads.
// Made once per run and reused, so that a surface of the search allocates nothing once the tables have
// grown to the largest surface seen.
#include <vector>

#include "slope/solve/solver_problem.h"

namespace vh::slope {

constexpr int kMostGroundCrossings = 400;
constexpr int kMostSliceBoundaryPoints = 400;

struct Slice {
    float left = 0, right = 0, mid = 0, width = 0;
};

enum class LoadKind { Line, Anchor, Pressure };

// One point load on the sliding mass: a line load of the data file, or an anchor or pressure-boundary
// load of the current surface.
struct SurfaceLoad {
    float x = 0, y = 0;
    float magnitude = 0;
    float direction = 0;  // degrees
    LoadKind kind = LoadKind::Line;
};

struct ResolvedAnchor {
    Point2 outside, inside;
    float magnitude = 0, bondedLength = 0;
    int option = 0;
    bool found = false;  // both point numbers are in the point table
};

struct ResolvedPressureBoundary {
    std::vector<Point2> points;
    float pressure = 0;
    int option = 0;
    bool found = false;
};

struct SurfaceWork {
    std::vector<float> radii;        // the radii about the current grid centre
    std::vector<Point2> crossings;   // where the surface meets the ground, in the order found
    std::vector<Point2> collected;   // candidate slice sides; entries 0 and 1 are the two ends
    bool boundariesFlagged = false;  // too few slice sides: the surface gets 995
    std::vector<float> boundaryX, boundaryY;
    std::vector<Slice> slices;
    std::vector<SurfaceLoad> loads;  // line loads, then this surface's anchor and pressure loads
    int anchorLoadCount = 0;
    std::vector<ResolvedAnchor> anchors;
    std::vector<ResolvedPressureBoundary> pressureBoundaries;
};

// Sizes the tables for a run of `problem` and turns the anchors' and pressure boundaries' point numbers
// into coordinates. Throws std::bad_alloc when memory runs out.
void PrepareSurfaceWork(const SlopeSolverProblem& problem, SurfaceWork& work);

}  // namespace vh::slope
