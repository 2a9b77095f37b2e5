/*
 * Turns the summary of a probability analysis into curves, list rows and graph data.
 * ComputeProbabilityCurves either sorts the trials into classes with a normal curve beside them,
 * or sums the normal density into a cumulative curve; both start from ProbabilityRange.
 * BuildProbabilityGraph then needs curves computed with the same density choice, because the two
 * kinds fill different members. Nothing is kept between calls, and when memory runs out the result
 * is emptied and false is returned.
 */
#include "slope/contour/probability_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "framework/core/rounding.h"
#include "framework/graph/nice_axis_increment.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::slope {
namespace {

constexpr float kFailedTrial = 950.0f;
constexpr double kE = 2.718281828;
constexpr double kTwoPi = 6.28318530718;
constexpr int kFirstStatisticText = 2080;  // "Mean F of S" ... "# of Trials"
constexpr int kSignificant = 6;

// The power of ten of a value's leading digit, at most -1; 0 counts as below 1.
float LeadingExponent(float value) {
    // Zero has no logarithm, so it is answered before the call below.
    if (value == 0) return -1;
    // 0.03 gives -2, while 0.5 and 250 both give -1.
    return std::min(std::floor(std::log10(std::fabs(value))), -1.0f);
}

// The deviation must be above 0, as it is divided by; the callers test it first.
double NormalDensity(double x, double mean, double sd) {
    const double t = x - mean;
    return std::pow(kE, -(t * t) / (2 * sd * sd)) / (sd * std::sqrt(kTwoPi));
}

double Rounded(double value) {
    return vh::framework::RoundToSignificant(value, kSignificant);
}

bool Density(const ProbabilitySummary& s, int n, ProbabilityCurves& c) {
    float lower = 0, upper = 0, width = 0;
    ProbabilityRange(s, lower, upper);
    // Replaces both ends by round ones and sets the class width, so the edges must be taken from
    // the values after this call.
    ChooseClassRange(lower, upper, width, n, 0.1f);
    const double low = Rounded(lower);
    c.width = Rounded(width);
    c.edges.assign(static_cast<std::size_t>(n), 0.0);
    c.frequency.assign(static_cast<std::size_t>(n), 0.0);
    c.normal.assign(static_cast<std::size_t>(n), 0.0);
    int counted = 0;
    for (double x : s.trials) {
        if (!(c.width > 0)) break;
        // Rounding keeps a trial on a class edge in the class that begins there: a quotient of
        // 2.9999995 becomes 3 and is not cut to 2.
        const double place = Rounded((x - low) / c.width);
        // Written as a negation so that a value that is not a number is dropped as well.
        if (!(place >= 0)) continue;
        int k = static_cast<int>(place);
        // A trial on the upper edge closes the last class rather than falling outside every class.
        if (k == n && place == n) k = n - 1;
        if (k >= n) continue;
        ++c.frequency[static_cast<std::size_t>(k)];
        ++counted;
    }
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        c.edges[static_cast<std::size_t>(i)] = low + i * c.width;
        // Frequencies are shares of the trials that fell into a class, so they add up to 1; with
        // none counted they stay 0.
        if (counted) c.frequency[static_cast<std::size_t>(i)] /= counted;
        if (s.standardDeviation > 0) {
            c.normal[static_cast<std::size_t>(i)] = NormalDensity(
                c.edges[static_cast<std::size_t>(i)] + c.width / 2, s.mean, s.standardDeviation);
            sum += c.normal[static_cast<std::size_t>(i)];
        }
    }
    // The densities are scaled to add up to 1 over the classes, which puts them on the same
    // footing as the frequencies.
    if (sum > 0) {
        for (double& v : c.normal) v /= sum;
    } else if (c.width > 0) {
        // Trials that do not spread: the whole curve stands in the class of their mean.
        const int k = std::clamp(static_cast<int>((s.mean - low) / c.width), 0, n - 1);
        c.normal[static_cast<std::size_t>(k)] = 1;
    }
    return true;
}

