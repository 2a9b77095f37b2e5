#pragma once
// Darcy velocity and hydraulic gradient at the integration points from the current heads.
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

// Fills records[0 .. integration order) with the points of element e (counted from 0), zeros for an
// inactive element, and gives their number. The velocity file takes them element by element as it writes,
// so that a run keeps no table of every point's velocity.
int ComputeElementVelocities(const SeepageJob& job, int e, GaussPointVelocityRecord* records);

}  // namespace vh::seepage
