/*
 * Relates the natural length of the largest vector on paper, the length chosen for it and the
 * magnification between the two. RememberLargestVector brings the settings up to date for a new
 * largest vector, and VectorLengthEdit keeps millimetres, inches and magnification together while
 * they are edited. The two page-length functions turn the chosen length into page units, first for
 * the largest arrow and then for each element's share of it.
 */
#include "contourcore/vectors/vector_scale.h"

#include <cmath>

#include "contourcore/problem/result_settings.h"
#include "framework/core/rounding.h"
#include "framework/page/page_state.h"

namespace vh::contourcore {

namespace {

constexpr double kInchesPerMillimetre = 0.03937007874015748;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPageUnitsPerInch = 254;
constexpr double kPageUnitsPerMillimetre = 10;
// Both the step lengths are rounded to and the largest difference SetLength treats as no change.
constexpr double kLengthStep = 0.001;
constexpr int kNearest = 1;

// Toward zero, held within the int32 range; not a number gives 0.
int Truncated(double value) {
    // Only a value that is not a number differs from itself. This test and the limits come first
    // because casting a double outside the int range is undefined.
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

double Rounded(double value) {
    vh::framework::RoundToMultiple(value, kLengthStep, kNearest);
    return value;
}

}  // namespace

NaturalVectorLength NaturalLengthOf(double largestX, double largestY) {
    double x = largestX;
    double y = largestY;
    vh::framework::WorldLengthToPaperCm(&x, &y);
    NaturalVectorLength natural;
    // The components are in centimetres by now: 3 and 4 give 5 cm, so 50 mm.
    natural.millimetres = 10 * std::sqrt(x * x + y * y);
    natural.inches = natural.millimetres * kInchesPerMillimetre;
    return natural;
}

// 50 mm over a natural 20 mm gives 2.5. A zero natural length, or a quotient that is not finite,
// gives 0.
double VectorMagnification(double lengthMillimetres, double naturalMillimetres) {
    if (naturalMillimetres == 0) return 0;
    const double magnification = lengthMillimetres / naturalMillimetres;
    return std::isfinite(magnification) ? magnification : 0;
}

void RememberLargestVector(double magnitude, double largestX, double largestY) {
    VectorSettings& v = g_resultSettings.vectors;
    v.maxMagnitude = static_cast<float>(magnitude);
    v.largestX = largestX;
    v.largestY = largestY;
    // The chosen length and unit stay as they are; only the magnification follows the new vector.
    // The length is rounded as VectorLengthEdit rounds it, so both work from the same millimetres.
    const double length = v.lengthUnit == kVectorLengthInches ? v.maxArrowLength * kMillimetresPerInch
                                                              : static_cast<double>(v.maxArrowLength);
    v.magnification = VectorMagnification(Rounded(length), NaturalLengthOf(largestX, largestY).millimetres);
}

// 20 mm at zoom 1.5 gives 300 page units.
int LargestArrowPageLength(double zoom, double maxLength, std::int32_t lengthUnit) {
    const double perUnit = lengthUnit == kVectorLengthInches ? kPageUnitsPerInch : kPageUnitsPerMillimetre;
    return Truncated(zoom * maxLength * perUnit);
}

// Truncation can bring a small vector to 0: a largest length of 100 with magnitude 0.5 of 60 gives
// 0.83, so 0.
int ArrowPageLength(int largestLength, double magnitude, double maxMagnitude) {
    if (!(maxMagnitude > 0)) return 0;
    return Truncated(largestLength * magnitude / maxMagnitude);
}

VectorLengthEdit::VectorLengthEdit(std::int32_t lengthUnit, double maxLength, NaturalVectorLength natural)
    : natural_(natural) {
    if (lengthUnit == kVectorLengthInches)
        SetLengths(maxLength * kMillimetresPerInch, maxLength);
    else
        SetLengths(maxLength, maxLength * kInchesPerMillimetre);
    magnification_ = VectorMagnification(millimetres_, natural_.millimetres);
}

double VectorLengthEdit::LengthIn(std::int32_t unit) const {
    return unit == kVectorLengthInches ? inches_ : millimetres_;
}

// False leaves all three values alone: 20.0005 against a kept 20 is no change.
bool VectorLengthEdit::SetLength(std::int32_t unit, double length) {
    if (std::fabs(length - LengthIn(unit)) <= kLengthStep) return false;
    if (unit == kVectorLengthInches)
        SetLengths(length * kMillimetresPerInch, length);
    else
        SetLengths(length, length * kInchesPerMillimetre);
    magnification_ = VectorMagnification(millimetres_, natural_.millimetres);
    return true;
}

// The magnification is kept as given, not worked out again from the rounded lengths.
void VectorLengthEdit::SetMagnification(double magnification) {
    magnification_ = magnification;
    SetLengths(magnification * natural_.millimetres, magnification * natural_.inches);
}

void VectorLengthEdit::SetLengths(double millimetres, double inches) {
    millimetres_ = Rounded(millimetres);
    inches_ = Rounded(inches);
}

}  // namespace vh::contourcore
