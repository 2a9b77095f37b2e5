// A second field product built on fe/ alone: steady and transient heat conduction through a slab of two
// layers with heat made uniformly inside it, held at fixed temperatures at both faces. Its elements, its
// property callback and its loads are its own; the element integration, the assembly and the equation
// solver are the shared ones. The temperatures are checked against the closed forms of the slab.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "fe/element_geometry.h"
#include "fe/scalar_assembly.h"
#include "fe/scalar_integration.h"
#include "linalg/skyline.h"
#include "linalg/sparse_symmetric_system.h"
#include "tests/linalg/run_channel_recorder.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace {

struct SlabNode {
    float x = 0, y = 0;
    float temperature = 0;
};

struct SlabElement {
    int32_t nodes[8] = {};
    float conductivity = 1;
};

// A slab of `count` 4-node elements along x over [0, length], one element high; node (i, j) of column i
// and row j (0 below, 1 above) is number 2 i + j + 1.
struct Slab {
    std::vector<SlabNode> nodes;
    std::vector<SlabElement> elements;
    float heatMade = 0;  // per unit volume and time
    float capacity = 0;  // heat stored per unit volume and degree

    Slab(int count, float length, float k1, float k2) {
        for (int i = 0; i <= count; ++i) {
            for (int j = 0; j <= 1; ++j) nodes.push_back({length * i / count, static_cast<float>(j), 0});
        }
        for (int i = 0; i < count; ++i) {
            SlabElement element;
            const int32_t corners[4] = {2 * (i + 1) + 2, 2 * i + 2, 2 * i + 1, 2 * (i + 1) + 1};
            std::copy(corners, corners + 4, element.nodes);
            element.conductivity = 2 * i < count ? k1 : k2;
            elements.push_back(element);
        }
    }
    int NodeCount() const { return static_cast<int>(nodes.size()); }
    NodeTableView Table() const { return {{&nodes[0].x, sizeof(SlabNode)}, {&nodes[0].y, sizeof(SlabNode)}}; }
    ElementView View(int e) const { return {elements[e].nodes, 0, 0}; }
};

// The slab's material: an isotropic conductivity per element, and as capacity whatever the caller asks
// for (the heat capacity in a step, the heat made when the loads are integrated).
class SlabProperties final : public PointProperties {
  public:
    SlabProperties(float conductivity, float capacity) : conductivity_(conductivity), capacity_(capacity) {}
    bool Tensor(int, const float*, float* tensor) override {
        tensor[0] = tensor[3] = conductivity_;
        tensor[1] = tensor[2] = 0;
        return true;
    }
    bool Capacity(int, const float*, float& capacity) override {
        capacity = capacity_;
        return true;
    }

  private:
    float conductivity_, capacity_;
};

IntegrationResult Integrate(const Slab& slab, int e, float capacity, float* k, float* m) {
    float coordinates[16];
    GetElementNodeCoordinates(slab.View(e), slab.Table(), 0, 0, coordinates);
    ScalarElement element;
    element.view = slab.View(e);
    element.coordinates = coordinates;
    element.pointCount = 4;
    element.withCapacity = true;
    SlabProperties properties(slab.elements[e].conductivity, capacity);
    return IntegrateScalarElement(element, properties, k, m);
}

class SlabMatrices final : public ElementMatrices {
  public:
    explicit SlabMatrices(const Slab& slab) : slab_(slab) {}
    int ElementCount() const override { return static_cast<int>(slab_.elements.size()); }
    const int32_t* ActiveNodes(int e) const override { return slab_.elements[e].nodes; }
    bool Compute(int e, float* k, float* m) override {
        return Integrate(slab_, e, slab_.capacity, k, m) == IntegrationResult::kDone;
    }

  private:
    const Slab& slab_;
};

// The heat made inside the slab, as nodal loads: the integral of N times the rate.
std::vector<float> HeatLoads(const Slab& slab) {
    std::vector<float> loads(slab.NodeCount(), 0.0f);
    for (int e = 0; e < static_cast<int>(slab.elements.size()); ++e) {
        float k[64], m[64];
        EXPECT_EQ(Integrate(slab, e, slab.heatMade, k, m), IntegrationResult::kDone);
        for (int a = 0; a < 8; ++a) {
            const int node = slab.elements[e].nodes[a];
            if (node <= 0) continue;
            for (int b = 0; b < 8; ++b) loads[node - 1] += m[8 * a + b];
        }
    }
    return loads;
}

struct Faces {
    float left, right;
};

// The faces' temperatures prescribed, the rest free.
std::vector<int32_t> Codes(const Slab& slab) {
    std::vector<int32_t> codes(slab.NodeCount(), NODE_FREE);
    codes[0] = codes[1] = codes[slab.NodeCount() - 2] = codes[slab.NodeCount() - 1] = NODE_PRESCRIBED;
    return codes;
}

// Solves the assembled system for the right-hand side rhs (prescribed equations: their values) into the
// nodes' temperatures.
void Solve(Slab& slab, SparseSymmetricSystem& system, const std::vector<float>& rhs,
           const std::vector<int32_t>& codes) {
    std::vector<double> x(rhs.begin(), rhs.end());
    RunChannel monitor;
    ASSERT_EQ(system.Solve(x.data(), codes.data(), SparseSymmetricSystem::Prescribed::kImposed, monitor,
                           kSolverMessages),
              1);
    for (int i = 0; i < slab.NodeCount(); ++i) slab.nodes[i].temperature = static_cast<float>(x[i]);
}

