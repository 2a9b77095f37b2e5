#pragma once
// The points after the graph added or moved some: sorted by x, with x strictly increasing, and the
// selection following its points.
#include <vector>

#include "numerics/function_point.h"

namespace vh::definecore {

// How far a point that came to the x of the point before it is moved right: a fixed part of the x axis,
// so that the stored points do not depend on the size of the window they were edited in.
constexpr double kCoincidentPointSeparation = 0.001;

struct OrderedGraphPoints {
    std::vector<numerics::FunctionPoint> points;
    std::vector<int> selection;  // ascending
};

// A stable sort by x; every x not above the one before becomes that x plus the separation, rounded
// through the point list's text, and larger again when the rounding would take it back.
OrderedGraphPoints OrderGraphPoints(std::vector<numerics::FunctionPoint> points,
                                    const std::vector<int>& selection, double separation);

}  // namespace vh::definecore
