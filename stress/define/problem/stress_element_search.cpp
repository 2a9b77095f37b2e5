/*
 * Hands the stress mesh's node and element tables to the shared containment routines, either for
 * one given element or for a search over the whole table.
 */
#include "stress/define/problem/stress_element_search.h"

#include "definecore/meshtables/mesh_tables.h"
#include "framework/core/rounding.h"
#include "numerics/element_containment.h"

namespace vh::stress {

int PointInStressElement(const vh::definecore::ProblemState& problem, float x, float y,
                         const vh::definecore::ElementRecord& element) {
    return vh::numerics::PointInElement(x, y, element, MeshOf(problem.tables).nodes.Slots());
}

int FindStressElementAtPoint(const vh::definecore::ProblemState& problem, float x, float y) {
    // Only the search rounds: 12.34567 is looked up as 12.3457, while PointInStressElement tests
    // the coordinates as given, so very near a side the two may disagree.
    return vh::numerics::FindLastElementContaining(
        MeshOf(problem.tables).elements.Slots(), MeshOf(problem.tables).nodes.Slots(),
        vh::framework::RoundToSignificantFloat(x, 6), vh::framework::RoundToSignificantFloat(y, 6));
}

}  // namespace vh::stress
