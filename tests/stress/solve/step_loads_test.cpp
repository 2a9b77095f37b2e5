// A step's loads: pressure edges, nodal forces and their sums, prescribed increments, springs, self-weight
// of fill; and the equation system's solutions.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_assembly.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_pressure_edges.h"
#include "stress/solve/stress_step_loads.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// Eleven points at t = 0 to 10 with the value slope x t. A slope of 5 gives 5, 10 and 15 at the
// step ends 1, 2 and 3.
StressSolverFunction Linear(float slope, int kind) {
    StressSolverFunction f;
    for (int t = 0; t <= 10; ++t) f.points.push_back({static_cast<float>(t), slope * t, 0});
    f.pointCount = static_cast<int>(f.points.size());
    f.boundaryKind = kind;
    f.endX = 10;
    return f;
}

// A column of `rows` elements with a pressure edge on its top side (left to right); steps end at 1, 2, 3.
void ColumnWithTopEdge(MeshRun& run, int rows, bool quadratic, StressSolverPressureEdge edge) {
    // Fills in the problem but does not set up the run, so a test can still change the view,
    // thickness, functions or edge before it calls SetUp.
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    run.problem.timeSteps = {{1, 1, 1}, {1, 2, 1}, {1, 3, 1}};
    BuildColumn(run.problem, rows, quadratic, 4);
    const StressSolverElement& top = run.problem.elements.back();
    // Corners run counterclockwise from the lower left, so slots 3 and 2 are the top left and top
    // right. The edge is a copy, and its nodes are set here whatever the caller put in them.
    edge.node1 = top.nodes[3];
    edge.node2 = top.nodes[2];
    // Elements are numbered from 1 upwards, so the topmost one has the number of rows.
    edge.element1 = rows;
    run.problem.pressureEdges = {edge};
}

// The loads the step puts on each of the top side's nodes (left, right, middle), in x and y.
std::vector<double> TopLoads(MeshRun& run, int step, int component) {
    // The step must be set first, because an edge with a function takes its load from the times of
    // the current step.
    run.run.currentStep = step;
    std::vector<double> loads(static_cast<std::size_t>(run.run.equationCount), 0.0);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that has a result.
    EXPECT_EQ(AddPressureBoundaryLoads(run.job, loads), 1);
    const StressSolverElement& top = run.problem.elements.back();
    std::vector<double> out;
    // Slot 6 is the middle node of the side between slots 3 and 2. It is 0 in a four-node element,
    // which then gives two loads and not three.
    for (int slot : {3, 2, 6}) {
        if (top.nodes[slot] == 0) continue;
        const int q =
            run.run.numbering.nodes[static_cast<std::size_t>(top.nodes[slot] - 1)].equation[component];
        out.push_back(loads[static_cast<std::size_t>(q)]);
    }
    return out;
}

}  // namespace

TEST(StressPressureEdgeTest, UniformPressureSharesAlongTheEdge) {
    for (bool quadratic : {false, true}) {
        for (int view : {1, 2}) {
            MeshRun run;
            StressSolverPressureEdge edge;
            edge.kind = kNormalTangentialStress;
            edge.value1 = 12;  // a normal pressure, pushing down on the top
            ColumnWithTopEdge(run, 2, quadratic, edge);
            run.problem.view = view;
            // The thickness multiplies the load in both views. In the plane 12 x 1 x 2 = 24 is
            // shared as 12 and 12, or 4, 4 and 16. In the axisymmetric view the two-node edge
            // gives 24 x 1/6 = 4 on the axis and 24 x 1/3 = 8 at r = 1; with three nodes the
            // shares are 0, 1/6 and 1/3 of 24.
            run.problem.elements.back().thickness = 2;
            ASSERT_TRUE(run.SetUp());
            const std::vector<double> y = TopLoads(run, 1, 1);
            // Plane: p L t shared 1/2, 1/2 or 1/6, 1/6, 2/3. Axisymmetric (r from 0 to 1): p times the
            // integral of N r, 0 and 1/2 p (two nodes) or 0, 1/6 and 1/3 p (three).
            const std::vector<double> expected =
                view == 1 ? (quadratic ? std::vector<double>{-4, -4, -16} : std::vector<double>{-12, -12})
                          : (quadratic ? std::vector<double>{0, -4, -8} : std::vector<double>{-4, -8});
            // Checked before the loop, which indexes both vectors by the size of the first.
            ASSERT_EQ(y.size(), expected.size());
            for (std::size_t k = 0; k < y.size(); ++k)
                EXPECT_NEAR(y[k], expected[k], 1e-5) << quadratic << " view " << view << " node " << k;
            // A constant pressure is put on again in every step.
            EXPECT_EQ(TopLoads(run, 2, 1), y);
        }
    }
}

