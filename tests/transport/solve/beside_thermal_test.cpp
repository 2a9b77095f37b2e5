// Pure diffusion beside heat conduction: the same strip and steps through the thermal solver's scheme (the
// shared scalar assembly's backward step on the symmetric system, consistent capacity), the concentration
// as a temperature of conductivity theta D* and capacity theta. Each against erfc, and their steady states
// equal.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fe/conductivity_tensor.h"
#include "fe/element_geometry.h"
#include "fe/scalar_assembly.h"
#include "fe/scalar_integration.h"
#include "linalg/skyline.h"
#include "linalg/sparse_symmetric_system.h"
#include "tests/transport/solve/transport_test_problem.h"

namespace vh::transport::test {
namespace {

// Solves one strip twice and compares the answers. Each test builds a TransportProblem, solves it
// through Conduct, which only reads the problem, then runs the transport engine on the same
// problem, whose answers land in p.concentrations. HeatConduction supplies Conduct with the
// element matrices. Conductivity 0.25 x 0.01 = 0.0025 over capacity 0.25 gives the diffusivity
// 0.01 of the transport side, so both answers can be compared node by node. Changes to the
// boundary nodes must come before Conduct, which reads their kinds and values when called.
constexpr double kTheta = 0.25, kDiffusion = 0.01;

// The strip's elements as the thermal solver integrates them.
class HeatConduction final : public vh::fe::ElementMatrices, vh::fe::PointProperties {
  public:
    // Keeps a reference, so the problem must outlive this object and its nodes and elements must
    // stay in place during assembly.
    explicit HeatConduction(const TransportProblem& p) : p_(p) {}
    int ElementCount() const override { return p_.ElementCount(); }
    const int32_t* ActiveNodes(int e) const override {
        return p_.elements[static_cast<std::size_t>(e)].nodes;
    }
    bool Compute(int e, float* k, float* m) override {
        const SolverElement& element = p_.elements[static_cast<std::size_t>(e)];
        // The coordinates are read in place: the stride of a whole TransportNode steps from one
        // node's x, or y, to the next.
        const vh::fe::NodeTableView nodes{{&p_.nodes[0].x, sizeof(TransportNode)},
                                          {&p_.nodes[0].y, sizeof(TransportNode)}};
        float coordinates[16];
        const vh::fe::ElementView view{element.nodes, 0, 0};
        vh::fe::GetElementNodeCoordinates(view, nodes, 0, 0, coordinates);
        vh::fe::ScalarElement scalar;
        scalar.view = view;
        scalar.coordinates = coordinates;
        // integrationOrder is handed on as the number of points in the whole element, so 4 means
        // four points.
        scalar.pointCount = element.integrationOrder;
        scalar.thickness = element.thickness;
        scalar.withCapacity = true;
        // The object passes itself as the source of point properties, so Tensor and Capacity below
        // supply the values at the integration points. That base is private, and the conversion
        // works only inside the class.
        return vh::fe::IntegrateScalarElement(scalar, *this, k, m) == vh::fe::IntegrationResult::kDone;
    }
    bool Tensor(int, const float*, float* d) override {
        vh::fe::FillConductivityTensor(d, static_cast<float>(kTheta * kDiffusion), 1, 0);
        return true;
    }
    bool Capacity(int, const float*, float& c) override {
        c = static_cast<float>(kTheta);
        return true;
    }

