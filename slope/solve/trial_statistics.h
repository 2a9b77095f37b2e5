#pragma once
// The statistics of the factors of safety of a series of Monte Carlo trials: mean, standard deviation,
// reliability index and the probability of failure from the normal distribution they define.
#include <array>
#include <vector>

namespace vh::slope {

// The factors of one trial; 990 and more are codes (no solution) and do not count.
struct TrialFactors {
    float ordinary = 999.0f, bishop = 999.0f, janbu = 999.0f;
    float moment = 999.0f;  // the method's `Fm`
    float force = 999.0f;   // the method's `Ff`
    float finiteElement = 999.0f;
};

// The series of a probabilistic run, in the order of the statistics kinds.
enum class TrialSeries { Ordinary = 0, Bishop, Janbu, Moment, Force, FiniteElement };
constexpr int kTrialSeriesCount = 6;

struct MethodStatistics {
    float mean = 0, sd = 0, reliabilityIndex = 0, probabilityOfFailure = 0;
    int count = 0;  // trials below 990; 0 leaves the series without statistics
};

using TrialStatistics = std::array<MethodStatistics, kTrialSeriesCount>;

// The series the analysis of `method` computes (methods 1 to 7: Ordinary, Bishop, Janbu; 2 and 3 `Fm` and
// `Ff`; 4 `Fm`; 5 to 7 `Ff`; 8 the finite-element factor).
bool MethodComputesSeries(int method, TrialSeries series);
// The series the probability file shows for `method`: the method rows take `Fm` for 2 to 4, `Ff` for 5 to 7.
std::vector<TrialSeries> SeriesShownFor(int method);

// The probability mass of the normal distribution (mean, sd) between a and b by the midpoint rule over 20
// panels.
double IntegrateNormalDensity(double a, double b, double mean, double sd);

// Statistics of every series the method computes. With GLE (4) the `Ff` mean is the `Fm` mean.
TrialStatistics ComputeTrialStatistics(int method, const std::vector<TrialFactors>& trials);

}  // namespace vh::slope
