#pragma once
// The buoyancy of a density-dependent run: water of relative density 1 + densityFactor x c / cref pushes
// up through its elements. Each element's load is the integral of dN/dy over it, times its mean
// relative-density excess, its mean vertical conductivity, its thickness and (axisymmetric) its mean radius.
#include <vector>

#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {

// A node's concentration over the problem's reference concentration.
float NodeRelativeConcentration(const SolverProblem& p, int node);

// The load of element slot e (8 values, one per node slot). 1, or 0 after the area message.
int ComputeElementDensityLoad(const SeepageJob& job, int e, float* load);

// The elements' loads summed onto the nodes (null elements give none). 1, or 0 after a message.
int ComputeDensityNodeLoads(const SeepageJob& job, std::vector<float>& loads);

// The step's loads (times its increment) kept in the run's density node values, and added to the
// right-hand side of every node without a head condition. 1, or 0 after a message.
int AddDensityLoads(const SeepageJob& job);

}  // namespace vh::seepage
