/*
 * Finds a mid-side node by walking an element's corners in ring order.
 */
#include "definecore/edgelist/element_sides.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"

namespace vh::definecore {

std::int32_t ElementSideMidsideNode(std::int32_t number, std::int32_t a, std::int32_t b) {
    const ElementRecord* e = g_elements.Find(number);
    if (!e) return 0;
    // A zero fourth corner marks a triangle; side k keeps its node at 4 + k, so corners 2 and 0
    // use nodes[6].
    const int corners = e->nodes[3] != 0 ? 4 : 3;
    for (int k = 0; k < corners; ++k) {
        const std::int32_t c = e->nodes[k], d = e->nodes[(k + 1) % corners];
        if ((c == a && d == b) || (c == b && d == a)) return e->nodes[4 + k];
    }
    return 0;
}

}  // namespace vh::definecore
