/*
 * These tests check two steps of locating a point on a mesh: working out its local coordinates in
 * one element, and finding which element holds it. For the first, known local coordinates go
 * through MapLocalToElementPoint to a world point, and MapPointToElementLocal must bring them
 * back. For the second, ElementIndex is built over a table of elements and nodes and must give the
 * same answer as the scan in vh::numerics, called with that same table. The random inputs come
 * from generators with fixed seeds.
 */
#include "fe/point_location.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "fe/element_index.h"
#include "numerics/element_containment.h"

using namespace vh::fe;

namespace {

// Corner coordinates as x, y pairs in the local corner order: c[0] and c[1] belong to the first
// corner, c[6] and c[7] to the fourth.
struct Quad {
    float c[8];
};

// A convex quadrilateral: the unit square's corners (in the local order) moved at random by up to a
// quarter of the side, then scaled and shifted away from the origin as world coordinates are (as far as
// single-precision input leaves local coordinates good to 1e-5).
Quad RandomQuad(std::mt19937& rng) {
    // At this size the shape stays convex: the first corner moves in to (0.75, 0.75) at worst,
    // where x + y = 1.5, while the line between its neighbours reaches no further than x + y =
    // 0.5.
    std::uniform_real_distribution<float> wobble(-0.25f, 0.25f);
    const float unit[8] = {1, 1, -1, 1, -1, -1, 1, -1};
    Quad q{};
    // Even indices are x and odd ones y. A first x moved by the full 0.25 becomes 1.25 * 3 + 100 =
    // 103.75, and the y of the same corner at most 53.75.
    for (int i = 0; i < 8; ++i) q.c[i] = (unit[i] + wobble(rng)) * 3.0f + (i % 2 ? 50.0f : 100.0f);
    return q;
}

TEST(MapPointToElementLocal, RandomPointsMapForwardAndBack) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> local(-1, 1);
    for (int e = 0; e < 200; ++e) {
        const Quad q = RandomQuad(rng);
        // Three corners of a convex quadrilateral never lie on one line, so this triangle can be
        // mapped back.
        const float tri[6] = {q.c[0], q.c[1], q.c[2], q.c[3], q.c[4], q.c[5]};
        for (int k = 0; k < 20; ++k) {
            double s = local(rng), t = local(rng);
            double x = 0, y = 0;
            MapLocalToElementPoint(s, t, q.c, 4, &x, &y);
            // 9 is outside the local range, so a result that was not written fails the comparison
            // below.
            float bs = 9, bt = 9;
            // Rounding x to float near 100 shifts it by up to about 4e-6. An element is about 6
            // units wide for a local range of 2, so this costs about 1e-6 in s, within the
            // tolerance of 1e-5.
            ASSERT_EQ(MapPointToElementLocal(&bs, &bt, static_cast<float>(x), static_cast<float>(y), q.c, 4),
                      1);
            EXPECT_NEAR(bs, s, 1e-5) << "quad " << e << " point " << k;
            EXPECT_NEAR(bt, t, 1e-5) << "quad " << e << " point " << k;

            s = std::fabs(s) * 0.5, t = std::fabs(t) * 0.5;  // inside the triangle: s, t >= 0, s + t <= 1
            MapLocalToElementPoint(s, t, tri, 3, &x, &y);
            ASSERT_EQ(MapPointToElementLocal(&bs, &bt, static_cast<float>(x), static_cast<float>(y), tri, 3),
                      1);
            EXPECT_NEAR(bs, s, 1e-5) << "triangle " << e << " point " << k;
            EXPECT_NEAR(bt, t, 1e-5) << "triangle " << e << " point " << k;
        }
    }
}

