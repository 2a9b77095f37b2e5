// The thermal display's reader of the thermal data file, on the slab written by hand after the DEFINE
// program's layout: what it keeps of every section, the edge boundaries of a file without its own, and the
// damaged files it refuses on their line.
#include "thermal/contour/thermal_problem_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contourcore/edgelist/result_edge_list.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "platform/base/number_parse.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"
#include "thermal/contour/thermal_time_steps.h"

using namespace vh::thermal;
using vh::contourcore::EdgeRecord;
using vh::contourcore::ResultElement;
using vh::contourcore::ResultProblem;

namespace {

const std::string kSlab = std::string(VH_FIXTURES) + "/thermal/slab.kld";

class ThermalProblemLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::UseCNumberFormat();
        folder_ = vh::test::MakeTestFolder("thermal_data_");
    }
    // The slab with `from` replaced by `to`.
    std::string Variant(const std::string& from, const std::string& to) {
        std::string text = vh::test::ReadWholeFile(kSlab);
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        const std::string path = folder_ + "/variant.kld";
        vh::test::WriteWholeFile(path, text);
        return path;
    }
    std::string folder_;
};

const EdgeRecord* Edge(const std::vector<EdgeRecord>& edges, int a, int b) {
    int position = 0;
    return vh::contourcore::FindEdgeByNodes(a, b, edges, position) == 1 ? &edges[position] : nullptr;
}

TEST_F(ThermalProblemLoading, TheSlabGivesItsTitleAnalysisMeshMaterialsSectionsAndEdgeBoundaries) {
    ResultProblem p;
    std::vector<EdgeRecord> edges;
    ThermalAnalysis analysis;
    std::string failed;
    ASSERT_EQ(ReadThermalDataForDisplay(p, edges, analysis, kSlab, failed), 1) << failed;
    EXPECT_EQ(p.document.project.title, "Slab cooling");
    EXPECT_EQ(p.document.project.lastSavedTime, "10:00:00");
    EXPECT_EQ(p.analysisCode, vh::contourcore::kAnalysisSteadyState);
    EXPECT_EQ(p.analysisView, vh::contourcore::kViewTwoDimensional);
    EXPECT_EQ(p.unitWeightOfWater, 334000.0f);
    EXPECT_EQ(analysis.furtherCode, kThermalFurtherCodeOn);
    EXPECT_EQ(analysis.phaseChangeTemperature, 0.0f);
    ASSERT_EQ(p.materials.size(), 1u);
    EXPECT_EQ(p.materials[0].model, 1);
    EXPECT_EQ(p.materials[0].thirdCode, 0);
    EXPECT_EQ(p.materials[0].reals[2], 0.3f);
    EXPECT_EQ(p.materials[0].working[0], 0);
    EXPECT_EQ(p.materials[0].colour, 0x024080ffu);
    ASSERT_EQ(p.nodes.size(), 6u);
    EXPECT_EQ(FieldOf(p).nodeValues.size(), 6u);
    EXPECT_EQ(p.nodes[2].x, 2.0f);
    EXPECT_EQ(p.nodes[2].boundaryValue, 6.0f);
    EXPECT_EQ(p.nodes[2].boundaryType, 1);
    ASSERT_EQ(p.elements.size(), 2u);
    EXPECT_EQ(p.elements[1].nodes[0], 6);
    EXPECT_EQ(p.elements[1].integrationOrder, 4);
    ASSERT_EQ(FieldOf(p).fluxSections.size(), 1u);
    EXPECT_EQ(FieldOf(p).fluxSections[0].segments.at(0).ends[3], 2.0f);
    // The file's own edge boundary; the nodes keep theirs.
    const EdgeRecord* top = Edge(edges, 5, 6);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->hasBoundary, 1);
    EXPECT_EQ(top->value, -4.0f);
    EXPECT_EQ(p.nodes[4].boundaryValue, -1.0f);
    EXPECT_EQ(edges.size(), 7u);
}

