#include "definecore/meshedit/mesh_transform.h"

#include <cmath>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/document/drawing_generation.h"
#include "framework/page/page_state.h"

namespace vh::definecore {

namespace {

// The node a slot of an element names, or nullptr for an empty slot or a number that names no node.
NodeRecord* NodeOfSlot(const ElementRecord& element, int slot) {
    return g_nodes.Find(element.nodes[slot]);
}

// Moves every selected node and every node of a selected element once, marking what moved.
template <class Map>
void MapSelectedMesh(Map map) {
    for (NodeRecord& n : g_nodes.Slots()) n.mark = 0;
    for (NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0 || !n.selected) continue;
        map(n.x, n.y);
        n.mark = 1;
    }
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0 || !e.selected) continue;
        for (int slot = 0; slot < kElementNodeSlots; ++slot) {
            NodeRecord* n = NodeOfSlot(e, slot);
            if (!n || n->mark) continue;
            map(n->x, n->y);
            n->mark = 1;
        }
    }
    AdjustMidSideNodes();
    // The nodes' cached view positions no longer hold.
    NoteDrawingChanged();
}

int CornerCount(const ElementRecord& e) {
    return e.nodes[3] != 0 ? 4 : 3;
}

// The middle of side s (from corner s to the next corner); false when a corner names no node.
bool SideMiddle(const ElementRecord& e, int side, float* x, float* y) {
    const NodeRecord* a = NodeOfSlot(e, side);
    const NodeRecord* b = NodeOfSlot(e, (side + 1) % CornerCount(e));
    if (!a || !b) return false;
    *x = static_cast<float>((static_cast<double>(a->x) + b->x) / 2);
    *y = static_cast<float>((static_cast<double>(a->y) + b->y) / 2);
    return true;
}

// Puts the mid-side node of a side, when the element has one, onto the side's middle.
void CentreMidSideNode(const ElementRecord& e, int side) {
    NodeRecord* mid = NodeOfSlot(e, 4 + side);
    float x = 0, y = 0;
    if (!mid || !SideMiddle(e, side, &x, &y)) return;
    mid->x = x;
    mid->y = y;
}

void AdjustElement(ElementRecord& e) {
    const int corners = CornerCount(e);
    for (int c = 0; c < corners; ++c) {
        const NodeRecord* corner = NodeOfSlot(e, c);
        if (!corner || !corner->mark) continue;
        CentreMidSideNode(e, c);
        CentreMidSideNode(e, (c + corners - 1) % corners);
    }
    for (int side = 0; side < corners; ++side) {
        const NodeRecord* mid = NodeOfSlot(e, 4 + side);
        float x = 0, y = 0;
        if (!mid || !mid->mark || !SideMiddle(e, side, &x, &y)) continue;
        if (std::fabs(mid->x - x) > vh::framework::g_pickTolerance[0] ||
            std::fabs(mid->y - y) > vh::framework::g_pickTolerance[1])
            e.nodes[4 + side] = 0;
    }
}

}  // namespace

void MoveSelectedMesh(float dx, float dy) {
    MapSelectedMesh([&](float& x, float& y) {
        x += dx;
        y += dy;
    });
}

void ScaleSelectedMesh(double kx, double ky, double fx, double fy, double ex, double ey) {
    MapSelectedMesh([&](float& x, float& y) {
        x = static_cast<float>((1 - kx) * fx + kx * x + ex);
        y = static_cast<float>((1 - ky) * fy + ky * y + ey);
    });
}

void AdjustMidSideNodes() {
    for (ElementRecord& e : g_elements.Slots()) {
        if (e.number != 0) AdjustElement(e);
    }
}

}  // namespace vh::definecore
