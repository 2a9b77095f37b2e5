#pragma once
// The 31 stress and strain quantities a stress contour shows, each node's taken from the averaged values
// of the loaded step, and which elements are contoured: those of a shown material with a model that are
// present at the shown step.
#include "contourcore/fieldtables/field_records.h"
#include "contourcore/problem/result_problem.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

constexpr int kStressContourQuantityCount = 31;

// The quantities whose values need a direction (normal and tangential stress along a path): none of the
// contour quantities. Quantity `index` (0 to 30) of a node's values.
float StressQuantityOf(const vh::contourcore::ResultNodeValues& values, int index);

// Whether element index e takes part in contouring: its material is shown and has a model, it is present at
// the shown step, and an infinite element only when infinite elements are contoured.
bool IsStressElementContoured(const vh::contourcore::ResultProblem& problem, const StressResultTables& tables,
                              std::size_t e, bool infiniteElementsShown);

// The quantity's value into the display value of every node of a contoured element; 1 with the least and
// greatest, 0 when no node took one (min and max unchanged, the other nodes' values kept).
int ComputeStressNodeValues(vh::contourcore::ResultProblem& problem, const StressResultTables& tables,
                            int index, bool infiniteElementsShown, float& min, float& max);

}  // namespace vh::stress
