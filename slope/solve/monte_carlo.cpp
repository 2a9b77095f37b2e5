/*
 * Repeats the analysis of one surface with randomly drawn input and gathers the factors of safety.
 * RunMonteCarloAnalysis saves the starting values, then for each trial overwrites the problem's
 * tables with samples and hands them to the caller's evaluation. Samples are taken around the
 * saved means, so trials do not drift from one to the next. One generator feeds the draws in
 * sequence, so changing their order or number changes the results for a given seed.
 */
#include "slope/solve/monte_carlo.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace vh::slope {

namespace {

constexpr int kNoValidTrials = 1893;
constexpr int kNotEnoughMemory = 1551;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kLargestAngle = 89.99f;
constexpr int kUnitWeightDraws = 20;

float Normal(ClassicRandom& random) {
    return static_cast<float>(NormalRandom(random));
}

// mean + z·sd with a fresh z, when sd is not 0.
void Vary(float& value, float mean, float sd, ClassicRandom& random) {
    // A deviation of 0 consumes no random number, so giving a fixed parameter a deviation shifts
    // the draws of those after it.
    value = sd != 0 ? Normal(random) * sd + mean : mean;
}

// A unit weight stays above 0: 0 or less marks bedrock.
float SampleUnitWeight(float mean, float sd, ClassicRandom& random) {
    if (sd == 0) return mean;
    if (mean <= 0) return Normal(random) * sd + mean;
    // A rejected draw is replaced, not clamped: mean 18 and deviation 2 give 16 for z = -1, while
    // z = -10 would give -2 and is drawn again. The number of draws used therefore varies.
    for (int draw = 0; draw < kUnitWeightDraws; ++draw) {
        const float value = Normal(random) * sd + mean;
        if (value > 0) return value;
    }
    return mean;
}

// The upper bound stays just short of 90 degrees, where the tangent grows without bound.
float ClampAngle(float degrees) {
    return std::clamp(degrees, 0.0f, kLargestAngle);
}

// An angle varied in its tangent: atan(tan(mean) + z·tan(sd)), in degrees.
float TangentSample(float mean, float sd, float z) {
    // Mean 30, deviation 5 and z = 1 give 0.5774 + 0.0875 = 0.6648, or about 33.6 degrees. A
    // negative sum ends as 0 after the clamp.
    const float t = std::tan(mean * kRadiansPerDegree) + z * std::tan(sd * kRadiansPerDegree);
    return ClampAngle(std::atan(t) / kRadiansPerDegree);
}

// ρ·z1 + √(1 − ρ²)·z2: correlated with z1 by ρ, still of unit variance.
float Correlated(float rho, float z1, float z2) {
    // A coefficient outside -1 to 1 would make the root's argument negative. With -0.5 the weights
    // are -0.5 and 0.866, whose squares add up to 1.
    const float r = std::clamp(rho, -1.0f, 1.0f);
    return r * z1 + std::sqrt(1.0f - r * r) * z2;
}

void SampleSoil(SoilColumns& soil, const SoilColumns& mean, float seismicVertical, ClassicRandom& random) {
    soil.unitWeight = SampleUnitWeight(mean.unitWeight, mean.unitWeightDev, random);
    soil.unitWeightAbove = SampleUnitWeight(mean.unitWeightAbove, mean.unitWeightAboveDev, random);
    // The weights the slices take, by the rule the run applied to the data-file weights.
    const bool keeps = soil.model == 3 || soil.model == 4;
    // Uses the vertical coefficient of this trial: 0.1 turns a weight of 18 into 19.8. Models 3
    // and 4 keep the sampled weight.
    const float scale = keeps ? 1.0f : 1.0f + seismicVertical;
    soil.effectiveUnitWeight = scale * soil.unitWeight;
    soil.effectiveUnitWeightAbove = scale * soil.unitWeightAbove;
    if (mean.phiBDev != 0) soil.phiB = TangentSample(mean.phiB, mean.phiBDev, Normal(random));
    Vary(soil.normalBreak, mean.normalBreak, mean.normalBreakDev, random);
    Vary(soil.cohesionRate, mean.cohesionRate, mean.cohesionRateDev, random);
    Vary(soil.datum, mean.datum, mean.datumDev, random);
    Vary(soil.cohesionMax, mean.cohesionMax, mean.cohesionMaxDev, random);
    Vary(soil.undrainedTop, mean.undrainedTop, mean.undrainedTopDev, random);
    Vary(soil.undrainedRate, mean.undrainedRate, mean.undrainedRateDev, random);
    Vary(soil.cohesionRatio, mean.cohesionRatio, mean.cohesionRatioDev, random);
    Vary(soil.tauSigmaRatio, mean.tauSigmaRatio, mean.tauSigmaRatioDev, random);

    // Drawn whether or not the deviations are 0, so these take three numbers in every case.
    // Separate declarators run from left to right; as arguments of one call their order would be
    // unspecified. Cohesion and phi share z1, which is what correlates them.
    const float z1 = Normal(random), z2 = Normal(random), z3 = Normal(random);
    const float zPhi = Correlated(mean.cPhiCorrelation, z1, z2);
    if (mean.cohesionDev != 0) soil.cohesion = std::max(0.0f, z1 * mean.cohesionDev + mean.cohesion);
    if (mean.phiDev != 0) soil.phi = TangentSample(mean.phi, mean.phiDev, zPhi);
    if (mean.phi2Dev != 0)
        soil.phi2 = TangentSample(mean.phi2, mean.phi2Dev, Correlated(mean.phiPhi2Correlation, zPhi, z3));
    const float z4 = Normal(random), z5 = Normal(random);
    if (mean.verticalCohesionDev != 0)
        soil.verticalCohesion = std::max(0.0f, z4 * mean.verticalCohesionDev + mean.verticalCohesion);
    // This angle is varied directly in degrees, not in its tangent: mean 30, deviation 5 and a
    // variate of 1 give 35. Its z4 and z5 are separate from the draws above.
    if (mean.verticalPhiDev != 0)
        soil.verticalPhi =
            ClampAngle(Correlated(mean.cPhiCorrelation, z4, z5) * mean.verticalPhiDev + mean.verticalPhi);
}

}  // namespace

