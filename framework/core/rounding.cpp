/*
 * Rounds values to multiples of a step or to a number of significant digits.
 */
#include "framework/core/rounding.h"

#include <cmath>

namespace vh::framework {

void RoundToMultiple(double& value, double step, int mode) {
    const double s = std::fabs(step);
    double q = step != 0 ? value / s : 1.0;
    if (mode == 1) {
        q = RoundToInt(static_cast<float>(q));
    } else if (mode == 2 || mode == 3) {
        // f is the fraction of the quotient without its sign, so negatives need their own
        // formulas. With step 2, 7 gives q 3.5 and goes up to 8 or down to 6; -7 goes up to -6 or
        // down to -8.
        const double f = std::fabs(std::fmod(q, 1.0));
        if (f > 1e-10) {
            if (mode == 2)
                q = RoundToInt(static_cast<float>(q >= 0 ? q + 1 - f : q + f));
            else
                q = RoundToInt(static_cast<float>(q >= 0 ? q - f : q - (1 - f)));
        }
    }
    value = s * q;
}

double RoundToSignificant(double x, int n) {
    // Zero has no logarithm to take below.
    if (x == 0 || !std::isfinite(x)) return x;
    const double a = std::fabs(x);
    const double p = std::pow(10.0, std::floor(std::log10(a)));
    const double scale = std::pow(10.0, n - 1);
    // For 1250 and n = 2, p is 1000 and m is 12.5, which rounds to 13 and gives 1300.
    const double m = a / p * scale;
    double k = std::trunc(m);
    if (m - k >= 0.5) k += 1;
    const double rounded = k / scale * p;
    return x < 0 ? -rounded : rounded;
}

float RoundToSignificantFloat(float x, int n) {
    return static_cast<float>(RoundToSignificant(x, n));
}

}  // namespace vh::framework
