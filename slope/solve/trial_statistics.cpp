/*
 * Reduces the factors of the Monte Carlo trials to a mean, spread, reliability index and
 * probability of failure per series. ComputeTrialStatistics picks the series the method computes
 * and hands each to Reduce, which leaves out the trials that hold a code instead of a factor. The
 * probability is the area below 1 of a normal curve with the trials' mean and deviation,
 * integrated numerically.
 */
#include "slope/solve/trial_statistics.h"

#include <cmath>

namespace vh::slope {

namespace {

constexpr float kCodeThreshold = 990.0f;
// Below this the trials count as having no spread, which keeps the index from dividing by almost
// nothing.
constexpr double kSmallestSd = 0.0005;

float ValueOf(const TrialFactors& t, TrialSeries series) {
    switch (series) {
        case TrialSeries::Ordinary:
            return t.ordinary;
        case TrialSeries::Bishop:
            return t.bishop;
        case TrialSeries::Janbu:
            return t.janbu;
        case TrialSeries::Moment:
            return t.moment;
        case TrialSeries::Force:
            return t.force;
        case TrialSeries::FiniteElement:
            return t.finiteElement;
    }
    // Lies above kCodeThreshold, so an unknown series counts no trials.
    return 999.0f;
}

float ProbabilityOfFailure(double mean, double sd) {
    // Tested before the spread, so a mean of exactly 1 gives one half even when all trials agree.
    if (mean == 1.0) return 0.5f;
    if (sd < kSmallestSd) return mean < 1.0 ? 1.0f : 0.0f;
    // The normal density beyond five standard deviations adds nothing the file's five decimals show.
    if (mean > 1.0) {
        // Mean 1.5 and sd 0.25 integrate from 0.25 to 1, about 0.023; with sd 0.05 the range
        // starts at 1.25, beyond 1, and the result is 0.
        const double a = mean - 5.0 * sd;
        return a < 1.0 ? static_cast<float>(IntegrateNormalDensity(a, 1.0, mean, sd)) : 0.0f;
    }
    const double b = mean + 5.0 * sd;
    return b > 1.0 ? static_cast<float>(1.0 - IntegrateNormalDensity(1.0, b, mean, sd)) : 1.0f;
}

// Factors 1.2, 1.4 and 995 give count 2, mean 1.3, sd 0.1 and index 3. The squares are divided by
// the count itself, not by one less.
MethodStatistics Reduce(const std::vector<TrialFactors>& trials, TrialSeries series) {
    MethodStatistics st;
    double sum = 0;
    for (const TrialFactors& t : trials) {
        const float x = ValueOf(t, series);
        if (x < kCodeThreshold) {
            sum += x;
            ++st.count;
        }
    }
    if (st.count == 0) return st;
    const double mean = sum / st.count;
    double squares = 0;
    for (const TrialFactors& t : trials) {
        const float x = ValueOf(t, series);
        if (x < kCodeThreshold) squares += (x - mean) * (x - mean);
    }
    const double sd = std::sqrt(squares / st.count);
    st.mean = static_cast<float>(mean);
    st.sd = static_cast<float>(sd);
    st.reliabilityIndex = sd >= kSmallestSd ? static_cast<float>((mean - 1.0) / sd) : 0.0f;
    st.probabilityOfFailure = ProbabilityOfFailure(mean, sd);
    return st;
}

}  // namespace

bool MethodComputesSeries(int method, TrialSeries series) {
    switch (series) {
        case TrialSeries::Ordinary:
        case TrialSeries::Bishop:
        case TrialSeries::Janbu:
            return method >= 1 && method <= 7;
        case TrialSeries::Moment:
            return method >= 2 && method <= 4;
        case TrialSeries::Force:
            return method == 2 || method == 3 || (method >= 5 && method <= 7);
        case TrialSeries::FiniteElement:
            return method == 8;
    }
    return false;
}

// Methods 2 and 3 also compute the force series, but just their moment series is listed.
std::vector<TrialSeries> SeriesShownFor(int method) {
    if (method == 8) return {TrialSeries::FiniteElement};
    std::vector<TrialSeries> shown = {TrialSeries::Ordinary, TrialSeries::Bishop, TrialSeries::Janbu};
    if (method >= 2 && method <= 4) shown.push_back(TrialSeries::Moment);
    if (method >= 5 && method <= 7) shown.push_back(TrialSeries::Force);
    return shown;
}

// Midpoint rule over 20 equal strips; sd must not be 0. The ranges ProbabilityOfFailure passes are
// under five deviations wide, so a strip stays below a quarter of one.
double IntegrateNormalDensity(double a, double b, double mean, double sd) {
    const double h = (b - a) * 0.05;
    double sum = 0;
    for (int i = 0; i < 20; ++i) {
        const double x = a + i * h + h / 2 - mean;
        sum += h * std::exp(-(x * x) / (2 * sd * sd)) / (std::sqrt(6.283185) * sd);
    }
    return sum;
}

TrialStatistics ComputeTrialStatistics(int method, const std::vector<TrialFactors>& trials) {
    TrialStatistics all{};
    for (int k = 0; k < kTrialSeriesCount; ++k) {
        // The enumerators double as indexes into the result, so they must run from 0 without gaps.
        const TrialSeries series = static_cast<TrialSeries>(k);
        if (MethodComputesSeries(method, series)) all[static_cast<std::size_t>(k)] = Reduce(trials, series);
    }
    // Method 4 computes no force series; its slot takes the moment mean and count, while the other
    // fields keep their initial values.
    if (method == 4) {
        MethodStatistics& force = all[static_cast<std::size_t>(TrialSeries::Force)];
        force.mean = all[static_cast<std::size_t>(TrialSeries::Moment)].mean;
        force.count = all[static_cast<std::size_t>(TrialSeries::Moment)].count;
    }
    return all;
}

}  // namespace vh::slope
