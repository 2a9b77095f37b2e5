// The seepage verification: its steps in order, the material checks, the unit-flux nodes brought in
// line, and the summary that closes every run.
#include "seepage/define/problem/verify_problem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "definecore/verifycore/verify_log.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/define/problem/seepage_define_traits.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/problem/water_table_records.h"
#include "seepage/files/boundary_kinds.h"

extern const vh::StringTable g_wendal1StringTable;

namespace {

using namespace vh::seepage;
using namespace vh::definecore;
using Lines = std::vector<std::string>;

const std::string kNodesAttached = "Verifying that each node is attached to an element...";
const std::string kInfinite = "Verifying infinite elements...";
const std::string kSecondary = "Verifying secondary nodes for each element...";
const std::string kAreas = "Verifying that each element has a positive area...";
const std::string kNull = "Verifying that not all elements are NULL elements...";
const std::string kWaterContent =
    "Verifying that a Vol. Water Content function is defined for each element material...";
// Log lines are compared as whole strings, so punctuation counts: this one ends in two dots, the
// other steps in three.
const std::string kQBoundary = "Verifying q boundary nodes..";
const std::string kFluxSections = "Verifying that flux sections do not intersect any nodes...";
const std::string kWaterTable = "Verifying initial water table...";
const std::string kDataRange = "Verifying that the problem data range is acceptable...";

// Only errors are counted here; a run that logs two warnings and nothing else still closes with 0.
std::string Summary(int errors) {
    return "Verification completed -- " + std::to_string(errors) + " error(s) found.";
}

// A row of unit squares on material 1, which has both functions.
class VerifyProblemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal1StringTable);
        // A message box is answered with OK at once, so no step can wait for a user.
        vh::SetMessageBoxHandler(
            [](vh::Window*, const std::string&, const std::string&, unsigned) { return IDOK; });
        // The whole problem state is replaced, not just its tables, since a test also reads
        // g_modified. This has to come before the material and the mesh are added, or it would
        // wipe them.
        g_problem = ProblemState{};
        vh::framework::SetProductTraits(&traits_);
        ResetSeepageSettings(1);
        vh::framework::g_pickTolerance[0] = vh::framework::g_pickTolerance[1] = 0.001f;
        MaterialRecord material;
        material.conductivityFunction = 1;
        material.waterContentFunction = 1;
        // The first material appended becomes number 1, the one that Squares gives to its
        // elements.
        SeepageMaterials().Append(material);
        Squares(3);
    }
    // Undoes the global registrations of SetUp; the traits pointer in particular must not outlive
    // the fixture that holds the object.
    void TearDown() override {
        g_problem = ProblemState{};
        vh::framework::SetProductTraits(nullptr);
        vh::SetMessageBoxHandler(nullptr);
        vh::SetActiveStringTable(nullptr);
    }

    // Replaces the mesh by a row of count unit squares. Nodes are added in pairs from left to
    // right, lower one first, so the column at x = i holds node 2i + 1 at y = 0 and node 2i + 2 at
    // y = 1. Tests call it again for another length, so the old nodes, elements and edges are
    // dropped first.
    void Squares(int count) {
        MeshOf(g_problem.tables).nodes = {};
        MeshOf(g_problem.tables).elements = {};
        g_edges.clear();
        for (int i = 0; i <= count; ++i) {
            Node(static_cast<float>(i), 0);
            Node(static_cast<float>(i), 1);
        }
        for (int i = 0; i < count; ++i) {
            ElementRecord e;
            // Runs counter-clockwise from the lower left corner, which gives a positive signed
            // area. Square 0 is 1, 3, 4, 2, that is (0,0), (1,0), (1,1), (0,1); square 1 is 3, 5,
            // 6, 4.
            e.nodes[0] = 2 * i + 1, e.nodes[1] = 2 * i + 3, e.nodes[2] = 2 * i + 4, e.nodes[3] = 2 * i + 2;
            e.material = 1;
            e.integrationOrder = 4;
            g_elements.Append(e);
        }
        // The edges are derived from the elements, so they are built last.
        BuildEdgeList(true, false, nullptr, 0);
    }
    int Node(float x, float y) {
        NodeRecord n;
        n.x = x;
        n.y = y;
        return g_nodes.Append(n);
    }
    // Drops the lines of an earlier run, so a test that verifies in a loop sees one run at a time.
    // The result is 1 when the chain reaches its end, even if errors were found, and 0 when it was
    // stopped.
    int Verify() {
        lines.clear();
        return VerifyProblem(log);
    }
    bool Logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    SeepageDefineTraits traits_;
    Lines lines;
    std::string stopAt;
    // The callback records each line and, when the line equals stopAt, asks the same log to stop
    // while that line is still being logged. It uses lines and stopAt, so both are declared before
    // it.
    vh::definecore::VerifyLog log{[this](const std::string& line) {
        lines.push_back(line);
        if (line == stopAt) log.RequestStop();
    }};
};

