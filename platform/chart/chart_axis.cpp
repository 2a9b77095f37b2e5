#include "platform/chart/chart_axis.h"

#include <algorithm>
#include <cmath>

#include "platform/base/format.h"

namespace vh {
namespace {

// A mark this close to a multiple of the step is taken as that multiple, so 0.1 + 0.2 labels as 0.3.
constexpr double kStepTolerance = 1e-9;
constexpr double kFlatRange = 1e-6;

double RoundStep(double rough) {
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    if (fraction <= 1.0) return power;
    if (fraction <= 2.0) return 2.0 * power;
    if (fraction <= 5.0) return 5.0 * power;
    return 10.0 * power;
}

double MarkStep(const ChartAxis& axis) {
    if (axis.marks.size() < 2) return axis.maximum - axis.minimum;
    return axis.marks[1] - axis.marks[0];
}

// Decimals beyond these say nothing about data held in single or double precision.
constexpr int kMostFixedDecimals = 6;
constexpr int kMostLabelDigits = 12;

struct LabelForm {
    bool exponent = false;
    int digits = 0;  // decimals, of the mantissa in the exponent form
};

std::string FormatMark(bool exponent, int digits, double value) {
    return exponent ? Format("%.*E", digits, value) : Format("%.*f", digits, value);
}

// Whole numbers without decimals, as many decimals as the step has, or the exponent form for very large
// or very small values.
LabelForm ChooseLabelForm(const ChartAxis& axis) {
    const double magnitude = std::max(std::abs(axis.minimum), std::abs(axis.maximum));
    const double step = std::abs(MarkStep(axis));
    int decimals = 0;
    while (decimals <= kMostFixedDecimals &&
           std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) >
               kStepTolerance * std::pow(10.0, decimals + 1))
        ++decimals;
    // A step without an end in decimals (a fixed scale in thirds) shows its first significant digit.
    if (decimals > kMostFixedDecimals && step > 0)
        decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - kStepTolerance)));
    LabelForm form{false, decimals};
    if (magnitude >= 1e7 || (magnitude > 0 && magnitude < 1e-3)) form = LabelForm{true, 2};
    // Neighbouring marks closer than the form shows get more digits, so no two labels read the same.
    for (; form.digits < kMostLabelDigits; ++form.digits) {
        bool distinct = true;
        for (std::size_t i = 1; i < axis.marks.size() && distinct; ++i)
            distinct = FormatMark(form.exponent, form.digits, axis.marks[i - 1]) !=
                       FormatMark(form.exponent, form.digits, axis.marks[i]);
        if (distinct) break;
    }
    return form;
}

}  // namespace

ChartAxis AutomaticLinearAxis(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high)) low = 0, high = 1;
    if (low > high) std::swap(low, high);
    // A range below a millionth of its values is a flat series (single-precision data cannot say more):
    // it is widened like a constant one instead of spreading rounding noise over the axis.
    if (high - low <= std::max(std::abs(low), std::abs(high)) * kFlatRange) {
        const double middle = (low + high) / 2;
        const double widen = middle == 0 ? 1.0 : std::abs(middle) * 0.1;
        low = middle - widen;
        high = middle + widen;
    }
    const double step = RoundStep((high - low) / 5.0);
    ChartAxis axis;
    axis.minimum = std::floor(low / step + kStepTolerance) * step;
    axis.maximum = std::ceil(high / step - kStepTolerance) * step;
    const int count = static_cast<int>(std::lround((axis.maximum - axis.minimum) / step));
    for (int i = 0; i <= count; ++i) {
        double mark = axis.minimum + i * step;
        if (std::abs(mark) < step * kStepTolerance) mark = 0;
        axis.marks.push_back(mark);
    }
    return axis;
}

ChartAxis FixedLinearAxis(double minimum, double maximum, int markCount) {
    if (!(maximum > minimum)) return AutomaticLinearAxis(minimum, maximum);
    markCount = std::max(markCount, 2);
    ChartAxis axis;
    axis.minimum = minimum;
    axis.maximum = maximum;
    const double step = (maximum - minimum) / (markCount - 1);
    for (int i = 0; i < markCount; ++i) axis.marks.push_back(minimum + i * step);
    return axis;
}

ChartAxis DecadeLogAxis(double low, double high) {
    if (low > high) std::swap(low, high);
    int first = static_cast<int>(std::floor(std::log10(low) + kStepTolerance));
    int last = static_cast<int>(std::ceil(std::log10(high) - kStepTolerance));
    if (last <= first) last = first + 1;
    ChartAxis axis;
    axis.logarithmic = true;
    axis.minimum = std::pow(10.0, first);
    axis.maximum = std::pow(10.0, last);
    for (int e = first; e <= last; ++e) axis.marks.push_back(std::pow(10.0, e));
    return axis;
}

double AxisFraction(const ChartAxis& axis, double value) {
    if (axis.logarithmic) {
        if (!(value > 0)) return -1;  // below any decade: clipped away by the caller
        const double low = std::log10(axis.minimum);
        return (std::log10(value) - low) / (std::log10(axis.maximum) - low);
    }
    return (value - axis.minimum) / (axis.maximum - axis.minimum);
}

std::vector<std::string> AxisLabels(const ChartAxis& axis) {
    std::vector<std::string> labels;
    for (double mark : axis.marks) labels.push_back(AxisLabel(axis, mark));
    return labels;
}

std::string AxisLabel(const ChartAxis& axis, double value) {
    if (axis.logarithmic) return Format("%.0E", value);
    const LabelForm form = ChooseLabelForm(axis);
    return FormatMark(form.exponent, form.digits, value);
}

int LabelStride(const std::vector<int>& centres, const std::vector<int>& extents, int gap) {
    const std::size_t count = std::min(centres.size(), extents.size());
    for (std::size_t stride = 1; stride < count; ++stride) {
        bool apart = true;
        for (std::size_t i = stride; i < count && apart; i += stride) {
            const int room = std::abs(centres[i] - centres[i - stride]);
            apart = 2 * room >= extents[i] + extents[i - stride] + 2 * gap;
        }
        if (apart) return static_cast<int>(stride);
    }
    return std::max<int>(static_cast<int>(count), 1);
}

}  // namespace vh
