#pragma once
// The automatic choice of contour levels and the checks that keep chosen levels usable: a first level
// and an increment from the series 0.2, 0.5, 1 x 10^k that cover the data range outward in whole steps,
// with no step too fine for single precision, and the question before an excessive number of levels.
#include <cstdint>

namespace vh::contourcore {

struct NiceContourStep {
    float first = 0;
    float increment = 0;
    std::int32_t intervals = 0;
};

// The smallest step of the series with at most maxIntervals intervals over [minimum, maximum] whose size
// relative to the larger end is at least `tolerance`. 1 with the step, 0 when none exists (a flat or
// reversed range, or one too narrow for single precision).
int ChooseNiceContourStep(float minimum, float maximum, std::int32_t maxIntervals, float tolerance,
                          NiceContourStep* step);

struct ContourLevels {
    float first = 0;
    float increment = 0;
    std::int32_t levelCount = 0;
    std::int32_t shadesPerInterval = 1;
};

// Default levels for a data range: up to 19 intervals of a nice step, shades per interval lowered to what
// single precision can tell apart. No step: first = minimum, increment 0, no levels (shades unchanged).
void ChooseContourLevels(float minimum, float maximum, ContourLevels* levels);

// 1e-5 of the larger magnitude of the first and the last level value `first + count x increment`.
float GetPrecisionTolerance(float first, float increment, std::int32_t count);

// True when the band width increment / shades is finer than single precision can tell apart at these
// levels (both sides rounded to 6 significant digits): such levels are refused.
bool IsContourPrecisionTooFine(float first, float increment, std::int32_t count, std::int32_t shades);

// True when the levels times shades (shades counting only while contour shading is shown) reach 2000, or
// reach 200000 once multiplied by the element slot count: the user is asked before such contours are built.
bool IsContourCountExcessive(std::int32_t levelCount, std::int32_t shades, bool shadingShown,
                             std::int32_t elementSlotCount);

}  // namespace vh::contourcore
