// The stress problem's own Verify checks on a row of three quadrilaterals over three load steps: the
// lines each posts and the errors it counts.
#include "stress/define/verify/stress_verify_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/page/engineering_units.h"
#include "platform/base/string_table.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_new_problem.h"
#include "stress/define/problem/stress_tables.h"

extern const vh::StringTable g_strova1StringTable;

using namespace vh::stress;
using vh::definecore::ElementRecord;
using vh::definecore::ProblemState;
using vh::definecore::VerifyLog;

namespace {

class StressVerifyChecksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_strova1StringTable);
        ASSERT_EQ(NewStressProblem(problem, vh::framework::kUnitsMetres), 1);
        StressMaterial& m = StressPart(problem).materials.Slot(1);
        m.model = kLinearElastic;
        m.parameters[0] = 1e4f;
        m.parameters[1] = 0.3f;
        for (int i = 0; i < 3; ++i) {
            ElementRecord e;
            e.number = i + 1;
            e.material = 1;
            problem.tables.elements.Append(e);
        }
        problem.tables.timeSteps.assign(3, {1.0f, 1.0f, 1});
    }
    void TearDown() override { vh::SetActiveStringTable(nullptr); }

    ElementRecord& Element(int n) { return problem.tables.elements.Slot(n); }

    // The lines posted by the check and the errors it counted.
    template <class Check>
    std::vector<std::string> Run(Check check, int& errors) {
        std::vector<std::string> lines;
        VerifyLog log([&](const std::string& line) { lines.push_back(line); });
        check(problem, log);
        errors = log.ErrorCount();
        return lines;
    }

    ProblemState problem;
};

