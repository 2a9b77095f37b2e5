// Particle tracking against closed forms: uniform flow oblique and along x, the travel time to a well in
// radial flow, forward then backward over steady flow, the exits into null and infinite elements and
// through the mesh's sides, coordinates far from the origin, and a problem without particles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "fe/interpolation.h"
#include "tests/transport/solve/transport_test_problem.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_particle_tracking.h"
#include "transport/solve/transport_run.h"

namespace vh::transport::test {
namespace {

// nx x ny squares of side h from (x0, y0), 4-point elements of material 1 (carrying water), node (i, j) at
// column i, row j numbered i (ny + 1) + j + 1; each step of dt saved.
TransportProblem Grid(int nx, int ny, double h, double x0 = 0, double y0 = 0, int steps = 1, double dt = 1) {
    TransportProblem p;
    p.analysisKind = kParticleTracking;
    p.view = kPlanView;
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= ny; ++j) {
            TransportNode node;
            node.x = static_cast<float>(x0 + h * i);
            node.y = static_cast<float>(y0 + h * j);
            p.nodes.push_back(node);
        }
    }
    const auto number = [ny](int i, int j) { return i * (ny + 1) + j + 1; };
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            SolverElement element;
            element.thickness = 1;
            element.nodes[0] = number(i + 1, j + 1);
            element.nodes[1] = number(i, j + 1);
            element.nodes[2] = number(i, j);
            element.nodes[3] = number(i + 1, j);
            element.material = 1;
            element.integrationOrder = 4;
            p.elements.push_back(element);
        }
    }
    TransportMaterial carrying;
    carrying.conductivityFunction = 1;
    carrying.longitudinal = 1;
    TransportMaterial null;
    null.longitudinal = 1;
    p.materials = {carrying, null};
    for (int k = 1; k <= steps; ++k)
        p.timeSteps.push_back({static_cast<float>(dt), static_cast<float>(k * dt), 1});
    p.concentrations.resize(p.nodes.size());
    p.seepage.analysisKind = kSteadySeepage;
    return p;
}

// The Darcy velocity and water content of each integration point from its place: a null material's
// points get no water, as the seepage solver gives them.
class FieldFlow final : public SeepageSource {
  public:
    using Field = std::function<void(double x, double y, double& qx, double& qy, double& theta)>;
    explicit FieldFlow(Field field) : field_(std::move(field)) {}
    int Load(const TransportJob& job, float, float& flowTime) override {
        const TransportProblem& p = job.problem;
        for (int e = 0; e < p.ElementCount(); ++e) {
            const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
            vh::fe::IntegrationPoint points[vh::fe::kMaxIntegrationPoints];
            vh::fe::GetIntegrationPoints(points, element.integrationOrder);
            for (int g = 0; g < element.integrationOrder; ++g) {
                double n[8] = {};
                vh::fe::ComputeShapeFunctions(n, points[g].s, points[g].t, element.nodes);
                double x = 0, y = 0;
                for (int k = 0; k < 8; ++k) {
                    if (element.nodes[k] == 0) continue;
                    x += n[k] * p.nodes[static_cast<std::size_t>(element.nodes[k] - 1)].x;
                    y += n[k] * p.nodes[static_cast<std::size_t>(element.nodes[k] - 1)].y;
                }
                double qx = 0, qy = 0, theta = 0;
                field_(x, y, qx, qy, theta);
                if (!p.Active(element)) qx = qy = theta = 0;
                job.PointValue(job.run.velocity, 2, e, 0, g) = static_cast<float>(qx);
                job.PointValue(job.run.velocity, 2, e, 1, g) = static_cast<float>(qy);
                job.PointValue(job.run.waterContent, 1, e, 0, g) = static_cast<float>(theta);
            }
        }
        flowTime = 1e30f;
        return 1;
    }

  private:
    Field field_;
};

FieldFlow Uniform(double vx, double vy, double theta = 0.25) {
    return FieldFlow([=](double, double, double& qx, double& qy, double& t) {
        qx = vx * theta, qy = vy * theta, t = theta;
    });
}