bool Distribution(const ProbabilitySummary& s, ProbabilityCurves& c) {
    float lowerEnd = 0, upperEnd = 0;
    ProbabilityRange(s, lowerEnd, upperEnd);
    const double low = Rounded(lowerEnd), high = Rounded(upperEnd);
    int count = 0;
    double axisLow = 0, axisHigh = 0, increment = 0;
    // Without a usable axis one is made from the range, 1 wider at each end but not below 0: 0.6
    // to 1.8 gives 0 to 2.8 in two intervals.
    if (vh::framework::NiceAxisIncrement(&count, 5, 11, low, high, &axisLow, &axisHigh, &increment, 0) != 1) {
        axisLow = low - 1 > 0 ? low - 1 : 0;
        axisHigh = high + 1;
        count = 2;
    }
    c.axisMinimum = axisLow;
    c.axisMaximum = axisHigh;
    // Labels stand at both ends of every interval, hence one more than the intervals.
    c.axisLabels = count + 1;
    // The curve starts no lower than a factor of 0, even if the axis does.
    const double start = std::max(axisLow, 0.0), end = axisHigh;
    const double dx = (end - start) / (kDistributionPoints - 1);
    c.abscissae.assign(kDistributionPoints, 0.0);
    c.cumulative.assign(kDistributionPoints, 0.0);
    double value = 0;
    // Each point adds the strip to its left, with the density taken at the strip's middle, so the
    // order of the points matters. Without spread the curve is a step from 0 to 1 at the mean.
    for (int j = 0; j < kDistributionPoints; ++j) {
        const double x = start + j * dx;
        if (s.standardDeviation > 0)
            value += dx * NormalDensity(x - dx / 2, s.mean, s.standardDeviation);
        else
            value = s.mean <= x ? 1.0 : 0.0;
        c.abscissae[static_cast<std::size_t>(j)] = x;
        c.cumulative[static_cast<std::size_t>(j)] = value;
    }
    return true;
}

// Counts the decimals of the value as written with up to six significant digits: 1.25 has 2 and 3
// has none.
int DecimalsOf(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    const char* point = std::strchr(text, '.');
    if (!point) return 0;
    int digits = 0;
    for (const char* p = point + 1; *p >= '0' && *p <= '9'; ++p) ++digits;
    return digits;
}

}  // namespace

// Finds n equal classes of a round width that cover the given range, and replaces the ends by the
// outer edges. From 1.0 to 1.11 with n = 10 and unit 0.1, the bare width 0.011 is rounded up to
// 0.02, the classes then span 0.2, and the result runs from 0.96 to 1.16.
void ChooseClassRange(float& lower, float& upper, float& width, int n, float unit) {
    if (n < 1) n = 1;
    // Equal ends would give a width of 0, whose logarithm is used below: 1.2 is opened to 1.1 and
    // 1.3.
    if (lower == upper) {
        lower -= unit;
        upper += unit;
    }
    const double givenLower = lower, givenUpper = upper;
    const double w = (givenUpper - givenLower) / n;
    // Brings the unit to the power of ten of the bare width: 0.1 with a width of 0.011 becomes
    // 0.01.
    const double u = unit * std::pow(10.0, std::floor(std::log10(w)) - std::floor(std::log10(unit)));
    // The ends are single-precision values: one a hair below a round value (1.1 held as 1.0999999) is
    // that value, not the round value below it.
    const auto down = [](double v) { return std::floor(v + 1e-5 * std::max(1.0, std::fabs(v))); };
    const auto up = [](double v) { return std::ceil(v - 1e-5 * std::max(1.0, std::fabs(v))); };
    const double s = std::pow(10.0, std::fabs(LeadingExponent(lower)) - 1) / u;
    double low = down(lower * s) / s;
    const double m2 = std::fabs(LeadingExponent(static_cast<float>(w))) - 1;
    double step = w;
    // Rounding the lower end down can leave the classes short of the upper end. Each round then
    // allows only multiples of a coarser step, 0.01, 0.02, 0.03 and so on in the example, until
    // they reach it.
    for (int i = 1; i <= 1000; ++i) {
        const double si = std::pow(10.0, m2) / (i * unit);
        step = up(w * si) / si;
        if (low + n * step >= givenUpper - 1e-6 * std::fabs(givenUpper)) break;
    }
    // Counts the whole classes to spare, and half of them go below the range to centre it. In the
    // example 0.09 spare over 0.02 gives 4, so the start moves back two classes.
    const int k = static_cast<int>(((n * step) - (givenUpper - givenLower)) / step + 1e-6);
    low -= (k / 2) * step;
    lower = static_cast<float>(low);
    width = static_cast<float>(step);
    upper = static_cast<float>(low + n * step);
}

// With spread, the range is symmetric about the mean and reaches the farther extreme: mean 1.3,
// minimum 1.1 and maximum 1.7 give 0.9 to 1.7. Without spread the extremes are passed on as they
// are.
void ProbabilityRange(const ProbabilitySummary& s, float& lower, float& upper) {
    if (s.standardDeviation == 0) {
        lower = s.minimum;
        upper = s.maximum;
        return;
    }
    const float d = std::max(s.mean - s.minimum, s.maximum - s.mean);
    lower = s.mean - d;
    upper = s.mean + d;
}

