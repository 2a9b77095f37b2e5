// Data files of earlier versions brought to the current codes: node condition types and boundary-function
// kinds renumbered, node pressures moved onto the sides, an in-situ water table given by two elevations,
// load steps given by their count, earlier material parameter types, and the messages that say so.
#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "stress/define/datafile/stress_data_file.h"
#include "stress/define/problem/stress_fields.h"
#include "tests/stress/define/stress_file_test_support.h"

using namespace vh::definecore;
using namespace vh::stress;

namespace {

using StressOldVersionTest = StressFileTest;

TEST_F(StressOldVersionTest,
       AVersionTwoFileTakesItsNodeTypesFromItsFunctionsAndItsWaterTableFromTheElevations) {
    ASSERT_EQ(LoadStressDataFile(StressFixturePath("define/insitu_v200.stv"), problem), 1)
        << ::testing::PrintToString(messages);
    EXPECT_EQ(messages, (std::vector<std::string>{kEarlierFunctions, kMaterialsModified, kEarlierNumbering}));
    const StressTables& part = StressOf(problem);
    EXPECT_EQ(part.settings.analysis.type, kInsituAnalysis);

    const auto& kinds = problem.tables.functions[kBoundaryFunction - 1];
    EXPECT_EQ(kinds.Slot(1).boundaryType, kNodalXDisplacement);
    EXPECT_EQ(kinds.Slot(2).boundaryType, kNodalXSpring);  // 7, a spring then
    EXPECT_EQ(kinds.Slot(3).boundaryType, kNodalYForce);

    struct Expected {
        int node;
        int xType, xFunction, yType, yFunction;
        float xAction;
    };
    const Expected expected[] = {
        {1, kDisplacementCondition, 1, 0, 0, 0.0f},  // its Y type had no function
        {2, kSpringCondition, 2, 0, 0, 500.0f},      // a spring function stays a spring
        {3, 0, 0, kForceCondition, 3, 0.0f},
        {4, 0, 0, 0, 0, 0.0f},  // a type without a function is none
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.node);
        const StressNodeFields& f = Stress(MeshOf(problem.tables).nodes.Slot(e.node));
        EXPECT_EQ(f.xType, e.xType);
        EXPECT_EQ(f.xFunction, e.xFunction);
        EXPECT_EQ(f.yType, e.yType);
        EXPECT_EQ(f.yFunction, e.yFunction);
        EXPECT_EQ(f.xAction, e.xAction);
    }

    // One segment across the nodes (x 0 to 50) at the first elevation, the second 2 above it.
    ASSERT_EQ(part.waterTableLines.Count(), 1);
    const WaterTableLineRecord& water = part.waterTableLines.Slot(1);
    EXPECT_EQ(water.maxNegativePressureHead, 2.0f);
    ASSERT_EQ(water.SegmentCount(), 1);
    EXPECT_EQ(water.segments[0].x1, 0.0f);
    EXPECT_EQ(water.segments[0].y1, 10.0f);
    EXPECT_EQ(water.segments[0].x2, 50.0f);
    EXPECT_EQ(water.segments[0].y2, 10.0f);

    // In-situ keeps linear-elastic materials only.
    EXPECT_EQ(part.materials.Slot(1).model, kLinearElastic);
    EXPECT_EQ(part.materials.Slot(2).model, kNoModel);
    EXPECT_EQ(MeshOf(problem.tables).edges.size(), 7u);
}

