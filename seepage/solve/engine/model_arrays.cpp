/*
 * Resets, empties and sizes the tables that the engine's routines share through the job. The
 * problem's tables are emptied before a model is loaded, and PrepareRunTables then sizes the run's
 * tables from the loaded elements and nodes, so it has to be called again after a different mesh
 * is loaded.
 */
#include "seepage/solve/engine/model_arrays.h"

#include <algorithm>
#include <new>

#include "linalg/huge_pages.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/gauss_points.h"
#include "seepage/solve/engine/seepage_run_channel.h"
#include "seepage/solve/engine/solver_problem.h"

namespace vh::seepage {

void InitializeModelArrays(const SeepageJob& job, int mode) {
    SolverProblem& problem = job.problem;
    // The current step is the one before the start step, not below 0: a start step of 5 gives 4,
    // and 1 or 0 gives 0.
    job.run.currentStep = std::max(job.run.startStep - 1, 0);
    job.channel.active.store(0);
    // Mode 0 resets only these scalar values and leaves the tables as they are. Any other mode
    // goes on to empty them.
    if (mode == 0) {
        problem.analysisType = kNoAnalysis;
        problem.fileNameOffset = 0;
        problem.referenceConcentration = 1;
        problem.relativeDensity = 1;
        problem.densityFactor = 0;
        return;
    }
    FreeModelArrays(job);
    // One blank record is kept although the count is 0, so the table has a first element before
    // any time step is read.
    problem.timeSteps.assign(1, TimeStepRecord{});
    problem.timeStepCount = 0;
    problem.maxNegativePressureHead = 0;
}

int FreeModelArrays(const SeepageJob& job) {
    SolverProblem& problem = job.problem;
    problem.nodes.clear();
    problem.elements.clear();
    problem.materials.clear();
    problem.conductivityFunctions.clear();
    problem.waterContentFunctions.clear();
    problem.modifierFunctions.clear();
    problem.boundaryFunctions.clear();
    problem.timeSteps.clear();
    problem.timeStepCount = 0;
    problem.fluxSections.clear();
    problem.fluxSectionTotals.clear();
    problem.edgeBoundaries.clear();
    problem.waterTable.clear();
    problem.nodeHeads.clear();
    problem.loadedPath.clear();
    problem.loadedFile = {};

    SeepageRunState& run = job.run;
    // The run's tables are indexed by the mesh emptied above, so they are emptied with it.
    run.equationCount = 0;
    run.nodeCodes.clear();
    run.rightHandSide.clear();
    run.diagonalAddresses.clear();
    run.system.Clear();
    run.solution = {};
    run.gaussOffsets.clear();
    run.gaussPointTotal = 0;
    run.gaussState.clear();
    run.previousLogK.clear();
    run.gaussPointValues.clear();
    run.densityNodeValues.clear();
    return 1;
}

int PrepareRunTables(const SeepageJob& job) {
    SeepageRunState& run = job.run;
    try {
        // Must come first: the total read on the next line belongs to the offsets computed here.
        ComputeGaussPointOffsets(job);
        const std::size_t points = static_cast<std::size_t>(run.gaussPointTotal);
        // Four planes for each point, laid out element by element as GaussStateValue indexes them.
        // For an element with offset 9 and 4 points, plane 1 of point 2 is at 4 * 9 + 1 * 4 + 2 =
        // 42.
        vh::linalg::AssignInHugePages(run.gaussState, 4 * points, 0.0f);
        vh::linalg::AssignInHugePages(run.previousLogK, points, 0.0f);
        // Point values are made only by initial conditions from pore pressures: the table is sized where
        // it is filled.
        run.gaussPointValues = {};
        run.rightHandSide.assign(job.problem.nodes.size(), 0.0f);
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(job, 1138);
        return 0;
    }
    return 1;
}

}  // namespace vh::seepage
