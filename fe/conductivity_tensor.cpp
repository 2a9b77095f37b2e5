#include "fe/conductivity_tensor.h"

#include <cmath>

namespace vh::fe {

namespace {
// Degrees to radians in single precision, as every solver's tensors have always been turned.
constexpr float kOneOver180 = 0.0055555557f;
constexpr float kPi = 3.141593f;
}  // namespace

void FillConductivityTensor(float* d, float k, float ratio, float directionDegrees) {
    const float across = ratio * k;
    if (!(std::fabs(directionDegrees) >= 1.0f)) {
        d[0] = k;
        d[1] = d[2] = 0;
        d[3] = across;
        return;
    }
    const float a = directionDegrees * kOneOver180 * kPi;
    const float c = std::cos(a), s = std::sin(a);
    d[0] = c * c * k + s * s * across;
    d[3] = s * s * k + c * c * across;
    d[1] = d[2] = c * s * (k - across);
}

}  // namespace vh::fe