// A particle at (x, y) in the element under it.
TransportParticle ParticleAt(const TransportProblem& p, double x, double y) {
    TransportParticle particle;
    particle.x = x;
    particle.y = y;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        const TransportNode &a = p.nodes[static_cast<std::size_t>(element.nodes[2] - 1)],
                            &c = p.nodes[static_cast<std::size_t>(element.nodes[0] - 1)];
        if (x > a.x && x < c.x && y > a.y && y < c.y) particle.element = e + 1;
    }
    return particle;
}

// After every saved step: where each particle stands.
class Positions final : public TransportStepResults {
  public:
    int Write(const TransportJob& job) override {
        std::vector<TransportParticle> now;
        for (const TransportParticle& particle : job.problem.particles) now.push_back(particle);
        steps.push_back(now);
        return 1;
    }
    std::vector<std::vector<TransportParticle>> steps;
};

struct Tracked {
    int result = 0;
    std::vector<RecordingChannel::Message> messages;
    std::vector<std::vector<TransportParticle>> steps;
};

Tracked Track(TransportProblem& p, SeepageSource& flow) {
    RecordingChannel channel;
    channel.active.store(true);
    TransportRunState run;
    Positions positions;
    TransportJob job(p, run, channel, &positions);
    Tracked tracked;
    if (FitTransportFunctionsAndSetNodeCodes(job) && PrepareTransportRun(job))
        tracked.result = RunParticleTracking(job, flow);
    tracked.messages = channel.messages;
    tracked.steps = positions.steps;
    return tracked;
}

// The particle goes x0 + v' t at every saved step until it reaches a side of the mesh, where it leaves
// at the time the straight path takes: oblique, and exactly along x, where a test of each component of the
// velocity on its own took the flow for none.
TEST(ParticleTracking, UniformFlowCarriesAParticleStraightToTheSideItLeavesBy) {
    struct Case {
        double vx, vy;
        double exitTime;
    };
    for (const Case c : {Case{0.3, 0.4, (10 - 1.05) / 0.4}, Case{0.5, 0, (10 - 1.05) / 0.5}}) {
        SCOPED_TRACE(c.vx);
        TransportProblem p = Grid(10, 10, 1.0, 0, 0, 30, 1.0);
        p.particles = {ParticleAt(p, 1.05, 1.05)};
        FieldFlow flow = Uniform(c.vx, c.vy);
        const Tracked tracked = Track(p, flow);
        ASSERT_EQ(tracked.result, 1) << (tracked.messages.empty() ? 0 : tracked.messages[0].id);
        for (std::size_t k = 0; k < tracked.steps.size(); ++k) {
            const TransportParticle& at = tracked.steps[k][0];
            const double t = std::min(static_cast<double>(k + 1), c.exitTime);
            EXPECT_NEAR(at.x, 1.05 + c.vx * t, 1e-4) << k;
            EXPECT_NEAR(at.y, 1.05 + c.vy * t, 1e-4) << k;
        }
        const TransportParticle& last = p.particles[0];
        EXPECT_EQ(last.element, 0);
        EXPECT_NEAR(last.elapsedTime, c.exitTime, 1e-4 * c.exitTime);
        EXPECT_NEAR(last.distance, std::hypot(c.vx, c.vy) * c.exitTime, 1e-4 * c.exitTime);
        // Once every particle has left, the run ends with the step it left in.
        EXPECT_EQ(tracked.steps.size(), static_cast<std::size_t>(std::ceil(c.exitTime)));
    }
}

