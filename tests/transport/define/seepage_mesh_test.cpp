// A transport problem made from a seepage data file and updated from one: the mesh, view, unit weight and
// time steps taken, the concentration question, the node data kept or lost by the node count, the qm
// sides kept by their node pairs, and the seepage file too old for a new problem.
#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/edgelist/edge_search.h"
#include "tests/transport/define/transport_file_test_support.h"
#include "transport/define/datafile/transport_data_file.h"
#include "transport/define/problem/transport_node_fields.h"

using namespace vh::definecore;
using namespace vh::transport;

namespace {

// Loads the dam example as a new transport problem or as an update of the current one, and checks
// what is taken over and what is kept. Load passes a hook that notes each question about seepage
// concentrations in asked and replies with answer, so a test sets answer before loading and reads
// asked afterwards. Side looks up an edge by its two nodes and gives null when the mesh has no
// such edge. Loads work on the fixture's own problem, which is why the update test begins by
// loading the dam as new.
class TransportSeepageMeshTest : public TransportFileTest {
  protected:
    // The dam with node 1's concentration set.
    std::string DamWithConcentration() {
        std::vector<std::string> lines = LinesOf(ReadWholeFile(ExamplePath("seepage/dam.wnd")));
        // Index 32 is node 1's row in dam.wnd, so this depends on that file's layout. The last
        // number, 0.5, is the concentration expected later as node 1's boundary value.
        lines[32] = "     1 +0.0000e+000 +0.0000e+000 +0.0000e+000 +1.0000e+001 100000 +5.0000e-001";
        return WorkFile("dam.wnd", JoinLines(lines));
    }

    int Load(const std::string& path, TransportOpenType type, TransportReadReport* report = nullptr) {
        TransportReadHooks hooks;
        // The hook reads answer at the moment it is asked, through the captured fixture.
        hooks.useSeepageConcentrations = [this](bool update) {
            asked.push_back(update);
            return answer;
        };
        return LoadTransportDataFile(path, problem, type, hooks, report);
    }

    // The result points into the edge vector, so do not hold it across a load, which may replace
    // the edges; look the side up again, as the tests do.
    EdgeRecord* Side(int a, int b) {
        int position = 0;
        auto& edges = MeshOf(problem.tables).edges;
        if (!vh::framework::FindEdgeByNodes(a, b, edges.data(), static_cast<int>(edges.size()), position))
            return nullptr;
        return &edges[static_cast<std::size_t>(position)];
    }

    // One entry for each question, holding the flag the loader passed: false when the problem is
    // new.
    std::vector<bool> asked;
    bool answer = false;
};

TEST_F(TransportSeepageMeshTest, ANewProblemTakesTheMeshViewUnitWeightAndSteps) {
    ASSERT_EQ(Load(ExamplePath("seepage/dam.wnd"), TransportOpenType::NewFromSeepage), 1);
    EXPECT_TRUE(asked.empty()) << "no node of the dam carries a concentration";
    EXPECT_EQ(MeshOf(problem.tables).nodes.Count(), 121);
    EXPECT_EQ(MeshOf(problem.tables).elements.Count(), 100);
    EXPECT_FALSE(MeshOf(problem.tables).edges.empty());
    const TransportTables& t = Transport(problem);
    EXPECT_EQ(t.settings.analysisView, kTransportViewTwoDimensional);
    EXPECT_FLOAT_EQ(t.settings.unitWeightOfWater, 9.807f);
    EXPECT_EQ(t.settings.seepageAnalysisKind, 1);
    EXPECT_EQ(problem.project.title, "Rectangular dam with a seepage face");
    EXPECT_TRUE(t.MaterialIsActive(1)) << "the seepage material's conductivity function";
    EXPECT_EQ(t.materials.Slot(1).colour, 0x0280FFFFu);
    EXPECT_EQ(MeshOf(problem.tables).fluxSections.Count(), 1);
    EXPECT_EQ(ScalarFields(MeshOf(problem.tables).nodes.Slot(1)).boundaryType, 0)
        << "the seepage head is no transport condition";
}

TEST_F(TransportSeepageMeshTest, TheSeepageConcentrationsBecomeConditionsOnlyWhenTheUserSaysYes) {
    for (const bool yes : {true, false}) {
        // Without this the second pass would find two entries and fail the size check.
        asked.clear();
        answer = yes;
        problem = NewTransportProblem();
        ASSERT_EQ(Load(DamWithConcentration(), TransportOpenType::NewFromSeepage), 1);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_FALSE(asked[0]);
        const ScalarNodeFields& n1 = ScalarFields(MeshOf(problem.tables).nodes.Slot(1));
        // The answer governs type and value together: with yes node 1 gets a concentration of 0.5,
        // with no both stay 0 although the file's row still says 0.5.
        EXPECT_EQ(n1.boundaryType, yes ? kTransportConcentration : 0);
        EXPECT_FLOAT_EQ(n1.boundaryValue, yes ? 0.5f : 0.0f);
    }
}

TEST_F(TransportSeepageMeshTest, ASeepageFileBeforeVersion4MakesNoNewProblem) {
    std::vector<std::string> lines = LinesOf(ReadWholeFile(ExamplePath("seepage/dam.wnd")));
    // Index 1 is the version line after FILEINFO. Nothing else in the file changes, so the refusal
    // comes from the version alone.
    lines[1] = " WENDAL 3.00";
    const std::string path = WorkFile("old.wnd", JoinLines(lines));
    // The result is -1 and not the 0 of a file with an unreadable line, so a caller can tell the
    // two apart.
    EXPECT_EQ(Load(path, TransportOpenType::NewFromSeepage), -1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], kEarlierSeepage);
    EXPECT_EQ(MeshOf(problem.tables).nodes.Count(), 0);
}

