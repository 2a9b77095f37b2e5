// Beams and bars run headless: a cantilever, a beam on springs and a bar against their closed forms, with
// and without mid-side nodes, the root's moment and reaction in the displacement file, and the moment of a
// step that was not saved kept in the total of the next.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_member_direction.h"
#include "stress/solve/stress_run.h"
#include "stress/solve/stress_start.h"
#include "stress/solve/stress_structural_elements.h"
#include "tests/stress/solve/result_text.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

constexpr float kLength = 5, kEI = 1e4f, kEA = 1e6f;

// A row of `count` squares `size` wide of no material along the x axis, a member along each bottom side
// (with its mid-side node when quadratic), the root node (0, 0) fixed with its rotation; the tip is the
// last node of the row.
class MemberRun : public StressTestRun {
  public:
    MemberRun(bool quadratic, std::uint8_t kind, int count = 5, float size = 1) {
        problem.dataFilePath = folder + "/beam.stv";
        problem.analysisType = 1;
        problem.view = 1;
        problem.timeSteps = {{1, 1, 1}};
        StressSolverMaterial none;
        none.model = kNoModel;
        problem.materials = {none};
        std::vector<int> bottom, top, middle;
        for (int i = 0; i <= count; ++i) {
            bottom.push_back(AddNode(problem, static_cast<float>(i) * size, 0));
            top.push_back(AddNode(problem, static_cast<float>(i) * size, size));
            if (quadratic && i < count) middle.push_back(AddNode(problem, (i + 0.5f) * size, 0));
        }
        for (int i = 0; i < count; ++i) {
            StressSolverElement e;
            e.nodes[0] = bottom[i];
            e.nodes[1] = bottom[i + 1];
            e.nodes[2] = top[i + 1];
            e.nodes[3] = top[i];
            e.material = 1;
            e.integrationOrder = 4;
            e.thickness = 1;
            problem.elements.push_back(e);
            StressSolverBeam beam;
            beam.node1 = bottom[i];
            beam.node2 = bottom[i + 1];
            beam.midsideNode = quadratic ? middle[i] : 0;
            beam.element1 = i + 1;
            beam.ea = kEA;
            beam.ei = kind == kBendingMember ? kEI : 0;
            beam.length = size;
            beam.kind = kind;
            beam.active = 1;
            problem.beams.push_back(beam);
        }
        for (StressSolverNode& node : problem.nodes) {
            if (node.y != 0) continue;
            node.rotationUnknown = kind == kBendingMember;
            // A bar carries no load across itself: its nodes are held in y by stiff springs.
            if (kind == kBarMember) {
                node.yType = kSpringCondition;
                node.yValue = 1e6f;
            }
        }
        root = bottom[0];
        tip = bottom[static_cast<std::size_t>(count)];
        StressSolverNode& r = problem.nodes[static_cast<std::size_t>(root - 1)];
        r.xType = kDisplacementCondition;
        if (kind == kBendingMember) {
            r.yType = kDisplacementCondition;
            r.rotationType = 1;
        }
    }
    int Run() { return PrepareStressStart(job, work.layout) ? RunStressAnalysis(job, work) : 0; }
    // The row of a node in the displacement file of the step.
    StressNodeResultRow Row(int step, int node) const {
        const std::vector<std::string> rows =
            ResultRows(folder + "/beam." + (step < 10 ? "d0" : "d") + std::to_string(step));
        StressNodeResultRow row;
        EXPECT_TRUE(ParseStressNodeResultRow(rows.at(static_cast<std::size_t>(node - 1)).c_str(), row));
        return row;
    }
    StressRunWork work;
    int root = 0, tip = 0;
};

}  // namespace

TEST(StressStructuralTest, ACantileverMeetsBeamTheory) {
    const double w = 10 * kLength * kLength * kLength / (3 * kEI), theta = 10 * kLength * kLength / (2 * kEI);
    EXPECT_NEAR(w, 4.1667e-2, 1e-6);
    EXPECT_NEAR(theta, 1.25e-2, 1e-9);
    for (const bool quadratic : {false, true}) {
        MemberRun t(quadratic, kBendingMember);
        StressSolverNode& tip = t.problem.nodes[static_cast<std::size_t>(t.tip - 1)];
        tip.yType = kForceCondition;
        tip.yValue = 10;
        ASSERT_EQ(t.Run(), 1) << t.MessageIds().size();
        const StressNodeResultRow atTip = t.Row(1, t.tip), atRoot = t.Row(1, t.root);
        EXPECT_NEAR(atTip.displacementY, w, 1e-4 * w) << quadratic;
        ASSERT_TRUE(atTip.hasRotation);
        EXPECT_NEAR(atTip.rotation, theta, 1e-4 * theta);
        EXPECT_NEAR(atRoot.moment, 50, 50e-4);
        // The support holds the tip's load.
        EXPECT_NEAR(atRoot.forceY, -10, 1e-4);
    }
}

