// Contours of equal factor over the grid of slip centres and of one value over a mesh.
#include "slope/contour/factor_contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vh::slope {
namespace {

using vh::contourcore::ContourLineSet;

constexpr float kTolerance = 1e-4f;

// A grid of (nx + 1) × (ny + 1) centres a unit apart, row by row, with the factor f(x, y).
template <class F>
void Grid(int nx, int ny, F f, std::vector<SlipCentre>& centres, std::vector<float>& factors,
          std::vector<CentreCell>& cells) {
    centres.clear();
    factors.clear();
    for (int j = 0; j <= ny; ++j) {
        for (int i = 0; i <= nx; ++i) {
            const float x = static_cast<float>(i), y = static_cast<float>(j);
            centres.push_back({j * (nx + 1) + i + 1, x, y});
            factors.push_back(f(x, y));
        }
    }
    ASSERT_TRUE(BuildCentreGridCells(nx, ny, static_cast<int>(centres.size()), cells));
}

TEST(FactorContours, CellsGoRoundEachCellAndNeverNameACentreTheFileLacks) {
    std::vector<CentreCell> cells;
    ASSERT_TRUE(BuildCentreGridCells(2, 1, 6, cells));
    EXPECT_EQ(cells, (std::vector<CentreCell>{{1, 2, 5, 4}, {2, 3, 6, 5}}));
    EXPECT_FALSE(BuildCentreGridCells(2, 1, 5, cells));
    EXPECT_TRUE(cells.empty());
}

TEST(FactorContours, APlanarFieldLiesOnItsLevelLines) {
    std::vector<SlipCentre> centres;
    std::vector<float> factors;
    std::vector<CentreCell> cells;
    const auto plane = [](float x, float y) { return 1.0f + 0.1f * x + 0.05f * y; };
    Grid(4, 3, plane, centres, factors, cells);
    std::vector<ContourLineSet> levels;
    BuildFactorOfSafetyContours(centres, factors, cells, {3, 1.13f, 0.1f}, kTolerance, levels);
    ASSERT_EQ(levels.size(), 3u);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const float level = 1.13f + 0.1f * static_cast<float>(k);
        ASSERT_FALSE(levels[k].empty()) << k;
        for (const auto& s : levels[k]) {
            EXPECT_NEAR(plane(s.x1, s.y1), level, 1e-5f);
            EXPECT_NEAR(plane(s.x2, s.y2), level, 1e-5f);
            EXPECT_EQ(s.labelled, 0);
        }
    }
    // No levels: what was built stays.
    BuildFactorOfSafetyContours(centres, factors, cells, {0, 1.0f, 0.1f}, kTolerance, levels);
    EXPECT_EQ(levels.size(), 3u);
}

TEST(FactorContours, ASaddlePairsInEdgeOrderACornerLevelGivesNoPointSegmentAndCodesNoCrossing) {
    std::vector<SlipCentre> centres = {{1, 0, 0}, {2, 1, 0}, {3, 0, 1}, {4, 1, 1}};
    std::vector<CentreCell> cells;
    ASSERT_TRUE(BuildCentreGridCells(1, 1, 4, cells));
    std::vector<ContourLineSet> levels;

    // Corners around the cell: 1 (0,0), 2 (1,0), 4 (1,1), 3 (0,1): high, low, high, low.
    BuildFactorOfSafetyContours(centres, {2, 1, 1, 2}, cells, {1, 1.5f, 0.1f}, kTolerance, levels);
    ASSERT_EQ(levels[0].size(), 2u);
    EXPECT_FLOAT_EQ(levels[0][0].x1, 0.5f);  // edge 1-2
    EXPECT_FLOAT_EQ(levels[0][0].y2, 0.5f);  // edge 2-3
    EXPECT_FLOAT_EQ(levels[0][0].x2, 1.0f);
    EXPECT_FLOAT_EQ(levels[0][1].y1, 1.0f);  // edge 3-4
    EXPECT_FLOAT_EQ(levels[0][1].x2, 0.0f);  // edge 4-1

    // A level equal to corner 4's value: the two crossings there are one point and are dropped.
    BuildFactorOfSafetyContours(centres, {1, 1, 1, 2}, cells, {1, 2.0f, 0.1f}, kTolerance, levels);
    EXPECT_TRUE(levels[0].empty());
    BuildFactorOfSafetyContours(centres, {1, 2, 1, 3}, cells, {1, 2.0f, 0.1f}, kTolerance, levels);
    for (const auto& s : levels[0]) EXPECT_FALSE(s.x1 == s.x2 && s.y1 == s.y2);

    // A code at a corner: its edges never cross, whatever the level.
    BuildFactorOfSafetyContours(centres, {1, 1, 1, 995}, cells, {1, 500.0f, 0.1f}, kTolerance, levels);
    EXPECT_TRUE(levels[0].empty());
    BuildFactorOfSafetyContours(centres, {1, 2, 995, 1}, cells, {1, 1.5f, 0.1f}, kTolerance, levels);
    ASSERT_EQ(levels[0].size(), 1u);

    // Centres the factors do not reach are never read.
    BuildFactorOfSafetyContours(centres, {1, 2}, cells, {1, 1.5f, 0.1f}, kTolerance, levels);
    EXPECT_TRUE(levels[0].empty());
}