TEST(StressPressureEdgeTest, HydrostaticEdgeCarriesTheWatersWeight) {
    // The column's right side, 4 m of water above its base, level at y = 4 (unit weight 10).
    MeshRun run;
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    run.problem.timeSteps = {{1, 1, 1}};
    BuildColumn(run.problem, 4, true, 4);
    for (int e = 0; e < 4; ++e) {
        StressSolverPressureEdge edge;
        // For this kind value1 is the level of the fluid and value2 its unit weight, so the
        // pressure at height y is 10 x (4 - y), from 40 at the base to 0 at the top.
        edge.kind = kFluidPressure;
        edge.value1 = 4;
        edge.value2 = 10;
        // Slots 1 and 2 are the lower and upper right corners, so the four edges together cover
        // the right side from y = 0 to 4 without a gap.
        edge.node1 = run.problem.elements[static_cast<std::size_t>(e)].nodes[1];
        edge.node2 = run.problem.elements[static_cast<std::size_t>(e)].nodes[2];
        edge.element1 = e + 1;
        run.problem.pressureEdges.push_back(edge);
    }
    // Every node is freed in x, so that the sideways loads of the whole side fall on free
    // equations and can be summed.
    for (StressSolverNode& node : run.problem.nodes) node.xType = kNoNodeCondition;
    ASSERT_TRUE(run.SetUp());
    std::vector<double> loads(static_cast<std::size_t>(run.run.equationCount), 0.0);
    ASSERT_EQ(AddPressureBoundaryLoads(run.job, loads), 1);
    double force = 0, moment = 0;
    for (std::size_t n = 0; n < run.problem.nodes.size(); ++n) {
        const double fx = loads[static_cast<std::size_t>(run.run.numbering.nodes[n].equation[0])];
        force += fx;
        // The moment is taken about y = 0, so divided by the force it gives the height of the
        // resultant. A wrong share between corner and middle nodes would move this height even
        // where the total of 80 is right.
        moment += fx * run.problem.nodes[n].y;
    }
    EXPECT_NEAR(force, -10 * 16 / 2.0, 1e-4);    // gamma h^2 / 2, pushing in
    EXPECT_NEAR(moment / force, 4 / 3.0, 1e-5);  // at h / 3 above the base
}

TEST(StressPressureEdgeTest, RisingLevelLoadsWhatItPasses) {
    MeshRun run;
    StressSolverPressureEdge edge;
    edge.kind = kFluidPressure;
    edge.value2 = 10;
    edge.function1 = 1;
    ColumnWithTopEdge(run, 1, false, edge);  // the top at y = 1
    // Level 0.5 at t = 1, 2.5 at t = 2, 3 at t = 3.
    StressSolverFunction level;
    // The points are {time, level}. The edge sets no value1, since its function 1 gives the level.
    level.points = {{0, 0.5f, 0}, {1, 0.5f, 0}, {2, 2.5f, 0}, {3, 3, 0}};
    level.pointCount = 4;
    level.boundaryKind = kEdgeFluidElevation;
    run.problem.boundaryFunctions = {level};
    ASSERT_TRUE(run.SetUp());
    EXPECT_EQ(TopLoads(run, 1, 1), (std::vector<double>{0, 0}));  // below the top
    // In this step the level goes from 0.5 to 2.5, so the expected load on the side of length 1 is
    // 2 x 10 = 20, downwards, 10 at each of the two nodes.
    const std::vector<double> rise = TopLoads(run, 2, 1);         // past it by 2: the whole rise x gamma
    for (double v : rise) EXPECT_NEAR(v, -2 * 10 / 2.0, 1e-4);
}

