#pragma once
// The loads of a step's pressure edges: normal and tangential, x and y, and hydrostatic below a water
// level, integrated along each edge of the present mesh's boundary and added as the change since the step
// before.
#include <vector>

#include "stress/solve/stress_job.h"

namespace vh::stress {

// Adds the current step's pressure-edge loads to `loads` (one per equation) at free equations, and to
// `supported` (when given) at prescribed ones, whose supports take them; marks the loaded nodes. An edge
// between two active elements lies inside the mesh and gets nothing; an edge is loaded once, through its
// active element, else through the first element along its member. 1, or 0 after the message of a boundary
// function that cannot be evaluated or of an edge whose nodes are no side of its element (2064): the step
// cannot have its loads.
int AddPressureBoundaryLoads(const StressJob& job, std::vector<double>& loads,
                             std::vector<double>* supported = nullptr);

}  // namespace vh::stress
