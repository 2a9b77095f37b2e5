#pragma once
// One run of the slope solver from the data file to the result files: the problem is read again, the pore
// pressures and stresses of other programs brought in, every trial surface searched and its factors
// written to the factor-of-safety file, the summary written, and the critical surface analysed once more
// for the slice-force file and the probabilistic analysis.
#include <atomic>
#include <string>

#include "slope/solve/analysis_progress.h"
#include "slope/solve/factor_methods.h"
#include "slope/solve/solver_messages.h"

namespace vh::slope {

struct SlopeRun {
    // The other programs' result files the analysis options ask for; empty when not needed.
    std::string headFilePath, porePressureFilePath, stressFilePath;
    // The threads the search evaluates its surfaces on; 0 takes them from the environment variable
    // kThreadsVariable, else every core. The files are the same whatever the number.
    int threads = 0;

    // What the run found.
    long long surfaceCount = 0;
    int radiusCount = 0;
    MethodMinima minima;
    CriticalSurface critical;  // of the selected method
    bool validResult = false;
    SliceForceResults sliceForces;
    // The probabilistic analysis failed, was stopped or had no valid trial: the .fac and .frc stand, the
    // .pro is gone.
    bool probabilisticFailed = false;
};

constexpr int kMessageNoValidSurface = 1804;
constexpr int kMessageFactorError = 1865;
constexpr int kMessageNoUnitWeight = 1849;
constexpr int kMessageBedrockTop = 1872;

// 1 when the run produced its results (or ended with "No valid critical slip surface."), 0 on a failure
// or a stop. Results are written to temporary files that replace the .fac, .frc and .pro files only when
// complete: a run that fails or is stopped leaves the earlier results as they were (when only the
// probabilistic analysis failed, the new .fac and .frc and no .pro); a run without a valid critical
// surface leaves its .fac alone. `running` is read before every surface, slice of the stress method and
// trial: when it turns false the run ends with 0 and no message. The trials of a probabilistic run start from
// the seed the environment variable kSeedVariable gives, else from the clock.
int RunSlopeAnalysis(SlopeSolverProblem& problem, SlopeRun& run, const std::atomic<bool>& running,
                     SlopeProgressSink& progress, SlopeMessageSink& messages);

// Soil 1's checks before a run: no unit weight (1849) or bedrock (1872) ends it; soil 1 without strength
// sets problem.noStrengthTopLayer. 1 or 0 after the message.
int CheckTopSoil(SlopeSolverProblem& problem, SlopeMessageSink& messages);

}  // namespace vh::slope
