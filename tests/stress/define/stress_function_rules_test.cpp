// The stress function rules: the points each kind takes, what a boundary function's change of kind does
// to the nodes and sides that use it, the functions that may not be deleted, and the value at a load step.
#include "stress/define/functions/stress_function_rules.h"

#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "stress/define/datafile/stress_data_file.h"
#include "stress/define/problem/stress_fields.h"
#include "tests/stress/define/stress_file_test_support.h"

using namespace vh::definecore;
using namespace vh::stress;

namespace {

// The tests share one loaded file, and the node, side and function numbers they expect are those
// of its tables.
class StressFunctionRulesTest : public StressFileTest {
  protected:
    void SetUp() override {
        // The base goes first: it installs the message handler and makes the problem that the load
        // then fills.
        StressFileTest::SetUp();
        ASSERT_EQ(LoadStressDataFile(StressFixturePath("define/every_section.stv"), problem), 1);
    }
};

TEST_F(StressFunctionRulesTest, PointsOutsideTheirKindAreCorrectedAndRefusedWhenReported) {
    struct Case {
        const char* what;
        int kind, boundaryKind;
        double x, y;
        double expectedX, expectedY;
        bool refused;
    };
    // The lower limit depends on the kind: a spring constant of 0 or less becomes 1e-20, an
    // H-Modulus of 0 becomes 1e-10, and a time of -2 becomes 0 while its value of 7 stays. A
    // B-Coefficient point passes unchanged.
    const Case cases[] = {
        {"a spring constant of 0", kBoundaryFunction, kNodalXSpring, 0.5, 0.0, 0.5, 1e-20, true},
        {"a negative spring constant", kBoundaryFunction, kNodalYSpring, -1.0, -3.0, -1.0, 1e-20, true},
        {"a spring at a negative displacement", kBoundaryFunction, kNodalXSpring, -1.0, 5.0, -1.0, 5.0,
         false},
        {"a negative time", kBoundaryFunction, kEdgeNormalStress, -2.0, 7.0, 0.0, 7.0, true},
        {"a time of 0", kBoundaryFunction, kNodalXForce, 0.0, -7.0, 0.0, -7.0, false},
        {"an H-Modulus of 0", kHModulusFunction, 0, -5.0, 0.0, -5.0, 1e-10, true},
        {"any B-Coefficient", kBCoefficientFunction, 0, -5.0, -1.0, -5.0, -1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without reporting, a bad point is corrected silently and the result is 1. With reporting
        // it is corrected to the same values, but one message is shown and the result is 0.
        for (const bool report : {false, true}) {
            messages.clear();
            // Copied afresh for each pass, because the check changes x and y in place and a second
            // pass would otherwise see a point already corrected.
            double x = c.x, y = c.y;
            EXPECT_EQ(CheckStressFunctionPoint(c.kind, c.boundaryKind, x, y, report),
                      report && c.refused ? 0 : 1);
            // Compared exactly, since a value is either left alone or set to a fixed limit.
            EXPECT_EQ(x, c.expectedX);
            EXPECT_EQ(y, c.expectedY);
            EXPECT_EQ(messages.size(), report && c.refused ? 1u : 0u);
        }
    }
}

// Zero itself is allowed: a pressure of 5 is refused with one message, 0 passes without any. The
// same 5 is fine for a B-Coefficient.
TEST_F(StressFunctionRulesTest, AnHModulusPointAbovePressureZeroIsRefused) {
    EXPECT_EQ(CheckTypedStressFunctionPoint(kHModulusFunction, 5.0, nullptr), 0);
    EXPECT_EQ(messages.size(), 1u);
    messages.clear();
    EXPECT_EQ(CheckTypedStressFunctionPoint(kHModulusFunction, 0.0, nullptr), 1);
    EXPECT_EQ(CheckTypedStressFunctionPoint(kBCoefficientFunction, 5.0, nullptr), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(StressFunctionRulesTest, AChangeOfKindFollowsOntoTheNodesAndSidesUsingTheFunction) {
    // Function 2 is an X force (kind 3) at node 3; function 3 an x-stress on side 10-11.
    struct Case {
        const char* what;
        int number, newKind;
        int xType, xFunction;
        int warning;
    };
    const Case cases[] = {
        {"force to displacement", 2, kNodalXDisplacement, kDisplacementCondition, 2, 0},
        {"force to spring", 2, kNodalXSpring, kSpringCondition, 2, 0},
        {"x to y: the X condition goes", 2, kNodalYDisplacement, kNoNodeCondition, 0, 0},
        {"node to edge: the X condition goes", 2, kEdgeXStress, kNoNodeCondition, 0, kNodeToEdgeKindMessage},
    };
    // Each case alters the tables, so each one starts again from this copy.
    const ProblemState loaded = problem;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        problem = loaded;
        // The old kind is read, and the warning asked for, before the change is applied;
        // afterwards the function would already carry the new kind.
        const int oldKind = problem.tables.functions[kBoundaryFunction - 1].Slot(c.number).boundaryType;
        EXPECT_EQ(BoundaryKindChangeWarning(problem, c.number, oldKind, c.newKind), c.warning);
        // A change within X kinds keeps function 2 at the node and replaces just the condition
        // type. A change to a Y or edge kind clears both type and function, and of these two the
        // edge kind alone has a warning.
        ApplyBoundaryKindChange(problem, c.number, c.newKind);
        const StressNodeFields& f = Stress(MeshOf(problem.tables).nodes.Slot(3));
        EXPECT_EQ(f.xType, c.xType);
        EXPECT_EQ(f.xFunction, c.xFunction);
    }
    problem = loaded;
    EXPECT_EQ(BoundaryKindChangeWarning(problem, 3, kEdgeXStress, kNodalXForce), kEdgeToNodeKindMessage);
    ApplyBoundaryKindChange(problem, 3, kNodalXForce);
    // The side itself stays in the table; what goes is its condition, with the type, the function
    // and both actions reset together.
    const StressEdgeFields& side = Stress(*EdgeOf(problem, 10, 11));
    EXPECT_EQ(side.pressureType, kNoPressure);
    EXPECT_EQ(side.function1, 0);
    EXPECT_EQ(side.action1, 0.0f);
    EXPECT_EQ(side.action2, 0.0f);
}

TEST_F(StressFunctionRulesTest, AFunctionInUseIsNotDeleted) {
    struct Case {
        int kind, number, message;
    };
    // A message of 0 means the function may be deleted. Use is looked up by kind and number
    // together: number 2 is in use as an A-Coefficient and as an H-Modulus function but free as a
    // B-Coefficient function.
    const Case cases[] = {
        {kBCoefficientFunction, 1, kUsedByMaterialMessage},
        {kBCoefficientFunction, 2, 0},
        {kACoefficientFunction, 2, kUsedByMaterialMessage},
        {kHModulusFunction, 2, kUsedByMaterialMessage},
        {kHModulusFunction, 1, 0},
        {kBoundaryFunction, 1, kUsedByNodeMessage},
        {kBoundaryFunction, 4, kUsedByEdgeMessage},
        {kBoundaryFunction, 5, kUsedByEdgeMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " function " << c.number);
        EXPECT_EQ(StressFunctionInUse(problem, c.kind, c.number), c.message);
    }
}

TEST_F(StressFunctionRulesTest, TheValueShownIsTheCurveAtTheStepsTimeOrASpringsFirstConstant) {
    // Function 3 runs from 5 at time 0 to 10 at time 3; the steps end at times 1, 2 and 3.
    float value = -1.0f;
    // The value starts at -1, which no call here should give, so a call that returns 1 without
    // setting it would be noticed.
    ASSERT_EQ(GetStressBoundaryFunctionValue(problem, 3, 0, value), 1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    ASSERT_EQ(GetStressBoundaryFunctionValue(problem, 3, 3, value), 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // With no time steps there is no time to look up for step 2, and the value falls back to 5,
    // the one at the start of the curve.
    MeshOf(problem.tables).timeSteps.clear();
    ASSERT_EQ(GetStressBoundaryFunctionValue(problem, 3, 2, value), 1);
    EXPECT_FLOAT_EQ(value, 5.0f);

    FunctionRecord spring;
    spring.boundaryType = kNodalXSpring;
    spring.points = {{-1.0f, 0.0f, 0.0f}, {0.0f, 250.0f, 0.0f}, {1.0f, 300.0f, 0.0f}};
    // The loaded file holds five boundary functions, so the spring becomes number 6 and 7 is the
    // first number past the table.
    ASSERT_EQ(problem.tables.functions[kBoundaryFunction - 1].Append(spring), 6);
    ASSERT_EQ(GetStressBoundaryFunctionValue(problem, 6, 1, value), 1);
    // The expected 250 is the constant at displacement 0, not the 0 stored with the first point at
    // -1.
    EXPECT_EQ(value, 250.0f);
    // A number past the table and the number 0 both give a result of 0.
    EXPECT_EQ(GetStressBoundaryFunctionValue(problem, 7, 1, value), 0);
    EXPECT_EQ(GetStressBoundaryFunctionValue(problem, 0, 1, value), 0);
}

}  // namespace
