#pragma once
// What a data point of a seepage function may hold, as the function editor and its graph check it.
namespace vh {
class Window;
}

namespace vh::seepage {

// Boundary functions that run against time (not "H vs Volume") take no time below 0; modifier functions
// hold fractions from 0 to 1. A point outside is moved inside; with report the user is told ("All time
// values must be >= 0.", "All percentage values must be between 0 and 1.") and 0 is answered. Otherwise 1.
int CheckFunctionPoint(int kind, bool againstVolume, double& x, double& y, bool report, vh::Window* owner);

}  // namespace vh::seepage
