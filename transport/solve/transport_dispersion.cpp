/*
 * Turns a pore velocity and a material's dispersivities into a symmetric dispersion tensor, whose
 * diagonal then serves as the divisor of the Peclet numbers. Both functions depend on their
 * arguments alone.
 */
#include "transport/solve/transport_dispersion.h"

#include <cmath>

namespace vh::transport {

namespace {

float Ratio(double numerator, double denominator) {
    numerator = std::fabs(numerator);
    denominator = std::fabs(denominator);
    // The numerator is tested first, so 0 over 0 gives 0.
    if (numerator == 0) return 0.0f;
    if (denominator == 0) return kUnboundedGridNumber;
    const double ratio = numerator / denominator;
    return ratio < kUnboundedGridNumber ? static_cast<float>(ratio) : kUnboundedGridNumber;
}

}  // namespace

DispersionTensor ComputeDispersion(double vx, double vy, double longitudinal, double transverse,
                                   double diffusion) {
    const double speed = std::sqrt(vx * vx + vy * vy);
    DispersionTensor d{diffusion, diffusion, 0};
    if (speed < 1e-25) return d;
    const double aL = longitudinal < 1e-25 ? 1e-25 : longitudinal;
    // With velocity (3, 4), speed 5, longitudinal 10 and transverse 1, this adds (16 + 90) / 5 =
    // 21.2; yy gains 33.8 and xy becomes 21.6.
    d.xx += (transverse * vy * vy + aL * vx * vx) / speed;
    d.yy += (transverse * vx * vx + aL * vy * vy) / speed;
    d.xy = (aL - transverse) * vx * vy / speed;
    return d;
}

GridNumbers ComputeGridNumbers(double vx, double vy, const DispersionTensor& d, double extentX,
                               double extentY, double dt) {
    const double speed = std::sqrt(vx * vx + vy * vy);
    return {Ratio(extentX * speed, d.xx), Ratio(extentY * speed, d.yy), Ratio(dt * vx, extentX),
            Ratio(dt * vy, extentY)};
}

}  // namespace vh::transport
