#include "fe/line_integration.h"

#include <cmath>

namespace vh::fe {

void GetLineIntegrationPoints(LineIntegrationPoint* table, int pointCount) {
    switch (pointCount) {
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

}  // namespace vh::fe