TEST(MapPointToElementLocal, BranchFollowsTheShape) {
    struct Case {
        const char* name;
        Quad q;
        float s, t;
        // The mapping has a term in s * t with the factor (corner 1 - corner 2 + corner 3 - corner
        // 4) / 4. It vanishes for parallelograms: the sheared one gives 5 - 1 + 0 - 4 = 0 in x.
        // The general quadrilateral gives 5 - 0 + 0 - 4 = 1, so its equations stay coupled.
        bool quadratic;
    } cases[] = {
        {"rectangle", {{4, 2, 0, 2, 0, 0, 4, 0}}, 0.5f, -0.25f, false},
        {"sheared parallelogram", {{5, 2, 1, 2, 0, 0, 4, 0}}, -0.5f, 0.75f, false},
        {"rotated parallelogram", {{3, 4, -1, 3, 0, -1, 4, 0}}, 0.3f, 0.6f, false},
        {"general quadrilateral", {{5, 3, 0, 2, 0, 0, 4, 0}}, 0.4f, -0.7f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double x = 0, y = 0;
        MapLocalToElementPoint(c.s, c.t, c.q.c, 4, &x, &y);
        float s = 0, t = 0;
        LocalMappingBranch branch = LocalMappingBranch::None;
        ASSERT_EQ(
            MapPointToElementLocal(&s, &t, static_cast<float>(x), static_cast<float>(y), c.q.c, 4, &branch),
            1);
        EXPECT_NEAR(s, c.s, 1e-6);
        EXPECT_NEAR(t, c.t, 1e-6);
        // Only quadratic or not is compared, so the parallelograms may take different branches
        // among themselves.
        EXPECT_EQ(branch == LocalMappingBranch::Quadratic, c.quadratic);
    }
}

TEST(MapPointToElementLocal, CentreMapsToTheOriginWithoutSolving) {
    const float q[8] = {5, 3, 0, 2, 0, 0, 4, 0};
    float s = 1, t = 1;
    LocalMappingBranch branch = LocalMappingBranch::None;
    // The point is the mean of the corners: (5 + 0 + 0 + 4) / 4 = 2.25 and (3 + 2 + 0 + 0) / 4 =
    // 1.25. Floats hold both exactly, so the results can be compared with zero without a
    // tolerance.
    ASSERT_EQ(MapPointToElementLocal(&s, &t, 2.25f, 1.25f, q, 4, &branch), 1);
    EXPECT_EQ(branch, LocalMappingBranch::Centre);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(t, 0.0f);
}

TEST(MapPointToElementLocal, DegenerateElementsAreNotFound) {
    struct Case {
        const char* name;
        // For the collapsed elements the point lies on the element itself, except in the second
        // case, so the refusal has to come from the shape and not from the distance.
        std::vector<float> corners;
        float x, y;
        int count = 0;  // 0: one corner per coordinate pair
    } cases[] = {
        {"all corners in one point", {2, 2, 2, 2, 2, 2, 2, 2}, 2, 2},
        {"all corners in one point, the point elsewhere", {2, 2, 2, 2, 2, 2, 2, 2}, 3, 1},
        {"quadrilateral on a line", {0, 0, 1, 1, 2, 2, 3, 3}, 1.5f, 1.5f},
        {"two pairs of coincident corners", {0, 0, 0, 0, 4, 1, 4, 1}, 2, 0.5f},
        {"triangle on a line", {0, 0, 1, 0, 3, 0}, 2, 0},
        {"triangle with coincident corners", {1, 1, 1, 1, 5, 2}, 3, 1.5f},
        {"corner count out of range", {0, 0, 1, 0, 1, 1, 0, 1, 0, 0}, 0.5f, 0.5f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Eight floats make 4 corners and six make 3.
        const int count = c.count != 0 ? c.count : static_cast<int>(c.corners.size() / 2);
        float s = 7, t = 7;
        EXPECT_EQ(MapPointToElementLocal(&s, &t, c.x, c.y, c.corners.data(), count), 0);
        EXPECT_EQ(s, 7.0f);  // nothing (and no NaN) is handed on
        EXPECT_EQ(t, 7.0f);
    }
}

TEST(IsPointInsideElement, SidesAreInsideAndRightOfASideIsOutside) {
    const float quad[8] = {4, 0, 4, 4, 0, 4, 0, 0};  // counter-clockwise
    const float tri[6] = {0, 0, 4, 0, 0, 4};
    struct Case {
        const float* corners;
        int count;
        float x, y;
        // The point (2, 2) lies on the slanted side of the triangle, as 2 + 2 = 4, and counts as
        // inside; (2.5, 2) is just past it. The last case repeats an inside point of the
        // quadrilateral with a corner count of 5, which must answer 0.
        int inside;
    } cases[] = {
        {quad, 4, 2, 2, 1},     {quad, 4, 4, 2, 1}, {quad, 4, 0, 0, 1}, {quad, 4, 4.001f, 2, 0},
        {quad, 4, 2, -0.5f, 0}, {tri, 3, 1, 1, 1},  {tri, 3, 2, 2, 1},  {tri, 3, 2.5f, 2, 0},
        {tri, 3, -1, 1, 0},     {tri, 3, 0, 4, 1},  {quad, 5, 2, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPointInsideElement(c.x, c.y, c.corners, c.count), c.inside)
            << c.count << ": " << c.x << "," << c.y;
    }
}

struct Node {
    std::int32_t number = 0;
    float x = 0, y = 0;
};

// Corners are given by node number, not by slot, and 0 marks an unused place, so three numbers
// followed by 0 make a triangle.
struct Element {
    std::int32_t number = 0;
    std::int32_t nodes[8] = {};
};

// A grid of nodes moved at random, cut into quadrilaterals and triangles, with what a real table holds
// besides: free slots, elements laid over others, an element on a line and one naming a missing node.
void RandomMesh(std::mt19937& rng, std::vector<Node>& nodes, std::vector<Element>& elements) {
    constexpr int kSide = 31;
    // Neighbours in a row stay at least 0.4 apart, but a cell may be dented: a corner moved to
    // (0.3, 0.3) lies past the line between neighbours at (0.7, -0.3) and (-0.3, 0.7). Index and
    // scan must agree on such cells too.
    std::uniform_real_distribution<float> wobble(-0.3f, 0.3f);
    for (int j = 0; j < kSide; ++j) {
        for (int i = 0; i < kSide; ++i) {
            // Node n sits in slot n - 1; the midpoints in the index test rely on this.
            const auto n = static_cast<std::int32_t>(nodes.size() + 1);
            nodes.push_back({n, i + wobble(rng), j + wobble(rng)});
        }
    }
    // The two cells of the bottom row that meet here still name node 6, so some of their elements
    // refer to a number no slot holds.
    nodes[5].number = 0;  // a free node slot
    auto at = [](int i, int j) { return j * kSide + i + 1; };
    std::uniform_int_distribution<int> kind(0, 9);
    for (int j = 0; j + 1 < kSide; ++j) {
        for (int i = 0; i + 1 < kSide; ++i) {
            // Counter-clockwise from the lower left corner, so every element added below keeps its
            // inside to the left of its sides.
            const int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            const int k = kind(rng);
            auto add = [&](int p, int q, int r, int s) {
                Element e;
                e.number = static_cast<std::int32_t>(elements.size() + 1);
                e.nodes[0] = p, e.nodes[1] = q, e.nodes[2] = r, e.nodes[3] = s;
                elements.push_back(e);
            };
            if (k < 5) {
                add(c, d, a, b);
            } else if (k < 8) {
                add(a, b, c, 0);
                add(a, c, d, 0);
            } else {
                add(c, d, a, b);
                add(a, b, c, 0);  // laid over the quadrilateral: the later slot wins
            }
            // This frees the last element of about one cell in ten. In an overlaid cell the
            // quadrilateral beneath then becomes the answer; in a split cell half of the area is
            // left empty.
            if (kind(rng) == 0) elements.back().number = 0;  // a free element slot
        }
    }
    Element line;
    line.number = 99999;
    line.nodes[0] = at(3, 3), line.nodes[1] = at(3, 3), line.nodes[2] = at(3, 3);
    elements.push_back(line);  // all corners in one node: holds only that point
    Element missing;
    missing.number = 99998;
    missing.nodes[0] = 1, missing.nodes[1] = 2, missing.nodes[2] = 100000;
    elements.push_back(missing);
}

TEST(ElementIndex, AgreesWithTheScanOnARandomMesh) {
    std::mt19937 rng(42);
    std::vector<Node> nodes;
    std::vector<Element> elements;
    RandomMesh(rng, nodes, elements);
    ElementIndex index;
    index.Build(elements, nodes);
    std::vector<std::pair<float, float>> points;
    // The mesh ends near 0 and 30, so this range also gives points that no element should hold.
    std::uniform_real_distribution<float> anywhere(-2, 33);
    for (int k = 0; k < 20000; ++k) points.emplace_back(anywhere(rng), anywhere(rng));
    for (const Node& n : nodes) {
        points.emplace_back(n.x, n.y);  // on corners
        // Slot number - 2 holds the node numbered one lower, so this is the middle of a side along
        // a row, where neighbouring elements both claim the point. At the start of a row it pairs
        // with the end of the row before and falls inside the mesh instead.
        if (n.number > 1)
            points.emplace_back((n.x + nodes[n.number - 2].x) / 2, (n.y + nodes[n.number - 2].y) / 2);
    }
    int found = 0;
    for (auto [x, y] : points) {
        const int expected = vh::numerics::FindLastElementContaining(elements, nodes, x, y);
        ASSERT_EQ(index.FindLastElementContaining(elements, nodes, x, y), expected) << x << "," << y;
        found += expected >= 0;
    }
    EXPECT_GT(found, 10000);  // most points fall on the mesh: the comparison is not between two -1s
}

TEST(ElementIndex, CornersThatAreNotNumbersOrHugeAnswerAsTheScan) {
    // Coordinates of a damaged file: nan and inf corners, and the widest mesh floats can hold.
    const float kNan = std::nanf("");
    for (float far : {kNan, INFINITY, 3e38f}) {
        SCOPED_TRACE(far);
        // With far at 3e38 the second element is 6e38 wide, more than a float can hold, so a width
        // taken in float becomes infinite.
        std::vector<Node> nodes = {{1, 0, 0}, {2, 4, 0}, {3, 4, 4}, {4, far, 1}, {5, -3e38f, 2}};
        std::vector<Element> elements(2);
        elements[0].number = 1;
        elements[0].nodes[0] = 1, elements[0].nodes[1] = 2, elements[0].nodes[2] = 3;
        elements[1].number = 2;
        elements[1].nodes[0] = 2, elements[1].nodes[1] = 4, elements[1].nodes[2] = 5;
        ElementIndex index;
        index.Build(elements, nodes);
        // The first point lies inside the sound triangle and the other two outside it. The scan
        // supplies the expected answer, as comparisons with nan have no geometric meaning to write
        // down by hand.
        for (auto [x, y] : {std::pair{3.0f, 1.0f}, std::pair{5.0f, 1.0f}, std::pair{-1.0f, 0.5f}}) {
            EXPECT_EQ(index.FindLastElementContaining(elements, nodes, x, y),
                      vh::numerics::FindLastElementContaining(elements, nodes, x, y))
                << x << "," << y;
        }
    }
}

TEST(ElementIndex, ElementOnALineHoldsItsWholeLine) {
    // The side test puts every point of the line through such an element inside it, beyond its box.
    std::vector<Node> nodes = {{1, 0, 0}, {2, 4, 0}, {3, 4, 4}, {4, 1, 1}, {5, 2, 2}};
    std::vector<Element> elements(2);
    elements[0].number = 1;
    elements[0].nodes[0] = 1, elements[0].nodes[1] = 2, elements[0].nodes[2] = 3;
    elements[1].number = 2;
    elements[1].nodes[0] = 1, elements[1].nodes[1] = 4, elements[1].nodes[2] = 5;
    ElementIndex index;
    index.Build(elements, nodes);
    // The points (9, 9) and (-1, -1) lie on the line y = x but outside the corners' box from 0 to
    // 2, so a lookup by box alone would miss them. The other two lie inside the triangle and off
    // the line.
    for (auto [x, y] :
         {std::pair{9.0f, 9.0f}, std::pair{3.0f, 1.0f}, std::pair{-1.0f, -1.0f}, std::pair{3.0f, 2.0f}}) {
        EXPECT_EQ(index.FindLastElementContaining(elements, nodes, x, y),
                  vh::numerics::FindLastElementContaining(elements, nodes, x, y))
            << x << "," << y;
    }
}

}  // namespace
