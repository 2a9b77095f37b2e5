// The stress data file written, read and written again: a file with every section comes back byte for
// byte, and what it holds lands in the right fields.
#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "stress/define/datafile/stress_data_file.h"
#include "stress/define/problem/stress_fields.h"
#include "tests/stress/define/stress_file_test_support.h"

using namespace vh::definecore;
using namespace vh::stress;

namespace {

using StressRoundTripTest = StressFileTest;

// The second test below spells out this file's contents as literals, so an edit to the data file
// has to be matched there.
const std::string kEverySection = "define/every_section.stv";

TEST_F(StressRoundTripTest, FileWithEverySectionIsWrittenBackByteForByte) {
    // A failed load ends the test here, before anything is saved and compared, and prints the
    // messages to show why.
    ASSERT_EQ(LoadStressDataFile(StressFixturePath(kEverySection), problem), 1)
        << ::testing::PrintToString(messages);
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
    // Whole files are compared, so a number written with other digits or spacing fails even if it
    // would read back the same.
    EXPECT_EQ(SavedBytes(problem, WorkFolder()), ReadWholeFile(StressFixturePath(kEverySection)));
}

TEST_F(StressRoundTripTest, EverySectionLandsInItsFields) {
    ASSERT_EQ(LoadStressDataFile(StressFixturePath(kEverySection), problem), 1);
    const StressTables& part = StressOf(problem);
    const StressSettings& s = part.settings;
    EXPECT_EQ(problem.project.title, "Every section");
    EXPECT_EQ(problem.project.lastSavedDate, "26/12/16");
    EXPECT_EQ(s.analysis.type, kLoadDeformationAnalysis);
    EXPECT_EQ(s.analysis.view, kStressViewAxisymmetric);
    // Exact equality works because both sides are floats; the double 9.807 would not equal the
    // float nearest to it.
    EXPECT_EQ(s.analysis.unitWeightOfWater, 9.807f);
    EXPECT_EQ(s.analysis.sortDirection, 1);
    EXPECT_EQ(s.analysis.adjustFill, 1);
    EXPECT_EQ(s.convergence.maxIterations, 15);
    EXPECT_EQ(s.convergence.displacementTest, 1);
    EXPECT_EQ(s.convergence.unbalancedLoadTest, 1);
    EXPECT_EQ(s.convergence.displacementTolerance, 0.5f);
    // The count is asserted before the indexing. Time steps are a plain vector counted from 0, so
    // [1] is the second step, while Slot counts from 1.
    ASSERT_EQ(MeshOf(problem.tables).timeSteps.size(), 3u);
    EXPECT_EQ(MeshOf(problem.tables).timeSteps[1].elapsedTime, 2.0f);
    EXPECT_EQ(MeshOf(problem.tables).timeSteps[1].save, 0);

    ASSERT_EQ(part.materials.Count(), 2);
    const StressMaterial& clay = part.materials.Slot(2);
    EXPECT_EQ(clay.model, kElasticPlastic);
    EXPECT_EQ(clay.parameterType, kTotalParameters);
    EXPECT_EQ(clay.bFunction, 1);
    EXPECT_EQ(clay.aFunction, 2);
    EXPECT_EQ(clay.verticalUnitLoad, -18.0f);
    // Parameters 1, 3, 5 on the first line, 2, 4, 6 on the second.
    EXPECT_EQ(clay.parameters[0], 20000.0f);
    // The array counts from 0 and the file's parameters from 1: parameters[1], [3] and [5] are
    // parameters 2, 4 and 6, so mixing up the two lines of the file would show here.
    EXPECT_EQ(clay.parameters[1], 0.35f);
    EXPECT_EQ(clay.parameters[3], 30.0f);
    EXPECT_EQ(clay.parameters[5], 5.0f);
    EXPECT_EQ(clay.colour, 0x0220A000u);
    EXPECT_EQ(part.materials.Slot(1).hFunction, 2);

    // Functions are kept in one table per kind, found by the kind's constant less 1; Slot then
    // takes the function's own number, from 1.
    const FunctionRecord& settling = problem.tables.functions[kBoundaryFunction - 1].Slot(1);
    EXPECT_EQ(settling.boundaryType, kNodalYDisplacement);
    EXPECT_EQ(settling.cycle, 1);
    EXPECT_EQ(settling.description, "Settling footing");
    ASSERT_EQ(settling.PointCount(), 3);
    EXPECT_EQ(problem.tables.functions[kBCoefficientFunction - 1].Slot(2).fitWeight, 0.25f);
    EXPECT_EQ(problem.tables.functions[kACoefficientFunction - 1].Slot(2).exponent, 2.0f);

    const StressNodeFields& pushed = Stress(MeshOf(problem.tables).nodes.Slot(3));
    EXPECT_EQ(pushed.xType, kForceCondition);
    EXPECT_EQ(pushed.xFunction, 2);
    EXPECT_EQ(Stress(MeshOf(problem.tables).nodes.Slot(4)).xType, kSpringCondition);
    EXPECT_EQ(Stress(MeshOf(problem.tables).nodes.Slot(4)).xAction, 1.0e5f);
    EXPECT_EQ(Stress(MeshOf(problem.tables).nodes.Slot(9)).fixedRotation, 1);

    EXPECT_EQ(Stress(MeshOf(problem.tables).elements.Slot(4)).fillStep, 2);
    // The sign tells filling from excavation: 2 is filled at step 2, -2 is excavated at step 2.
    EXPECT_EQ(Stress(MeshOf(problem.tables).elements.Slot(5)).fillStep, -2);
    EXPECT_EQ(MeshOf(problem.tables).elements.Slot(6).xInfinity, 1);
    EXPECT_EQ(s.infiniteElementCount, 1);
    EXPECT_EQ(s.pole.x, 60.0f);

    ASSERT_EQ(part.waterTableLines.Count(), 1);
    EXPECT_EQ(part.waterTableLines.Slot(1).SegmentCount(), 3);
    EXPECT_EQ(part.waterTableLines.Slot(1).maxNegativePressureHead, 2.0f);

    // A 2 x 3 mesh of quadrilaterals has 2 x 4 + 3 x 3 sides.
    EXPECT_EQ(MeshOf(problem.tables).edges.size(), 17u);
    // A side is looked up by its two end nodes. The pointer is asserted first, since following a
    // null would bring down the test program instead of failing one test.
    const EdgeRecord* fluid = EdgeOf(problem, 11, 12);
    ASSERT_NE(fluid, nullptr);
    EXPECT_EQ(Stress(*fluid).pressureType, kFluidPressure);
    EXPECT_EQ(Stress(*fluid).function1, 5);
    EXPECT_EQ(Stress(*fluid).action2, 9.807f);
    const EdgeRecord* beam = EdgeOf(problem, 2, 3);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(Stress(*beam).structuralType, kStructuralElement);
    EXPECT_EQ(Stress(*beam).modulus, 2e8f);
    // An interior side has an element on both hands, so both element fields must be set, here 2
    // and 5.
    const EdgeRecord* shared = EdgeOf(problem, 6, 7);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->element1, 2);
    EXPECT_EQ(shared->element2, 5);
}

}  // namespace
