#include "stress/solve/stress_unit_system.h"

#include <cmath>

namespace vh::stress {

namespace {

struct UnitSystem {
    float waterWeight;
    float scale;
};

constexpr UnitSystem kUnitSystems[kStressUnitSystems] = {
    {0.001f, 0.01f}, {1000.0f, 100.0f}, {0.0624f, 0.02089f}, {3.62e-5f, 0.000145f}, {10.0f, 1.0f},
    {62.4f, 20.89f}, {0.0361f, 0.145f}, {1e-5f, 0.001f},     {0.0312f, 0.01045f},   {1.0f, 0.1f},
};

}  // namespace

float GetStressUnitScale(int k) {
    return k >= 1 && k <= kStressUnitSystems ? kUnitSystems[k - 1].scale : 0.0f;
}

int FindStressUnitSystem(float unitWeightWater) {
    // The ranges of 0.0312 and 0.0361 overlap: taking the first range that holds the weight would give
    // 0.0312 the scale of 0.0361, fourteen times too large.
    int best = 0;
    double bestDistance = 0;
    for (int k = 1; k <= kStressUnitSystems; ++k) {
        const float v = kUnitSystems[k - 1].waterWeight;
        if (!(unitWeightWater > 0.8f * v && unitWeightWater < 1.2f * v)) continue;
        const double distance = std::fabs(std::log(static_cast<double>(unitWeightWater) / v));
        if (best == 0 || distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace vh::stress