std::vector<float> SteadyRightHandSide(const Slab& slab, Faces faces, const std::vector<int32_t>& codes,
                                       float dt) {
    std::vector<float> rhs = HeatLoads(slab);
    for (int i = 0; i < slab.NodeCount(); ++i) {
        if (codes[i] == NODE_PRESCRIBED)
            rhs[i] = i < 2 ? faces.left : faces.right;
        else
            rhs[i] *= dt;
    }
    return rhs;
}

bool LaidOut(const Slab& slab, SparseSymmetricSystem& system) {
    return system.LayOut(&slab.elements[0].nodes[0], sizeof(SlabElement),
                         static_cast<int>(slab.elements.size()), slab.NodeCount());
}

TEST(HeatSlabTest, SteadyTemperaturesFollowTheClosedForm) {
    constexpr float kLength = 2;
    const struct {
        const char* what;
        float k1, k2, heatMade;
        Faces faces;
        std::function<double(double)> exact;
    } cases[] = {
        {"one layer", 3, 3, 0, {20, 10}, [](double x) { return 20 - 5 * x; }},
        // Flux (20 - 10) / (1 / 1 + 1 / 4) = 8 through both layers: 12 at the interface.
        {"two layers", 1, 4, 0, {20, 10}, [](double x) { return x <= 1 ? 20 - 8 * x : 12 - 2 * (x - 1); }},
        // T = T0 + (T1 - T0) x / L + Q x (L - x) / (2 k).
        {"heat made inside", 2, 2, 3, {0, 0}, [](double x) { return 3 * x * (kLength - x) / 4; }},
        {"heat made, faces apart",
         0.5f,
         0.5f,
         1,
         {5, -5},
         [](double x) { return 5 - 5 * x + x * (kLength - x); }},
    };
    SparseSymmetricSystem system;
    RunChannel monitor;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Slab slab(8, kLength, c.k1, c.k2);
        slab.heatMade = c.heatMade;
        ASSERT_TRUE(LaidOut(slab, system));
        SlabMatrices matrices(slab);
        ASSERT_EQ(AssembleSteadySystem(system, matrices, monitor), 1);
        const std::vector<int32_t> codes = Codes(slab);
        Solve(slab, system, SteadyRightHandSide(slab, c.faces, codes, 1), codes);
        for (const SlabNode& node : slab.nodes)
            EXPECT_NEAR(node.temperature, c.exact(node.x), 1e-4) << node.x;
    }
}

// Started from its steady state, the slab stays there through any step: the stored heat of the previous
// temperatures balances what the step adds. Started uniform, one step moves every node part of the way
// towards the steady state and none beyond it.
TEST(HeatSlabTest, BackwardEulerStepsKeepTheSteadyStateAndApproachIt) {
    Slab slab(8, 2, 2, 2);
    slab.heatMade = 3;
    slab.capacity = 4;
    const Faces faces{0, 0};
    const auto steady = [](double x) { return 3 * x * (2 - x) / 4; };
    SparseSymmetricSystem system;
    ASSERT_TRUE(LaidOut(slab, system));
    const std::vector<int32_t> codes = Codes(slab);
    RunChannel monitor;
    SlabMatrices matrices(slab);
    for (float dt : {0.01f, 1.0f, 100.0f}) {
        SCOPED_TRACE(dt);
        for (SlabNode& node : slab.nodes) node.temperature = static_cast<float>(steady(node.x));
        std::vector<float> rhs = SteadyRightHandSide(slab, faces, codes, dt);
        ASSERT_EQ(AssembleBackwardEulerSystem(system, matrices, dt, &slab.nodes[0].temperature,
                                              sizeof(SlabNode), codes.data(), rhs.data(), monitor),
                  1);
        Solve(slab, system, rhs, codes);
        for (const SlabNode& node : slab.nodes) EXPECT_NEAR(node.temperature, steady(node.x), 1e-4) << node.x;

        for (SlabNode& node : slab.nodes) node.temperature = 0;
        rhs = SteadyRightHandSide(slab, faces, codes, dt);
        ASSERT_EQ(AssembleBackwardEulerSystem(system, matrices, dt, &slab.nodes[0].temperature,
                                              sizeof(SlabNode), codes.data(), rhs.data(), monitor),
                  1);
        Solve(slab, system, rhs, codes);
        for (const SlabNode& node : slab.nodes) {
            if (node.x <= 0 || node.x >= 2) continue;
            EXPECT_GT(node.temperature, 0) << node.x;
            EXPECT_LE(node.temperature, steady(node.x) + 1e-4) << node.x;
        }
    }
}

// The assembly stops at the monitor's word, and an element turned inside out is named for what it is.
TEST(HeatSlabTest, AssemblyStopsWhenTheRunIsStoppedAndABadElementIsReported) {
    class Stopped final : public RunChannel {
      public:
        bool IsRunActive() const override { return false; }
    };
    Slab slab(4, 1, 1, 1);
    SparseSymmetricSystem system;
    ASSERT_TRUE(LaidOut(slab, system));
    SlabMatrices matrices(slab);
    EXPECT_EQ(AssembleSteadySystem(system, matrices, Stopped()), 0);

    std::swap(slab.elements[1].nodes[0], slab.elements[1].nodes[1]);  // its corners now run clockwise
    std::swap(slab.elements[1].nodes[2], slab.elements[1].nodes[3]);
    float k[64], m[64];
    EXPECT_EQ(Integrate(slab, 1, 0, k, m), IntegrationResult::kBadJacobian);
    EXPECT_EQ(AssembleSteadySystem(system, matrices, RunChannel()), 0);
}

}  // namespace
