#pragma once
// The rounding rules the page arithmetic depends on. Kept beside it, in their own namespace, so that
// the page module does not wait for the program-wide number helpers.
#include <cmath>

namespace page_rounding {

// Halves away from zero, clamped to the 32-bit range.
inline int RoundToInt(double x) {
    double y = x >= 0 ? x + 0.5 : x - 0.5;
    if (!(y < 2147483647.0)) return 2147483647;  // also catches NaN
    if (y <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(y);
}

constexpr int kRoundNearest = 1;
constexpr int kRoundUp = 2;
constexpr int kRoundDown = 3;

// value to a multiple of |step|: nearest (the quotient narrowed to single precision first), up or down;
// a quotient within 1e-10 of a whole number is left as it is.
inline double RoundToMultiple(double value, double step, int mode) {
    double s = std::fabs(step);
    double q = step != 0 ? value / s : 1.0;
    if (mode == kRoundNearest) {
        q = RoundToInt(static_cast<float>(q));
    } else if (mode == kRoundUp || mode == kRoundDown) {
        double f = std::fabs(std::fmod(q, 1.0));
        if (f > 1e-10) {
            if (mode == kRoundUp)
                q = RoundToInt(q >= 0 ? q + 1 - f : q + f);
            else
                q = RoundToInt(q >= 0 ? q - f : q - (1 - f));
        }
    }
    return s * q;
}

// n significant digits, halves up in magnitude.
inline double RoundToSignificant(double x, int n) {
    if (x == 0) return 0;
    double a = std::fabs(x);
    double p = std::pow(10.0, std::floor(std::log10(a)));
    double scale = std::pow(10.0, n - 1);
    double m = a / p * scale;
    double k = std::trunc(m);
    if (m - k >= 0.5) k += 1;
    double r = k / scale * p;
    return x < 0 ? -r : r;
}

}  // namespace page_rounding