TEST(StressPressureEdgeTest, EdgeIsLoadedOnlyOnTheBoundaryOfThePresentMesh) {
    MeshRun run;
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    run.problem.timeSteps = {{1, 1, 1}, {1, 2, 1}};
    BuildColumn(run.problem, 2, false, 4);
    // A negative fill step takes the element away: the upper one is there in step 1 and gone from
    // step 2 on.
    run.problem.elements[1].fillStep = -2;
    StressSolverPressureEdge edge;
    edge.kind = kNormalTangentialStress;
    edge.value1 = 10;
    edge.node1 = run.problem.elements[0].nodes[3];
    edge.node2 = run.problem.elements[0].nodes[2];
    // The edge lies between the two elements, and both are named. With both present it is inside
    // the mesh and carries nothing; once one is gone it is a boundary.
    edge.element1 = 1;
    edge.element2 = 2;
    run.problem.pressureEdges = {edge};
    ASSERT_TRUE(run.SetUp());
    // The activity of the step must be brought up to date before the loads are added, since it
    // decides whether the edge counts as a boundary.
    UpdateElementActivity(run.job, 1);
    std::vector<double> loads(static_cast<std::size_t>(run.run.equationCount), 0.0);
    run.run.currentStep = 1;
    ASSERT_EQ(AddPressureBoundaryLoads(run.job, loads), 1);
    for (double v : loads) EXPECT_EQ(v, 0);
    UpdateElementActivity(run.job, 2);
    run.run.currentStep = 2;
    ASSERT_EQ(AddPressureBoundaryLoads(run.job, loads), 1);
    double sum = 0;
    // The pressure 10 on a side of length and thickness 1 gives 10 in all. A load put on through
    // both elements would sum to 20.
    for (double v : loads) sum += v;
    EXPECT_NEAR(sum, -10, 1e-5);  // once, through the element that stays

    // Along a member, with one of its two elements active: still loaded once.
    run.problem.pressureEdges[0].alongBeam = 1;
    // Loads are added to what the vector holds. Without this the 10 of the check before would stay
    // and the sum would be -20.
    std::fill(loads.begin(), loads.end(), 0.0);
    ASSERT_EQ(AddPressureBoundaryLoads(run.job, loads), 1);
    sum = 0;
    for (double v : loads) sum += v;
    EXPECT_NEAR(sum, -10, 1e-5);
}

TEST(StressPressureEdgeTest, AnEdgeThatCannotBeLoadedFailsTheStep) {
    {
        MeshRun run;
        StressSolverPressureEdge edge;
        edge.kind = kNormalTangentialStress;
        edge.function1 = 1;  // a function without points
        ColumnWithTopEdge(run, 1, false, edge);
        // Function 1 exists but has no points, so no value can be taken from it. The step must
        // fail with a message and not go on with a load of 0.
        run.problem.boundaryFunctions = {StressSolverFunction{}};
        ASSERT_TRUE(run.SetUp());
        std::vector<double> loads(static_cast<std::size_t>(run.run.equationCount), 0.0);
        run.run.currentStep = 1;
        EXPECT_EQ(AddPressureBoundaryLoads(run.job, loads), 0);
        EXPECT_EQ(run.MessageIds(), std::vector<int>{kMsgFunctionNumberNotPositive});
    }
    {
        MeshRun run;
        StressSolverPressureEdge edge;
        edge.kind = kNormalTangentialStress;
        edge.value1 = 1;
        ColumnWithTopEdge(run, 1, false, edge);
        // From the top left to the lower right corner is a diagonal and no side of the element, so
        // there is no edge to integrate over.
        run.problem.pressureEdges[0].node2 = run.problem.elements[0].nodes[1];  // across the element
        ASSERT_TRUE(run.SetUp());
        std::vector<double> loads(static_cast<std::size_t>(run.run.equationCount), 0.0);
        run.run.currentStep = 1;
        EXPECT_EQ(AddPressureBoundaryLoads(run.job, loads), 0);
        EXPECT_EQ(run.MessageIds(), std::vector<int>{kMsgPressureEdgeUndefined});
    }
}