// A mesh of one element over the unit square (or triangle) with the values given per node.
SlopeProblem OneElement(std::vector<std::array<float, 2>> nodes, std::array<std::int32_t, 8> element) {
    SlopeProblem p;
    p.meshNodes.Reset(static_cast<int>(nodes.size()));
    for (std::size_t i = 0; i < nodes.size(); ++i)
        p.meshNodes.Store(SlopeMeshNode{static_cast<int>(i) + 1, nodes[i][0], nodes[i][1], {}});
    p.meshElements.Reset(1);
    p.meshElements.Store(SlopeMeshElement{1, element, 0});
    return p;
}

TEST(FactorContours, TheZeroLineOfAMeshFollowsItsSubCells) {
    ContourLineSet segments;
    // A pressure p = y - 0.5 over an 8-node square: the zero line is y = 0.5.
    const SlopeProblem quad =
        OneElement({{1, 1}, {0, 1}, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0}, {1, 0.5f}},
                   {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(
        ContourMeshValue(quad, {0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0, -0.5f, 0}, 0.0f, kTolerance, segments), 0);
    ASSERT_FALSE(segments.empty());
    for (const auto& s : segments) {
        EXPECT_NEAR(s.y1, 0.5f, 1e-5f);
        EXPECT_NEAR(s.y2, 0.5f, 1e-5f);
    }
    // A 6-node triangle whose middle nodes are missing takes the corners' means there.
    const SlopeProblem triangle = OneElement({{0, 0}, {2, 0}, {0, 2}}, {1, 2, 3, 0, 0, 0, 0, 0});
    EXPECT_EQ(ContourMeshValue(triangle, {-1, 1, -1}, 0.0f, kTolerance, segments), 0);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_NEAR(segments[0].x1 + segments[0].x2, 2.0f, 1e-5f);
    // An element naming a node the mesh lacks is passed over.
    const SlopeProblem broken = OneElement({{0, 0}, {2, 0}}, {1, 2, 3, 0, 0, 0, 0, 0});
    EXPECT_EQ(ContourMeshValue(broken, {-1, 1}, 0.0f, kTolerance, segments), 0);
    EXPECT_TRUE(segments.empty());
}

TEST(FactorContours, TheCentreOfAnEightNodeElementStaysWithinItsNodeValues) {
    // Corner values 1 and mid-side values 0: the interpolated centre would be -1, below every node; kept
    // at 0, so a contour of -0.5 finds nothing.
    const SlopeProblem quad =
        OneElement({{1, 1}, {0, 1}, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0}, {1, 0.5f}},
                   {1, 2, 3, 4, 5, 6, 7, 8});
    ContourLineSet segments;
    EXPECT_EQ(ContourMeshValue(quad, {1, 1, 1, 1, 0, 0, 0, 0}, -0.5f, kTolerance, segments), 0);
    EXPECT_TRUE(segments.empty());
}

}  // namespace
}  // namespace vh::slope