TEST_F(VerifyProblemTest, ASoundSteadyProblemLogsEachStepAndNoError) {
    EXPECT_EQ(Verify(), 1);
    // The whole list is compared, which pins the order of the steps as well. The water content
    // step is absent because the analysis is steady-state.
    EXPECT_EQ(lines, (Lines{kNodesAttached, kInfinite, kSecondary, kAreas, kNull, kQBoundary, kFluxSections,
                            kWaterTable, kDataRange, Summary(0)}));
    EXPECT_EQ(g_modified, 0);
}

TEST_F(VerifyProblemTest, TheAnalysisChoosesTheMaterialAndFluxSteps) {
    struct Case {
        int kind, view;
        bool waterContent, qBoundary;
    };
    // The two choices are independent: the kind decides the water content step, which needs a
    // transient analysis, and the view decides the q boundary step, which plan view leaves out.
    const Case cases[] = {{kAnalysisSteadyState, kViewTwoDimensional, false, true},
                          {kAnalysisTransient, kViewTwoDimensional, true, true},
                          {kAnalysisSteadyState, kViewPlan, false, false},
                          {kAnalysisTransient, kViewAxisymmetric, true, true}};
    for (const Case& c : cases) {
        g_analysisKind = c.kind;
        g_analysisView = c.view;
        EXPECT_EQ(Verify(), 1);
        EXPECT_EQ(Logged(kWaterContent), c.waterContent) << c.kind << " " << c.view;
        EXPECT_EQ(Logged(kQBoundary), c.qBoundary) << c.kind << " " << c.view;
        EXPECT_EQ(lines.back(), Summary(0));
    }
}

TEST_F(VerifyProblemTest, ElementsWithoutAConductivityFunctionAreOneErrorAndTheStepsGoOn) {
    Squares(12);
    // The elements refer to their material by number, so this one change leaves all twelve without
    // a conductivity function. They are reported together and the summary counts 1, not 12.
    SeepageMaterials().Slot(1).conductivityFunction = 0;
    EXPECT_EQ(Verify(), 1);
    const auto error = std::find(lines.begin(), lines.end(), "   ERROR:  All 12 elements are NULL elements.");
    ASSERT_NE(error, lines.end());
    // The error has to stand directly between the caption of its own step and that of the next.
    // Reading its neighbours is possible only after the check that the line was found.
    EXPECT_EQ(*(error - 1), kNull);
    EXPECT_EQ(*(error + 1), kQBoundary);
    EXPECT_EQ(lines.back(), Summary(1));
}

