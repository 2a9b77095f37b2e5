// Data files as the programs wrote them, one per layout the reader takes: read field by field, then
// written back byte for byte as the current version writes them.
#include <gtest/gtest.h>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/material_colours.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/problem/water_table_records.h"
#include "tests/seepage/define/datafile/datafile_test_support.h"
#include "testsupport/same_bytes.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

class FixtureFileTest : public SeepageFileTest {
  protected:
    void ReadFixture(const std::string& name) {
        ASSERT_EQ(LoadSeepageDataFile(FixturePath(name)), 1) << (messages.empty() ? "" : messages.back());
    }

    // Saves the problem read and compares the bytes with the expected file.
    void ExpectSavedAs(const std::string& expectedName) {
        const std::string path = WorkFolder() + "/saved.wnd";
        ASSERT_EQ(SaveSeepageDataFile(path), 1);
        vh::test::ExpectSameBytes(ReadWholeFile(FixturePath(expectedName)), ReadWholeFile(path));
    }
};

TEST_F(FixtureFileTest, CurrentVersionReadsEveryFieldAndWritesTheSameBytes) {
    ReadFixture("dam_v423.wnd");
    EXPECT_TRUE(messages.empty());

    EXPECT_EQ(g_problem.project.title, "Earth dam, S\u00fcd section");
    EXPECT_EQ(g_problem.project.comments, "Two zones, toe drain");
    EXPECT_EQ(g_problem.project.lastSavedDate, "26/12/13");
    EXPECT_EQ(g_problem.project.lastSavedTime, "14:05:09");
    EXPECT_EQ(g_analysisKind, kAnalysisDensityDependent);
    EXPECT_EQ(g_analysisView, kViewTwoDimensional);
    EXPECT_FLOAT_EQ(g_unitWeightOfWater, 9.807f);
    EXPECT_EQ(g_convergence.maxIterations, 25);
    EXPECT_FLOAT_EQ(g_convergence.conductivityChangeRate, 1.1f);
    EXPECT_FLOAT_EQ(g_timeStepGeneration.maxIncrement, 10.0f);
    EXPECT_EQ(g_timeStepGeneration.stepCount, 3);
    ASSERT_EQ(g_timeSteps.size(), 3u);
    EXPECT_FLOAT_EQ(g_timeSteps[2].elapsedTime, 7.0f);
    EXPECT_EQ(g_timeSteps[1].save, 0);
    EXPECT_EQ(g_timeSteps[2].save, 1);

    ASSERT_EQ(SeepageMaterials().Count(), 2);
    EXPECT_EQ(SeepageMaterials().Slot(1).waterContentFunction, 2);
    EXPECT_FLOAT_EQ(SeepageMaterials().Slot(2).conductivityDirection, 30.0f);
    EXPECT_EQ(SeepageMaterials().Slot(1).colour, DefaultMaterialColour(1));
    EXPECT_EQ(SeepageMaterials().Slot(2).colour, 0x023264C8u);  // red 200, green 100, blue 50

    const FunctionRecord& k = g_functionTables[0].Slot(1);
    EXPECT_EQ(k.description, "Silty sand");
    EXPECT_EQ(EstimateOf(k).pointCount, 20);
    EXPECT_EQ(EstimateOf(k).waterContentFunction, 2);
    EXPECT_FLOAT_EQ(EstimateOf(k).maxPressure, 1000.0f);
    ASSERT_EQ(k.PointCount(), 3);
    EXPECT_FLOAT_EQ(k.points[0].y, 1e-7f);  // conductivities, not their logarithms
    ASSERT_EQ(g_functionTables[1].Count(), 2);
    EXPECT_EQ(g_functionTables[1].Slot(1).number, 0);  // a free slot stays free
    EXPECT_FLOAT_EQ(g_functionTables[1].Slot(2).fitWeight, 1e-3f);
    EXPECT_FLOAT_EQ(g_functionTables[1].Slot(2).exponent, 2.0f);
    EXPECT_EQ(g_functionTables[2].Slot(1).boundaryType, 2);
    EXPECT_EQ(g_functionTables[2].Slot(2).boundaryType, 4);  // H vs time with its option
    EXPECT_EQ(g_functionTables[2].Slot(2).cycle, 1);
    EXPECT_EQ(g_functionTables[2].Slot(3).boundaryType, 5);
    EXPECT_EQ(g_functionTables[3].Slot(1).description, "Reduction");

    ASSERT_EQ(g_nodes.Count(), 8);
    EXPECT_FLOAT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryValue, 12.5f);
    EXPECT_FLOAT_EQ(ScalarFields(g_nodes.Slot(1)).concentration, 0.035f);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(2)).boundaryType, 8);
    const NodeRecord& pumped = g_nodes.Slot(3);
    EXPECT_EQ(ScalarFields(pumped).boundaryType, 2);
    EXPECT_EQ(ScalarFields(pumped).boundaryFunction, 1);
    EXPECT_EQ(ScalarFields(pumped).review, 0);
    EXPECT_EQ(ScalarFields(pumped).modifierFunction, 1);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(4)).boundaryFunction, 2);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(4)).review, 1);
    EXPECT_FLOAT_EQ(g_nodes.Slot(7).z, 1.5f);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(8)).review, 2);

    ASSERT_EQ(g_elements.Count(), 4);
    EXPECT_EQ(g_elements.Slot(3).number, 0);
    const ElementRecord& infinite = g_elements.Slot(4);
    EXPECT_EQ(infinite.nodes[0], 8);
    EXPECT_EQ(infinite.nodes[3], 7);
    EXPECT_EQ(infinite.material, 2);
    EXPECT_EQ(infinite.integrationOrder, 4);
    EXPECT_EQ(infinite.xInfinity, 1);
    EXPECT_EQ(g_infiniteElementCount, 1);
    EXPECT_FLOAT_EQ(g_pole.y, 5.0f);

    ASSERT_EQ(g_fluxSections.Count(), 2);
    ASSERT_EQ(g_fluxSections.Slot(2).SegmentCount(), 2);
    EXPECT_FLOAT_EQ(g_fluxSections.Slot(2).segments[1].y2, 11.0f);
    EXPECT_FLOAT_EQ(g_referenceConcentration, 2.0f);
    EXPECT_FLOAT_EQ(g_relativeDensity, 1.025f);
    ASSERT_EQ(g_waterTableLines.Count(), 1);
    EXPECT_FLOAT_EQ(g_waterTableLines.Slot(1).maxNegativePressureHead, -5.0f);
    EXPECT_FLOAT_EQ(g_waterTableLines.Slot(1).segments[1].y2, 6.5f);

    // The edge list comes from the elements; the two sides named in the file carry their flux.
    int boundaries = 0;
    for (const EdgeRecord& edge : g_edges) {
        if (!ScalarFields(edge).hasBoundary) continue;
        ++boundaries;
        if (edge.node1 == 5) {
            EXPECT_EQ(edge.node2, 6);
            EXPECT_EQ(edge.element1, 2);
            EXPECT_FLOAT_EQ(ScalarFields(edge).value, 2.5e-6f);
        } else {
            EXPECT_EQ(edge.node1, 6);
            EXPECT_EQ(edge.node2, 8);
            EXPECT_EQ(ScalarFields(edge).boundaryFunction, 3);
            EXPECT_EQ(ScalarFields(edge).modifierFunction, 1);
        }
    }
    EXPECT_EQ(boundaries, 2);
    EXPECT_EQ(g_edges.size(), 10u);

    ExpectSavedAs("dam_v423.wnd");
}