TEST_F(TransportSeepageMeshTest, AnUpdateKeepsNodeDataOfAsManyNodesAndTheQmSidesByTheirNodePairs) {
    ASSERT_EQ(Load(ExamplePath("seepage/dam.wnd"), TransportOpenType::NewFromSeepage), 1);
    // These values are set by hand after the first load, so finding them again after the update
    // shows that they were kept and not read from the dam file.
    Transport(problem).materials.Slot(1).longitudinalDispersivity = 2.0f;
    ScalarFields(MeshOf(problem.tables).nodes.Slot(60)).boundaryType = kTransportConcentration;
    ScalarFields(MeshOf(problem.tables).nodes.Slot(60)).boundaryValue = 2.0f;
    // A qm side on the upstream face, its nodes showing it.
    ASSERT_NE(Side(1, 2), nullptr);
    ScalarFields(*Side(1, 2)).value = -3.0f;
    ScalarFields(*Side(1, 2)).hasBoundary = 1;
    for (int n : {1, 2})
        ScalarFields(MeshOf(problem.tables).nodes.Slot(n)).boundaryType = kTransportUnitMassFlux;

    TransportReadReport report;
    // The same file brings the same 121 nodes, which is the condition for keeping node data such
    // as the concentration of 2 at node 60.
    ASSERT_EQ(Load(ExamplePath("seepage/dam.wnd"), TransportOpenType::UpdateFromSeepage, &report), 1);
    EXPECT_TRUE(report.droppedSides.empty());
    EXPECT_EQ(ScalarFields(MeshOf(problem.tables).nodes.Slot(60)).boundaryType, kTransportConcentration);
    EXPECT_FLOAT_EQ(ScalarFields(MeshOf(problem.tables).nodes.Slot(60)).boundaryValue, 2.0f);
    EXPECT_FLOAT_EQ(Transport(problem).materials.Slot(1).longitudinalDispersivity, 2.0f);
    ASSERT_NE(Side(1, 2), nullptr);
    EXPECT_EQ(ScalarFields(*Side(1, 2)).hasBoundary, 1);
    EXPECT_FLOAT_EQ(ScalarFields(*Side(1, 2)).value, -3.0f);

    // A mesh of one square over nodes 1, 2, 12 and 13 of the dam: the side 1-2 stays, the others go, and
    // the nodes lose their own data.
    const std::string square =
        JoinLines({" FILEINFO", " WENDAL 4.23", " ANALYSIS", "     1     1 +9.8070e+000     1     0",
                   " MATERIAL       1", "     1     1     0 +1.0000e+000 +0.0000e+000", " NODE           4",
                   "     1 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 000000 +0.0000e+000",
                   "     2 +0.0000e+000 +1.0000e+000 +0.0000e+000 +0.0000e+000 000000 +0.0000e+000",
                   "     3 +1.0000e+000 +1.0000e+000 +0.0000e+000 +0.0000e+000 000000 +0.0000e+000",
                   "     4 +1.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 000000 +0.0000e+000",
                   " ELEMENT        1",
                   "     1     4     3     2     1     0     0     0     0     1     4 +1.0000e+000   0   0",
                   " POLE           0"});
    // Gives side 12-13 a boundary so that its loss has to be reported. The square numbers its
    // nodes 1 to 4, so none of its edges can join 12 and 13.
    ScalarFields(*Side(12, 13)).hasBoundary = 1;
    ASSERT_EQ(Load(WorkFile("square.wnd", square), TransportOpenType::UpdateFromSeepage, &report), 1);
    EXPECT_EQ(MeshOf(problem.tables).nodes.Count(), 4);
    // Many other edges of the dam vanish as well, but they carried no boundary and are not listed.
    ASSERT_EQ(report.droppedSides.size(), 1u);
    EXPECT_EQ(report.droppedSides[0], std::make_pair(12, 13));
    // The square's element runs 4, 3, 2, 1, so it has a side between nodes 2 and 1. The pair is
    // found whichever way round it is given, and the flux of -3 stays with it.
    ASSERT_NE(Side(1, 2), nullptr);
    EXPECT_FLOAT_EQ(ScalarFields(*Side(1, 2)).value, -3.0f);
    // With 121 nodes reduced to 4, node data are not carried over by number. Node 1 shows the unit
    // mass flux as an end of the kept side 1-2, while node 3 lies on no kept side.
    EXPECT_EQ(ScalarFields(MeshOf(problem.tables).nodes.Slot(1)).boundaryType, kTransportUnitMassFlux);
    EXPECT_EQ(ScalarFields(MeshOf(problem.tables).nodes.Slot(3)).boundaryType, 0);
    EXPECT_EQ(problem.project.title, "Rectangular dam with a seepage face") << "an update keeps the title";
}

}  // namespace
