#pragma once
// Picking a side of the problem's edge list with the mouse.
#include "definecore/problem/framework_names.h"
#include "framework/edgelist/nearest_edge.h"

namespace vh::definecore {

// The side nearest to the world point whose perpendicular foot lies on the side. 1 found: x and y are
// moved onto the side, the cursor follows and position names the side; 0 when none lies within the pick
// distance; -1 for an empty list. Among equally near sides the lower position wins.
int FindNearestEdge(double& x, double& y, int& position, EdgePickView& view);

}  // namespace vh::definecore
