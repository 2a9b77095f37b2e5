// Beams and bars run headless: a cantilever and a bar against their closed forms, with and without mid-side
// nodes, the root's moment and reaction in the displacement file, and the moment of a step that was not
// saved kept in the total of the next.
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

// A row of five unit squares of no material along the x axis, a member along each bottom side (with its
// mid-side node when quadratic), the root node (0, 0) fixed with its rotation; `load` at the tip (5, 0)
// in x or y, over the steps given.
class MemberRun : public StressTestRun {
  public:
    MemberRun(bool quadratic, std::uint8_t kind) {
        problem.dataFilePath = folder + "/beam.stv";
        problem.analysisType = 1;
        problem.view = 1;
        problem.timeSteps = {{1, 1, 1}};
        StressSolverMaterial none;
        none.model = kNoModel;
        problem.materials = {none};
        std::vector<int> bottom, top, middle;
        for (int i = 0; i <= 5; ++i) {
            bottom.push_back(AddNode(problem, static_cast<float>(i), 0));
            top.push_back(AddNode(problem, static_cast<float>(i), 1));
            if (quadratic && i < 5) middle.push_back(AddNode(problem, i + 0.5f, 0));
        }
        for (int i = 0; i < 5; ++i) {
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
            beam.length = 1;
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
        tip = bottom[5];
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
