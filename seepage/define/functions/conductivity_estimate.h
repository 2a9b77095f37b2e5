#pragma once
// A conductivity function estimated from a volumetric water-content function and the saturated
// conductivity: the pore-size distribution the water-content curve implies is summed up (a Green and
// Corey type summation) and scaled so that the conductivity at pressure 0 is the saturated one.
#include <vector>

#include "numerics/function_point.h"

namespace vh::seepage {

struct ConductivityEstimate {
    float saturatedConductivity = 0;  // Ks
    float minPressure = 0;
    float maxPressure = 0;
    int pointCount = 0;  // of the output, at least 2
    // The water-content function.
    std::vector<vh::numerics::FunctionPoint> waterContent;
    float fitWeight = 0;
    float exponent = 1.5f;
};

// The output points, evenly spaced from the minimum to the maximum pressure, with conductivities that
// never decrease with pressure and one point at (0, Ks). 1, or 0 after "Invalid Vol. Water Content
// function -- check data points." for water contents that are flat or out of order.
int EstimateConductivityPoints(const ConductivityEstimate& in, std::vector<vh::numerics::FunctionPoint>& out);

}  // namespace vh::seepage
