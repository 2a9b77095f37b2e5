/*
 * Checks the shape functions of line, triangle and quadrilateral elements and the mapping
 * functions of infinite elements by properties they must have, not by stored values. A list of
 * cases supplies each shape with its node slots; the functions are evaluated at the nodes and at
 * sample points inside, and their derivatives are compared with central differences by one shared
 * helper. SlotUsed decides which slots count for a shape, and has to be asked before NodePosition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fe/infinite_mapping.h"
#include "fe/interpolation.h"

using namespace vh::fe;

namespace {

using Slots = std::array<int32_t, 8>;

struct Point {
    double s, t;
};

enum class Shape { Line, Triangle, Quadrilateral };

// Local position of each node slot by shape (unused slots are absent from the lists below).
const Point kQuadNodes[8] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
// Slot 4 is a placeholder, as a triangle has no fourth corner. Slots 5 to 7 are the middles of the
// sides from corner 1 to 2, 2 to 3 and 3 to 1. There is no entry for slot 8.
const Point kTriangleNodes[7] = {{0, 0}, {1, 0}, {0, 1}, {0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}};
// The middle node of a line sits in slot 5, so slots 3 and 4 are placeholders and the table ends
// after five entries.
const Point kLineNodes[5] = {{1, 0}, {-1, 0}, {0, 0}, {0, 0}, {0, 0}};

struct ElementCase {
    Shape shape;
    Slots slots;
    std::string name;
};

// Every subset of the mid-side nodes of every shape.
std::vector<ElementCase> AllElementCases() {
    std::vector<ElementCase> cases;
    for (int mask = 0; mask < 16; ++mask) {
        Slots slots = {1, 2, 3, 4, 0, 0, 0, 0};
        // Bit m of the mask puts a node in the m-th mid-side slot: mask 5 is binary 0101 and fills
        // slots 5 and 7 only.
        for (int m = 0; m < 4; ++m) slots[4 + m] = (mask >> m & 1) ? 5 + m : 0;
        cases.push_back({Shape::Quadrilateral, slots, "quad mid-side mask " + std::to_string(mask)});
    }
    for (int mask = 0; mask < 8; ++mask) {
        Slots slots = {1, 2, 3, 0, 0, 0, 0, 0};
        for (int m = 0; m < 3; ++m) slots[4 + m] = (mask >> m & 1) ? 5 + m : 0;
        cases.push_back({Shape::Triangle, slots, "triangle mid-side mask " + std::to_string(mask)});
    }
    cases.push_back({Shape::Line, {1, 2, 0, 0, 0, 0, 0, 0}, "2-node line"});
    cases.push_back({Shape::Line, {1, 2, 0, 0, 3, 0, 0, 0}, "3-node line"});
    // Stray numbers in slots the shape does not use must not enter the functions.
    cases.push_back({Shape::Triangle, {1, 2, 3, 0, 4, 5, 6, 99}, "6-node triangle with slot 8 filled"});
    cases.push_back({Shape::Line, {1, 2, 0, 0, 3, 98, 97, 96}, "3-node line with slots 6 to 8 filled"});
    return cases;
}

// A number in a slot is not enough: a triangle ignores slots 4 and 8, and a line ignores all but
// 1, 2 and 5, whatever they hold.
bool SlotUsed(const ElementCase& c, int k) {
    switch (c.shape) {
        case Shape::Quadrilateral:
            return c.slots[k] != 0;
        case Shape::Triangle:
            return k != 3 && k != 7 && c.slots[k] != 0;
        case Shape::Line:
            return (k < 2 || k == 4) && c.slots[k] != 0;
    }
    return false;
}

// Valid only for slots that SlotUsed accepts; the triangle and line tables are shorter than eight,
// so other slots could read past their end.
Point NodePosition(Shape shape, int k) {
    switch (shape) {
        case Shape::Quadrilateral:
            return kQuadNodes[k];
        case Shape::Triangle:
            return kTriangleNodes[k];
        case Shape::Line:
            return kLineNodes[k];
    }
    return {};
}

std::vector<Point> SamplePoints(Shape shape) {
    // For triangles s + t stays below 1, at most 0.85 here, so the small steps of the central
    // differences do not leave the element.
    if (shape == Shape::Triangle) return {{0.2, 0.3}, {0.6, 0.1}, {0.05, 0.8}, {1.0 / 3, 1.0 / 3}};
    if (shape == Shape::Line) return {{-0.7, 0}, {0.1, 0}, {0.55, 0}};
    return {{0.3, -0.4}, {-0.8, 0.9}, {0.5, 0.5}, {-0.2, -0.65}};
}

TEST(ShapeFunctions, PartitionOfUnityKroneckerAndUnusedSlots) {
    for (const ElementCase& c : AllElementCases()) {
        SCOPED_TRACE(c.name);
        for (const Point& p : SamplePoints(c.shape)) {
            float n[8];
            ComputeShapeFunctions(n, p.s, p.t, c.slots.data());
            double sum = 0;
            for (int k = 0; k < 8; ++k) {
                sum += n[k];
                if (!SlotUsed(c, k)) {
                    EXPECT_EQ(n[k], 0.0f) << "slot " << k + 1;
                }
            }
            EXPECT_NEAR(sum, 1.0, 1e-6);
        }
        // At its own node each function is 1 and the others are 0, so interpolation returns the
        // nodal values exactly at the nodes.
        for (int node = 0; node < 8; ++node) {
            if (!SlotUsed(c, node)) continue;
            const Point p = NodePosition(c.shape, node);
            float n[8];
            ComputeShapeFunctions(n, p.s, p.t, c.slots.data());
            for (int k = 0; k < 8; ++k) {
                EXPECT_NEAR(n[k], k == node ? 1.0 : 0.0, 1e-6)
                    << "function " << k + 1 << " at node " << node + 1;
            }
        }
    }
}

// Central differences of a float function of (s, t); h is large enough for float resolution and the
// functions are at most quadratic per direction on the elements, so the error is rounding only.
template <class F>
void ExpectDerivativesMatch(F functions, const float* dN, double s, double t, double tolerance) {
    // Float rounding of about 1e-7 divided by 2h = 2e-3 gives an error near 1e-4, below the
    // tolerance of 2e-3 the callers pass.
    const double h = 1e-3;
    float plusS[8], minusS[8], plusT[8], minusT[8];
    functions(plusS, s + h, t);
    functions(minusS, s - h, t);
    functions(plusT, s, t + h);
    functions(minusT, s, t - h);
    for (int k = 0; k < 8; ++k) {
        // The allowance grows with the derivatives, since the infinite mappings become steep near
        // s = 1. A slot with derivatives 200 and 0 is allowed 2e-3 * 201, about 0.4.
        const double relative = 1.0 + std::abs(dN[k]) + std::abs(dN[8 + k]);
        EXPECT_NEAR(dN[k], (plusS[k] - minusS[k]) / (2 * h), tolerance * relative) << "d/ds slot " << k + 1;
        EXPECT_NEAR(dN[8 + k], (plusT[k] - minusT[k]) / (2 * h), tolerance * relative)
            << "d/dt slot " << k + 1;
    }
}

TEST(ShapeFunctions, DerivativesMatchCentralDifferences) {
    for (const ElementCase& c : AllElementCases()) {
        SCOPED_TRACE(c.name);
        for (const Point& p : SamplePoints(c.shape)) {
            // The first eight values are the derivatives by s and the next eight those by t, both
            // in slot order.
            float dN[16];
            ComputeShapeDerivatives(dN, p.s, p.t, c.slots.data());
            if (c.shape == Shape::Line) {
                // A line has no extent in t, so these must be exactly zero.
                for (int k = 0; k < 8; ++k) EXPECT_EQ(dN[8 + k], 0.0f);
            }
            // Binds the slots, so that the helper sees the same three arguments as the mapping
            // functions, which are passed to it directly.
            auto functions = [&](float* n, double s, double t) {
                ComputeShapeFunctions(n, s, t, c.slots.data());
            };
            ExpectDerivativesMatch(functions, dN, p.s, p.t, 2e-3);
        }
    }
}

struct MappingCase {
    std::string name;
    void (*functions)(float*, double, double);
    void (*derivatives)(float*, double, double);
    std::vector<int> usedSlots;              // 0-based
    std::vector<Point> finiteNodePositions;  // same order as usedSlots
    // False leaves out the check of the sum, as for the corner mapping.
    bool sumsToOne;
};

std::vector<MappingCase> MappingCases() {
    return {
        {"infinite towards s = +1",
         ComputeInfiniteMappingFunctions,
         ComputeInfiniteMappingDerivatives,
         {1, 2, 4, 5, 6},
         {{-1, 1}, {-1, -1}, {0, 1}, {-1, 0}, {0, -1}},
         true},
        {"corner infinite towards s = +1 and t = +1",
         ComputeCornerInfiniteMappingFunctions,
         ComputeCornerInfiniteMappingDerivatives,
         {2, 5, 6},
         {{-1, -1}, {-1, 0}, {0, -1}},
         false},
    };
}

TEST(InfiniteMappings, FiniteNodesUnusedSlotsAndDerivatives) {
    // These points keep clear of s = 1 and t = 1, where the mapped position runs to infinity; even
    // 0.9 plus the difference step stays short of it.
    const std::vector<Point> inside = {{-0.5, 0.2}, {0.3, -0.7}, {0.7, 0.6}, {0.9, -0.1}};
    for (const MappingCase& c : MappingCases()) {
        SCOPED_TRACE(c.name);
        // Each finite mapping node maps onto itself.
        for (size_t node = 0; node < c.usedSlots.size(); ++node) {
            float m[8];
            c.functions(m, c.finiteNodePositions[node].s, c.finiteNodePositions[node].t);
            for (size_t k = 0; k < c.usedSlots.size(); ++k) {
                // Only the used slots are compared at the nodes; the unused ones are checked for
                // exact zeros at the inside points below.
                EXPECT_NEAR(m[c.usedSlots[k]], k == node ? 1.0 : 0.0, 1e-6) << "slot " << c.usedSlots[k] + 1;
            }
        }
        for (const Point& p : inside) {
            float m[8], dM[16];
            c.functions(m, p.s, p.t);
            c.derivatives(dM, p.s, p.t);
            double sum = 0;
            for (int k = 0; k < 8; ++k) {
                sum += m[k];
                const bool used = std::find(c.usedSlots.begin(), c.usedSlots.end(), k) != c.usedSlots.end();
                if (!used) {
                    EXPECT_EQ(m[k], 0.0f);
                    EXPECT_EQ(dM[k], 0.0f);
                    EXPECT_EQ(dM[8 + k], 0.0f);
                }
            }
            if (c.sumsToOne) {
                EXPECT_NEAR(sum, 1.0, 1e-5);
            }
            ExpectDerivativesMatch(c.functions, dM, p.s, p.t, 2e-3);
        }
    }
}

TEST(InfiniteMappings, PointsRunToInfinityTowardsTheInfiniteSide) {
    // Relative to a pole at the origin, a finite edge at x = 1..2 maps outwards without bound.
    const float x[8] = {0, 1, 1, 0, 1.5f, 1, 1.5f, 0};
    // At s = -1 and t = 0 only slot 6 has a function of 1, so the first position is its x of 1,
    // already above this start value.
    double previous = 0;
    for (double s : {-1.0, 0.0, 0.5, 0.9, 0.99}) {
        float m[8];
        ComputeInfiniteMappingFunctions(m, s, 0.0);
        double position = 0;
        // The slots on the infinite side have an x of 0 here, and their functions are zero as
        // well, so they add nothing to the position.
        for (int k = 0; k < 8; ++k) position += double{m[k]} * x[k];
        EXPECT_GT(position, previous);
        previous = position;
    }
    // Growing at each step would also hold for a bounded mapping, so the last position, at s =
    // 0.99, must be far beyond the finite nodes too.
    EXPECT_GT(previous, 50.0);
}

}  // namespace