TEST_F(ThermalProblemLoading, AFileWithoutEdgeBoundariesGivesTheSidesThoseOfTheirQNodes) {
    ResultProblem p;
    std::vector<EdgeRecord> edges;
    ThermalAnalysis analysis;
    std::string failed;
    const std::string path =
        Variant(" qBOUNDARY      1\r\n     5     6     2     0 -4.0000e+000     0     0\r\n", "");
    ASSERT_EQ(ReadThermalDataForDisplay(p, edges, analysis, path, failed), 1) << failed;
    const EdgeRecord* top = Edge(edges, 5, 6);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->hasBoundary, 1);
    EXPECT_EQ(top->value, -1.5f);  // the mean of its end nodes
    const EdgeRecord* left = Edge(edges, 4, 5);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->hasBoundary, 0);
    EXPECT_EQ(p.nodes[4].boundaryType, 3);
}

// A plan view's q boundaries stay on its nodes: its sides take none, and the view is read as plan, not as
// axisymmetric, both when the problem is loaded and when its steps are listed.
TEST_F(ThermalProblemLoading, APlanViewFileWithoutEdgeBoundariesLeavesItsQOnTheNodes) {
    std::string text = vh::test::ReadWholeFile(kSlab);
    const std::string edgeSection =
        " qBOUNDARY      1\r\n     5     6     2     0 -4.0000e+000     0     0\r\n";
    text.erase(text.find(edgeSection), edgeSection.size());
    const struct {
        const char* analysis;
        std::int32_t view;
    } cases[] = {
        {"     1     1 +3.3400e+005", vh::contourcore::kViewTwoDimensional},
        {"     1     2 +3.3400e+005", vh::contourcore::kViewAxisymmetric},
        {"     1     3 +3.3400e+005", vh::contourcore::kViewPlan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.analysis);
        std::string variant = text;
        variant.replace(variant.find("     1     1 +3.3400e+005"), 25, c.analysis);
        const std::string path = folder_ + "/view.kld";
        vh::test::WriteWholeFile(path, variant);
        ResultProblem p;
        std::vector<EdgeRecord> edges;
        ThermalAnalysis analysis;
        std::string failed;
        ASSERT_EQ(ReadThermalDataForDisplay(p, edges, analysis, path, failed), 1) << failed;
        EXPECT_EQ(p.analysisView, c.view);
        const EdgeRecord* top = Edge(edges, 5, 6);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->hasBoundary, c.view == vh::contourcore::kViewPlan ? 0 : 1);

        ResultProblem listed;
        ThermalTimeStepsOutcome outcome;
        ASSERT_EQ(ReadThermalTimeSteps(listed, path, outcome), 1) << outcome.failedLine;
        EXPECT_EQ(listed.analysisView, c.view);
    }
}

