#pragma once
// Rectangular meshes of every element shape over [0, width] x [0, height] for the contouring tests, with
// interior nodes moved at random so that the elements are general quadrilaterals and triangles, and a
// field evaluated at every node.
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "contourcore/problem/result_records.h"

namespace vh::contourcore::testing {

enum class MeshShape { Quad4, Quad8, Tri3, Tri6 };

struct TestMesh {
    std::vector<ResultNode> nodes;
    std::vector<ResultElement> elements;
    std::vector<ResultMaterial> materials;
};

inline TestMesh BuildRectangleMesh(MeshShape shape, int columns, int rows, double width, double height,
                                   double wobble, const std::function<double(double, double)>& field,
                                   unsigned seed = 1, double absentMidSides = 0.2) {
    TestMesh mesh;
    mesh.materials.resize(1);
    mesh.materials[0].number = 1;
    mesh.materials[0].model = 1;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> shift(-wobble, wobble);
    const double dx = width / columns, dy = height / rows;
    auto addNode = [&](double x, double y) {
        ResultNode n;
        n.number = static_cast<std::int32_t>(mesh.nodes.size() + 1);
        n.x = static_cast<float>(x);
        n.y = static_cast<float>(y);
        n.displayValue = static_cast<float>(field(n.x, n.y));
        mesh.nodes.push_back(n);
        return n.number;
    };
    std::vector<std::int32_t> corner((columns + 1) * (rows + 1));
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            const bool inner = i > 0 && i < columns && j > 0 && j < rows;
            // Moves in steps of 1/1024 of a cell keep dyadic coordinates exact in single precision.
            const double x = i * dx + (inner ? std::round(shift(rng) * 1024) / 1024 * dx : 0.0);
            const double y = j * dy + (inner ? std::round(shift(rng) * 1024) / 1024 * dy : 0.0);
            corner[j * (columns + 1) + i] = addNode(x, y);
        }
    }
    const bool quadratic = shape == MeshShape::Quad8 || shape == MeshShape::Tri6;
    // One mid-side node per side, shared by the elements on both sides; some quad8 sides go without one.
    std::vector<std::pair<std::pair<int, int>, std::int32_t>> sides;
    std::bernoulli_distribution absent(absentMidSides);
    auto midSide = [&](std::int32_t a, std::int32_t b) -> std::int32_t {
        const auto key = std::make_pair(std::min(a, b), std::max(a, b));
        for (const auto& s : sides) {
            if (s.first == key) return s.second;
        }
        const ResultNode& na = mesh.nodes[a - 1];
        const ResultNode& nb = mesh.nodes[b - 1];
        std::int32_t number = 0;
        if (shape == MeshShape::Tri6 || !absent(rng))
            number = addNode((static_cast<double>(na.x) + nb.x) / 2, (static_cast<double>(na.y) + nb.y) / 2);
        sides.push_back({key, number});
        return number;
    };
    auto addElement = [&](std::initializer_list<std::int32_t> corners) {
        ResultElement e;
        e.number = static_cast<std::int32_t>(mesh.elements.size() + 1);
        e.material = 1;
        int k = 0;
        for (std::int32_t c : corners) e.nodes[k++] = c;
        if (quadratic) {
            const int n = static_cast<int>(corners.size());
            for (int s = 0; s < n; ++s) e.nodes[4 + s] = midSide(e.nodes[s], e.nodes[(s + 1) % n]);
        }
        e.integrationOrder = corners.size() == 4 ? 4 : 3;
        mesh.elements.push_back(e);
    };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Counter-clockwise from the upper right, as the element node order has it.
            const std::int32_t ll = corner[j * (columns + 1) + i], lr = corner[j * (columns + 1) + i + 1];
            const std::int32_t ul = corner[(j + 1) * (columns + 1) + i],
                               ur = corner[(j + 1) * (columns + 1) + i + 1];
            if (shape == MeshShape::Quad4 || shape == MeshShape::Quad8) {
                addElement({ur, ul, ll, lr});
            } else {
                addElement({ll, lr, ur});
                addElement({ll, ur, ul});
            }
        }
    }
    return mesh;
}

}  // namespace vh::contourcore::testing