// Copies the values, so later sampling in the problem cannot change the means. It has to be called
// before the first trial.
MonteCarloMeans SaveMonteCarloMeans(const SlopeSolverProblem& problem) {
    MonteCarloMeans means;
    means.seismicHorizontal = problem.seismicHorizontal;
    means.seismicVertical = problem.seismicVertical;
    means.loadMagnitudes.reserve(problem.loads.size());
    for (const LineLoad& load : problem.loads) means.loadMagnitudes.push_back(load.magnitude);
    means.soils = problem.soils;
    return means;
}

float SampleTrialParameters(SlopeSolverProblem& problem, const MonteCarloMeans& means,
                            ClassicRandom& random) {
    // The seismic coefficients come before the soils because SampleSoil scales the unit weights
    // with the vertical one just drawn.
    if (problem.seismicHorizontalDev != 0)
        problem.seismicHorizontal = Normal(random) * problem.seismicHorizontalDev + means.seismicHorizontal;
    if (problem.seismicVerticalDev != 0)
        problem.seismicVertical = Normal(random) * problem.seismicVerticalDev + means.seismicVertical;
    const float headOffset = problem.poreWaterDev != 0 ? Normal(random) * problem.poreWaterDev : 0.0f;
    const std::size_t loads = std::min(problem.loads.size(), means.loadMagnitudes.size());
    for (std::size_t i = 0; i < loads; ++i) {
        LineLoad& load = problem.loads[i];
        if (load.magnitudeDev != 0)
            load.magnitude = Normal(random) * load.magnitudeDev + means.loadMagnitudes[i];
    }
    // Soils are numbered from 1 and slot 0 is passed over. The clamp keeps the slot within the
    // kMostSoils + 1 entries of the tables.
    const int soils = std::clamp(problem.soilCount, 0, kMostSoils);
    for (int s = 1; s <= soils; ++s) {
        const std::size_t slot = static_cast<std::size_t>(s);
        SampleSoil(problem.soils[slot], means.soils[slot], problem.seismicVertical, random);
    }
    return headOffset;
}

// The problem is left holding the samples of the last trial drawn, since the means are not written
// back at the end.
int RunMonteCarloAnalysis(SlopeSolverProblem& problem, std::uint32_t seed, const TrialEvaluation& evaluate,
                          MonteCarloResult& result, SlopeMessageSink& messages,
                          const std::function<void(int)>& progress, const std::atomic<bool>* running) {
    result = MonteCarloResult{};
    result.seed = seed;
    const int count = std::max(problem.trialCount, 1);
    try {
        // Allocated before any sampling, so a lack of memory leaves the problem's tables
        // untouched.
        result.trials.assign(static_cast<std::size_t>(count), TrialFactors{});
    } catch (const std::bad_alloc&) {
        messages.ShowMessage(kNotEnoughMemory);
        return kMonteCarloStopped;
    }
    const MonteCarloMeans means = SaveMonteCarloMeans(problem);
    ClassicRandom random(seed);
    for (int t = 1; t <= count; ++t) {
        const float headOffset = SampleTrialParameters(problem, means, random);
        // Checked after sampling but before the evaluation. A stop leaves the finished trials in
        // the result, default factors in the rest and the statistics empty; without a flag the run
        // ends early only through the evaluation.
        if (running && !running->load()) return kMonteCarloStopped;
        TrialFactors& factors = result.trials[static_cast<std::size_t>(t - 1)];
        if (evaluate(problem, headOffset, factors) == 0) return kMonteCarloStopped;
        if (progress) progress(t);
    }
    result.statistics = ComputeTrialStatistics(problem.method, result.trials);
    // One shown series without a valid trial is enough to fail, but the trials and statistics
    // already computed stay in the result.
    for (TrialSeries series : SeriesShownFor(problem.method)) {
        if (result.statistics[static_cast<std::size_t>(series)].count == 0) {
            messages.ShowMessage(kNoValidTrials);
            return kMonteCarloNoValidTrials;
        }
    }
    return kMonteCarloDone;
}

}  // namespace vh::slope
