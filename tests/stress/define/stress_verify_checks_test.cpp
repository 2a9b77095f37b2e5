// The stress problem's own Verify checks on a row of three quadrilaterals over three load steps: the
// lines each posts and the errors it counts.
#include "stress/define/verify/stress_verify_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/verify/verify_checks.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "platform/base/string_table.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_new_problem.h"
#include "stress/define/problem/stress_tables.h"

// Declared at global scope on purpose: inside the unnamed namespace below, the same declaration
// would name a different object.
extern const vh::StringTable g_strova1StringTable;

using namespace vh::stress;
using vh::definecore::ElementRecord;
using vh::definecore::ProblemState;
using vh::definecore::VerifyLog;

namespace {

// Gives each test a new problem in metres with one Linear-Elastic material, three elements of it
// and three load steps, which the test then spoils in the way its check should notice. SetUp gives
// the elements no nodes, so tests that depend on shape or position add their own.
class StressVerifyChecksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_strova1StringTable);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no check runs on a
        // problem that was not set up.
        ASSERT_EQ(NewStressProblem(problem, vh::framework::kUnitsMetres), 1);
        // Relies on a new problem already holding a material in slot 1. parameters[0] is the E
        // modulus, which has to be above 0 for this model to pass the material check.
        StressMaterial& m = StressPart(problem).materials.Slot(1);
        m.model = kLinearElastic;
        m.parameters[0] = 1e4f;
        m.parameters[1] = 0.3f;
        for (int i = 0; i < 3; ++i) {
            ElementRecord e;
            // Numbers start at 1 to agree with the slots that Element(n) looks up.
            e.number = i + 1;
            e.material = 1;
            MeshOf(problem.tables).elements.Append(e);
        }
        MeshOf(problem.tables).timeSteps.assign(3, {1.0f, 1.0f, 1});
    }
    // The active string table is shared by the whole process, so it is cleared rather than left
    // set for whatever test runs next.
    void TearDown() override { vh::SetActiveStringTable(nullptr); }

    // Returns a reference into the problem's own table, so writing through it changes what the
    // next Run checks; n counts from 1.
    ElementRecord& Element(int n) { return MeshOf(problem.tables).elements.Slot(n); }

    // The lines posted by the check and the errors it counted.
    template <class Check>
    std::vector<std::string> Run(Check check, int& errors) {
        std::vector<std::string> lines;
        // A new log is made for each run, so its count starts from 0 and a second Run in one test
        // does not add to the first. The callback keeps the lines in the order they are posted.
        VerifyLog log([&](const std::string& line) { lines.push_back(line); });
        // The problem is passed as it is, not as a copy, so marks that a check writes on it can be
        // examined after Run returns.
        check(problem, log);
        errors = log.ErrorCount();
        return lines;
    }

    ProblemState problem;
};

