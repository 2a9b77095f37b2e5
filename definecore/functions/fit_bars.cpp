/*
 * Converts between the positions of the two fit bars and the parameters they stand for, and
 * applies scroll codes. A position is a whole number while the parameter is not, so a bar keeps
 * both and recalculates the parameter only on a real move.
 */
#include "definecore/functions/fit_bars.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/messages.h"

namespace vh::definecore {

namespace {

constexpr int kNoSmoothing = 100;
// The divisor of the exponent's position, kept as the designed double constant: its rounding decides
// which position an exponent such as 1.5 shows.
constexpr double kExponentPerPosition = -33.33333333333333;

int Clamped(int position) {
    return std::clamp(position, 0, 100);
}

}  // namespace

// Position 50 gives 1.5 on the segments bar and 10^-2 = 0.01 on the other.
float FitScrollToParameter(int bar, int position) {
    position = Clamped(position);
    if (bar == IDC_CURVE_SEGMENTS_BAR) return static_cast<float>(3 - 0.03 * position);
    if (position == kNoSmoothing) return 0;
    return static_cast<float>(std::pow(10.0, 0.1 * position - 7));
}

// Truncation loses detail: a fit weight of 0.02 shows as 53, and 53 converts back to about
// 0.01995.
int ParameterToFitScroll(int bar, float parameter) {
    double position = 0;
    if (bar == IDC_CURVE_SEGMENTS_BAR)
        position = (parameter - 3) * kExponentPerPosition;
    else
        position = parameter > 0 ? 10 * (std::log10(static_cast<double>(parameter)) + 7) : kNoSmoothing;
    if (!(position > 0)) return 0;  // also NaN
    // The limit of 1000 is applied before the cast, since converting a double beyond the int range
    // is undefined.
    return Clamped(static_cast<int>(std::min(position, 1000.0)));
}

void FitBar::Show(float stored) {
    parameter = stored;
    position = ParameterToFitScroll(bar, stored);
}

bool FitBar::MoveTo(int newPosition) {
    newPosition = Clamped(newPosition);
    // Returning early keeps the exact stored parameter when the bar is set to the place it already
    // shows.
    if (newPosition == position) return false;
    position = newPosition;
    const float moved = FitScrollToParameter(bar, newPosition);
    const bool changed = moved != parameter;
    parameter = moved;
    return changed;
}

// The thumb value counts only for the two thumb codes. Check for -1 before passing the result to
// MoveTo, which would clamp it to 0.
int FitScrollTarget(int position, int scrollCode, int thumb) {
    switch (scrollCode) {
        case SB_LINEUP:
            return Clamped(position - 1);
        case SB_LINEDOWN:
            return Clamped(position + 1);
        case SB_PAGEUP:
            return Clamped(position - 10);
        case SB_PAGEDOWN:
            return Clamped(position + 10);
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return 100;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            return Clamped(thumb);
        default:
            return -1;
    }
}

}  // namespace vh::definecore
