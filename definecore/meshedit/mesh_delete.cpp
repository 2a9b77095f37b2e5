#include "definecore/meshedit/mesh_delete.h"

#include "definecore/edgelist/edge_list.h"
#include "definecore/mesh/missing_nodes.h"
#include "definecore/meshattributes/infinite_element_orientation.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/document/drawing_generation.h"

namespace vh::definecore {

namespace {

void DeleteSelectedNodes() {
    bool any = false;
    for (NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0 || !n.selected) continue;
        n = NodeRecord{};
        any = true;
    }
    if (any) DeleteElementsWithMissingNodes();
}

void MarkNodesOf(const ElementRecord& e, std::uint8_t mark) {
    for (std::int32_t number : e.nodes) {
        if (NodeRecord* n = g_nodes.Find(number)) n->mark = mark;
    }
}

// Every node is marked kept; the nodes of a deleted element lose the mark. False when a side could not be
// taken off the edge list (the message has been shown).
bool DeleteSelectedElements(bool* any) {
    for (NodeRecord& n : g_nodes.Slots()) n.mark = 1;
    std::vector<ElementRecord>& elements = g_elements.Slots();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].number == 0 || !elements[i].selected) continue;
        // The sides are found by the element's nodes, so the record must still be there.
        if (!RemoveEdgesOfElement(static_cast<int>(i))) return false;
        MarkNodesOf(elements[i], 0);
        elements[i] = ElementRecord{};
        *any = true;
    }
    return true;
}

// The nodes no remaining element uses, of those the deleted elements used.
void DeleteOrphanedNodes() {
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number != 0) MarkNodesOf(e, 1);
    }
    for (NodeRecord& n : g_nodes.Slots()) {
        if (n.number != 0 && !n.mark) n = NodeRecord{};
    }
}

}  // namespace

int DeleteSelectedMesh() {
    NoteDrawingChanged();
    DeleteSelectedNodes();
    bool anyElement = false;
    if (!DeleteSelectedElements(&anyElement)) return 0;
    if (anyElement) {
        DeleteOrphanedNodes();
        UpdateInfiniteElementPole();
    }
    g_nodes.TrimFreeTail();
    g_elements.TrimFreeTail();
    return 1;
}

}  // namespace vh::definecore