TEST_F(VerifyProblemTest, OnlyTheFirstElementWithoutAWaterContentFunctionIsNamed) {
    g_analysisKind = kAnalysisTransient;
    Squares(4);
    MaterialRecord dry;
    // This material has a conductivity function, so its elements are not NULL elements, but it is
    // left without a water content function.
    dry.conductivityFunction = 1;
    SeepageMaterials().Append(dry);
    // Three elements now lack the function. Element 2 is the first of them, so it alone is named
    // and the summary counts one error.
    for (int e = 2; e <= 4; ++e) g_elements.Slot(e).material = 2;
    EXPECT_EQ(Verify(), 1);
    const auto error = std::find(lines.begin(), lines.end(), kWaterContent);
    ASSERT_NE(error, lines.end());
    EXPECT_EQ(*(error + 1),
              "   ERROR:  Element 2 has a material with no Vol. Water Content function defined.");
    EXPECT_EQ(*(error + 2), kQBoundary);
    EXPECT_EQ(lines.back(), Summary(1));
}

TEST_F(VerifyProblemTest, AStoppedStepEndsTheChainAndTheSummaryStillFollows) {
    // The stop is requested as the caption of the secondary node step is logged. That caption is
    // therefore the last one, and "Stopped." takes the place of the area step.
    stopAt = kSecondary;
    EXPECT_EQ(Verify(), 0);
    EXPECT_EQ(lines, (Lines{kNodesAttached, kInfinite, kSecondary, "Stopped.", Summary(0)}));
}

TEST_F(VerifyProblemTest, AFluxSectionThroughANodeIsAWarningNotAnError) {
    FluxSectionRecord section;
    // A vertical line at x = 1 from y = -1 to y = 2. It runs through the second column of nodes, 3
    // at (1, 0) and 4 at (1, 1), so there is one warning for each.
    section.segments = {LineSegment{1, -1, 1, 2}};
    g_fluxSections.Append(section);
    EXPECT_EQ(Verify(), 1);
    EXPECT_TRUE(Logged("   WARNING:  Flux Section 1 intersects with Node 3"));
    EXPECT_TRUE(Logged("   WARNING:  Flux Section 1 intersects with Node 4"));
    EXPECT_EQ(lines.back(), Summary(0));
    EXPECT_EQ(log.WarningCount(), 2);
}

TEST_F(VerifyProblemTest, AWaterTableSegmentRunningBackIsAnError) {
    WaterTableLineRecord rising;
    // The first segment runs from x = 0 to 10, so this line has to go on to the right; the third
    // one turns back from 20 to 15.
    rising.segments = {{0, 5, 10, 5}, {10, 5, 20, 6}, {20, 6, 15, 6}, {15, 6, 30, 6}};
    WaterTableLineRecord falling;
    // Here x decreases from 30 to 20. The vertical second segment is accepted, and the third turns
    // back from 20 to 25. Numbering starts again with each line, so both errors name section 3.
    falling.segments = {{30, 5, 20, 5}, {20, 5, 20, 4}, {20, 4, 25, 4}};
    g_waterTableLines.Append(rising);
    g_waterTableLines.Append(falling);
    // The step is called on its own, so neither caption nor summary is logged. It returns 1 in
    // spite of the errors, which only the log counts.
    EXPECT_EQ(VerifyWaterTable(log), 1);
    EXPECT_EQ(lines, (Lines{"   ERROR:  Initial water table section 3 has an invalid x-coordinate.",
                            "   ERROR:  Initial water table section 3 has an invalid x-coordinate."}));
    EXPECT_EQ(log.ErrorCount(), 2);
}

TEST_F(VerifyProblemTest, TheEndsOfAUnitFluxSideTakeItsKind) {
    int position = 0;
    ASSERT_TRUE(FindEdgeByNodes(1, 3, g_edges.data(), static_cast<int>(g_edges.size()), position));
    // Only the side from (0, 0) to (1, 0) is flagged and no node has a kind yet. The verification
    // itself writes the kind to nodes 1 and 3, so it can change the problem. Node 2 ends no
    // flagged side and stays as it is.
    ScalarFields(g_edges[static_cast<std::size_t>(position)]).hasBoundary = 1;
    EXPECT_EQ(Verify(), 1);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryType, kBoundaryUnitFlux);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(3)).boundaryType, kBoundaryUnitFlux);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(2)).boundaryType, 0);
}

}  // namespace
