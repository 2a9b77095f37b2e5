// Which elements take part in each step of a run, and the equations their activity leaves.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "linalg/skyline.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_equations.h"
#include "tests/stress/solve/stress_solve_test_support.h"

namespace vh::stress::test {

namespace {

// Five triangles of their own nodes (element e has nodes 3e - 2 .. 3e), with the fill steps 2, 3, -2, -3
// and 0; the last one's material has no model.
void FiveTriangles(StressProblem& p) {
    p.analysisType = 1;
    p.materials.resize(2);
    p.materials[0].model = kLinearElastic;
    p.materials[1].model = kNoModel;
    p.nodes.resize(15);
    const int fill[] = {2, 3, -2, -3, 0};
    for (int e = 0; e < 5; ++e) {
        StressSolverElement element;
        for (int k = 0; k < 3; ++k) element.nodes[k] = 3 * e + k + 1;
        element.material = e == 4 ? 2 : 1;
        element.integrationOrder = 3;
        element.fillStep = fill[e];
        p.elements.push_back(element);
    }
}

std::vector<int> States(const StressProblem& p) {
    std::vector<int> states;
    for (const StressSolverElement& e : p.elements) states.push_back(e.state);
    return states;
}

int CodeOf(const StressTestRun& run, int node, int field) {
    const int equation = run.run.numbering.nodes[static_cast<std::size_t>(node - 1)].equation[field];
    return run.run.equationCodes[static_cast<std::size_t>(equation)];
}

TEST(StressElementActivityTest, FillAndExcavationOfARunStartingAtStep3) {
    StressTestRun run;
    FiveTriangles(run.problem);
    // A prescribed x at a node of the element removed before the run, a fixed y at a node of the one
    // placed at step 3.
    run.problem.nodes[6].xType = kDisplacementCondition;
    run.problem.nodes[3].yType = kDisplacementCondition;
    run.run.startStep = 3;
    ASSERT_GT(NumberStressEquations(run.job), 0);

    UpdateElementActivity(run.job, 0);
    EXPECT_EQ(States(run.problem), (std::vector<int>{1, 0, 0, 1, 0}));
    EXPECT_EQ(run.run.counts.removed, 1);
    EXPECT_EQ(run.run.counts.activeSolid, 2);
    EXPECT_EQ(run.run.counts.largestFillStep, 3);
    EXPECT_EQ(CodeOf(run, 7, 0), vh::linalg::NODE_UNUSED);
    EXPECT_EQ(CodeOf(run, 4, 1), vh::linalg::NODE_UNUSED);
    EXPECT_EQ(CodeOf(run, 1, 0), vh::linalg::NODE_FREE);
    EXPECT_EQ(CodeOf(run, 13, 0), vh::linalg::NODE_UNUSED);  // a material of no model

    UpdateElementActivity(run.job, 3);
    EXPECT_EQ(States(run.problem), (std::vector<int>{1, 2, 0, -1, 0}));
    EXPECT_EQ(run.run.counts.added, 1);
    EXPECT_EQ(run.run.counts.removed, 1);
    EXPECT_EQ(CodeOf(run, 4, 1), vh::linalg::NODE_PRESCRIBED);
    EXPECT_EQ(CodeOf(run, 10, 0), vh::linalg::NODE_UNUSED);
    ASSERT_EQ(CountElementsByModel(run.job), 1);
    EXPECT_EQ(run.run.counts.linearElastic, 2);
    EXPECT_EQ(run.run.counts.inactive, 3);

    UpdateElementActivity(run.job, 4);
    EXPECT_EQ(States(run.problem), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(run.run.counts.added + run.run.counts.removed, 0);
}

// Steps no run reaches, the least and the largest an int holds: the element removed at the one stays for
// the whole run, the one placed at the other never comes.
TEST(StressElementActivityTest, AFillStepBeyondEveryRunLeavesTheElementAsItStarts) {
    StressTestRun run;
    FiveTriangles(run.problem);
    run.problem.elements[2].fillStep = std::numeric_limits<int>::min();
    run.problem.elements[3].fillStep = std::numeric_limits<int>::max();
    run.run.startStep = 1;
    ASSERT_GT(NumberStressEquations(run.job), 0);
    UpdateElementActivity(run.job, 0);
    EXPECT_EQ(States(run.problem), (std::vector<int>{0, 0, 1, 0, 0}));
    for (int step = 1; step <= 3; ++step) {
        UpdateElementActivity(run.job, step);
        EXPECT_EQ(run.problem.elements[2].state, 1) << "step " << step;
        EXPECT_EQ(run.problem.elements[3].state, 0) << "step " << step;
    }
}

TEST(StressElementActivityTest, RotationsOnlyAtTheNodesOfActiveMembers) {
    StressTestRun run;
    FiveTriangles(run.problem);
    for (int node : {1, 2, 4, 5}) run.problem.nodes[node - 1].rotationUnknown = 1;
    run.problem.nodes[1].rotationType = 1;
    StressSolverBeam first, second;
    first.node1 = 1;
    first.node2 = 2;
    first.active = 1;
    second.node1 = 4;
    second.node2 = 5;
    second.active = 0;
    run.problem.beams = {first, second};
    ASSERT_GT(NumberStressEquations(run.job), 0);
    UpdateElementActivity(run.job, 0);
    EXPECT_EQ(CodeOf(run, 1, 2), vh::linalg::NODE_FREE);
    EXPECT_EQ(CodeOf(run, 2, 2), vh::linalg::NODE_PRESCRIBED);
    EXPECT_EQ(CodeOf(run, 4, 2), vh::linalg::NODE_UNUSED);
}

TEST(StressElementActivityTest, NonAssociatedFlowMakesTheMatrixUnsymmetric) {
    const struct {
        float dilation;
        int symmetric;
    } cases[] = {{29.5f, 1}, {0.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dilation);
        StressTestRun run;
        FiveTriangles(run.problem);
        StressSolverMaterial& m = run.problem.materials[0];
        m.model = kElasticPlastic;
        m.q[1] = 30.0f * kDegree;
        m.q[2] = c.dilation * kDegree;
        ASSERT_GT(NumberStressEquations(run.job), 0);
        UpdateElementActivity(run.job, 0);
        ASSERT_EQ(CountElementsByModel(run.job), 1);
        EXPECT_EQ(run.run.counts.elastoPlastic, 2);
        EXPECT_EQ(run.run.symmetricMatrix, c.symmetric);
    }
}

}  // namespace

}  // namespace vh::stress::test
