/*
 * Carries out a mouse gesture on the element table. The gesture is first resolved to a list of
 * slots, by hit-testing its two end points or by testing corners against the spanned rectangle.
 * That list is then given the remembered properties, or has its infinity directions set or
 * cleared. The problem is marked modified only if the list, or the count of real changes for
 * infinite elements, is not empty.
 */
#include "definecore/meshattributes/element_gestures.h"

#include <algorithm>
#include <iterator>

#include "definecore/meshattributes/infinite_element_orientation.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/picking.h"

namespace vh::definecore {

namespace {

bool CornersInside(const ElementRecord& e, double xMin, double yMin, double xMax, double yMax) {
    // A zero fourth corner marks a triangle, here and in the property rules below.
    const int corners = e.nodes[3] != 0 ? 4 : 3;
    for (int k = 0; k < corners; ++k) {
        const NodeRecord* n = g_nodes.Find(e.nodes[k]);
        if (!n || n->x < xMin || n->x > xMax || n->y < yMin || n->y > yMax) return false;
    }
    return true;
}

}  // namespace

// Hit tests give a negative slot when no element is under the point. Two misses are therefore
// equal too, and the sign check sends them on to the rectangle test.
std::vector<int> ElementsOfGesture(const ElementGesture& g) {
    using vh::framework::FindElementAt;
    const int pressed = FindElementAt(g_elements.Slots(), g_nodes.Slots(), g.pressX, g.pressY);
    const int released = FindElementAt(g_elements.Slots(), g_nodes.Slots(), g.releaseX, g.releaseY);
    std::vector<int> slots;
    if (pressed == released && pressed >= 0) {
        // A drag that begins and ends in one element changes nothing.
        if (!g.rectangle) slots.push_back(pressed);
        return slots;
    }
    // The drag may run in any direction: a press at (5, 1) and a release at (2, 4) span x from 2
    // to 5 and y from 1 to 4.
    const double xMin = std::min(g.pressX, g.releaseX), xMax = std::max(g.pressX, g.releaseX);
    const double yMin = std::min(g.pressY, g.releaseY), yMax = std::max(g.pressY, g.releaseY);
    for (int s = 0; s < g_elements.Count(); ++s) {
        const ElementRecord& e = g_elements.Slots()[static_cast<std::size_t>(s)];
        if (e.number != 0 && CornersInside(e, xMin, yMin, xMax, yMax)) slots.push_back(s);
    }
    return slots;
}

// The settings hold material and orders as int but the record keeps 8 bits, so values must lie
// within 0 to 255.
void ApplyPropertiesToElement(ElementRecord& e, const ElementPropertySettings& s) {
    if (s.applyMaterial) e.material = static_cast<std::uint8_t>(s.material);
    const bool triangle = e.nodes[3] == 0;
    if (s.applyTriangleOrder && triangle) e.integrationOrder = static_cast<std::uint8_t>(s.triangleOrder);
    if (s.applyQuadrilateralOrder && !triangle)
        e.integrationOrder = static_cast<std::uint8_t>(s.quadrilateralOrder);
    if (s.applyThickness) e.thickness = s.thickness;
}

int ApplyElementPropertiesGesture(const ElementGesture& gesture) {
    const ElementPropertySettings& s = g_elementPropertySettings;
    if (!s.applyMaterial && !s.applyTriangleOrder && !s.applyQuadrilateralOrder && !s.applyThickness)
        return 0;
    const std::vector<int> slots = ElementsOfGesture(gesture);
    for (int slot : slots) ApplyPropertiesToElement(g_elements.Slots()[static_cast<std::size_t>(slot)], s);
    if (!slots.empty()) g_modified = 1;
    return static_cast<int>(slots.size());
}

int SelectInfiniteElementsGesture(const ElementGesture& gesture) {
    const bool directions = g_infiniteElementSettings.xChoice != 0 || g_infiniteElementSettings.yChoice != 0;
    int changed = 0;
    for (int slot : ElementsOfGesture(gesture)) {
        // This must be a copy, since the element is edited in its slot and is compared with its
        // earlier state below.
        const ElementRecord before = g_elements.Slots()[static_cast<std::size_t>(slot)];
        if (directions) {
            SetElementInfinity(slot);
        } else {
            ElementRecord& e = g_elements.Slots()[static_cast<std::size_t>(slot)];
            e.xInfinity = 0;
            e.yInfinity = 0;
        }
        const ElementRecord& after = g_elements.Slots()[static_cast<std::size_t>(slot)];
        // Nodes are compared as well as directions, because orienting can rotate the corners and
        // fill mid-side slots. An element that already had the chosen directions, order and nodes
        // is not counted, nor is a triangle, which SetElementInfinity leaves alone.
        if (!std::equal(std::begin(before.nodes), std::end(before.nodes), std::begin(after.nodes)) ||
            before.xInfinity != after.xInfinity || before.yInfinity != after.yInfinity)
            ++changed;
    }
    if (changed > 0) {
        // Runs once after the loop, as the pole depends on the infinite elements of the whole
        // mesh.
        UpdateInfiniteElementPole();
        g_modified = 1;
    }
    return changed;
}

}  // namespace vh::definecore