// Radial flow to a well of radius 0.1 in an aquifer 10 thick of porosity 0.3 pumped at 100: from r = 20
// the travel time is pi b n (r0^2 - rw^2) / Q. The mesh is rings of sectors around the well, which is a
// hole in it: the particle leaves through the well's side.
TEST(ParticleTracking, AParticleReachesAWellInTheTravelTimeOfRadialFlow) {
    constexpr double kPi = 3.14159265358979323846;
    const double b = 10, n = 0.3, q = 100, r0 = 20, rw = 0.1;
    const int rings = 60, sectors = 72;
    TransportProblem p = Grid(0, 0, 1);  // the settings; the mesh is the rings'
    p.nodes.clear();
    p.elements.clear();
    std::vector<double> radii;
    for (int i = 0; i <= rings; ++i) radii.push_back(rw * std::pow(25 / rw, static_cast<double>(i) / rings));
    for (int i = 0; i <= rings; ++i) {
        for (int k = 0; k < sectors; ++k) {
            TransportNode node;
            node.x = static_cast<float>(radii[i] * std::cos(2 * kPi * k / sectors));
            node.y = static_cast<float>(radii[i] * std::sin(2 * kPi * k / sectors));
            p.nodes.push_back(node);
        }
    }
    const auto number = [&](int i, int k) { return i * sectors + (k % sectors) + 1; };
    for (int i = 0; i < rings; ++i) {
        for (int k = 0; k < sectors; ++k) {
            SolverElement element;
            element.thickness = 1;
            element.nodes[0] = number(i + 1, k + 1);
            element.nodes[1] = number(i, k + 1);
            element.nodes[2] = number(i, k);
            element.nodes[3] = number(i + 1, k);
            element.material = 1;
            element.integrationOrder = 4;
            p.elements.push_back(element);
        }
    }
    p.concentrations.resize(p.nodes.size());
    p.timeSteps = {{100, 100, 1}};
    const double angle = 2 * kPi * 10.5 / sectors;  // between two sectors' sides
    TransportParticle particle;
    particle.x = r0 * std::cos(angle);
    particle.y = r0 * std::sin(angle);
    for (int i = 0; i < rings; ++i)
        if (radii[i] < r0 && r0 < radii[i + 1]) particle.element = i * sectors + 10 + 1;
    p.particles = {particle};
    FieldFlow flow([&](double x, double y, double& qx, double& qy, double& theta) {
        const double r = std::hypot(x, y), darcy = q / (2 * kPi * r * b);
        qx = -darcy * x / r, qy = -darcy * y / r, theta = n;
    });
    const Tracked tracked = Track(p, flow);
    ASSERT_EQ(tracked.result, 1) << (tracked.messages.empty() ? 0 : tracked.messages[0].id);
    EXPECT_EQ(p.particles[0].element, 0);
    EXPECT_NEAR(std::hypot(p.particles[0].x, p.particles[0].y), rw, 0.01);
    const double expected = kPi * b * n * (r0 * r0 - rw * rw) / q;
    EXPECT_NEAR(expected, 37.698, 1e-3);
    EXPECT_NEAR(p.particles[0].elapsedTime, expected, 0.02 * expected);
}

// Over steady flow, a particle tracked forward and then backward for as long comes back to where it began.
TEST(ParticleTracking, ForwardThenBackwardReturnsToTheStart) {
    TransportProblem p = Grid(10, 10, 1.0, 0, 0, 4, 0.5);
    p.particles = {ParticleAt(p, 2.3, 1.7)};
    // A flow that turns: q = (0.2 + 0.02 y, 0.1 + 0.01 x).
    FieldFlow flow([](double x, double y, double& qx, double& qy, double& theta) {
        qx = 0.2 + 0.02 * y, qy = 0.1 + 0.01 * x, theta = 0.2;
    });
    ASSERT_EQ(Track(p, flow).result, 1);
    ASSERT_GT(p.particles[0].element, 0);
    const double distance = p.particles[0].distance;
    ASSERT_GT(distance, 1.5);
    p.trackingDirection = kBackwardTracking;
    p.particles[0].elapsedTime = 0;
    ASSERT_EQ(Track(p, flow).result, 1);
    EXPECT_LT(std::hypot(p.particles[0].x - 2.3, p.particles[0].y - 1.7), 1.0);
}

