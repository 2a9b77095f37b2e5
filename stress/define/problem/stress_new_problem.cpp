/*
 * Builds a complete set of tables aside and moves it into the problem only when finished, so
 * running out of memory leaves the old problem in place. Project texts, stamp and modified flag
 * are touched only after that.
 */
#include "stress/define/problem/stress_new_problem.h"

#include <new>
#include <utility>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/saved_stamp.h"
#include "stress/define/problem/stress_tables.h"

namespace vh::stress {

int NewStressProblem(vh::definecore::ProblemState& problem, int engineeringUnits) {
    const StressTables* previous = FindStressPart(problem);
    // Copied out now because `previous` points into the tables replaced below; with no stress part
    // the struct's default serves.
    const float previousUnitWeight = previous != nullptr ? previous->settings.analysis.unitWeightOfWater
                                                         : StressAnalysisSettings{}.unitWeightOfWater;
    try {
        vh::definecore::ProblemTables fresh;
        fresh.product.reset(NewStressTables(engineeringUnits, previousUnitWeight));
        vh::definecore::MeshOf(fresh).timeSteps.push_back({1.0f, 1.0f, 1});
        problem.tables = std::move(fresh);
    } catch (const std::bad_alloc&) {
        vh::framework::ReportNotEnoughMemory();
        return 0;
    }
    problem.project.title.clear();
    problem.project.comments.clear();
    vh::definecore::StampLastSaved(problem.project);
    problem.modified = 0;
    return 1;
}

}  // namespace vh::stress
