#pragma once
// The pore-water pressure at a point of an element, interpolated from the heads of its nodes.
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

struct PointPressures {
    float u;   // from the current heads
    float up;  // from the previous heads
};

// Pressures at the point whose shape functions are n (8 values) in `element`: unit weight of water times
// head minus elevation, each interpolated over the element's nodes (absent slots count 0).
PointPressures PressuresAt(const SeepageJob& job, const float* n, const SolverElement& element);

}  // namespace vh::seepage