// The DEFINE program writes the edge boundaries after the mesh, but a file edited by hand or by another
// writer may hold them, or the elements, ahead of what they name: the sides still get the file's own
// boundaries, not those of their q nodes, and nothing is dropped.
TEST_F(ThermalProblemLoading, EdgeBoundariesAndElementsAheadOfWhatTheyNameAreKept) {
    const std::string edgeSection =
        " qBOUNDARY      1\r\n     5     6     2     0 -4.0000e+000     0     0\r\n";
    const std::string text = vh::test::ReadWholeFile(kSlab);
    const auto section = [&](const std::string& keyword, const std::string& next) {
        const std::size_t from = text.find(keyword);
        return text.substr(from, text.find(next, from) - from);
    };
    const std::string elements = section(" ELEMENT", " POLE");
    const auto moved = [](std::string t, const std::string& what, const std::string& before) {
        t.erase(t.find(what), what.size());
        t.insert(t.find(before), what);
        return t;
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"edge boundaries ahead of the elements", moved(text, edgeSection, " ELEMENT")},
        {"edge boundaries ahead of the nodes", moved(text, edgeSection, " NODE ")},
        {"elements ahead of the nodes", moved(text, elements, " NODE ")},
        {"elements and edge boundaries ahead of the materials",
         moved(moved(text, elements, " MATERIAL"), edgeSection, " ELEMENT")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& variant = c.text;
        const std::string path = folder_ + "/order.kld";
        vh::test::WriteWholeFile(path, variant);
        ResultProblem p;
        std::vector<EdgeRecord> edges;
        ThermalAnalysis analysis;
        std::string failed;
        ASSERT_EQ(ReadThermalDataForDisplay(p, edges, analysis, path, failed), 1) << failed;
        ASSERT_EQ(p.elements.size(), 2u);
        EXPECT_EQ(p.elements[1].nodes[0], 6);
        EXPECT_EQ(edges.size(), 7u);
        const EdgeRecord* top = Edge(edges, 5, 6);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->hasBoundary, 1);
        EXPECT_EQ(top->value, -4.0f);
        const EdgeRecord* right = Edge(edges, 6, 3);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->hasBoundary, 0);
    }
    // An element ahead of the nodes still may not name one the file never gives.
    const std::string element2 =
        "     2     6     5     2     3     0     0     0     0     1     4 +1.0000e+000   0   0";
    std::string bad = moved(text, elements, " NODE ");
    bad.replace(bad.find(element2), 12, "     2     9");
    vh::test::WriteWholeFile(folder_ + "/bad.kld", bad);
    ResultProblem p;
    std::vector<EdgeRecord> edges;
    ThermalAnalysis analysis;
    std::string failed;
    EXPECT_EQ(ReadThermalDataForDisplay(p, edges, analysis, folder_ + "/bad.kld", failed), 0);
    EXPECT_EQ(failed, "     2     9" + element2.substr(12));
    EXPECT_EQ(p.elements[1].number, 0);  // no slot names a node the file does not hold
}

TEST_F(ThermalProblemLoading, AnOlderFileReadsItsNodesPastTheExtraColumn) {
    std::string text = vh::test::ReadWholeFile(kSlab);
    text.replace(text.find("KALDOR 4.23"), 11, "KALDOR 3.00");
    text.replace(text.find("+6.0000e+000 100000"), 19, "+6.0000e+000 +9.9000e+001 30102");
    const std::string path = folder_ + "/older.kld";
    vh::test::WriteWholeFile(path, text);
    ResultProblem p;
    std::vector<EdgeRecord> edges;
    ThermalAnalysis analysis;
    std::string failed;
    ASSERT_EQ(ReadThermalDataForDisplay(p, edges, analysis, path, failed), 1) << failed;
    EXPECT_EQ(p.nodes[2].boundaryValue, 6.0f);
    EXPECT_EQ(p.nodes[2].boundaryType, 3);
    EXPECT_EQ(p.nodes[2].boundaryFunction, 1);
    EXPECT_EQ(p.nodes[2].modifierFunction, 2);
}

