// Files of versions 2 and 3, and newer files without edge boundaries: what the reader mends at their end
// (node boundary types from the boundary functions before version 3, the q boundaries of nodes handed to
// the element sides when the file has no edge boundaries) and the messages it gives. Saved again, they
// read back as they were saved.
#include <gtest/gtest.h>

#include "definecore/meshtables/mesh_tables.h"
#include "tests/thermal/define/thermal_file_test_support.h"
#include "thermal/define/datafile/thermal_data_file.h"
#include "thermal/define/problem/thermal_node_fields.h"

using namespace vh::definecore;
using namespace vh::thermal;

namespace {

using ThermalOldVersionTest = ThermalFileTest;

const EdgeRecord* FindSide(const ProblemState& p, int node1, int node2) {
    for (const EdgeRecord& e : MeshOf(p.tables).edges) {
        if (e.node1 == node1 && e.node2 == node2) return &e;
    }
    return nullptr;
}

// Saved and read again, the problem saves the same bytes and gives no message.
void ExpectSavedFileReadsBack(ProblemState& p, const std::string& folder,
                              std::vector<std::string>& messages) {
    const std::string saved = SavedBytes(p, folder);
    const std::string path = folder + "/resaved.kld";
    WriteWholeFile(path, saved);
    messages.clear();
    ProblemState again = NewThermalProblem();
    ASSERT_EQ(LoadThermalDataFile(path, again), 1);
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
    EXPECT_EQ(SavedBytes(again, folder), saved);
}

TEST_F(ThermalOldVersionTest, VersionThreeHandsTheQOfItsNodesToTheSides) {
    ASSERT_EQ(LoadThermalDataFile(FixturePath("define/slab_v300.kld"), problem), 1);
    EXPECT_EQ(messages, std::vector<std::string>{kEarlierNumbering});
    EXPECT_EQ(captions, std::vector<std::string>{"Kaldor DEFINE"});

    // Nodes 4, 5 and 6 carry q: the sides 4-5 and 5-6 take the mean of their corners and the functions of
    // the corner each side starts from in its element (5 and 6, which have none).
    const EdgeRecord* side45 = FindSide(problem, 4, 5);
    const EdgeRecord* side56 = FindSide(problem, 5, 6);
    ASSERT_NE(side45, nullptr);
    ASSERT_NE(side56, nullptr);
    EXPECT_EQ(ScalarFields(*side45).hasBoundary, 1);
    EXPECT_EQ(ScalarFields(*side45).value, -5.0f);
    EXPECT_EQ(ScalarFields(*side45).boundaryFunction, 0);
    EXPECT_EQ(ScalarFields(*side56).value, -7.0f);
    int sidesWithQ = 0;
    for (const EdgeRecord& e : MeshOf(problem.tables).edges) sidesWithQ += ScalarFields(e).hasBoundary;
    EXPECT_EQ(sidesWithQ, 2);
    for (int node : {4, 5, 6}) {
        SCOPED_TRACE(node);
        const ScalarNodeFields& f = ScalarFields(MeshOf(problem.tables).nodes.Slot(node));
        EXPECT_EQ(f.boundaryType, kThermalUnitFluxBoundary);
        EXPECT_EQ(f.boundaryValue, 0.0f);
        EXPECT_EQ(f.boundaryFunction, 0);
    }
    // Rows before version 4 have no initial condition; version 3 keeps the node types it gives.
    EXPECT_EQ(InitialConditionType(MeshOf(problem.tables).nodes.Slot(1)), 0);
    EXPECT_EQ(ScalarFields(MeshOf(problem.tables).nodes.Slot(1)).boundaryType, kThermalTemperatureBoundary);
    EXPECT_EQ(problem.tables.functions[2].Slot(1).description, "Flux in");
    EXPECT_EQ(problem.project.comments, "");
    EXPECT_EQ(Thermal(problem).settings.phaseChangeTemperature, 32.0f);
    ExpectSavedFileReadsBack(problem, WorkFolder(), messages);
}

TEST_F(ThermalOldVersionTest, VersionTwoTakesNodeTypesFromTheirBoundaryFunctions) {
    ASSERT_EQ(LoadThermalDataFile(FixturePath("define/column_v200.kld"), problem), 1);
    EXPECT_EQ(messages, (std::vector<std::string>{kEarlierFunctions, kEarlierNumbering}));
    EXPECT_EQ(captions, (std::vector<std::string>{"Kaldor DEFINE", "Kaldor DEFINE"}));

    // Node 1's function is a "T vs Time": type T, and a temperature takes no modifier.
    const ScalarNodeFields& n1 = ScalarFields(MeshOf(problem.tables).nodes.Slot(1));
    EXPECT_EQ(n1.boundaryType, kThermalTemperatureBoundary);
    EXPECT_EQ(n1.boundaryFunction, 1);
    EXPECT_EQ(n1.modifierFunction, 0);
    // Nodes 4 and 5 name a "q vs Time": type q, handed with its function and modifier to their side.
    const EdgeRecord* side45 = FindSide(problem, 4, 5);
    ASSERT_NE(side45, nullptr);
    EXPECT_EQ(ScalarFields(*side45).hasBoundary, 1);
    EXPECT_EQ(ScalarFields(*side45).value, 2.0f);
    EXPECT_EQ(ScalarFields(*side45).boundaryFunction, 2);
    EXPECT_EQ(ScalarFields(*side45).modifierFunction, 1);
    EXPECT_EQ(ScalarFields(MeshOf(problem.tables).nodes.Slot(4)).boundaryType, kThermalUnitFluxBoundary);
    // Node 6's type stands: it names no function.
    EXPECT_EQ(ScalarFields(MeshOf(problem.tables).nodes.Slot(6)).boundaryType, kThermalNodalFluxBoundary);

    EXPECT_EQ(problem.tables.functions[0].Slot(1).description, "");
    ASSERT_EQ(MeshOf(problem.tables).timeSteps.size(), 1u);
    EXPECT_EQ(MeshOf(problem.tables).timeSteps[0].save, 1);  // a row without its flag is saved
    EXPECT_EQ(Thermal(problem).settings.analysisKind, kThermalTransient);
    EXPECT_EQ(Thermal(problem).settings.sortDirection, 0);
    ExpectSavedFileReadsBack(problem, WorkFolder(), messages);
}

TEST_F(ThermalOldVersionTest, PlanViewKeepsTheQOnTheNodes) {
    std::string bytes = ReadWholeFile(FixturePath("define/slab_v300.kld"));
    const std::string analysis = "     1     1 +8.9750e+003";
    const std::size_t at = bytes.find(analysis);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, analysis.size(), "     1     3 +8.9750e+003");
    ASSERT_EQ(LoadThermalDataFile(WorkFile("plan.kld", bytes), problem), 1);
    for (const EdgeRecord& e : MeshOf(problem.tables).edges) EXPECT_EQ(ScalarFields(e).hasBoundary, 0);
    EXPECT_EQ(ScalarFields(MeshOf(problem.tables).nodes.Slot(5)).boundaryValue, -6.0f);
    EXPECT_EQ(ScalarFields(MeshOf(problem.tables).nodes.Slot(4)).boundaryFunction, 1);
}

