/*
 * Finds the first user of a function and answers with the message that names the kind of user.
 * Boundary functions are looked for in the mesh, nodes before sides; the other kinds are looked
 * for in the transport materials.
 */
#include "transport/define/problem/transport_function_users.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/files/transport_data_layout.h"

using namespace vh::definecore;

namespace vh::transport {

int TransportFunctionInUse(const ProblemState& problem, int kind, int number) {
    // Zero in a user's field means no function, so searching for it would match records that name
    // none.
    if (number <= 0) return 0;
    if (kind == kTransportBoundaryFunction) {
        for (const NodeRecord& n : MeshOf(problem.tables).nodes.Slots()) {
            if (n.number != 0 && ScalarFields(n).boundaryFunction == number)
                return kFunctionUsedByNodeMessage;
        }
        for (const EdgeRecord& e : MeshOf(problem.tables).edges) {
            const ScalarEdgeFields& q = ScalarFields(e);
            // The side's function number counts only while the side carries a boundary; a number
            // left without one does not block deletion.
            if (q.hasBoundary != 0 && q.boundaryFunction == number) return kFunctionUsedByEdgeMessage;
        }
        return 0;
    }
    const TransportTables* part = FindTransportPart(problem);
    if (part == nullptr) return 0;
    for (const TransportMaterialRecord& m : part->materials.Slots()) {
        if (m.number == 0) continue;
        const int used = kind == kTransportDiffusionFunction ? m.diffusionFunction : m.adsorptionFunction;
        if (used == number) return kFunctionUsedByMaterialMessage;
    }
    return 0;
}

}  // namespace vh::transport