TEST_F(FixtureFileTest, VersionThreeTakesTheOlderNodeLayoutAndMovesNodeFluxesToEdges) {
    ReadFixture("canal_v300.wnd");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("This problem was created by an earlier version of Wendal.", 0), 0u);
    EXPECT_EQ(captions[0], "Wendal DEFINE");

    EXPECT_EQ(g_problem.project.title, "Canal embankment");
    EXPECT_EQ(g_problem.project.comments, "");
    EXPECT_EQ(g_analysisKind, kAnalysisSteadyState);
    EXPECT_EQ(g_analysisView, kViewAxisymmetric);
    EXPECT_EQ(g_sortDirection, 1);
    EXPECT_TRUE(g_timeSteps.empty());
    EXPECT_EQ(EstimateOf(g_functionTables[0].Slot(1)).pointCount, 10);
    EXPECT_EQ(g_functionTables[2].Slot(1).boundaryType, 7);
    EXPECT_EQ(g_functionTables[2].Slot(1).description, "Pond volume");
    // The fifth float of the older layout is no concentration.
    EXPECT_FLOAT_EQ(ScalarFields(g_nodes.Slot(5)).concentration, 0.0f);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(2)).boundaryType, 7);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(2)).boundaryFunction, 1);
    EXPECT_EQ(g_elements.Slot(2).integrationOrder, 9);

    // Without a qBOUNDARY section the unit flux of the two q nodes moves onto their common side.
    for (const int number : {5, 6}) {
        EXPECT_EQ(ScalarFields(g_nodes.Slot(number)).boundaryType, 3) << number;
        EXPECT_FLOAT_EQ(ScalarFields(g_nodes.Slot(number)).boundaryValue, 0.0f) << number;
    }
    int position = 0;
    ASSERT_EQ(FindEdgeByNodes(6, 5, g_edges.data(), static_cast<int>(g_edges.size()), position), 1);
    EXPECT_EQ(ScalarFields(g_edges[position]).hasBoundary, 1);
    EXPECT_FLOAT_EQ(ScalarFields(g_edges[position]).value, 3e-6f);

    ExpectSavedAs("canal_v300_saved.wnd");
}

