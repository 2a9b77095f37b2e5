#pragma once
// Whether a point lies in an element's corner polygon, and which element of a table holds it: the one rule
// that picking in the DEFINE programs and the element search of the CONTOUR programs share.
//
// The searches work on any program's tables with these members:
//   nodes: number (0 = free slot), x, y (float); node number n lives in slot n - 1
//   elements: number (0 = free slot), nodes[] (corner node numbers 1-4 first; corner 4 is 0 for a triangle)
#include <cstdint>
#include <vector>

namespace vh::numerics {

// -1, 0 or 1: c left of a->b gives -1. Worked in long double so that the float corners multiply exactly.
inline int OrientationSign(float ax, float ay, float bx, float by, float cx, float cy) {
    const long double g = (static_cast<long double>(bx) - ax) * (static_cast<long double>(cy) - ay);
    const long double h = (static_cast<long double>(cx) - ax) * (static_cast<long double>(by) - ay);
    if (g > h) return -1;
    if (g == h) return 0;
    return 1;
}

// The corner node of an element, or nullptr when the number does not name a used node.
template <class Node>
const Node* CornerNode(const std::vector<Node>& nodes, std::int32_t number) {
    if (number < 1 || number > static_cast<std::int64_t>(nodes.size())) return nullptr;
    const Node& n = nodes[number - 1];
    return n.number != 0 ? &n : nullptr;
}

// 1 when the point lies inside the element's corner polygon or on its boundary, either winding. An
// element with a corner that names no node contains nothing. Mid-side nodes take no part.
template <class Element, class Node>
int PointInElement(float x, float y, const Element& element, const std::vector<Node>& nodes) {
    const int corners = element.nodes[3] != 0 ? 4 : 3;
    const Node* c[4] = {};
    for (int i = 0; i < corners; ++i) {
        c[i] = CornerNode(nodes, element.nodes[i]);
        if (!c[i]) return 0;
    }
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < corners; ++i) {
        const Node* a = c[i];
        const Node* b = c[(i + 1) % corners];
        const int sign = OrientationSign(a->x, a->y, b->x, b->y, x, y);
        if (sign < 0) negative = true;
        if (sign > 0) positive = true;
        if (negative && positive) return 0;
    }
    return 1;
}

// 0-based slot of the highest used element that contains the point, or -1: on a side shared by two
// elements the later slot wins. The caller rounds the point as its search compares it.
template <class Element, class Node>
int FindLastElementContaining(const std::vector<Element>& elements, const std::vector<Node>& nodes, float x,
                              float y) {
    for (int s = static_cast<int>(elements.size()) - 1; s >= 0; --s) {
        if (elements[s].number == 0) continue;
        if (PointInElement(x, y, elements[s], nodes)) return s;
    }
    return -1;
}

}  // namespace vh::numerics
