#pragma once
// The scale of one chart axis: its range and the values that get a mark, label and grid line.
#include <string>
#include <vector>

namespace vh {

struct ChartAxis {
    double minimum = 0;
    double maximum = 1;
    bool logarithmic = false;
    std::vector<double> marks;  // ascending, within [minimum, maximum]
};

// A linear scale that takes in [low, high] with marks at a round step (1, 2 or 5 times a power of ten).
// Equal ends, or ends closer than a millionth of their size, are widened so the axis is never empty.
ChartAxis AutomaticLinearAxis(double low, double high);

// A linear scale from minimum to maximum with markCount evenly spaced marks (2 at least).
ChartAxis FixedLinearAxis(double minimum, double maximum, int markCount);

// A logarithmic scale over whole decades around [low, high]; both must be above 0.
ChartAxis DecadeLogAxis(double low, double high);

// The fraction (0 at minimum, 1 at maximum) of the axis length at which value lies.
double AxisFraction(const ChartAxis& axis, double value);

// The labels of the axis's marks: whole numbers without decimals, as many decimals as the step has, an
// exponent form for very large or small values and on logarithmic axes; digits are added until no two
// neighbouring labels read the same.
std::vector<std::string> AxisLabels(const ChartAxis& axis);

// The label of one value in the form of the axis's marks.
std::string AxisLabel(const ChartAxis& axis, double value);

// Labels along an axis that would run into each other are thinned: the first mark and every k-th after it
// keep their label. centres: each label's middle along the axis (pixels, in mark order); extents: its
// length along the axis; gap: the least room between two labels. The smallest such k, 1 when all fit.
int LabelStride(const std::vector<int>& centres, const std::vector<int>& extents, int gap);

}  // namespace vh
