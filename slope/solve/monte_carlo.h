#pragma once
// The probabilistic analysis: the critical surface analysed again for a number of trials with soil, load,
// seismic and pore-pressure parameters drawn from normal distributions around their data-file values, and
// the statistics of the factors of safety the trials give.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "slope/solve/classic_random.h"
#include "slope/solve/solver_messages.h"
#include "slope/solve/solver_problem.h"
#include "slope/solve/trial_statistics.h"

namespace vh::slope {

// The data-file values the trials vary around, kept before the first trial changes the tables.
struct MonteCarloMeans {
    float seismicHorizontal = 0, seismicVertical = 0;
    std::vector<float> loadMagnitudes;
    std::array<SoilColumns, kMostSoils + 1> soils{};
};

MonteCarloMeans SaveMonteCarloMeans(const SlopeSolverProblem& problem);

// Draws the parameters of one trial into the problem's tables, in the order that fixes which random number
// goes to which parameter; returns the trial's pore-water head offset h (0 when its SD is 0). Samples stay
// in their physical range: a unit weight of 0 or less is drawn again (at most 20 times, then the mean is
// taken), since it would make the layer bedrock; a cohesion below 0 is taken as 0; a friction angle is
// held to 0 .. 89.99 degrees. Correlated values keep the standard deviation of each variable.
float SampleTrialParameters(SlopeSolverProblem& problem, const MonteCarloMeans& means, ClassicRandom& random);

// The factors of one trial, computed by the caller from the problem's sampled tables and the head offset:
// 1 done (factors of 990 and more are no solution and do not count), 0 stop or failure.
using TrialEvaluation =
    std::function<int(SlopeSolverProblem& problem, float headOffset, TrialFactors& factors)>;

struct MonteCarloResult {
    std::uint32_t seed = 0;
    std::vector<TrialFactors> trials;
    TrialStatistics statistics{};
};

// Results of RunMonteCarloAnalysis.
constexpr int kMonteCarloStopped = 0;
constexpr int kMonteCarloDone = 1;
constexpr int kMonteCarloNoValidTrials = 2;  // told to the user; no probability can be written

// Runs problem.trialCount trials (at least one) from `seed`. `progress` (may be empty) hears the number of
// each trial done. A series the probability file shows without a single trial below 990 has no mean:
// the user is told and the result is kMonteCarloNoValidTrials.
int RunMonteCarloAnalysis(SlopeSolverProblem& problem, std::uint32_t seed, const TrialEvaluation& evaluate,
                          MonteCarloResult& result, SlopeMessageSink& messages,
                          const std::function<void(int)>& progress = {},
                          const std::atomic<bool>* running = nullptr);

}  // namespace vh::slope
