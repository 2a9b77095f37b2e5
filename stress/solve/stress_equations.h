#pragma once
// The equations of a stress problem: x and y at every node, a rotation at the nodes of bending members, a
// pore pressure in a consolidation analysis; and the run state a new problem or a new run starts from.
#include "stress/solve/stress_job.h"

namespace vh::stress {

// What a reset forgets: the problem with its run (a new problem, or a reload before Start), or the run
// alone (the end of a run, which keeps the problem for the next Start).
enum class StressReset { Problem = 0, Reload = 1, Run = 2 };
void ResetStressSolverState(const StressJob& job, StressReset mode);

// Numbers the nodes' unknowns node by node, field by field, from 0, into the run's numbering and sizes;
// the equation count, or 0 after message 2168 (an analysis type the solver has no unknowns for) or 2215.
int NumberStressEquations(const StressJob& job);

// The direction in radians of the line from node i to node j (1-based); a leftward horizontal line is -pi.
float GetMemberAngle(const StressProblem& problem, int i, int j);

}  // namespace vh::stress
