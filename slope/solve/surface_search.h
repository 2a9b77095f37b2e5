#pragma once
// The search over every trial surface of a data file on a pool of threads. The surfaces are handed out in
// runs of the search's order; each thread evaluates them over its own copy of the problem with its own
// working tables, and the results are taken back in the order of the search: the rows go to the
// factor-of-safety file, the minima are kept and the panel is told, exactly as one thread would.
#include <atomic>

#include "slope/solve/analysis_progress.h"
#include "slope/solve/factor_file.h"
#include "slope/solve/factor_results.h"
#include "slope/solve/solver_messages.h"
#include "slope/solve/surface_work.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

// The environment variable that sets how many threads a search uses (a whole number from 1); without it
// the search uses every core.
inline constexpr const char* kThreadsVariable = "BRAVIK_THREADS";
constexpr int kMostSearchThreads = 64;

// The threads of a search: `setting` when it is a whole number 1 .. kMostSearchThreads (more are held to
// that), else `cores` (at least 1).
int SearchThreads(const char* setting, unsigned cores);
// The same from the environment variable and the machine's cores.
int SearchThreadsFromEnvironment();

struct SearchRun {
    SlopeSolverProblem& problem;
    SurfaceWork& work;  // the enumeration's radii and polyline centres
    const std::atomic<bool>& running;
    FactorFileWriter& fac;
    MethodMinima& minima;
    SlopeProgressSink& progress;
    SlopeMessageSink& messages;
    long long surfaceCount = 0;
    int threads = 1;
    TrialSurface* first = nullptr;  // takes the first surface as the enumeration made it
};

// Evaluates and writes every trial surface of the search. 1, or 0 after the message of the first surface
// (in the search's order) that failed, or on a stop; Stop is answered within a surface's evaluation.
int SearchTrialSurfaces(const SearchRun& run);

}  // namespace vh::slope