TEST(StressStepLoadsTest, NodalForcesAccumulateOverTheSteps) {
    // Without a function the value 10 is an increment, added in each step: 10, 20, 30. With
    // function 1 the function's value at the step's end is the total reached, 5, 10, 15, and the
    // node's own 10 is not used.
    const struct {
        int function;
        float expected[3];
    } cases[] = {{0, {10, 20, 30}}, {1, {5, 10, 15}}};
    for (const auto& c : cases) {
        MeshRun run;
        run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
        run.problem.timeSteps = {{1, 1, 1}, {1, 2, 1}, {1, 3, 1}};
        run.problem.boundaryFunctions = {Linear(5, kNodalXForce)};
        BuildColumn(run.problem, 1, false, 4);
        StressSolverNode& top = run.problem.nodes[2];  // a top corner, free in y
        top.yType = kForceCondition;
        top.yValue = 10;
        top.yFunction = static_cast<std::uint8_t>(c.function);
        ASSERT_TRUE(run.SetUp());
        // The steps run in order on one run, because yForce carries the sum from each step to the
        // next.
        for (int step = 1; step <= 3; ++step) {
            ASSERT_TRUE(run.LinearStep(step));
            AccumulateNodalForces(run.job, run.vectors);
            EXPECT_NEAR(run.problem.nodes[2].yForce, c.expected[step - 1], 1e-4) << c.function << " " << step;
        }
    }
}