TEST_F(FixtureFileTest, FileWithoutFileInfoIsVersionTwoAndTakesNodeTypesFromItsFunctions) {
    ReadFixture("levee_v200.wnd");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind("This data file was created by an earlier\nversion of Wendal.", 0), 0u);
    EXPECT_EQ(messages[1].rfind("This problem was created by an earlier version of Wendal.", 0), 0u);

    // Three values on the CONVERGE line: the later two settings take their old defaults.
    EXPECT_EQ(g_convergence.maxIterations, 15);
    EXPECT_FLOAT_EQ(g_convergence.maxConductivityChange, 0.5f);
    EXPECT_FLOAT_EQ(g_convergence.conductivityChangeRate, 1.0f);
    EXPECT_FLOAT_EQ(g_convergence.minConductivityChange, 0.0001f);
    // No description lines, and the estimation settings of older files are not taken.
    const FunctionRecord& k = g_functionTables[0].Slot(1);
    EXPECT_EQ(k.description, "");
    EXPECT_EQ(EstimateOf(k).pointCount, 0);
    EXPECT_EQ(k.PointCount(), 2);
    EXPECT_EQ(g_functionTables[2].Slot(2).boundaryType, 5);

    // Node 1 named an H function while typed Q: it becomes a head node and loses its modifier.
    EXPECT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryType, 1);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(1)).modifierFunction, 0);
    // Nodes 2 and 3 named the q function: their side carries it, with node 2's modifier.
    for (const int number : {2, 3}) {
        EXPECT_EQ(ScalarFields(g_nodes.Slot(number)).boundaryType, 5) << number;
        EXPECT_EQ(ScalarFields(g_nodes.Slot(number)).boundaryFunction, 0) << number;
    }
    int position = 0;
    ASSERT_EQ(FindEdgeByNodes(2, 3, g_edges.data(), static_cast<int>(g_edges.size()), position), 1);
    EXPECT_EQ(ScalarFields(g_edges[position]).boundaryFunction, 2);
    EXPECT_EQ(ScalarFields(g_edges[position]).modifierFunction, 1);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(4)).boundaryType, 1);
    EXPECT_FLOAT_EQ(ScalarFields(g_nodes.Slot(4)).boundaryValue, 7.5f);

    ExpectSavedAs("levee_v200_saved.wnd");
}

// An empty file is a file cut off before its first line: the solver refuses it too.
TEST_F(FixtureFileTest, EmptyFileIsRefusedAsCutOff) {
    const std::string path = WorkFolder() + "/empty.wnd";
    WriteWholeFile(path, "");
    EXPECT_EQ(LoadSeepageDataFile(path), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot read file.  Line:\n"});
    EXPECT_EQ(SeepageMaterials().Count(), 1);
    EXPECT_EQ(g_nodes.Count(), 0);
}

}  // namespace
