/*
 * Hands out consecutive equation numbers from one counter in a single pass over the masks: masks 3
 * and 1 give the first node equations 0 and 1, the second equation 2.
 */
#include "fe/equation_numbering.h"

#include <limits>

#include "linalg/huge_pages.h"

namespace vh::fe {

EquationNumbering NumberEquations(std::span<const uint8_t> fieldMasks, int32_t dofsPerNode) {
    EquationNumbering numbering;
    linalg::AssignInHugePages(numbering.nodes, fieldMasks.size(), NodeDofRecord{});
    int64_t next = 0;
    for (std::size_t i = 0; i < fieldMasks.size(); ++i) {
        NodeDofRecord& node = numbering.nodes[i];
        node.dofsPerNode = dofsPerNode;
        for (int f = 0; f < kNodeFields; ++f) {
            if ((fieldMasks[i] & FieldBit(f)) == 0) continue;
            // Stopping here keeps the count itself within an int32_t.
            if (next == std::numeric_limits<int32_t>::max()) return {{}, -1};
            node.equation[f] = static_cast<int32_t>(next++);
        }
    }
    numbering.equationCount = static_cast<int>(next);
    return numbering;
}

}  // namespace vh::fe