TEST(StressStepLoadsTest, PrescribedIncrementsAndSprings) {
    MeshRun run;
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    BuildColumn(run.problem, 1, false, 4);
    StressSolverNode& top = run.problem.nodes[2];
    top.yType = kDisplacementCondition;
    top.yValue = 0.01f;
    StressSolverNode& other = run.problem.nodes[3];
    other.yType = kSpringCondition;
    // A spring is given by a negative value: -500 adds 500 to the diagonal term of its equation.
    other.yValue = -500;
    ASSERT_TRUE(run.SetUp());
    run.run.currentStep = 1;
    const int prescribed = run.run.numbering.nodes[2].equation[1];
    const int spring = run.run.numbering.nodes[3].equation[1];
    // Called with 1, the assembly puts the prescribed increment on the right-hand side; called
    // with 2 below, it puts 0 there, so that the increment is not imposed twice within a step.
    ASSERT_EQ(AssembleGlobalStiffness(run.job, run.system, run.vectors, 1, nullptr), 1);
    EXPECT_FLOAT_EQ(run.vectors.rightHandSide[static_cast<std::size_t>(prescribed)], 0.01f);
    const double withSpring = run.system.Term(spring, spring);
    // Taking the spring off and assembling again leaves its 500 as the only difference between the
    // two diagonal terms. This holds only because each assembly starts the matrix afresh.
    run.problem.nodes[3].yType = kNoNodeCondition;
    ASSERT_EQ(AssembleGlobalStiffness(run.job, run.system, run.vectors, 2, nullptr), 1);
    EXPECT_EQ(run.vectors.rightHandSide[static_cast<std::size_t>(prescribed)], 0);
    EXPECT_NEAR(withSpring - run.system.Term(spring, spring), 500, 1e-9);

    // The solution imposes the prescribed increment exactly.
    run.problem.nodes[3].yType = kSpringCondition;
    // Cleared so that nothing but the prescribed increment drives the solution.
    std::fill(run.vectors.rightHandSide.begin(), run.vectors.rightHandSide.end(), 0.0);
    ASSERT_EQ(AssembleGlobalStiffness(run.job, run.system, run.vectors, 1, nullptr), 1);
    // Solve replaces the right-hand side by the solution, so from here on rightHandSide holds
    // displacements.
    ASSERT_EQ(run.system.Solve(run.job, run.vectors.rightHandSide), 1);
    // Compared without a tolerance: the increment is stored as a float, and its double value must
    // come back bit for bit.
    EXPECT_EQ(run.vectors.rightHandSide[static_cast<std::size_t>(prescribed)], static_cast<double>(0.01f));
    // The spring's reaction joins the step's loads, and the norm stays a number.
    run.vectors.appliedLoadNorm = 0;
    // Needs the solved displacements in rightHandSide. The norm starts at 0, so the spring's
    // reaction is its sole part and the norm equals the reaction's absolute value.
    ASSERT_EQ(ApplySpringForces(run.job, run.vectors), 1);
    const double reaction = run.vectors.stepLoadVector[static_cast<std::size_t>(spring)];
    EXPECT_NEAR(reaction, -500 * run.vectors.rightHandSide[static_cast<std::size_t>(spring)], 1e-12);
    EXPECT_NEAR(run.vectors.appliedLoadNorm, std::fabs(reaction), 1e-12);
}

TEST(StressStepLoadsTest, FillWeighsAtItsStepAndIdleNodesGetNothing) {
    MeshRun run;
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 20)};
    run.problem.timeSteps = {{1, 1, 1}, {1, 2, 1}, {1, 3, 1}};
    BuildColumn(run.problem, 2, false, 4);
    // A positive fill step puts the element in at that step; before it the element has no weight
    // and its own nodes take no load.
    run.problem.elements[1].fillStep = 3;
    StressSolverNode& top = run.problem.nodes[5];  // a corner of the fill alone
    top.yType = kForceCondition;
    top.yValue = 7;
    ASSERT_TRUE(run.SetUp());
    // Gives the sum of a step's load vector. The activity comes before the loads, as the loads
    // depend on which elements have just come in. The steps must be asked for in order, 1 to 3, as
    // a run goes through them. Each element is 1 x 1 with unit weight 20, so it weighs 20, put on
    // once, at the step it appears in: step 2 therefore adds nothing.
    const auto weight = [&](int step) {
        run.run.currentStep = step;
        UpdateElementActivity(run.job, step);
        EXPECT_EQ(BuildStepLoadVector(run.job, run.layout, run.vectors), 1);
        double sum = 0;
        for (double v : run.vectors.stepLoadVector) sum += v;
        return sum;
    };
    EXPECT_NEAR(weight(1), -20.0 / 2, 1e-9);  // the lower element's top half (its base is fixed)
    EXPECT_NEAR(weight(2), 0, 1e-9);          // nothing, and no force at the fill's node yet
    EXPECT_NEAR(weight(3), -20.0 + 7, 1e-9);  // the whole fill: its nodes are all free in y
}

