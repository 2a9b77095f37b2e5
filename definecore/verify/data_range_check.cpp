/*
 * Collects the extent of the corner nodes of the elements in use and lets CheckExtentPrecision
 * judge it and write to the log.
 */
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/verify_checks.h"
#include "definecore/verifycore/data_range.h"

namespace vh::definecore {

int CheckDataRange(VerifyLog& log, int messageId) {
    // The corners of the elements in use.
    DataExtent extent;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        // A triangle has 0 as its fourth corner, which ends the loop after three.
        for (int k = 0; k < 4 && e.nodes[k] != 0; ++k) {
            if (const NodeRecord* node = g_nodes.Find(e.nodes[k])) extent.Add(node->x, node->y);
        }
    }
    return CheckExtentPrecision(extent, log, messageId);
}

}  // namespace vh::definecore