bool ComputeProbabilityCurves(const ProbabilitySummary& summary, int n, bool density,
                              ProbabilityCurves& curves) {
    // Cleared first, so that a refusal leaves no earlier curves behind.
    curves = ProbabilityCurves{};
    // Without a trial that has a factor there is no range to show.
    if (n < 1 || !(summary.minimum <= summary.maximum)) return false;
    try {
        return density ? Density(summary, n, curves) : Distribution(summary, curves);
    } catch (const std::bad_alloc&) {
        curves = ProbabilityCurves{};
        return false;
    }
}

std::vector<std::string> ProbabilityListRows(const ProbabilitySummary& s) {
    // k is added to the first text id, so the rows below must keep the order of the string table.
    const auto row = [](int k, const std::string& value) {
        return vh::LoadResString(kFirstStatisticText + k) + "\t" + value;
    };
    // Without spread the reliability index has no finite value and is shown as dashes. The
    // probability of failure is held as a fraction and shown in percent: 0.025 reads 2.5.
    return {row(0, vh::Format("%1.5g", s.mean)),
            row(1, s.standardDeviation == 0 ? std::string("---") : vh::Format("%1.5g", s.reliabilityIndex)),
            row(2, vh::Format("%1.5g", s.probabilityOfFailure * 100)),
            row(3, vh::Format("%1.5g", s.standardDeviation)),
            row(4, vh::Format("%1.5g", s.minimum)),
            row(5, vh::Format("%1.5g", s.maximum)),
            row(6, vh::Format("%d", static_cast<int>(s.trials.size())))};
}

bool BuildProbabilityGraph(const ProbabilityCurves& c, const ProbabilityChoices& choices,
                           ProbabilityGraph& g) {
    g = ProbabilityGraph{};
    SlopeGraphData& d = g.data;
    try {
        if (choices.density) {
            const int n = static_cast<int>(c.edges.size());
            if (n < 1) return false;
            // Aims at about ten labels but never marks every class: 40 classes give a step of 4,
            // and 12 give 2.
            g.labelStep = std::max(n / 10, 2);
            d.rows = n;
            d.series = choices.normalCurve ? 2 : 1;
            // All labels share the decimals that the marked class middles need, at least one, so
            // that they line up in form.
            int decimals = 1;
            for (int i = 0; i < n; i += g.labelStep)
                decimals = std::max(decimals, DecimalsOf(c.edges[static_cast<std::size_t>(i)] + c.width / 2));
            for (int i = 0; i < n; ++i) {
                const std::size_t at = static_cast<std::size_t>(i);
                // When only the normal curve is wanted the frequencies stay in as zeros, so the
                // normal curve is still the second series.
                const double frequency =
                    choices.histogram || !choices.normalCurve ? c.frequency[at] * 100 : 0.0;
                // The data run row by row: x is repeated once for each series, and the y values
                // follow in series order.
                d.x.insert(d.x.end(), static_cast<std::size_t>(d.series), c.edges[at]);
                d.y.push_back(frequency);
                if (choices.normalCurve) d.y.push_back(c.normal[at] * 100);
                g.labels.push_back(vh::Format("%.*f", decimals, c.edges[at] + c.width / 2));
            }
            return true;
        }
        // With neither curve chosen there is nothing to plot, and the graph stays empty.
        if (c.abscissae.empty() || (!choices.below && !choices.above)) return false;
        d.rows = static_cast<int>(c.abscissae.size());
        d.series = choices.below && choices.above ? 2 : 1;
        g.axisMaximum = c.axisMaximum;
        g.axisMarks = c.axisLabels;
        for (std::size_t j = 0; j < c.abscissae.size(); ++j) {
            // The summed strips may come out slightly above 1; the cap keeps the curve below 100
            // percent and its complement above 0.
            const double below = std::min(c.cumulative[j] * 100, 99.99999);
            d.x.insert(d.x.end(), static_cast<std::size_t>(d.series), c.abscissae[j]);
            if (choices.below) d.y.push_back(below);
            if (choices.above) d.y.push_back(100 - below);
        }
        return true;
    } catch (const std::bad_alloc&) {
        // Drops the rows already built, so false comes with an empty graph.
        g = ProbabilityGraph{};
        return false;
    }
}

}  // namespace vh::slope
