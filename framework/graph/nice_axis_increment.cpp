/*
 * Tries the bases 1, 2 and 5, scales each by powers of ten to fit the range, widens the range to
 * whole multiples of the result, and keeps the candidate that widens it least. An increment of 1
 * or more wins over a smaller one however much it widens the range. On failure the new range is
 * left unwritten.
 */
#include "framework/graph/nice_axis_increment.h"

#include <cmath>
#include <initializer_list>

#include "framework/core/rounding.h"

namespace vh::framework {

namespace {

// The increment of a base (1, 2 or 5) times a power of ten that makes between m and M divisions of the
// range from low; 0 when none does.
double CandidateOfBase(double base, int m, int M, double low, double high) {
    // For 0 to 37 with m 4 and M 10, base 5 is returned as it stands; base 2 grows to 20, falls
    // back to 2, and gives 0 since 10 * 2 is below 37.
    double inc = base;
    if (low + m * inc < high) {
        while (M * inc < high - low) {
            inc *= 10;
            if (low + m * inc >= high) break;
        }
    }
    while (low + m * inc > high) inc *= 0.1;
    return M * inc >= high - low ? inc : 0;
}

bool IsWholeMultiple(double value, double step) {
    const double q = value / step;
    return q == std::floor(q);
}

double RoundedDown(double value, double step) {
    if (IsWholeMultiple(value, step)) return value;
    double q = value / step;
    RoundToMultiple(q, 1, 1);
    double v = step * q;
    while (v > value) v -= step;
    return v;
}

double RoundedUp(double value, double step) {
    if (IsWholeMultiple(value, step)) return value;
    double q = value / step;
    RoundToMultiple(q, 1, 1);
    double v = step * q;
    while (v < value) v += step;
    return v;
}

}  // namespace

int NiceAxisIncrement(int* count, int minCount, int maxCount, double low, double high, double* newLow,
                      double* newHigh, double* increment, int wholeNumbers) {
    if (high <= low || maxCount <= minCount || minCount < 1) {
        *increment = 0;
        *count = 0;
        return -1;
    }
    double bestWaste = 1e300;
    double best = 0;
    for (double base : {1.0, 2.0, 5.0}) {
        double c = CandidateOfBase(base, minCount, maxCount, low, high);
        if (c == 0) continue;
        // Raising c to 1 may leave fewer than minCount divisions: 0 to 2 with at least 4 asked for
        // gives 2.
        if (wholeNumbers && c < 1) c = 1;
        if (!(c >= 1 || best < 1)) continue;
        const double lo = RoundedDown(low, c), hi = RoundedUp(high, c);
        const double waste = (hi - lo) - (high - low);
        if ((best < 1 && c >= 1) || waste < bestWaste) {
            bestWaste = waste;
            best = c;
            *newLow = lo;
            *newHigh = hi;
            *increment = c;
        }
    }
    if (best == 0) {
        *increment = 0;
        *count = 0;
        return -1;
    }
    // The cast truncates, so a quotient such as 2.9999999 must be rounded first or a division is
    // lost.
    double divisions = (*newHigh - *newLow) / *increment;
    RoundToMultiple(divisions, 1, 1);
    *count = static_cast<int>(divisions);
    return 1;
}

}  // namespace vh::framework
