// The physics both scalar-field solvers share: the turned conductivity tensor, the mid-side node of an
// element side, and the flux a solved element passes to its nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fe/conductivity_tensor.h"
#include "fe/element_view.h"
#include "fe/nodal_flux_residual.h"

using namespace vh::fe;

namespace {

TEST(FieldPhysicsTest, TheTensorTurnsOnlyThroughAWholeDegreeOrMore) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float direction;
        float d[4];
    };
    // k = 2 along the direction, 0.5 across it (ratio 0.25).
    const Case cases[] = {
        {"none", 0, {2, 0, 0, 0.5f}},
        {"under a degree", 0.99f, {2, 0, 0, 0.5f}},
        {"under a degree, negative", -0.5f, {2, 0, 0, 0.5f}},
        {"not a number", nan, {2, 0, 0, 0.5f}},
        {"a right angle", 90, {0.5f, 0, 0, 2}},
        {"forty-five degrees", 45, {1.25f, 0.75f, 0.75f, 1.25f}},
        {"minus forty-five", -45, {1.25f, -0.75f, -0.75f, 1.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float d[4] = {9, 9, 9, 9};
        FillConductivityTensor(d, 2, 0.25f, c.direction);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(d[i], c.d[i], 1e-5f) << i;
    }
    // A direction too large for a whole number of degrees still gives a tensor of the same invariants.
    float d[4];
    FillConductivityTensor(d, 2, 0.25f, 3e38f);
    EXPECT_NEAR(d[0] + d[3], 2.5f, 1e-5f);
    EXPECT_NEAR(d[0] * d[3] - d[1] * d[2], 1.0f, 1e-5f);
}

TEST(FieldPhysicsTest, TheMidsideNodeIsFoundFromEitherEndOfItsSide) {
    const int32_t quad[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const int32_t triangle[8] = {1, 2, 3, 0, 5, 0, 7, 0};
    struct Case {
        const int32_t* nodes;
        int32_t a, b, mid;
    };
    const Case cases[] = {
        {quad, 1, 2, 5},     {quad, 2, 1, 5},     {quad, 4, 1, 8},
        {quad, 1, 4, 8},     {quad, 3, 4, 7},     {quad, 1, 3, 0},  // a diagonal is no side
        {triangle, 3, 1, 7}, {triangle, 2, 3, 0},                   // the side has no mid-side node
        {triangle, 1, 4, 0},                                        // 4 is not the triangle's
    };
    for (const Case& c : cases) EXPECT_EQ(MidsideNodeOf(c.nodes, c.a, c.b), c.mid) << c.a << "-" << c.b;
}

TEST(FieldPhysicsTest, AnElementAtRestPassesNothingAndStorageCountsOnlyWhileTimePasses) {
    // A bar of two nodes (the other slots absent): K = [1 -1; -1 1], M = [2 1; 1 2].
    float k[64] = {}, m[64] = {};
    k[0] = k[9] = 1;
    k[1] = k[8] = -1;
    m[0] = m[9] = 2;
    m[1] = m[8] = 1;
    double flux[8];
    const double level[8] = {3, 3}, none[8] = {};
    ComputeElementNodalFluxes(k, m, level, none, 0, flux);
    EXPECT_EQ(flux[0], 0);
    EXPECT_EQ(flux[1], 0);

    const double h[8] = {4, 1}, change[8] = {1, 2};
    ComputeElementNodalFluxes(k, m, h, change, 0, flux);
    EXPECT_DOUBLE_EQ(flux[0], 3);
    EXPECT_DOUBLE_EQ(flux[1], -3);
    ComputeElementNodalFluxes(k, m, h, change, 2, flux);
    EXPECT_DOUBLE_EQ(flux[0], 3 + (2 * 1 + 1 * 2) / 2.0);
    EXPECT_DOUBLE_EQ(flux[1], -3 + (1 * 1 + 2 * 2) / 2.0);
}

}  // namespace
