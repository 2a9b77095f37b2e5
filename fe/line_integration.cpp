/*
 * Tabulates Gauss points on a line and evaluates the line's shape functions, both in the same
 * local coordinate s.
 */
#include "fe/line_integration.h"

#include <cmath>

namespace vh::fe {

void GetLineIntegrationPoints(LineIntegrationPoint* table, int pointCount) {
    switch (pointCount) {
        case 1:
            // The weights of each rule add up to 2, the length of the line from -1 to +1.
            table[0] = {0.0f, 2.0f};
            break;
        case 2: {
            const double a = 1.0 / std::sqrt(3.0);
            table[0] = {static_cast<float>(a), 1.0f};
            table[1] = {static_cast<float>(-a), 1.0f};
            break;
        }
        case 3: {
            // The same abscissa and weights as the 3 x 3 rule of the quadrilaterals.
            const double a = std::sqrt(15.0) * 0.2;
            table[0] = {static_cast<float>(a), static_cast<float>(5.0 / 9)};
            table[1] = {static_cast<float>(-a), static_cast<float>(5.0 / 9)};
            table[2] = {0.0f, static_cast<float>(8.0 / 9)};
            break;
        }
        default:
            break;
    }
}

void GetLineShapeFunctions(double s, int nodeCount, double* n, double* dn) {
    if (nodeCount != 2 && nodeCount != 3) return;
    n[0] = (1 - s) / 2;
    n[1] = (1 + s) / 2;
    dn[0] = -0.5;
    dn[1] = 0.5;
    if (nodeCount == 2) return;
    n[2] = 1 - s * s;
    dn[2] = -2 * s;
    // Each end function gives up half the mid-node function, so at s = 0 it becomes 0.5 - 0.5 = 0
    // and the sum stays 1; n[2] and dn[2] must be set first.
    n[0] -= n[2] / 2;
    n[1] -= n[2] / 2;
    dn[0] -= dn[2] / 2;
    dn[1] -= dn[2] / 2;
}

}  // namespace vh::fe
