#pragma once
// Terzaghi's one-dimensional consolidation of a layer drained at one face, as his series gives it against
// the time factor Tv = cv t / H^2 (H the drainage path): what the consolidation tests hold the programs to.
#include <cmath>
#include <numbers>

namespace vh::test {

// The degree of consolidation U: the settlement so far over the final one.
inline double TerzaghiDegreeOfConsolidation(double tv) {
    double sum = 0;
    for (int m = 0; m < 200; ++m) {
        const double M = std::numbers::pi * (2 * m + 1) / 2;
        sum += 2 / (M * M) * std::exp(-M * M * tv);
    }
    return 1 - sum;
}

// The excess pore pressure over the load at depth z / H below the drained face (1 at the undrained one).
inline double TerzaghiExcessPressure(double z, double tv) {
    double sum = 0;
    for (int m = 0; m < 200; ++m) {
        const double M = std::numbers::pi * (2 * m + 1) / 2;
        sum += 2 / M * std::sin(M * z) * std::exp(-M * M * tv);
    }
    return sum;
}

}  // namespace vh::test