TEST_F(StressVerifyChecksTest, FillOrExcavationPastTheLastStepIsACountedError) {
    Stress(Element(1)).fillStep = 3;  // the last step: fine
    Stress(Element(2)).fillStep = 4;
    Stress(Element(3)).fillStep = -5;
    int errors = 0;
    const std::vector<std::string> lines = Run(VerifyFillExcavationSteps, errors);
    const std::vector<std::string> expected = {
        "   ERROR:  Element 2 is filled at Time Step 4 -- only 3 time steps exist.",
        "   ERROR:  Element 3 is excavated at Time Step 5 -- only 3 time steps exist.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(errors, 2);
}

// The solver refuses an infinite element of another model or one that is filled: Verify counts both, so
// that it no longer ends with "0 error(s) found." on a problem the solver will not take.
TEST_F(StressVerifyChecksTest, AnInfiniteElementOfAnotherModelOrFilledIsACountedError) {
    StressMaterial plastic = NewStressMaterial(2);
    plastic.model = kElasticPlastic;
    StressPart(problem).materials.Slots().push_back(plastic);
    for (int n = 1; n <= 3; ++n) Element(n).nodes[3] = 4;  // quadrilaterals
    Element(1).xInfinity = 1;                              // Linear-Elastic, permanent: fine
    Element(2).xInfinity = -1;
    Element(2).material = 2;
    Element(3).yInfinity = 1;
    Stress(Element(3)).fillStep = 2;
    int errors = 0;
    const std::vector<std::string> lines = Run(VerifyStressInfiniteElements, errors);
    const std::vector<std::string> expected = {
        "   ERROR:  Element 2 is infinite and must be Linear-Elastic.",
        "   ERROR:  Element 3 is infinite and cannot be filled or excavated.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(errors, 2);
}

TEST_F(StressVerifyChecksTest, AStepOfNoActiveElementIsAnErrorUnlessStructuralElementsCarryIt) {
    for (int n = 1; n <= 3; ++n) Stress(Element(n)).fillStep = -2;  // all excavated at step 2
    int errors = 0;
    std::vector<std::string> lines = Run(VerifyActiveElementsPerStep, errors);
    const std::vector<std::string> expected = {
        "   ERROR:  At Time Step 2, all elements are inactive.",
        "   ERROR:  At Time Step 3, all elements are inactive.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(errors, 2);

    vh::definecore::EdgeRecord beam;
    beam.node1 = 1;
    beam.node2 = 2;
    Stress(beam).structuralType = 1;
    problem.tables.edges.push_back(beam);
    lines = Run(VerifyActiveElementsPerStep, errors);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(errors, 0);
}

TEST_F(StressVerifyChecksTest, AMaterialLackingTheStiffnessOfItsModelIsAnError) {
    struct Case {
        const char* what;
        int model;
        std::vector<float> parameters;
        int analysis;
        std::string line;  // "" for none
    };
    const Case cases[] = {
        {"a Linear-Elastic E of 0",
         kLinearElastic,
         {0, 0.3f},
         kLoadDeformationAnalysis,
         "   ERROR:  E modulus for Material 1 must be > 0."},
        {"a Nonlinear-Elastic of a loading K only",
         kNonlinearElastic,
         {0, 0.3f, 300},
         kLoadDeformationAnalysis,
         ""},
        {"a Nonlinear-Elastic of neither",
         kNonlinearElastic,
         {0, 0.3f, 0},
         kLoadDeformationAnalysis,
         "   ERROR:  E modulus for Material 1 must be > 0."},
        {"a Cam-Clay of no swelling slope",
         kModifiedCamClay,
         {2, 0.3f, 0.2f, 0},
         kLoadDeformationAnalysis,
         "   ERROR:  Slope of consolidation line or swelling line for Material 1 must be > 0."},
        {"a slip surface of no shear stiffness",
         kSlipSurface,
         {1e5f, 0},
         kLoadDeformationAnalysis,
         "   ERROR:  Stiffness for slip surface Material 1 must be > 0."},
        {"an in-situ analysis of three steps",
         kLinearElastic,
         {1e4f, 0.3f},
         kInsituAnalysis,
         "   ERROR:  Only one time step should be defined for an insitu analysis."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StressMaterial& m = StressPart(problem).materials.Slot(1);
        m.model = static_cast<std::uint8_t>(c.model);
        std::fill(std::begin(m.parameters), std::end(m.parameters), 0.0f);
        std::copy(c.parameters.begin(), c.parameters.end(), m.parameters);
        StressPart(problem).settings.analysis.type = c.analysis;
        int errors = 0;
        const std::vector<std::string> lines = Run(VerifyStressMaterials, errors);
        EXPECT_EQ(lines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        EXPECT_EQ(errors, c.line.empty() ? 0 : 1);
    }
}

TEST_F(StressVerifyChecksTest, StructuralElementsAreCheckedAgainstTheViewTheAnalysisAndFixedRotations) {
    // Nodes 1 to 3; a beam from 1 to 2; node 2 on it and node 3 off it both with fixed rotation.
    for (int n = 1; n <= 3; ++n) {
        vh::definecore::NodeRecord node;
        node.x = static_cast<float>(n);
        problem.tables.nodes.Append(node);
    }
    Stress(problem.tables.nodes.Slot(2)).fixedRotation = 1;
    Stress(problem.tables.nodes.Slot(3)).fixedRotation = 1;
    Stress(problem.tables.nodes.Slot(3)).onStructuralElement = 1;  // a stale mark
    int errors = 0;
    EXPECT_TRUE(Run(VerifyStructuralElements, errors).empty()) << "no structural elements: nothing checked";

    vh::definecore::EdgeRecord beam;
    beam.node1 = 1;
    beam.node2 = 2;
    Stress(beam).structuralType = 1;
    problem.tables.edges.push_back(beam);
    StressAnalysisSettings& a = StressPart(problem).settings.analysis;
    a.view = kStressViewAxisymmetric;
    a.type = kInsituAnalysis;
    const std::vector<std::string> expected = {
        "   ERROR:  Structural elements cannot be defined for an axisymmetric problem.",
        "   WARNING:  Structural elements should not be defined for an insitu analysis.",
        "   ERROR:  Node 3 cannot have a fixed rotation, since it is not on a structural element.",
    };
    EXPECT_EQ(Run(VerifyStructuralElements, errors), expected);
    EXPECT_EQ(errors, 2);  // the warning is not counted
    EXPECT_EQ(Stress(problem.tables.nodes.Slot(2)).onStructuralElement, 1);
    EXPECT_EQ(Stress(problem.tables.nodes.Slot(3)).onStructuralElement, 0);
}

}  // namespace