TEST_F(StressOldVersionTest, AVersionThreeFileMovesNodePressuresOntoSidesAndRecodesTheRest) {
    ASSERT_EQ(LoadStressDataFile(StressFixturePath("define/consolidation_v390.stv"), problem), 1)
        << ::testing::PrintToString(messages);
    EXPECT_EQ(messages, (std::vector<std::string>{kVolumeChange, kMaterialsModified, kEarlierNumbering,
                                                  kUndrainedEffective}));
    const StressTables& part = StressOf(problem);
    EXPECT_EQ(part.settings.analysis.type, kConsolidationAnalysis);
    EXPECT_EQ(part.settings.analysis.adjustFill, 0);
    EXPECT_EQ(part.settings.convergence.displacementTest, 0);
    EXPECT_EQ(part.settings.convergence.unbalancedLoadTest, 1);

    // Five load steps of increment 1 ending at their numbers, saved as the rows say.
    ASSERT_EQ(MeshOf(problem.tables).timeSteps.size(), 5u);
    const int saved[] = {1, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(MeshOf(problem.tables).timeSteps[i].increment, 1.0f);
        EXPECT_EQ(MeshOf(problem.tables).timeSteps[i].elapsedTime, static_cast<float>(i + 1));
        EXPECT_EQ(MeshOf(problem.tables).timeSteps[i].save, saved[i]);
    }
    EXPECT_EQ(part.settings.timeStepGeneration.stepCount, 5);

    // Kinds 5, 6, 7, 8 were the node pressures and springs.
    const auto& kinds = problem.tables.functions[kBoundaryFunction - 1];
    EXPECT_EQ(kinds.Slot(1).boundaryType, kEdgeXStress);
    EXPECT_EQ(kinds.Slot(2).boundaryType, kEdgeYStress);
    EXPECT_EQ(kinds.Slot(3).boundaryType, kNodalXSpring);
    EXPECT_EQ(kinds.Slot(4).boundaryType, kNodalYSpring);
    EXPECT_EQ(kinds.Slot(3).description, "X spring");

    // Types 3 (pressures, now on the side between nodes 4 and 5) and 4 (springs, now 3).
    EXPECT_EQ(Stress(MeshOf(problem.tables).nodes.Slot(1)).xType, kSpringCondition);
    EXPECT_EQ(Stress(MeshOf(problem.tables).nodes.Slot(2)).yType, kSpringCondition);
    EXPECT_EQ(Stress(MeshOf(problem.tables).nodes.Slot(3)).yType, kForceCondition);
    for (int node : {4, 5}) {
        const StressNodeFields& f = Stress(MeshOf(problem.tables).nodes.Slot(node));
        EXPECT_EQ(f.xType, 0);
        EXPECT_EQ(f.xFunction, 0);
        EXPECT_EQ(f.xAction, 0.0f);
    }
    const EdgeRecord* pressed = EdgeOf(problem, 4, 5);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(Stress(*pressed).pressureType, kXYStress);
    EXPECT_EQ(Stress(*pressed).action1, 15.0f);
    EXPECT_EQ(Stress(*pressed).function1, 1);
    EXPECT_EQ(Stress(*pressed).action2, 0.0f);
    EXPECT_EQ(pressed->element1, 1);
    EXPECT_EQ(pressed->element2, 0);

    // Parameter type 3 is total, and consolidation makes it effective; the H column of earlier files is no
    // H-Modulus function; the dilation angle is the friction angle.
    const StressMaterial& m = part.materials.Slot(1);
    EXPECT_EQ(m.parameterType, kEffectiveParameters);
    EXPECT_EQ(m.hFunction, 0);
    EXPECT_EQ(m.parameters[5], 30.0f);
    EXPECT_EQ(m.colour, 0x021E140Au);
}

TEST_F(StressOldVersionTest, ElasticPlasticDilationIsTheFrictionAngleBeforeVersionFourPointOne) {
    struct Case {
        const char* version;
        float dilation;
    };
    const Case cases[] = {{" STROVA 4.00", 30.0f}, {" STROVA 4.10", 5.0f}, {" STROVA 4.23", 5.0f}};
    std::vector<std::string> lines = LinesOf(ReadWholeFile(StressFixturePath("define/every_section.stv")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        lines[1] = c.version;
        problem = NewStressProblemInMetres();
        ASSERT_EQ(LoadStressDataFile(WorkFile("version.stv", JoinLines(lines)), problem), 1);
        EXPECT_EQ(StressOf(problem).materials.Slot(2).parameters[5], c.dilation);
    }
}

TEST_F(StressOldVersionTest, TheConvergenceCodeChoosesTheNorms) {
    struct Case {
        const char* line;
        int displacement, unbalanced;
    };
    const Case cases[] = {{" CONVERGE       0", 1, 0},
                          {" CONVERGE", 1, 0},
                          {" CONVERGE       1", 0, 1},
                          {" CONVERGE       2", 1, 1},
                          {" CONVERGE       7", 1, 0}};
    std::vector<std::string> lines = LinesOf(ReadWholeFile(StressFixturePath("define/every_section.stv")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        lines[9] = c.line;
        problem = NewStressProblemInMetres();
        ASSERT_EQ(LoadStressDataFile(WorkFile("converge.stv", JoinLines(lines)), problem), 1);
        EXPECT_EQ(StressOf(problem).settings.convergence.displacementTest, c.displacement);
        EXPECT_EQ(StressOf(problem).settings.convergence.unbalancedLoadTest, c.unbalanced);
    }
}

}  // namespace
