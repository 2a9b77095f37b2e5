// The advection term of a uniform velocity: on a line of elements it is the central difference, and over
// any element it carries a linear field by exactly the velocity times the area.
#include "fe/advection_integration.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "fe/element_geometry.h"

using namespace vh::fe;

namespace {

class Uniform : public PointVelocity {
  public:
    Uniform(double vx, double vy) : vx_(vx), vy_(vy) {}
    bool Velocity(int, const float*, double& vx, double& vy) override {
        vx = vx_;
        vy = vy_;
        return true;
    }

  private:
    double vx_, vy_;
};

struct Nodes {
    std::vector<float> x, y;
    NodeTableView Table() const { return {{x.data(), sizeof(float)}, {y.data(), sizeof(float)}}; }
};

std::array<double, 64> Advection(const Nodes& nodes, const std::array<int32_t, 8>& slots, int points,
                                 double vx, double vy) {
    float coordinates[16];
    const ElementView view{slots.data(), 0, 0};
    GetElementNodeCoordinates(view, nodes.Table(), 0, 0, coordinates);
    ScalarElement element;
    element.view = view;
    element.coordinates = coordinates;
    element.pointCount = points;
    Uniform velocity(vx, vy);
    std::array<double, 64> a{};
    EXPECT_EQ(IntegrateAdvection(element, velocity, a.data()), IntegrationResult::kDone);
    return a;
}

TEST(AdvectionIntegration, AUniformFlowAlongALineOfElementsIsTheCentralDifference) {
    // Unit squares in a strip, nodes (i, 0) and (i, 1) numbered i + 1 and i + 1 + count.
    const int cells = 4, count = cells + 1;
    Nodes nodes;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < count; ++i) {
            nodes.x.push_back(static_cast<float>(i));
            nodes.y.push_back(static_cast<float>(j));
        }
    }
    const double v = 2.5;
    std::vector<double> dense(2 * count * 2 * count, 0.0);
    for (int e = 0; e < cells; ++e) {
        const std::array<int32_t, 8> slots = {e + 1, e + 2, e + 2 + count, e + 1 + count, 0, 0, 0, 0};
        const std::array<double, 64> a = Advection(nodes, slots, 4, v, 0.0);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) dense[(slots[r] - 1) * 2 * count + slots[c] - 1] += a[8 * r + c];
        }
    }
    // The two nodes of a column together: -v/2, 0, +v/2 on the columns before, at and after it.
    for (int i = 1; i + 1 < count; ++i) {
        for (int k = 0; k < count; ++k) {
            double term = 0;
            for (const int row : {i, i + count}) {
                for (const int column : {k, k + count}) term += dense[row * 2 * count + column];
            }
            const double expected = k == i - 1 ? -v / 2 : k == i + 1 ? v / 2 : 0.0;
            EXPECT_NEAR(term, expected, 1e-6) << "column " << i << ", carried from " << k;
        }
    }
}

TEST(AdvectionIntegration, CarriesALinearFieldByTheVelocityTimesTheArea) {
    // A distorted 8-node quadrilateral with straight sides.
    Nodes nodes;
    const float corners[4][2] = {{0, 0}, {3, 0.5f}, {3.5f, 2.5f}, {0.5f, 2}};
    for (const auto& p : corners) {
        nodes.x.push_back(p[0]);
        nodes.y.push_back(p[1]);
    }
    for (int k = 0; k < 4; ++k) {
        nodes.x.push_back((corners[k][0] + corners[(k + 1) % 4][0]) / 2);
        nodes.y.push_back((corners[k][1] + corners[(k + 1) % 4][1]) / 2);
    }
    double area = 0;
    for (int k = 0; k < 4; ++k)
        area += corners[k][0] * corners[(k + 1) % 4][1] - corners[(k + 1) % 4][0] * corners[k][1];
    area /= 2;
    const double vx = 1.5, vy = -0.5;
    for (const int points : {4, 9}) {
        const std::array<double, 64> a = Advection(nodes, {1, 2, 3, 4, 5, 6, 7, 8}, points, vx, vy);
        // u = 2x + 3y: v . grad u = 2 vx + 3 vy everywhere, and the rows' weights sum to the area.
        double carried = 0, still = 0;
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                carried += a[8 * r + c] * (2.0 * nodes.x[c] + 3.0 * nodes.y[c]);
                still += a[8 * r + c];
            }
        }
        EXPECT_NEAR(carried, (2 * vx + 3 * vy) * area, 1e-5) << points << " points";
        EXPECT_NEAR(still, 0.0, 1e-6) << "a uniform field is not carried";
    }
}

}  // namespace
