#pragma once
// What the element routines of fe/ read of a product's tables, without knowing their records: an element's
// node slots and infinity directions, and the nodes' coordinates read in place from the product's node
// records through a stride.
#include <cstddef>
#include <cstdint>

namespace vh::fe {

// Floats read in place from a table of records: entry i (0-based) lies strideBytes after entry i - 1.
struct StridedFloats {
    const float* first = nullptr;
    std::size_t strideBytes = sizeof(float);

    float operator[](std::size_t i) const {
        return *reinterpret_cast<const float*>(reinterpret_cast<const char*>(first) + i * strideBytes);
    }
};

// The coordinates of a product's nodes; node n (1-based) is entry n - 1.
struct NodeTableView {
    StridedFloats x, y;

    float X(int node) const { return x[static_cast<std::size_t>(node - 1)]; }
    float Y(int node) const { return y[static_cast<std::size_t>(node - 1)]; }
};

// A view of one element: its eight node slots (corners 1-4, mid-sides 5-8, 0 absent) and the directions in
// which it reaches to infinity (0 none, 1 or -1 towards the local +s or +t side's direction).
struct ElementView {
    const int32_t* nodes = nullptr;
    int infinityX = 0;
    int infinityY = 0;
};

inline bool IsInfiniteElement(const ElementView& element) {
    return element.infinityX != 0 || element.infinityY != 0;
}

// An element of corners alone (no mid-side node, no infinite side): its shape functions and their
// derivatives are zero in every slot past the fourth, so its sums may be taken over four slots.
inline bool CornersOnly(const ElementView& element) {
    if (IsInfiniteElement(element)) return false;
    for (int slot = 4; slot < 8; ++slot) {
        if (element.nodes[slot] != 0) return false;
    }
    return true;
}

// The corners of an element: slots 1 to 3, or 1 to 4 for a quadrilateral.
inline int CornerCount(const int32_t* nodes) {
    return nodes[3] != 0 ? 4 : 3;
}

// The mid-side node of the element's side that joins corners a and b (either way round), 0 when that side
// has none or the element has no such side.
inline int32_t MidsideNodeOf(const int32_t* nodes, int32_t a, int32_t b) {
    const int corners = CornerCount(nodes);
    for (int k = 0; k < corners; ++k) {
        const int32_t first = nodes[k], second = nodes[(k + 1) % corners];
        if ((first == a && second == b) || (first == b && second == a)) return nodes[4 + k];
    }
    return 0;
}

}  // namespace vh::fe
