#pragma once
// The records every field solver reads from its data file in the same form: the property and modifier
// functions, the elements, the unit-flux edges and the time steps. Record n of a table lives in slot n - 1.
// What a product's records mean beyond these (its boundary functions, its nodes and materials) stays with the
// product.
#include <cstdint>
#include <vector>

#include "numerics/function_point.h"

namespace vh::solvecore {

// x, y and the fitted slope, 0 until the set-up fits the function.
using SolverFunctionPoint = vh::numerics::FunctionPoint;

// A property or modifier function as the solution evaluates it; a slot without points is empty.
struct SolverFunction {
    int pointCount = 0;
    float fitWeight = 0;
    float curveExponent = 1.5f;
    std::vector<SolverFunctionPoint> points;
};

struct SolverElement {
    float thickness = 0;
    std::int32_t nodes[8] = {};  // corners 1-4 (4 = 0 for a triangle), mid-side nodes 5-8; 0 = absent
    int material = 0;
    int integrationOrder = 0;  // number of integration points: 1, 3, 4 or 9
    int infinityX = 0;
    int infinityY = 0;
};

// A unit-flux boundary on an element edge: the flux across the edge, shared out to its nodes.
struct SolverEdgeBoundary {
    int lowerNode = 0;
    int midsideNode = 0;  // found before a run
    int higherNode = 0;
    int element1 = 0;
    int element2 = 0;
    int boundaryFunction = 0;
    int modifierFunction = 0;
    float unitFlux = 0;
};

struct TimeStepRecord {
    float increment = 0;
    float elapsedTime = 0;
    int saveFlag = 1;
};

}  // namespace vh::solvecore