  private:
    const TransportProblem& p_;
};

// Temperatures of the strip's nodes after `steps` backward steps of dt (0: the steady state), its "C"
// nodes held at their values.
std::vector<double> Conduct(const TransportProblem& p, int steps, float dt) {
    using vh::linalg::SparseSymmetricSystem;
    const int n = p.NodeCount();
    SparseSymmetricSystem system;
    // The node numbers are taken straight from the solver's elements, with the size of a
    // SolverElement as stride. The problem needs at least one element, since the first one is
    // addressed.
    EXPECT_TRUE(system.LayOut(&p.elements[0].nodes[0], sizeof(SolverElement), p.ElementCount(), n));
    std::vector<int32_t> codes(static_cast<std::size_t>(n), vh::linalg::NODE_FREE);
    for (int i = 0; i < n; ++i) {
        if (p.nodes[static_cast<std::size_t>(i)].boundaryKind == kConcentrationBoundary)
            codes[static_cast<std::size_t>(i)] = vh::linalg::NODE_PRESCRIBED;
    }
    HeatConduction elements(p);
    vh::linalg::RunChannel monitor;
    std::vector<float> temperature(static_cast<std::size_t>(n), 0.0f);
    std::vector<double> x(static_cast<std::size_t>(n), 0.0);
    // For steps = 0 the loop still runs once, and that single pass solves the steady system.
    for (int step = 0; step < std::max(steps, 1); ++step) {
        // Built afresh for each step: a held node carries its prescribed value here, and the free
        // nodes start from 0 before assembly.
        std::vector<float> rhs(static_cast<std::size_t>(n), 0.0f);
        for (int i = 0; i < n; ++i) {
            if (codes[static_cast<std::size_t>(i)] == vh::linalg::NODE_PRESCRIBED)
                rhs[static_cast<std::size_t>(i)] = p.nodes[static_cast<std::size_t>(i)].storedValue;
        }
        system.BeginAnalysis(codes.data(), SparseSymmetricSystem::Prescribed::kImposed);
        // The steady system takes neither dt nor the earlier temperatures, which is why a caller
        // may pass dt = 0 together with steps = 0.
        const int assembled = steps == 0 ? vh::fe::AssembleSteadySystem(system, elements, monitor)
                                         : vh::fe::AssembleBackwardEulerSystem(
                                               system, elements, dt, temperature.data(), sizeof(float),
                                               codes.data(), rhs.data(), monitor);
        EXPECT_EQ(assembled, 1);
        x.assign(rhs.begin(), rhs.end());
        EXPECT_EQ(system.Solve(x.data(), codes.data(), SparseSymmetricSystem::Prescribed::kImposed, monitor,
                               {1, 2, 3}),
                  1);
        // The solution becomes the starting temperature of the next step. It is narrowed to float
        // for the assembly, while the returned x keeps the last step in double.
        for (int i = 0; i < n; ++i)
            temperature[static_cast<std::size_t>(i)] = static_cast<float>(x[static_cast<std::size_t>(i)]);
    }
    return x;
}

// With no water velocity, mechanical dispersion drops out and only the diffusion coefficient moves
// the solute.
Strip DiffusionStrip(const std::vector<double>& columns, int steps, double dt) {
    Strip s;
    s.columns = columns;
    s.waterContent = kTheta;
    s.darcyVelocity = 0;
    s.longitudinal = 0;
    s.diffusion = kDiffusion;
    s.dt = dt;
    s.steps = steps;
    return s;
}

TEST(TransportBesideConduction, DiffusionFollowsErfcAsConductionDoes) {
    const std::vector<double> columns = EvenColumns(2.0, 0.05);
    // 20 steps of 0.5 reach t = 10, the time used for the exact values. At the far end, x = 2,
    // erfc(2 / 0.632) is below 1e-5, so the finite strip still behaves as an endless one.
    const Strip s = DiffusionStrip(columns, 20, 0.5);
    TransportProblem p = MakeStripProblem(s);
    const std::vector<double> conducted = Conduct(p, 20, 0.5f);
    UniformFlow flow = FlowOf(s, p);
    TransportRunChannel channel;
    ASSERT_EQ(RunProblem(p, flow, channel), 1);
    const double t = 10;
    for (const int column : {2, 6, 10}) {
        SCOPED_TRACE(column);
        const double x = columns[static_cast<std::size_t>(column)];
        // 2 sqrt(0.01 x 10) = 0.632, so x = 0.1, 0.3 and 0.5 give about 0.82, 0.50 and 0.26. Each
        // column has two nodes, hence the index 2 * column.
        const double exact = std::erfc(x / (2 * std::sqrt(kDiffusion * t)));
        EXPECT_NEAR(p.concentrations[static_cast<std::size_t>(2 * column)].current, exact, 0.02);
        EXPECT_NEAR(conducted[static_cast<std::size_t>(2 * column)], exact, 0.02);
    }
}

// Held at 1 and 0 at the ends, both come to the same line.
TEST(TransportBesideConduction, TheSteadyStatesAreEqual) {
    const std::vector<double> columns = EvenColumns(1.0, 0.1);
    const int last = static_cast<int>(columns.size()) - 1;
    // The strip's own time scale is L^2 / D = 1 / 0.01 = 100, so a step of 1e4 spans a hundred of
    // them.
    const Strip s = DiffusionStrip(columns, 5, 1e4);
    TransportProblem p = MakeStripProblem(s);
    // Node numbers count from 1 and the table from 0. Both nodes of the last column are held, so
    // that the problem stays one-dimensional.
    for (const int node : {BottomNode(last), BottomNode(last) + 1}) {
        p.nodes[static_cast<std::size_t>(node - 1)].boundaryKind = kConcentrationBoundary;
        p.nodes[static_cast<std::size_t>(node - 1)].storedValue = 0;
    }
    const std::vector<double> conducted = Conduct(p, 0, 0);
    UniformFlow flow = FlowOf(s, p);
    TransportRunChannel channel;
    ASSERT_EQ(RunProblem(p, flow, channel), 1);
    for (std::size_t i = 0; i < p.nodes.size(); ++i)
        EXPECT_NEAR(p.concentrations[i].current, conducted[i], 1e-5 * std::max(1.0, std::fabs(conducted[i])))
            << i;
}

}  // namespace
}  // namespace vh::transport::test
