#pragma once
// The limit-equilibrium methods of the slope solver: one engine that evaluates a moment factor Fm and a
// force factor Ff from the slice coefficients, with interslice forces inclined at atan(λ·f(x)). Ordinary,
// Bishop and Janbu come from the λ = 0 iteration; Spencer and Morgenstern-Price search λ where Fm = Ff;
// GLE takes the crossing of Fm(λ) and Ff(λ) over the λ list; the Corps of Engineers and Lowe-Karafiath
// methods take Ff at the given λ.
#include <array>
#include <atomic>

#include "slope/solve/analysis_progress.h"
#include "slope/solve/factor_results.h"
#include "slope/solve/slice_analysis.h"
#include "slope/solve/solver_messages.h"
#include "slope/solve/trial_statistics.h"

namespace vh::slope {

// One row of the factor-of-safety table.
struct FactorRow {
    int slipNumber = 0;
    Point2 centre;
    float radius = 0;
    int iteration = 0;
    float lambda = 0, moment = 0, force = 0;
};

class FactorRowSink {
  public:
    FactorRowSink() = default;
    FactorRowSink(const FactorRowSink&) = delete;
    FactorRowSink& operator=(const FactorRowSink&) = delete;
    virtual ~FactorRowSink() = default;
    // 1, or 0 after the writer's message.
    virtual int WriteRow(const FactorRow& row) = 0;
};

enum class MethodPass {
    Search,       // rows to the table, minima to MethodMinima
    SliceForces,  // the critical surface again: slice blocks and factors to SliceForceResults, no rows
    Trial,        // a Monte Carlo trial: factors to TrialFactors, no rows
};

// The λ values in force: the data file's list, or for the critical surface of a GLE run the λ of its
// minimum. Count = 1 + the position of the last non-zero value among the five after the first.
struct LambdaList {
    std::array<float, kLambdaValues> values{};
    int count = 1;
};

LambdaList ProblemLambdaList(const SlopeSolverProblem& problem);

struct MethodContext {
    const SlopeSolverProblem& problem;
    const TrialSurface& surface;
    SurfaceAnalysis& analysis;
    SlopeMessageSink& messages;
    LambdaList lambda;
    MethodPass pass = MethodPass::Search;
    FactorRowSink* rows = nullptr;               // Search
    MethodMinima* minima = nullptr;              // Search
    SlopeProgressSink* progress = nullptr;       // Search
    SliceForceResults* sliceForces = nullptr;    // SliceForces
    TrialFactors* trial = nullptr;               // Trial
    const std::atomic<bool>* running = nullptr;  // a stop request ends the surface with 0
};

// Results of the engine: 0 failure (a message was shown) or stop, 1 done, 2 no solution (a vanishing
// denominator in the first iteration, or a vanishing Ordinary factor that the next iteration would divide
// by: the surface gets 995 and the search goes on).
constexpr int kMethodFailed = 0;
constexpr int kMethodDone = 1;
constexpr int kMethodNoSolution = 2;

// Runs the λ = 0 iteration (Ordinary, Bishop, Janbu), then the λ search or the λ list the method and the
// data ask for, on a surface whose slices AnalyseSurfaceSlices has analysed.
int SolveOrdinaryBishopJanbu(MethodContext& context);

// The number of rows the methods write per analysed surface, which a surface that is not analysed writes
// too: 2 for method 1 and where the λ list is empty, 3 for the λ search, else 2 + one per λ of the list
// after the first, and for GLE the crossing's.
int RowsPerSurface(const SlopeSolverProblem& problem);

// Records a surface that was not analysed (its code in both factors) in every minimum, as an analysed
// surface would be.
void RecordSurfaceCode(MethodMinima& minima, const TrialSurface& surface, float code, int method);

// Takes the minima of one surface, recorded on their own, into the minima of the surfaces before it, as
// if that surface had been recorded into them directly: the first of equal factors stays.
void MergeSurfaceMinima(MethodMinima& into, const MethodMinima& surface, int method);

}  // namespace vh::slope