// A column of null elements (no water in them) and one of infinite elements: a particle leaves the flow
// system where it enters either, and the null elements' dry points do not stop the run.
TEST(ParticleTracking, AParticleLeavesIntoANullOrAnInfiniteElement) {
    for (const bool null : {true, false}) {
        SCOPED_TRACE(null ? "null" : "infinite");
        TransportProblem p = Grid(10, 2, 1.0, 0, 0, 20, 1.0);
        for (int j = 0; j < 2; ++j) {
            SolverElement& element = p.elements[static_cast<std::size_t>(5 * 2 + j)];
            if (null)
                element.material = 2;
            else
                element.infinityX = 1;
        }
        p.particles = {ParticleAt(p, 1.5, 1.2)};
        FieldFlow flow = Uniform(1.0, 0);
        const Tracked tracked = Track(p, flow);
        ASSERT_EQ(tracked.result, 1) << (tracked.messages.empty() ? 0 : tracked.messages[0].id);
        EXPECT_EQ(p.particles[0].element, 0);
        EXPECT_GE(p.particles[0].x, 5.0);
        EXPECT_LT(p.particles[0].x, 5.01);
        EXPECT_NEAR(p.particles[0].elapsedTime, 3.5, 0.01);
    }
}

// Far from the origin the moves of an eighth of a 0.1 m element are below what a float's place can hold:
// the particle still goes on, and the run ends.
TEST(ParticleTracking, CoordinatesFarFromTheOriginStillMoveTheParticle) {
    TransportProblem p = Grid(20, 20, 0.1, 5e5, 5e5, 5, 1.0);
    p.particles = {ParticleAt(p, 5e5 + 0.25, 5e5 + 0.25)};
    FieldFlow flow = Uniform(0.3, 0.4);
    const Tracked tracked = Track(p, flow);
    ASSERT_EQ(tracked.result, 1) << (tracked.messages.empty() ? 0 : tracked.messages[0].id);
    EXPECT_EQ(p.particles[0].element, 0);  // out through the top at t = 1.75 / 0.4
    EXPECT_NEAR(p.particles[0].elapsedTime, 1.75 / 0.4, 0.05);
    EXPECT_NEAR(p.particles[0].y, 5e5 + 2.0, 0.05);
}

TEST(ParticleTracking, AProblemWithoutParticlesIsRefused) {
    TransportProblem p = Grid(2, 2, 1.0);
    FieldFlow flow = Uniform(1, 0);
    const Tracked tracked = Track(p, flow);
    EXPECT_EQ(tracked.result, 0);
    ASSERT_EQ(tracked.messages.size(), 1u);
    EXPECT_EQ(tracked.messages[0].id, kMsgNoParticles);
}

}  // namespace
}  // namespace vh::transport::test

namespace vh::transport::test {
namespace {

// A node's velocity is worked out only when a particle comes to one of its elements: it is the velocity
// the whole mesh's averaging gives, beside an element of a null material and in a flow that varies.
TEST(ParticleTracking, ANodesVelocityWorkedOutOnArrivalIsTheWholeMeshs) {
    TransportProblem p = Grid(12, 8, 1.0, 0, 0, 4, 2.0);
    p.elements[static_cast<std::size_t>(6 * 8 + 3)].material = 2;
    p.particles = {ParticleAt(p, 0.5, 3.5), ParticleAt(p, 0.5, 6.2)};
    FieldFlow flow([](double x, double y, double& qx, double& qy, double& theta) {
        qx = 0.3 + 0.05 * y, qy = 0.1 * std::sin(x / 3), theta = 0.2 + 0.01 * x;
    });
    RecordingChannel channel;
    channel.active.store(true);
    TransportRunState run;
    TransportJob job(p, run, channel);
    ASSERT_TRUE(FitTransportFunctionsAndSetNodeCodes(job) && PrepareTransportRun(job));
    ASSERT_EQ(RunParticleTracking(job, flow), 1);
    const std::vector<double> lazy = run.poreVelocity;
    ASSERT_EQ(ComputeNodalPoreVelocities(job), 1);
    int compared = 0;
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        if (lazy[2 * i] == 0 && lazy[2 * i + 1] == 0) continue;  // no particle came there
        EXPECT_EQ(lazy[2 * i], run.poreVelocity[2 * i]) << i + 1;
        EXPECT_EQ(lazy[2 * i + 1], run.poreVelocity[2 * i + 1]) << i + 1;
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

}  // namespace
}  // namespace vh::transport::test
