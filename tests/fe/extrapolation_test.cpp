#include "fe/extrapolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace vh::fe;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

using Field = std::function<double(double, double)>;

const double kQuadNodeS[8] = {1, -1, -1, 1, 0, -1, 0, 1};
const double kQuadNodeT[8] = {1, 1, -1, -1, 1, 0, -1, 0};

void SampleAtIntegrationPoints(const Field& f, int count, float* values) {
    IntegrationPoint points[kMaxIntegrationPoints];
    GetIntegrationPoints(points, count);
    for (int i = 0; i < count; ++i) values[i] = static_cast<float>(f(points[i].s, points[i].t));
}

struct QuadCase {
    int points;
    std::string name;
    Field field;
};

TEST(Extrapolation, QuadrilateralsReproduceFieldsOfTheirRuleAtEveryNode) {
    const QuadCase cases[] = {
        {4, "bilinear", [](double s, double t) { return 2 - 3 * s + 0.5 * t + 1.25 * s * t; }},
        {9, "bilinear", [](double s, double t) { return 2 - 3 * s + 0.5 * t + 1.25 * s * t; }},
        {9, "serendipity quadratic",
         [](double s, double t) {
             return 1 + s - 2 * t + 0.5 * s * s - 0.75 * s * t + 1.5 * t * t + 0.3 * s * s * t -
                    0.6 * s * t * t;
         }},
    };
    const int32_t eightNodes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name + ", " + std::to_string(c.points) + " points");
        float values[9];
        SampleAtIntegrationPoints(c.field, c.points, values);
        float nodal[8];
        ExtrapolateGaussValuesToNodes(eightNodes, c.points, values, nodal);
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(nodal[k], c.field(kQuadNodeS[k], kQuadNodeT[k]), 2e-5) << k + 1;
    }
}

TEST(Extrapolation, NineAndFourPointDetails) {
    const int32_t sixNodes[8] = {1, 2, 3, 4, 5, 0, 7, 0};
    // The centre value has no influence; absent slots stay 0.
    float values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 1e6f};
    float withCentre[8], withoutCentre[8];
    ExtrapolateGaussValuesToNodes(sixNodes, 9, values, withCentre);
    values[8] = -1e6f;
    ExtrapolateGaussValuesToNodes(sixNodes, 9, values, withoutCentre);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(withCentre[k], withoutCentre[k]);
    EXPECT_EQ(withCentre[5], 0.0f);
    EXPECT_EQ(withCentre[7], 0.0f);

    // Equal values give that value at every present node, mid-sides included; a 4-point element's
    // values are read no further than the fourth.
    const float equal[8] = {3.5f, 3.5f, 3.5f, 3.5f, kNaN, kNaN, kNaN, kNaN};
    float nodal[8];
    ExtrapolateGaussValuesToNodes(sixNodes, 4, equal, nodal);
    for (int k : {0, 1, 2, 3, 4, 6}) EXPECT_NEAR(nodal[k], 3.5f, 1e-6);

    // Counts this routine does not handle give zeros.
    ExtrapolateGaussValuesToNodes(sixNodes, 3, equal, nodal);
    for (float v : nodal) EXPECT_EQ(v, 0.0f);
}

TEST(Extrapolation, TrianglesOneAndThreePoints) {
    // A 6-node triangle placed off the reference frame; a linear field of x and y is reproduced exactly.
    const int32_t slots[8] = {11, 12, 13, 0, 14, 15, 16, 0};
    const float x[8] = {1.0f, 4.0f, 2.0f, kNaN, 2.5f, 3.0f, 1.5f, kNaN};  // absent slots hold junk
    const float y[8] = {1.0f, 2.0f, 5.0f, kNaN, 1.5f, 3.5f, 3.0f, kNaN};
    auto field = [](double px, double py) { return 0.7 - 1.3 * px + 2.1 * py; };

    IntegrationPoint points[kMaxIntegrationPoints];
    GetIntegrationPoints(points, 3);
    float values[3];
    for (int i = 0; i < 3; ++i) {
        // Global position of each point on the straight-sided triangle.
        const double s = points[i].s, t = points[i].t;
        values[i] = static_cast<float>(field(x[0] + s * (x[1] - x[0]) + t * (x[2] - x[0]),
                                             y[0] + s * (y[1] - y[0]) + t * (y[2] - y[0])));
    }
    float nodal[8];
    ExtrapolateLowOrderGaussValues(slots, 3, values, x, y, nodal);
    for (int k : {0, 1, 2, 4, 5, 6}) EXPECT_NEAR(nodal[k], field(x[k], y[k]), 1e-5) << k + 1;
    EXPECT_EQ(nodal[3], 0.0f);
    EXPECT_EQ(nodal[7], 0.0f);

    // One point: every slot, present or not, takes the value.
    const float single[1] = {-4.25f};
    ExtrapolateLowOrderGaussValues(slots, 1, single, x, y, nodal);
    for (float v : nodal) EXPECT_EQ(v, -4.25f);

    ExtrapolateLowOrderGaussValues(slots, 4, values, x, y, nodal);
    for (float v : nodal) EXPECT_EQ(v, 0.0f);
}

}  // namespace
