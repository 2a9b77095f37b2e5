/*
 * Picks round contour levels for a data range and judges whether given levels are too fine or too
 * many. ChooseContourLevels asks ChooseNiceContourStep for a step, then uses GetPrecisionTolerance
 * to limit the shades per interval. The two checks work on levels handed in and change nothing.
 */
#include "contourcore/contours/level_choice.h"

#include <algorithm>
#include <cmath>

#include "framework/core/rounding.h"

namespace vh::contourcore {

int ChooseNiceContourStep(float minimum, float maximum, std::int32_t maxIntervals, float tolerance,
                          NiceContourStep* step) {
    const float d = maximum - minimum;
    if (!(d > 0.0f) || !std::isfinite(d)) return 0;
    // The power of ten at or below the range. For 3 to 47 it is 10, so the steps are 2, 5 and 10:
    // with at most 19 intervals, 2 is passed over for needing 23, and 5 gives 0 to 50 in 10.
    double p = std::pow(10.0, std::floor(std::log10(static_cast<double>(d))));
    // A range of exactly 100 then tries steps 2, 5 and 10 in place of 20, 50 and 100.
    if (!(std::ceil(d / p) > 1.0)) p *= 0.1;  // d is a power of ten
    for (double s : {0.2, 0.5, 1.0}) {
        const double inc = p * s;
        const double lo = std::floor(minimum / inc), hi = std::ceil(maximum / inc);
        const double intervals = hi - lo;
        if (!(intervals <= maxIntervals)) continue;
        const auto first = static_cast<float>(lo * inc), last = static_cast<float>(hi * inc);
        const float larger = std::max(std::fabs(first), std::fabs(last));
        if (!(static_cast<float>(inc) / larger >= tolerance)) continue;
        step->first = first;
        step->increment = static_cast<float>(inc);
        step->intervals = static_cast<std::int32_t>(intervals);
        return 1;
    }
    return 0;
}

float GetPrecisionTolerance(float first, float increment, std::int32_t count) {
    const float last = first + static_cast<float>(count) * increment;
    return 1e-5f * std::max(std::fabs(first), std::fabs(last));
}

void ChooseContourLevels(float minimum, float maximum, ContourLevels* levels) {
    NiceContourStep step;
    if (!ChooseNiceContourStep(minimum, maximum, 19, 1e-5f, &step)) {
        levels->first = minimum;
        levels->increment = 0;
        levels->levelCount = 0;
        return;
    }
    levels->first = step.first;
    levels->increment = step.increment;
    // One more level than intervals, as both ends are levels.
    levels->levelCount = step.intervals + 1;
    const float tolerance = GetPrecisionTolerance(step.first, step.increment, step.intervals);
    // A range about zero has a tolerance of 0 only when both ends are 0, which no accepted step has.
    const double fit = std::floor(static_cast<double>(step.increment) / tolerance);
    // shadesPerInterval is input as well as output: it is lowered to what fits, but not below 1,
    // and never raised.
    if (fit < levels->shadesPerInterval)
        levels->shadesPerInterval = static_cast<std::int32_t>(std::max(fit, 1.0));
}

bool IsContourPrecisionTooFine(float first, float increment, std::int32_t count, std::int32_t shades) {
    if (shades < 1) return true;
    const float tolerance = GetPrecisionTolerance(first, increment, count);
    const float bandWidth = increment / static_cast<float>(shades);
    return framework::RoundToSignificantFloat(tolerance, 6) >
           framework::RoundToSignificantFloat(bandWidth, 6);
}

bool IsContourCountExcessive(std::int32_t levelCount, std::int32_t shades, bool shadingShown,
                             std::int32_t elementSlotCount) {
    const std::int64_t product = static_cast<std::int64_t>(levelCount) * (shadingShown ? shades : 1);
    // A product of 2000 or more returns first, so the multiplication by the elements stays within
    // 64 bits.
    return product >= 2000 || product * elementSlotCount >= 200000;
}

}  // namespace vh::contourcore
