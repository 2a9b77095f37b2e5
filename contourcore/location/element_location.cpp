/*
 * Answers which element and which integration region holds a point, and supplies the weights and
 * node values that spread integration-point results over an element. A lookup runs in stages:
 * FindElementAtPoint gives a table index, FindGaussRegionAtPoint a region of that element counted
 * row by row, and MapGaussPointNumber turns the region into the number of its integration point.
 * Element and node numbers start at 1 and are checked against the table sizes before they are used
 * as index plus one; 0 marks an unused slot.
 */
#include "contourcore/location/element_location.h"

#include <algorithm>

#include "contourcore/fieldtables/field_records.h"
#include "contourcore/problem/result_problem.h"
#include "fe/extrapolation.h"
#include "fe/interpolation.h"
#include "framework/core/rounding.h"
#include "numerics/element_containment.h"

namespace vh::contourcore {

namespace {

// Whether P lies in the four-cornered cell: for every vertex V the line through V and P must have one of
// the other three vertices on each side.
bool CellHoldsPoint(const float* xs, const float* ys, const int* v, float px, float py) {
    // In the unit square, the point (0.5, 0.5) finds two corners below its line through (0, 0), so
    // that vertex passes. The point (2, 0.5) finds none below its line through (1, 0), and the
    // cell is rejected at once.
    for (int i = 0; i < 4; ++i) {
        const float vx = xs[v[i]], vy = ys[v[i]];
        int below = 0;
        for (int j = 0; j < 4; ++j) {
            if (j == i) continue;
            const float wx = xs[v[j]], wy = ys[v[j]];
            bool isBelow = false;
            // The line through V and P is vertical here and has no slope, so the sides are told
            // apart by x instead of dividing by zero.
            if (px == vx) {
                isBelow = px >= wx;
            } else {
                const double u = (static_cast<double>(py) - vy) / (static_cast<double>(px) - vx);
                const double e = py - px * u;
                isBelow = u * wx + e >= wy;
            }
            below += isBelow ? 1 : 0;
        }
        if (below == 0 || below == 3) return false;
    }
    return true;
}

}  // namespace

int ElementContainsPoint(float x, float y, std::int32_t elementNumber,
                         const std::vector<ResultElement>& elements, const std::vector<ResultNode>& nodes) {
    if (elementNumber < 1 || elementNumber > static_cast<std::int64_t>(elements.size())) return 0;
    return numerics::PointInElement(x, y, elements[elementNumber - 1], nodes);
}

int FindElementAtPoint(double x, double y, const std::vector<ResultElement>& elements,
                       const std::vector<ResultNode>& nodes, const fe::ElementIndex* index) {
    // Both search paths get the same rounded coordinates, so passing an index does not change
    // which point is tested.
    const float fx = framework::RoundToSignificantFloat(static_cast<float>(x), 6);
    const float fy = framework::RoundToSignificantFloat(static_cast<float>(y), 6);
    if (index != nullptr) return index->FindLastElementContaining(elements, nodes, fx, fy);
    return numerics::FindLastElementContaining(elements, nodes, fx, fy);
}

int FindGaussRegionAtPoint(const ResultElement& element, const IntegrationRegionOutline& outline, float x,
                           float y) {
    if (element.number == 0) return 0;
    const int rule = element.integrationOrder;
    if (rule == 3) {
        // Outline point 3 belongs to all three cells, and points 4, 5 and 6 to two cells each. On
        // a shared edge the lowest-numbered cell that accepts the point wins.
        static constexpr int kCells[3][4] = {{0, 4, 3, 6}, {1, 5, 3, 4}, {2, 6, 3, 5}};
        for (int k = 0; k < 3; ++k) {
            if (CellHoldsPoint(outline.x, outline.y, kCells[k], x, y)) return k + 1;
        }
        return 0;
    }
    if (rule != 4 && rule != 9) return 1;
    const int n = rule == 4 ? 3 : 4;  // grid points per row
    for (int r = 0; r + 1 < n; ++r) {
        for (int c = 0; c + 1 < n; ++c) {
            // The corners go round the cell. For rule 9 the grid has 4 points per row, so r = 1, c
            // = 1 gives points 5, 6, 10, 9 and region 5.
            const int cell[4] = {r * n + c, r * n + c + 1, (r + 1) * n + c + 1, (r + 1) * n + c};
            if (CellHoldsPoint(outline.x, outline.y, cell, x, y)) return r * (n - 1) + c + 1;
        }
    }
    return 0;
}

int MapGaussPointNumber(int pointCount, int region) {
    // Regions run row by row while points run round the corners, then the mid-sides, then the
    // centre. Region 3 of 4 is therefore point 4, and region 5 of 9 is point 9.
    static constexpr int kFour[4] = {1, 2, 4, 3};
    static constexpr int kNine[9] = {1, 5, 2, 8, 9, 6, 4, 7, 3};
    if (region < 1 || pointCount < region) return 0;
    switch (pointCount) {
        case 1:
        case 3:
            return region;
        case 4:
            return kFour[region - 1];
        case 9:
            return kNine[region - 1];
        default:
            return 0;
    }
}

void ComputeShapeFunctionsForNodes(int rule, int nodeSlot, float* weights) {
    std::fill(weights, weights + 8, 0.0f);
    if ((rule != 4 && rule != 9) || nodeSlot < 0 || nodeSlot >= 8) return;
    fe::IntegrationPoint table[fe::kMaxIntegrationPoints];
    fe::GetNodeExtrapolationTable(table, rule);
    // The points' own slots: corners always, mid-sides only for the 9-point rule.
    std::int32_t slots[8] = {1, 1, 1, 1, 0, 0, 0, 0};
    if (rule == 9) std::fill(slots + 4, slots + 8, 1);
    fe::ComputeShapeFunctions(weights, table[nodeSlot].s, table[nodeSlot].t, slots);
}

void ExtrapolatePointValuesToNodes(const ResultElement& element, const std::vector<ResultNode>& nodes,
                                   const float* pointValues, float* nodeValues) {
    std::fill(nodeValues, nodeValues + 8, 0.0f);
    const int rule = element.integrationOrder;
    if (rule != 1 && rule != 3) return;
    float xs[8] = {}, ys[8] = {};
    // An absent node keeps coordinates of zero and is skipped. A named node that is out of range
    // or free ends the whole extrapolation, with the zeros filled in above as the result.
    for (int k = 0; k < 8; ++k) {
        if (element.nodes[k] == 0) continue;
        if (element.nodes[k] < 1 || element.nodes[k] > static_cast<std::int64_t>(nodes.size()) ||
            nodes[element.nodes[k] - 1].number == 0)
            return;
        xs[k] = nodes[element.nodes[k] - 1].x;
        ys[k] = nodes[element.nodes[k] - 1].y;
    }
    fe::ExtrapolateLowOrderGaussValues(element.nodes, rule, pointValues, xs, ys, nodeValues);
}

bool GetResultElementCentroid(int elementNumber, float& x, float& y) {
    const std::vector<ResultElement>& elements = g_resultProblem.elements;
    const std::vector<ResultNode>& nodes = g_resultProblem.nodes;
    if (elementNumber < 1 || elementNumber > static_cast<int>(elements.size())) return false;
    const ResultElement& e = elements[elementNumber - 1];
    // The first empty slot among the third and fourth nodes decides the shape; mid-side nodes do
    // not enter the mean.
    const int corners = e.nodes[2] == 0 ? 2 : e.nodes[3] == 0 ? 3 : 4;
    double sx = 0, sy = 0;
    for (int i = 0; i < corners; ++i) {
        const int n = e.nodes[i];
        if (n < 1 || n > static_cast<int>(nodes.size())) return false;
        sx += nodes[n - 1].x;
        sy += nodes[n - 1].y;
    }
    x = static_cast<float>(sx / corners);
    y = static_cast<float>(sy / corners);
    return true;
}

// Here the point counts from 0, unlike the numbers from MapGaussPointNumber. Slots 0 to 3 go round
// the corners, 4 to 7 lie midway between neighbouring corners, and slot 8 of rule 9 is the centre.
// The constants are 1/sqrt(3) and sqrt(0.6).
void GetGaussPointLocal(int point, float& s, float& t, int rule) {
    static constexpr float a = 0.57735027f;
    static constexpr float b = 0.77459667f;
    static constexpr float kFour[8][2] = {{a, a}, {-a, a}, {-a, -a}, {a, -a},
                                          {0, a}, {-a, 0}, {0, -a},  {a, 0}};
    static constexpr float kNine[9][2] = {{b, b},  {-b, b}, {-b, -b}, {b, -b}, {0, b},
                                          {-b, 0}, {0, -b}, {b, 0},   {0, 0}};
    if (rule == 4 && point >= 0 && point < 8) {
        s = kFour[point][0];
        t = kFour[point][1];
    } else if (rule == 9 && point >= 0 && point < 9) {
        s = kNine[point][0];
        t = kNine[point][1];
    }
}

}  // namespace vh::contourcore