TEST(StressEquationSystemTest, SolvesAgainstDenseElimination) {
    for (int symmetric : {1, 0}) {
        MeshRun run;
        run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 20)};
        BuildColumn(run.problem, 2, true, 9);
        ASSERT_TRUE(run.SetUp());
        // Has to be set before LayOut is called again, because the layout made by SetUp was for
        // the run's former setting.
        run.run.symmetricMatrix = symmetric;
        ASSERT_TRUE(run.system.LayOut(run.job, run.layout));
        run.run.currentStep = 1;
        ASSERT_EQ(BuildStepLoadVector(run.job, run.layout, run.vectors), 1);
        ASSERT_EQ(AssembleGlobalStiffness(run.job, run.system, run.vectors, 1, nullptr), 1);
        std::vector<int> free;
        for (int q = 0; q < run.run.equationCount; ++q) {
            // Code 0 marks a free equation. The dense system holds these alone, which gives the
            // same solution only as long as the prescribed displacements are 0.
            if (run.run.equationCodes[static_cast<std::size_t>(q)] == 0) free.push_back(q);
        }
        const int n = static_cast<int>(free.size());
        Eigen::MatrixXd a(n, n);
        Eigen::VectorXd b(n);
        for (int i = 0; i < n; ++i) {
            b(i) = run.vectors.stepLoadVector[static_cast<std::size_t>(free[i])];
            // The terms are copied before Solve runs, so the comparison does not depend on what
            // the solver leaves in its matrix.
            for (int j = 0; j < n; ++j) a(i, j) = run.system.Term(free[i], free[j]);
        }
        const Eigen::VectorXd expected = a.fullPivLu().solve(b);
        // A copy, since Solve overwrites the vector it is given with the solution.
        std::vector<double> x = run.vectors.stepLoadVector;
        ASSERT_EQ(run.system.Solve(run.job, x), 1);
        // The tolerance is scaled by the norm of the whole solution, so a displacement near 0 is
        // not held to its own tiny size.
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(x[static_cast<std::size_t>(free[i])], expected(i), 1e-10 * expected.norm())
                << symmetric;
    }
}

TEST(StressEquationSystemTest, ZeroPivotAndNonPositiveDiagonal) {
    MeshRun run;
    run.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    BuildColumn(run.problem, 1, false, 4);
    ASSERT_TRUE(run.SetUp());
    run.run.currentStep = 1;
    run.system.Zero();  // nothing assembled: every free pivot is 0
    // For a load/deformation run the result is 0 while the diagonal holds zeros and 1 once the
    // elastic stiffness is assembled, as checked below; callers must go by these values.
    EXPECT_EQ(run.system.HasNonPositiveDiagonal(run.job), 0);
    std::vector<double> x(static_cast<std::size_t>(run.run.equationCount), 1.0);
    EXPECT_EQ(run.system.Solve(run.job, x), 0);
    EXPECT_EQ(run.MessageIds(), std::vector<int>{kMsgZeroDiagonal});
    ASSERT_EQ(AssembleGlobalStiffness(run.job, run.system, run.vectors, 1, nullptr), 1);
    EXPECT_EQ(run.system.HasNonPositiveDiagonal(run.job), 1);

    // Consolidation's unsymmetric system names the equation whose pivot fails.
    run.problem.analysisType = 4;
    // Only the type and the symmetry change. The equations stay as SetUp numbered them, and the
    // matrix has to be laid out again for unsymmetric storage.
    run.run.symmetricMatrix = 0;
    ASSERT_EQ(run.system.LayOut(run.job, run.layout), 1);
    run.system.Zero();
    // The message of the first failed solution would otherwise be counted with the one expected
    // here.
    run.channel.messages.clear();
    EXPECT_EQ(run.system.Solve(run.job, x), 0);
    ASSERT_EQ(run.channel.messages.size(), 1u);
    EXPECT_EQ(run.channel.messages[0].first, kMsgZeroDiagonal);
    EXPECT_NE(run.channel.messages[0].second.find("at equation no. "), std::string::npos);
    ASSERT_EQ(AssembleGlobalStiffness(run.job, run.system, run.vectors, 1, nullptr), 1);
    EXPECT_EQ(run.system.HasNonPositiveDiagonal(run.job), 0);  // a load/deformation test only
}

}  // namespace vh::stress::test