TEST_F(StressVerifyChecksTest, FillOrExcavationPastTheLastStepIsACountedError) {
    Stress(Element(1)).fillStep = 3;  // the last step: fine
    Stress(Element(2)).fillStep = 4;
    // Excavation is judged by the size of the number: -5 lies past step 3 just as 5 would, and the
    // message gives it as Time Step 5.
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
    // The material goes to the end of the table, where it becomes material 2 because a new problem
    // starts with one; element 2 refers to it by that number below.
    StressPart(problem).materials.Slots().push_back(plastic);
    // A zero in the fourth corner would make the element a triangle, as element 3 is in the slip
    // surface test.
    for (int n = 1; n <= 3; ++n) Element(n).nodes[3] = 4;  // quadrilaterals
    Element(1).xInfinity = 1;                              // Linear-Elastic, permanent: fine
    // An infinity of -1 counts as much as 1, and one in y as much as one in x. Elements 2 and 3
    // have one fault apiece, the model for one and the filling for the other, so each expected
    // line has a single cause.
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
    // An element excavated at step 2 is still active at step 1, so the lines expected are for
    // steps 2 and 3 and not for step 1.
    for (int n = 1; n <= 3; ++n) Stress(Element(n)).fillStep = -2;  // all excavated at step 2
    int errors = 0;
    std::vector<std::string> lines = Run(VerifyActiveElementsPerStep, errors);
    const std::vector<std::string> expected = {
        "   ERROR:  At Time Step 2, all elements are inactive.",
        "   ERROR:  At Time Step 3, all elements are inactive.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(errors, 2);

    // The elements stay excavated; one side marked as structural is enough to clear both steps.
    vh::definecore::EdgeRecord beam;
    beam.node1 = 1;
    beam.node2 = 2;
    Stress(beam).structuralType = 1;
    MeshOf(problem.tables).edges.push_back(beam);
    // The same errors variable is used again: Run overwrites its 2 with the new log's 0.
    lines = Run(VerifyActiveElementsPerStep, errors);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(errors, 0);
}

TEST_F(StressVerifyChecksTest, AMaterialLackingTheStiffnessOfItsModelIsAnError) {
    // One row of the table below: a material and an analysis, and the single line they should
    // post.
    struct Case {
        const char* what;
        int model;
        std::vector<float> parameters;
        int analysis;
        std::string line;  // "" for none
        // Comes last so that rows content with three steps can leave it out. The in-situ row that
        // complains of too many steps depends on this default.
        std::size_t steps = 3;
    };
    // The parameters are given by position and mean different things by model. Nonlinear-Elastic
    // has its loading K third, so {0, 0.3, 300} passes with an E of 0 while {0, 0.3, 0} fails. The
    // Cam-Clay row fails on its fourth value, the swelling slope, and the slip surface on its
    // second, the shear stiffness.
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
        {"a load/deformation analysis of no step",
         kLinearElastic,
         {1e4f, 0.3f},
         kLoadDeformationAnalysis,
         "   ERROR:  At least one time step must be defined for a load/deformation or consolidation "
         "analysis.",
         0},
        {"a consolidation analysis of no step",
         kLinearElastic,
         {1e4f, 0.3f},
         kConsolidationAnalysis,
         "   ERROR:  At least one time step must be defined for a load/deformation or consolidation "
         "analysis.",
         0},
        {"an in-situ analysis of no step, which solves its one state all the same",
         kLinearElastic,
         {1e4f, 0.3f},
         kInsituAnalysis,
         "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StressMaterial& m = StressPart(problem).materials.Slot(1);
        m.model = static_cast<std::uint8_t>(c.model);
        // Slot 1 is used again by every row, so it is zeroed first: the slip surface row gives two
        // values and would otherwise keep the 0.2 that the Cam-Clay row left in the third. The
        // copy that follows does not check lengths, so a row must not list more values than the
        // array holds.
        std::fill(std::begin(m.parameters), std::end(m.parameters), 0.0f);
        std::copy(c.parameters.begin(), c.parameters.end(), m.parameters);
        StressPart(problem).settings.analysis.type = c.analysis;
        MeshOf(problem.tables).timeSteps.assign(c.steps, {1.0f, 1.0f, 1});
        int errors = 0;
        const std::vector<std::string> lines = Run(VerifyStressMaterials, errors);
        // The whole list is compared, so a row fails on an additional line as well as on a missing
        // one; an empty text stands for no lines at all.
        EXPECT_EQ(lines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        EXPECT_EQ(errors, c.line.empty() ? 0 : 1);
    }
}

TEST_F(StressVerifyChecksTest, StructuralElementsAreCheckedAgainstTheViewTheAnalysisAndFixedRotations) {
    // Nodes 1 to 3; a beam from 1 to 2; node 2 on it and node 3 off it both with fixed rotation.
    for (int n = 1; n <= 3; ++n) {
        vh::definecore::NodeRecord node;
        // Spreads the nodes along x at 1, 2 and 3, so that no two share a position.
        node.x = static_cast<float>(n);
        MeshOf(problem.tables).nodes.Append(node);
    }
    Stress(MeshOf(problem.tables).nodes.Slot(2)).fixedRotation = 1;
    Stress(MeshOf(problem.tables).nodes.Slot(3)).fixedRotation = 1;
    Stress(MeshOf(problem.tables).nodes.Slot(3)).onStructuralElement = 1;  // a stale mark
    int errors = 0;
    // Both fixed rotations are already set here, yet nothing is posted: without a structural side
    // the check does not get as far as the nodes.
    EXPECT_TRUE(Run(VerifyStructuralElements, errors).empty()) << "no structural elements: nothing checked";

    vh::definecore::EdgeRecord beam;
    beam.node1 = 1;
    beam.node2 = 2;
    Stress(beam).structuralType = 1;
    MeshOf(problem.tables).edges.push_back(beam);
    StressAnalysisSettings& a = StressPart(problem).settings.analysis;
    a.view = kStressViewAxisymmetric;
    a.type = kInsituAnalysis;
    // The order is part of what is tested: the view first, then the analysis, then the nodes.
    const std::vector<std::string> expected = {
        "   ERROR:  Structural elements cannot be defined for an axisymmetric problem.",
        "   WARNING:  Structural elements should not be defined for an insitu analysis.",
        "   ERROR:  Node 3 cannot have a fixed rotation, since it is not on a structural element.",
    };
    EXPECT_EQ(Run(VerifyStructuralElements, errors), expected);
    // Read in a statement of its own, after Run has filled it in; as another argument of the
    // comparison above, it could be evaluated too early.
    EXPECT_EQ(errors, 2);  // the warning is not counted
    // The check works out these marks anew from the sides and stores them. Node 2, an end of the
    // beam, gets 1, and node 3 loses its stale 1, which is why its fixed rotation is reported;
    // trusting the old mark would have let it through.
    EXPECT_EQ(Stress(MeshOf(problem.tables).nodes.Slot(2)).onStructuralElement, 1);
    EXPECT_EQ(Stress(MeshOf(problem.tables).nodes.Slot(3)).onStructuralElement, 0);
}

// A water-table line runs one way in x as its first segment does; its third segment turns back.
TEST_F(StressVerifyChecksTest, AWaterTableSegmentTurningBackIsACountedError) {
    WaterTableLineRecord line;
    line.number = 1;
    // A segment is the x and y of its start, then of its end. The first runs from 0 to 10 and sets
    // the direction as rising, the second keeps it from 10 to 20, and the third falls from 20 to
    // 15. Sections are numbered from 1 in the message.
    line.segments = {{0, 5, 10, 5}, {10, 5, 20, 4}, {20, 4, 15, 4}};
    StressPart(problem).waterTableLines.Slots().push_back(line);
    int errors = 0;
    // Takes the problem as const, so this check reads the line without changing it, unlike the
    // structural one, which rewrites marks on the nodes.
    const auto check = [](const ProblemState& p, VerifyLog& log) { VerifyStressWaterTable(p, log); };
    EXPECT_EQ(
        Run(check, errors),
        (std::vector<std::string>{"   ERROR:  Initial water table section 3 has an invalid x-coordinate."}));
    EXPECT_EQ(errors, 1);
    // Without the segment that turns back, the other two run the same way and the line passes.
    StressPart(problem).waterTableLines.Slots().back().segments.pop_back();
    EXPECT_TRUE(Run(check, errors).empty());
}

// A slip surface 1-2-3-4 integrated at nine points with two mid-side nodes, beside a quadrilateral that
// shares its side 2-3 and its mid-side node 8, and a slip-surface triangle:
//
//   4 ---- 3 ---- 6
//   | slip 8  2   | 10 (triangle 5-10-6, slip)
//   1 --7- 2 --9- 5
//
// The slip surface gets four points and loses its nodes (both counted), the neighbour loses node 8 on
// the shared side (not counted), the triangle is an error; the nodes left at no element are deleted and
// the table compacted.
TEST_F(StressVerifyChecksTest, ASlipSurfaceIsAQuadrilateralOfFourPointsWithoutMidsideNodes) {
    using vh::definecore::g_problem;
    using vh::definecore::NodeRecord;
    // Positions of nodes 1 to 10 in order. Node 7 is halfway along side 1-2, node 8 along 2-3 and
    // node 9 along 2-5.
    const float at[][2] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {4, 0}, {4, 1}, {1, 0}, {2, 0.5f}, {3, 0}, {5, 0}};
    // The table is emptied first so that the numbers taken from Count() + 1 run from 1 and match
    // the element rows below.
    MeshOf(problem.tables).nodes.Slots().clear();
    for (const auto& xy : at) {
        NodeRecord n;
        n.number = MeshOf(problem.tables).nodes.Count() + 1;
        n.x = xy[0];
        n.y = xy[1];
        MeshOf(problem.tables).nodes.Append(n);
    }
    StressMaterial slip = NewStressMaterial(2);
    slip.model = kSlipSurface;
    StressPart(problem).materials.Slots().push_back(slip);
    // Four corners, then the mid-side nodes in the order of the sides that start at each corner.
    // Side 2-3 is the second of element 1 but the fourth of element 2, so node 8 is in the sixth
    // place of one row and the eighth of the other. The triangle has 0 as its fourth corner.
    const std::int32_t nodes[3][8] = {
        {1, 2, 3, 4, 7, 8, 0, 0}, {2, 5, 6, 3, 9, 0, 0, 8}, {5, 10, 6, 0, 0, 0, 0, 0}};
    const int materials[3] = {2, 1, 2};
    for (int n = 1; n <= 3; ++n) {
        std::copy(std::begin(nodes[n - 1]), std::end(nodes[n - 1]), Element(n).nodes);
        Element(n).material = static_cast<std::uint8_t>(materials[n - 1]);
        Element(n).integrationOrder = n == 3 ? 3 : 9;
    }
    // VerifySecondaryNodes is handed no problem and works on the global one, so the mesh is copied
    // there and the results are read from g_problem; the fixture's own problem keeps the old mesh.
    g_problem = problem;
    // Small beside the 0.5 between the closest nodes, 2 and 8.
    vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 0.01;
    std::vector<std::string> lines;
    // Run is of no use here, as it passes the problem to the check and drops the return value,
    // which this test asserts.
    VerifyLog log([&](const std::string& line) { lines.push_back(line); });
    // The caller's predicate decides which elements are slip surfaces. It looks in g_problem, the
    // same problem whose elements are being visited.
    ASSERT_EQ(VerifySecondaryNodes(
                  log, [](const ElementRecord& e) { return IsStressSlipSurfaceElement(g_problem, e); }),
              1);
    const std::vector<std::string> expected = {
        "   Element 1 is a slip surface element -- setting integration order to 4...",
        "   Element 1 is a slip surface element -- removing secondary nodes...",
        "   Secondary Node 8 borders slip surface Element 1 -- removing from Element 2...",
        "   ERROR:  Element 3 is a slip surface element and cannot be triangular.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(log.ErrorCount(), 3);
    const ElementRecord& first = MeshOf(g_problem.tables).elements.Slot(1);
    EXPECT_EQ(first.integrationOrder, 4);
    EXPECT_EQ((std::vector<int>(first.nodes, first.nodes + 8)), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 0}));
    // Nodes 7 and 8 are gone; 9 and 10 move down to 7 and 8.
    EXPECT_EQ(MeshOf(g_problem.tables).nodes.Count(), 8);
    const ElementRecord& second = MeshOf(g_problem.tables).elements.Slot(2);
    // The fifth place held node 9, now numbered 7; the eighth held node 8, which was removed and
    // leaves 0. The corners are below the deleted numbers and stay as they were.
    EXPECT_EQ((std::vector<int>(second.nodes, second.nodes + 8)), (std::vector<int>{2, 5, 6, 3, 7, 0, 0, 0}));
    // The triangle's second corner was node 10 and follows it to 8, although the element itself
    // was reported as an error.
    EXPECT_EQ(MeshOf(g_problem.tables).elements.Slot(3).nodes[1], 8);
    // x = 3 is the position of the former node 9, so the records have moved along with the
    // numbers.
    EXPECT_FLOAT_EQ(MeshOf(g_problem.tables).nodes.Slot(7).x, 3.0f);
    // Empties the global problem so that tests run later in the same program do not start from
    // this mesh.
    g_problem = ProblemState{};
}

}  // namespace
