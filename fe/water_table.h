#pragma once
// The initial water table of a solver's problem: a line of points ascending in x, whose elevation at an x
// sets the pore-water pressures or heads below and above it.
#include <span>

namespace vh::fe {

struct WaterTablePoint {
    float x = 0, y = 0;
};

// The water table's elevation at x: its first or last point beyond its ends, linear between. A vertical
// step is a segment of no width: x finds the segment before it first, and the step itself is never divided
// by. False for a table without points, or when no segment holds x (points not in ascending x).
bool WaterTableElevationAt(std::span<const WaterTablePoint> table, float x, float& y);

}  // namespace vh::fe
