#pragma once
// One solution of one seepage problem: the problem it solves, the run's working state (the equation system
// among it) and the channel it reports through. Every routine of the engine is handed the job it works on;
// the job only names those objects, so two jobs over their own objects run side by side.
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

struct SeepageJob {
    SolverProblem& problem;
    SeepageRunState& run;
    SeepageRunChannel& channel;
};

// A node's elevation: z in plan view, else y.
inline float NodeElevation(const SolverProblem& p, const SolverNode& node) {
    return p.view == kPlanView ? node.z : node.y;
}

// The state-plane index of point p (0-based) of element slot e (0-based): plane 0 conductivity, 1 pressure,
// 2 water content, 3 slope of the water-content function.
inline float& GaussStateValue(const SeepageJob& job, int e, int plane, int p) {
    const int n = job.problem.elements[e].integrationOrder;
    return job.run.gaussState[4 * job.run.gaussOffsets[e] + plane * n + p];
}

}  // namespace vh::seepage