TEST(StressStructuralTest, AFixedBeamUnderAUniformLoadKeepsOneSignConventionAlong) {
    // 5 m fixed at both ends, 12 kN/m lumped onto its nodes: -qL^2/12 at the supports, +qL^2/24 at mid-span,
    // whichever member's end reaches a node first.
    constexpr int kCount = 20;
    constexpr float kH = kLength / kCount, kQ = 12;
    MemberRun t(false, kBendingMember, kCount, kH);
    StressSolverNode& tip = t.problem.nodes[static_cast<std::size_t>(t.tip - 1)];
    tip.yType = kDisplacementCondition;
    tip.rotationType = 1;
    int middle = 0;
    for (int n = 1; n <= t.problem.NodeCount(); ++n) {
        StressSolverNode& node = t.problem.nodes[static_cast<std::size_t>(n - 1)];
        if (node.y != 0) continue;
        if (std::fabs(node.x - kLength / 2) < 1e-4f) middle = n;
        if (n == t.root || n == t.tip) continue;
        node.yType = kForceCondition;
        node.yValue = -kQ * kH;
    }
    ASSERT_GT(middle, 0);
    ASSERT_EQ(t.Run(), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
    const double ends = kQ * kLength * kLength / 12, span = kQ * kLength * kLength / 24;
    EXPECT_NEAR(t.Row(1, t.root).moment, -ends, 0.01 * ends);
    EXPECT_NEAR(t.Row(1, t.tip).moment, -ends, 0.01 * ends);
    EXPECT_NEAR(t.Row(1, middle).moment, span, 0.01 * span);
    const double w = kQ * std::pow(kLength, 4) / (384 * kEI);
    EXPECT_NEAR(-t.Row(1, middle).displacementY, w, 0.01 * w);
}

TEST(StressStructuralTest, AStepNotSavedStillAddsItsMoment) {
    MemberRun t(false, kBendingMember);
    t.problem.timeSteps = {{1, 1, 0}, {1, 2, 1}};
    StressSolverNode& tip = t.problem.nodes[static_cast<std::size_t>(t.tip - 1)];
    tip.yType = kForceCondition;
    tip.yValue = 5;  // a constant force is applied again at every step
    ASSERT_EQ(t.Run(), 1);
    const StressNodeResultRow atRoot = t.Row(2, t.root);
    EXPECT_NEAR(atRoot.moment, 50, 50e-4);
    EXPECT_NEAR(atRoot.forceY, -10, 1e-4);
}

TEST(StressStructuralTest, ABarStretchesByPLOverEA) {
    for (const bool quadratic : {false, true}) {
        MemberRun t(quadratic, kBarMember);
        StressSolverNode& tip = t.problem.nodes[static_cast<std::size_t>(t.tip - 1)];
        tip.xType = kForceCondition;
        tip.xValue = 100;
        ASSERT_EQ(t.Run(), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);
        const double delta = 100 * kLength / kEA;
        EXPECT_NEAR(t.Row(1, t.tip).displacementX, delta, 1e-4 * delta) << quadratic;
        EXPECT_FALSE(t.Row(1, t.tip).hasRotation);
        // Its axial force along the whole bar.
        EXPECT_NEAR(t.problem.beams[0].axialForce[0], -100, 1e-3);
    }
}

TEST(StressStructuralTest, ABeamOnSpringsMeetsTheWinklerSolution) {
    // 20 m of beam on nodal springs k h (k 1e4 kN/m2, h 0.25 m, half at the two ends), 100 kN at the middle:
    // w = P beta / 2k e^(-beta x) (cos beta x + sin beta x), beta = (k / 4 EI)^(1/4).
    constexpr int kCount = 80;
    constexpr float kH = 0.25f, kK = 1e4f, kP = 100;
    MemberRun t(false, kBendingMember, kCount, kH);
    for (StressSolverNode& node : t.problem.nodes) {
        if (node.y != 0) continue;
        node.xType = node.rotationType = 0;
        node.yType = kSpringCondition;
        node.yValue = kK * kH * (node.x == 0 || node.x == kCount * kH ? 0.5f : 1.0f);
    }
    // The load comes down a stiff bar onto the middle node, whose spring stays; the middle node holds the
    // row in x, a soft spring the bar's top.
    int middle = 0, above = 0;
    for (int n = 1; n <= t.problem.NodeCount(); ++n) {
        const StressSolverNode& node = t.problem.nodes[static_cast<std::size_t>(n - 1)];
        if (node.x != kCount / 2 * kH) continue;
        (node.y == 0 ? middle : above) = n;
    }
    ASSERT_GT(middle, 0);
    ASSERT_GT(above, 0);
    t.problem.nodes[static_cast<std::size_t>(middle - 1)].xType = kDisplacementCondition;
    StressSolverNode& top = t.problem.nodes[static_cast<std::size_t>(above - 1)];
    top.xType = kSpringCondition;
    top.xValue = 1;
    top.yType = kForceCondition;
    top.yValue = -kP;
    StressSolverBeam bar = t.problem.beams[kCount / 2];
    bar.node1 = middle;
    bar.node2 = above;
    bar.midsideNode = 0;
    bar.kind = kBarMember;
    bar.ei = 0;
    bar.ea = 1e9f;
    bar.angle = 1.5707964f;
    t.problem.beams.push_back(bar);
    ASSERT_EQ(t.Run(), 1) << (t.MessageIds().empty() ? 0 : t.MessageIds()[0]);

    const double beta = std::pow(kK / (4 * kEI), 0.25);
    const double w0 = kP * beta / (2 * kK), m0 = kP / (4 * beta);
    EXPECT_NEAR(w0, 3.5355e-3, 1e-7);
    EXPECT_NEAR(m0, 35.355, 1e-3);
    const StressNodeResultRow atLoad = t.Row(1, middle);
    const StressSolverNode& loaded = t.problem.nodes[static_cast<std::size_t>(middle - 1)];
    EXPECT_NEAR(-atLoad.displacementY, w0, 0.01 * w0);
    EXPECT_NEAR(std::fabs(atLoad.moment), m0, 0.02 * m0);
    // Along the half to the right: the deflection at 2 m and the first point where it crosses zero.
    const double w2 = w0 * std::exp(-2 * beta) * (std::cos(2 * beta) + std::sin(2 * beta));
    EXPECT_NEAR(w2, 9.8307e-4, 1e-7);
    double previousX = 0, previousW = 0, crossing = 0;
    for (int n = 1; n <= t.problem.NodeCount(); ++n) {
        const StressSolverNode& node = t.problem.nodes[static_cast<std::size_t>(n - 1)];
        const double x = node.x - loaded.x;
        if (node.y != 0 || x < 0) continue;
        const double w = -t.Row(1, n).displacementY;
        if (std::fabs(x - 2) < 1e-4) {
            EXPECT_NEAR(w, w2, 0.02 * w2);
        }
        if (crossing == 0 && x > 0 && previousW > 0 && w <= 0)
            crossing = previousX + (x - previousX) * previousW / (previousW - w);
        previousX = x;
        previousW = w;
    }
    // Read between nodes along a straight line: within a tenth of their spacing.
    EXPECT_NEAR(crossing, 3 * std::acos(-1.0) / (4 * beta), kH / 10);
    EXPECT_NEAR(3 * std::acos(-1.0) / (4 * beta), 3.332, 1e-3);
}

TEST(StressStructuralTest, DirectionCosinesSnapTogether) {
    const struct {
        float degrees;
        float c, s;
    } cases[] = {{0.03f, 1, 0}, {90.03f, 0, 1}, {180, -1, 0}, {-90, 0, -1}};
    for (const auto& c : cases) {
        const MemberDirection d = MemberDirectionOf(c.degrees * 0.017453292f);
        EXPECT_EQ(d.c, c.c) << c.degrees;
        EXPECT_EQ(d.s, c.s) << c.degrees;
    }
    // Between a sixteenth of a degree and two and a half degrees neither is snapped: the rotation stays
    // orthogonal.
    for (const float degrees : {0.1f, 1.0f, 2.5f, 88.0f}) {
        const MemberDirection d = MemberDirectionOf(degrees * 0.017453292f);
        EXPECT_NEAR(d.c * d.c + d.s * d.s, 1.0f, 1e-6f) << degrees;
        EXPECT_NE(d.s, 0.0f);
        EXPECT_NE(d.c, 0.0f);
    }
}

TEST(StressStructuralTest, ATurnedMemberIsTheTurnedMatrix) {
    // A beam along y is the beam along x turned by 90 degrees: x and y swap, with a sign.
    MemberRun t(false, kBendingMember);
    double along[81], turned[81];
    ASSERT_TRUE(FormMemberStiffness(t.problem, 0, along));
    t.problem.beams[0].angle = 1.5707964f;
    ASSERT_TRUE(FormMemberStiffness(t.problem, 0, turned));
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            EXPECT_NEAR(turned[9 * (3 * a) + 3 * b], along[9 * (3 * a + 1) + 3 * b + 1], 1e-6);
            EXPECT_NEAR(turned[9 * (3 * a + 1) + 3 * b + 1], along[9 * (3 * a) + 3 * b], 1e-6);
            EXPECT_NEAR(turned[9 * (3 * a) + 3 * b + 2], -along[9 * (3 * a + 1) + 3 * b + 2], 1e-6);
        }
    }
}

}  // namespace vh::stress::test
