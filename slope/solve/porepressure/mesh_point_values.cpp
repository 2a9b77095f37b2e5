#include "slope/solve/porepressure/mesh_point_values.h"

#include <cstdint>

#include "fe/interpolation.h"
#include "fe/point_location.h"

namespace vh::slope {

namespace {

// The element's corners as the point tests take them; 0 when its first three corners are not all present.
int ElementCorners(const SlopeSolverProblem& problem, const MeshElement& element, float* corners) {
    const int count = element.nodes[3] > 0 ? 4 : 3;
    for (int c = 0; c < count; ++c) {
        const int node = element.nodes[static_cast<std::size_t>(c)];
        if (node <= 0) return 0;
        corners[2 * c] = problem.nodes[static_cast<std::size_t>(node - 1)].x;
        corners[2 * c + 1] = problem.nodes[static_cast<std::size_t>(node - 1)].y;
    }
    return count;
}

bool ElementHolds(const SlopeSolverProblem& problem, int slot, float x, float y) {
    float corners[8];
    const int count = ElementCorners(problem, problem.elements[static_cast<std::size_t>(slot)], corners);
    return count > 0 && vh::fe::IsPointInsideElement(x, y, corners, count) != 0;
}

// The order in which elements are tried outward from the start: the pore-pressure search goes start,
// start + 1, start - 1, start + 2, ...; the stress search start, start - 1, start + 1, start - 2, ...
enum class Outward { UpFirst, DownFirst };

// The slot of the first element tried that holds the point, or -1; `lastTried` is the last slot tried.
int SearchOutward(const SlopeSolverProblem& problem, float x, float y, Outward order, int& lastTried) {
    const int count = static_cast<int>(problem.elements.size());
    const int last = problem.lastFoundElement;
    const int start = last >= 0 && last < count ? last : count / 2;
    lastTried = -1;
    auto tries = [&](int slot) {
        if (slot < 0 || slot >= count) return false;
        lastTried = slot;
        return ElementHolds(problem, slot, x, y);
    };
    if (order == Outward::UpFirst) {
        for (int k = 0; start + k < count || start - k >= 0; ++k) {
            if (tries(start + k)) return start + k;
            if (k > 0 && tries(start - k)) return start - k;
        }
    } else {
        for (int k = 0; start + k < count || start - k - 1 >= 0; ++k) {
            if (tries(start + k)) return start + k;
            if (tries(start - k - 1)) return start - k - 1;
        }
    }
    return -1;
}

// Sum of the shape functions of the element at (x, y) times the nodal values `value(node index)`.
template <class NodalValue>
float Interpolate(const SlopeSolverProblem& problem, int slot, float x, float y, NodalValue value) {
    const MeshElement& element = problem.elements[static_cast<std::size_t>(slot)];
    float corners[8];
    const int count = ElementCorners(problem, element, corners);
    float s = 0, t = 0;
    // A degenerate element has no local coordinates: its centre stands in.
    if (count == 0 || !vh::fe::MapPointToElementLocal(&s, &t, x, y, corners, count)) s = t = 0;
    std::int32_t slots[8];
    for (int i = 0; i < 8; ++i) slots[i] = element.nodes[static_cast<std::size_t>(i)];
    float n[8];
    vh::fe::ComputeShapeFunctions(n, s, t, slots);
    float sum = 0;
    for (int i = 0; i < 8; ++i) {
        if (slots[i] > 0) sum += n[i] * value(static_cast<std::size_t>(slots[i] - 1));
    }
    return sum;
}

}  // namespace

float MeshPorePressureAt(SlopeSolverProblem& problem, float x, float y, SlopeMessageSink& messages) {
    int lastTried = -1;
    const int slot = SearchOutward(problem, x, y, Outward::UpFirst, lastTried);
    if (slot < 0) {
        if (!problem.toldPorePressureOutsideMesh) {
            problem.toldPorePressureOutsideMesh = true;
            messages.ShowMessage(kMessagePorePressureOutsideMesh);
        }
        return 0;
    }
    problem.lastFoundElement = slot;
    const std::vector<float>& pressures = problem.nodePorePressures;
    return Interpolate(problem, slot, x, y,
                       [&](std::size_t node) { return node < pressures.size() ? pressures[node] : 0.0f; });
}

PointStresses MeshStressesAt(SlopeSolverProblem& problem, float x, float y, SlopeMessageSink& messages) {
    int lastTried = -1;
    int slot = SearchOutward(problem, x, y, Outward::DownFirst, lastTried);
    if (slot >= 0) {
        problem.lastFoundElement = slot;
    } else {
        if (!problem.toldStressOutsideMesh && lastTried >= 0) {
            problem.toldStressOutsideMesh = true;
            messages.ShowMessage(kMessageStressOutsideMesh);
        }
        slot = lastTried;
    }
    PointStresses result;
    if (slot < 0) return result;
    const std::vector<NodeStress>& stresses = problem.nodeStresses;
    auto at = [&](std::size_t node) { return node < stresses.size() ? stresses[node] : NodeStress{}; };
    result.sx = Interpolate(problem, slot, x, y, [&](std::size_t node) { return at(node).sx; });
    result.sy = Interpolate(problem, slot, x, y, [&](std::size_t node) { return at(node).sy; });
    result.txy = Interpolate(problem, slot, x, y, [&](std::size_t node) { return at(node).txy; });
    return result;
}

}  // namespace vh::slope