// A current file without its qBOUNDARY section is whole: its q nodes hand their values to the sides, as an
// older file's do, unless the view is plan.
TEST_F(ThermalOldVersionTest, ACurrentFileWithoutEdgeBoundariesHandsTheQOfItsNodesToTheSides) {
    std::string bytes = ReadWholeFile(FixturePath("define/slab-conditions.kld"));
    // The section's keyword line and its one row, whatever their line ends.
    const std::size_t at = bytes.find(" qBOUNDARY");
    ASSERT_NE(at, std::string::npos);
    bytes.erase(at, bytes.find('\n', bytes.find('\n', at) + 1) + 1 - at);
    for (const char* view : {"1", "3"}) {
        SCOPED_TRACE(view);
        std::string variant = bytes;
        variant.replace(variant.find("     1     1 +3.3400e+005"), 25,
                        std::string("     1     ") + view + " +3.3400e+005");
        ProblemState p = NewThermalProblem();
        messages.clear();
        ASSERT_EQ(LoadThermalDataFile(WorkFile("no-edges.kld", variant), p), 1)
            << ::testing::PrintToString(messages);
        EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
        const bool plan = std::string(view) == "3";
        int sidesWithQ = 0;
        for (const EdgeRecord& e : MeshOf(p.tables).edges) sidesWithQ += ScalarFields(e).hasBoundary;
        EXPECT_EQ(sidesWithQ, plan ? 0 : 1);
        const EdgeRecord* side = FindSide(p, 4, 6);
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(ScalarFields(*side).value, plan ? 0.0f : -1.0f);
    }
}

}  // namespace
