#pragma once
// The mesh tables (nodes, elements and the edge list) copied aside and put back, so that every round of a
// benchmark starts from the same mesh.
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"

namespace vh::test {

struct MeshCopy {
    std::vector<vh::definecore::NodeRecord> nodes;
    std::vector<vh::definecore::ElementRecord> elements;
    std::vector<vh::definecore::EdgeRecord> edges;
};

inline MeshCopy CopyOfMesh() {
    return MeshCopy{vh::definecore::g_nodes.Slots(), vh::definecore::g_elements.Slots(),
                    vh::definecore::g_edges};
}

inline void RestoreMesh(const MeshCopy& copy) {
    vh::definecore::g_nodes.Slots() = copy.nodes;
    vh::definecore::g_elements.Slots() = copy.elements;
    vh::definecore::g_edges = copy.edges;
}

}  // namespace vh::test
