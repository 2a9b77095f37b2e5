/*
 * Empties the thermal materials and the shared tables of a problem while the product part and its
 * settings stay in place.
 */
#include "thermal/define/problem/thermal_problem_release.h"

#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "thermal/define/problem/thermal_tables.h"

namespace vh::thermal {

namespace {

// Gives the memory back, not only the records.
template <class Record>
void Release(std::vector<Record>& table) {
    // The temporary takes over the old storage and frees it at the end of the statement; clear()
    // would keep the capacity.
    std::vector<Record>().swap(table);
}

}  // namespace

int FreeThermalProblemTables(vh::definecore::ProblemState& problem) {
    vh::definecore::ProblemTables& t = problem.tables;
    // The cast gives null for a missing part or another product's; the shared tables are still
    // released.
    if (auto* part = dynamic_cast<ThermalTables*>(t.product.get())) Release(part->materials.Slots());
    for (auto& functions : t.functions) Release(functions.Slots());
    Release(vh::definecore::MeshOf(t).fluxSections.Slots());
    Release(vh::definecore::MeshOf(t).timeSteps);
    Release(vh::definecore::MeshOf(t).nodes.Slots());
    Release(vh::definecore::MeshOf(t).elements.Slots());
    Release(vh::definecore::MeshOf(t).edges);
    return 1;
}

}  // namespace vh::thermal