// Each damaged file is refused on the line where the damage shows: no number of it becomes an index
// outside its table and no count sizes a table the file cannot fill.
TEST_F(ThermalProblemLoading, DamagedFilesAreRefusedOnTheirLine) {
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        std::string failedLine;
    };
    const std::string material = "     1     1     0 +2.0000e+006 +2.5000e+006 +3.0000e-001";
    const std::string node3 = "     3 +2.0000e+000 +0.0000e+000 +6.0000e+000 100000 +0.0000e+000";
    const std::string element2 =
        "     2     6     5     2     3     0     0     0     0     1     4 +1.0000e+000   0   0";
    const Case cases[] = {
        {"material above the count", material, "     2" + material.substr(6), "     2" + material.substr(6)},
        {"material 0", material, "     0" + material.substr(6), "     0" + material.substr(6)},
        {"material line short", material, "     1     1     0", "     1     1     0"},
        {"node above the count", node3, "     7" + node3.substr(6), "     7" + node3.substr(6)},
        {"negative node", node3, "    -3" + node3.substr(6), "    -3" + node3.substr(6)},
        {"node count the file cannot hold", " NODE           6", " NODE    99999999", " NODE    99999999"},
        // A node drawn at no place, or at one beyond the drawing's reach.
        {"node x not a number", node3, "     3 nan" + node3.substr(19), "     3 nan" + node3.substr(19)},
        {"node y infinite", node3, node3.substr(0, 19) + " -inf" + node3.substr(32),
         node3.substr(0, 19) + " -inf" + node3.substr(32)},
        {"node value beyond a float", node3, node3.substr(0, 32) + " +6.0000e+039" + node3.substr(45),
         node3.substr(0, 32) + " +6.0000e+039" + node3.substr(45)},

        {"negative node count", " NODE           6", " NODE          -6", " NODE          -6"},
        {"element names a node past the table", element2, "     2     9" + element2.substr(12),
         "     2     9" + element2.substr(12)},
        {"element of a material past the table", element2,
         "     2     6     5     2     3     0     0     0     0     2     4 +1.0000e+000   0   0",
         "     2     6     5     2     3     0     0     0     0     2     4 +1.0000e+000   0   0"},
        {"element of an unknown rule", element2,
         "     2     6     5     2     3     0     0     0     0     1     5 +1.0000e+000   0   0",
         "     2     6     5     2     3     0     0     0     0     1     5 +1.0000e+000   0   0"},
        {"flux section above the count", "     1     1\r\n     1 +5", "     2     1\r\n     1 +5",
         "     2     1"},
        {"segment count the file cannot hold", "     1     1\r\n     1 +5", "     1 99999999\r\n     1 +5",
         "     1 99999999"},
        {"colour count other than the materials'", " MATLCOLOR      1", " MATLCOLOR      2",
         " MATLCOLOR      2"},
        {"colour of material 2", "     1   255   128    64", "     2   255   128    64",
         "     2   255   128    64"},
    };
    for (const Case& c : cases) {
        ResultProblem p;
        std::vector<EdgeRecord> edges;
        ThermalAnalysis analysis;
        std::string failed;
        EXPECT_EQ(ReadThermalDataForDisplay(p, edges, analysis, Variant(c.from, c.to), failed), 0) << c.name;
        EXPECT_EQ(failed, c.failedLine) << c.name;
    }
    ResultProblem p;
    std::vector<EdgeRecord> edges;
    ThermalAnalysis analysis;
    std::string failed = "x";
    bool cannotOpen = false;
    EXPECT_EQ(ReadThermalDataForDisplay(p, edges, analysis, folder_ + "/missing.kld", failed, &cannotOpen),
              0);
    EXPECT_EQ(failed, "");
    EXPECT_TRUE(cannotOpen);
    // A file of no section, an empty one too, holds no problem: it was taken as one without a mesh and the
    // step files read after it were blamed.
    for (const char* text : {"", "Not a data file\r\n", " \r\n"}) {
        SCOPED_TRACE(text);
        vh::test::WriteWholeFile(folder_ + "/nothing.kld", text);
        EXPECT_EQ(
            ReadThermalDataForDisplay(p, edges, analysis, folder_ + "/nothing.kld", failed, &cannotOpen), 0);
        EXPECT_FALSE(cannotOpen);
    }

    // A node table of one node read after the elements, then a line that refuses the file: nothing the
    // refused file leaves names a node the table no longer holds.
    const std::string replaced =
        Variant(" MATLCOLOR      1",
                " NODE           1\r\n     1 +0.0000e+000 +0.0000e+000 +0.0000e+000 000000 +0.0000e+000\r\n"
                " MATLCOLOR      2");
    EXPECT_EQ(ReadThermalDataForDisplay(p, edges, analysis, replaced, failed), 0);
    for (const ResultElement& e : p.elements) {
        for (const int node : e.nodes) EXPECT_LE(node, static_cast<int>(p.nodes.size()));
    }
    EXPECT_TRUE(edges.empty());

    // The same with nothing else wrong: a material table emptied after the elements was taken, its
    // elements naming a material the table no longer held.
    const std::string emptied = Variant(" MATLCOLOR      1", " MATERIAL       0\r\n MATLCOLOR      0");
    EXPECT_EQ(ReadThermalDataForDisplay(p, edges, analysis, emptied, failed), 0);
    EXPECT_EQ(failed, "MATERIAL       0");
    EXPECT_TRUE(p.elements.empty());
}

}  // namespace
