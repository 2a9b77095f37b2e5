/*
 * Gives quadrilaterals their infinity directions, brings their nodes into the matching order and
 * keeps the pole in step. Directions are written first because the orientation reads them;
 * mid-side nodes are added last, so that they fill the sides of the rotated corners. Orientation
 * finds the steepest side, picks the new first corner relative to it and rotates the node list.
 * The pole update is a separate call that counts infinite elements over the whole mesh.
 */
#include "definecore/meshattributes/infinite_element_orientation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshrules/mesh_field_rules.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/picking.h"

namespace vh::definecore {

namespace {

// Choice 1 gives +1, choice 2 gives -1 and any other value gives 0, meaning no direction.
int DirectionOfChoice(int choice) {
    return choice == 1 ? 1 : choice == 2 ? -1 : 0;
}

// Returns null for an index outside the table and for a free slot, which has number 0. The pointer
// holds only until the table's records move.
ElementRecord* ElementAt(int index) {
    if (index < 0 || index >= g_elements.Count()) return nullptr;
    ElementRecord& e = g_elements.Slots()[static_cast<std::size_t>(index)];
    return e.number != 0 ? &e : nullptr;
}

const NodeRecord* NodeOf(std::int32_t number) {
    return g_nodes.Find(number);
}

bool IsInfiniteQuadrilateral(const ElementRecord& e) {
    return e.nodes[3] != 0 && (e.xInfinity != 0 || e.yInfinity != 0);
}

// The first side (from corner k to corner k + 1) with the greatest |dy / dx|; a vertical side is the
// steepest possible.
int SteepestSide(const NodeRecord* const corner[4]) {
    int steepest = 0;
    // Starting below zero lets a horizontal side, with steepness 0, be taken. The strict
    // comparison keeps the first of equal sides: for corners (0,0), (1,0), (1,1), (0,1), sides 1
    // and 3 are both vertical and side 1 wins.
    double best = -1;
    for (int k = 0; k < 4; ++k) {
        const NodeRecord& a = *corner[k];
        const NodeRecord& b = *corner[(k + 1) % 4];
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        const double steepness = dx == 0 ? DBL_MAX : std::fabs(dy / dx);
        if (steepness > best) {
            best = steepness;
            steepest = k;
        }
    }
    return steepest;
}

// Which of P0..P3 (the corners from the steepest side's start) becomes corner 1.
int NewFirstCorner(const ElementRecord& e, const NodeRecord* const p[4]) {
    if (e.xInfinity != 0) {
        const double sx1 = static_cast<double>(p[0]->x) + p[1]->x;
        const double sx2 = static_cast<double>(p[2]->x) + p[3]->x;
        const bool onInfiniteSide = (sx1 > sx2 && e.xInfinity > 0) || (sx1 < sx2 && e.xInfinity < 0);
        const bool oppositeSigns = e.yInfinity != 0 && (e.xInfinity > 0) != (e.yInfinity > 0);
        if (onInfiniteSide) return oppositeSigns ? 0 : 1;
        return oppositeSigns ? 2 : 3;
    }
    // With only a y direction, the sides P1 to P2 and P3 to P0 are compared by height. On the same
    // square with y +1 the sums are 2 and 0, and the result 2 picks (0,1).
    const double sy1 = static_cast<double>(p[1]->y) + p[2]->y;
    const double sy2 = static_cast<double>(p[3]->y) + p[0]->y;
    const bool towardsInfinity = (sy1 > sy2 && e.yInfinity > 0) || (sy1 < sy2 && e.yInfinity < 0);
    return towardsInfinity ? 2 : 0;
}

// Slot 4 + k belongs to the side starting at corner k, so both halves must turn by the same number
// of steps, from 0 to 3.
void RotateNodes(ElementRecord& e, int steps) {
    std::rotate(e.nodes, e.nodes + steps, e.nodes + 4);
    std::rotate(e.nodes + 4, e.nodes + 4 + steps, e.nodes + 8);
}

// The node at the midpoint of corners a and b: an existing one or a new one. Its number, or 0 when the
// node table could not take a new one.
int MidsideNodeAt(const NodeRecord& a, const NodeRecord& b) {
    const double x = (static_cast<double>(a.x) + b.x) / 2;
    const double y = (static_cast<double>(a.y) + b.y) / 2;
    const int found = vh::framework::FindNodeNear(g_nodes.Slots(), 0, g_nodes.Count(), x, y);
    if (found >= 0) return found + 1;
    const int added = vh::framework::AddNode(g_nodes, x, y, g_modified);
    return added >= 0 ? added + 1 : 0;
}

int CountInfiniteElements() {
    int count = 0;
    for (const ElementRecord& e : g_elements.Slots())
        if (e.number != 0 && (e.xInfinity != 0 || e.yInfinity != 0)) ++count;
    return count;
}

// Uses the middle of the extents, not the mean: nodes at x = 0, 1 and 10 give 5. At least one node
// must be in use, or the starting limits would remain. The other pole values are read first and
// written back unchanged.
void PlacePoleAtNodeCentre() {
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    for (const NodeRecord& n : g_nodes.Slots()) {
        if (n.number == 0) continue;
        minX = std::min(minX, static_cast<double>(n.x));
        maxX = std::max(maxX, static_cast<double>(n.x));
        minY = std::min(minY, static_cast<double>(n.y));
        maxY = std::max(maxY, static_cast<double>(n.y));
    }
    PoleValues pole = GetPoleValues();
    pole.x = static_cast<float>((minX + maxX) / 2);
    pole.y = static_cast<float>((minY + maxY) / 2);
    SetPoleValues(pole);
}

}  // namespace

int SetElementInfinity(int elementIndex) {
    ElementRecord* e = ElementAt(elementIndex);
    if (!e || e->nodes[3] == 0) return 0;
    e->xInfinity = static_cast<std::int8_t>(DirectionOfChoice(g_infiniteElementSettings.xChoice));
    e->yInfinity = static_cast<std::int8_t>(DirectionOfChoice(g_infiniteElementSettings.yChoice));
    // Also fails when both choices are 0, since the element then has no direction to orient by.
    if (!OrientInfiniteElement(elementIndex)) {
        e->xInfinity = 0;
        e->yInfinity = 0;
        return 0;
    }
    // A failure to add a node leaves the element oriented with the nodes it has.
    AddInfiniteElementMidsideNodes(elementIndex);
    return 1;
}

int OrientInfiniteElement(int elementIndex) {
    ElementRecord* e = ElementAt(elementIndex);
    if (!e || !IsInfiniteQuadrilateral(*e)) return 0;
    const NodeRecord* corner[4] = {};
    for (int k = 0; k < 4; ++k) {
        corner[k] = NodeOf(e->nodes[k]);
        // All corners are looked up before anything is rotated, so a missing node leaves the order
        // as it was.
        if (!corner[k]) return 0;
    }
    const int side = SteepestSide(corner);
    const NodeRecord* p[4];
    for (int i = 0; i < 4; ++i) p[i] = corner[(side + i) % 4];
    // Both offsets count corners forward, so they add up: steepest side 1 and new first corner 1
    // rotate by 2, which puts the old third corner first.
    RotateNodes(*e, (side + NewFirstCorner(*e, p)) % 4);
    return 1;
}

int AddInfiniteElementMidsideNodes(int elementIndex) {
    ElementRecord* e = ElementAt(elementIndex);
    if (!e || !IsInfiniteQuadrilateral(*e)) return 0;
    for (int k = 0; k < 4; ++k) {
        // Slots already filled are kept, so a repeated call only completes what is still empty.
        if (e->nodes[4 + k] != 0) continue;
        // Corners are held by number rather than by pointer, because the numbers stay valid when
        // adding a node moves the records.
        const int cornerA = e->nodes[k];
        const int cornerB = e->nodes[(k + 1) % 4];
        if (!NodeOf(cornerA) || !NodeOf(cornerB)) return 0;
        const int mid = MidsideNodeAt(*NodeOf(cornerA), *NodeOf(cornerB));
        // Sides completed earlier in the loop keep their nodes.
        if (mid == 0) return 0;
        // Adding a node may have moved the tables' records.
        e = ElementAt(elementIndex);
        e->nodes[4 + k] = mid;
        ActiveMeshFieldRules().MidSideNodeCondition(g_nodes.Slot(mid), g_nodes.Slot(cornerA),
                                                    g_nodes.Slot(cornerB));
    }
    return 1;
}

void UpdateInfiniteElementPole() {
    const int count = CountInfiniteElements();
    if (count > 0 && !PoleExists()) {
        PlacePoleAtNodeCentre();
        // The values are read again after placing, so that writing the count does not overwrite
        // the new position.
        PoleValues pole = GetPoleValues();
        pole.count = count;
        SetPoleValues(pole);
    } else if (count == 0 && PoleExists()) {
        PoleValues pole = GetPoleValues();
        // A count of 0 is what removes the pole.
        pole.count = 0;
        SetPoleValues(pole);
    } else {
        // Nothing appeared or disappeared, so there is no repaint and the problem is not marked
        // modified.
        return;
    }
    RepaintDrawing();
    g_modified = 1;
}

}  // namespace vh::definecore
