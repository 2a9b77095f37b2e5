// What the stress DEFINE program reads of a data file is what the display reads: every stress fixture
// opens in both into the same nodes and their conditions, elements with their fill steps, materials and
// sides with their pressures and structural elements.
#include <gtest/gtest.h>

#include <filesystem>

#include "definecore/meshtables/mesh_tables.h"
#include "stress/contour/stress_data_reading.h"
#include "stress/define/datafile/stress_data_file.h"
#include "stress/define/problem/stress_fields.h"
#include "tests/stress/define/stress_file_test_support.h"

using namespace vh::definecore;

namespace {

using StressDisplayContractTest = StressFileTest;

// Each data file goes through the DEFINE program's load and save, and the display then reads the
// saved copy; the two results are compared record by record.
TEST_F(StressDisplayContractTest, TheDisplayReadsEveryFileAsTheDefineProgramDoes) {
    for (const char* fixture :
         {"define/every_section.stv", "define/consolidation_v390.stv", "define/insitu_v200.stv"}) {
        SCOPED_TRACE(fixture);
        // Made anew for each file, so nothing left from the one before can hide a field that was
        // not read.
        ProblemState defined = NewStressProblemInMetres();
        ASSERT_EQ(vh::stress::LoadStressDataFile(StressFixturePath(fixture), defined), 1);
        // The display reads what the DEFINE program saves: its conversions of earlier files are its own.
        const std::string path = WorkFolder() + "/saved.stv";
        // The same path is written again for each file, so the save has to succeed before the
        // display reads it, or the display could be given the previous file's data.
        ASSERT_EQ(vh::stress::SaveStressDataFile(path, defined), 1);

        vh::contourcore::ResultProblem shown;
        vh::stress::StressResultTables tables;
        std::string line;
        // The display's result comes in two parts: shown has the positions, elements and
        // materials, and tables has the stress conditions under the same indexes. On failure the
        // line it filled in is printed.
        ASSERT_EQ(vh::stress::ReadStressDataForDisplay(shown, tables, path, line), 1) << line;

        const std::vector<NodeRecord>& nodes = MeshOf(defined.tables).nodes.Slots();
        // Sizes are asserted before each loop because the loops index both sides with one counter;
        // a shorter list would be read past its end.
        ASSERT_EQ(nodes.size(), shown.nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i].x, shown.nodes[i].x);
            EXPECT_EQ(nodes[i].y, shown.nodes[i].y);
            const vh::stress::StressNodeFields& f = vh::stress::Stress(nodes[i]);
            EXPECT_EQ(f.xType, tables.nodes[i].xType);
            EXPECT_EQ(f.yType, tables.nodes[i].yType);
            EXPECT_EQ(f.xFunction, tables.nodes[i].xFunction);
            EXPECT_EQ(f.yFunction, tables.nodes[i].yFunction);
            EXPECT_EQ(f.fixedRotation, tables.nodes[i].fixedRotation);
        }
        const std::vector<ElementRecord>& elements = MeshOf(defined.tables).elements.Slots();
        ASSERT_EQ(elements.size(), shown.elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // All the node places are compared, including those an element leaves unused, so both
            // readers must fill the unused ones alike.
            for (int k = 0; k < kElementNodeSlots; ++k)
                EXPECT_EQ(elements[i].nodes[k], shown.elements[i].nodes[k]);
            EXPECT_EQ(elements[i].material, shown.elements[i].material);
            EXPECT_EQ(vh::stress::Stress(elements[i]).fillStep, tables.elements[i].fillStep);
        }
        const auto& materials = StressOf(defined).materials.Slots();
        ASSERT_EQ(materials.size(), shown.materials.size());
        for (std::size_t i = 0; i < materials.size(); ++i)
            EXPECT_EQ(materials[i].model, shown.materials[i].model);

        // Sides are matched by position and not looked up by their nodes. The two readers must
        // therefore list them in the same order, with the same end first and the same element
        // first, for this to pass.
        ASSERT_EQ(MeshOf(defined.tables).edges.size(), tables.edges.size());
        for (std::size_t i = 0; i < tables.edges.size(); ++i) {
            const EdgeRecord& side = MeshOf(defined.tables).edges[i];
            const vh::stress::StressResultEdge& edge = tables.edges[i];
            EXPECT_EQ(side.node1, edge.node1);
            EXPECT_EQ(side.node2, edge.node2);
            EXPECT_EQ(side.element1, edge.element1);
            EXPECT_EQ(side.element2, edge.element2);
            const vh::stress::StressEdgeFields& f = vh::stress::Stress(side);
            EXPECT_EQ(f.pressureType, edge.side.pressureType);
            EXPECT_EQ(f.action1, edge.side.action1);
            EXPECT_EQ(f.function1, edge.side.function1);
            EXPECT_EQ(f.structuralType, edge.side.structuralType);
            EXPECT_EQ(f.modulus, edge.side.modulus);
        }
    }
}

// Unlike the test above, the display is given the early file itself and not a copy saved by the
// DEFINE program, so its own conversion is what gets compared.
TEST_F(StressDisplayContractTest, AnEarlierFileIsConvertedAsTheDefineProgramConvertsIt) {
    // Node pressures (type 3 before version 4) onto the sides, springs (type 4) renumbered. (Files before
    // version 3 the DEFINE program also recodes by their functions' kinds, which the display leaves.)
    for (const char* fixture : {"define/consolidation_v390.stv"}) {
        SCOPED_TRACE(fixture);
        ProblemState defined = NewStressProblemInMetres();
        ASSERT_EQ(vh::stress::LoadStressDataFile(StressFixturePath(fixture), defined), 1);
        vh::contourcore::ResultProblem shown;
        vh::stress::StressResultTables tables;
        std::string line;
        ASSERT_EQ(vh::stress::ReadStressDataForDisplay(shown, tables, StressFixturePath(fixture), line), 1)
            << line;
        const std::vector<NodeRecord>& nodes = MeshOf(defined.tables).nodes.Slots();
        // The nodes' conditions are compared without their positions, which the conversion
        // described above does not concern.
        ASSERT_EQ(nodes.size(), tables.nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const vh::stress::StressNodeFields& f = vh::stress::Stress(nodes[i]);
            // The index is printed on failure; it counts from 0, so node number i + 1 is the one
            // to look at.
            EXPECT_EQ(f.xType, tables.nodes[i].xType) << i;
            EXPECT_EQ(f.yType, tables.nodes[i].yType) << i;
        }
        ASSERT_EQ(MeshOf(defined.tables).edges.size(), tables.edges.size());
        for (std::size_t i = 0; i < tables.edges.size(); ++i) {
            const vh::stress::StressEdgeFields& f = vh::stress::Stress(MeshOf(defined.tables).edges[i]);
            // A pressure moved from nodes to a side has to arrive with its type, both its values
            // and its function, so these are compared together.
            EXPECT_EQ(f.pressureType, tables.edges[i].side.pressureType) << i;
            EXPECT_EQ(f.action1, tables.edges[i].side.action1) << i;
            EXPECT_EQ(f.action2, tables.edges[i].side.action2) << i;
            EXPECT_EQ(f.function1, tables.edges[i].side.function1) << i;
        }
    }
}

// The files of one fault each that the DEFINE program and the solver refuse, the display refuses too.
TEST_F(StressDisplayContractTest, TheDisplayTakesNoDamagedFileTheOthersRefuse) {
    // Counts the files visited, so that an empty folder fails at the end instead of passing with
    // nothing tested.
    int files = 0;
    // Whatever is put in the folder is tested without being listed here, so it must hold nothing
    // but files the display should refuse.
    for (const auto& entry : std::filesystem::directory_iterator(StressFixturePath("damaged"))) {
        SCOPED_TRACE(entry.path().string());
        ++files;
        // Declared inside the loop, so the checks for a reason and for no elements speak of this
        // file and not of an earlier one.
        vh::contourcore::ResultProblem shown;
        vh::stress::StressResultTables tables;
        std::string line;
        // A refusal has three parts: a return of 0, a line giving the reason, and no elements left
        // in the result. These are expectations and not assertions, so one file wrongly accepted
        // does not stop the rest from being tried.
        EXPECT_EQ(vh::stress::ReadStressDataForDisplay(shown, tables, entry.path().string(), line), 0);
        EXPECT_FALSE(line.empty());
        EXPECT_TRUE(shown.elements.empty());
    }
    EXPECT_GT(files, 0);
}

}  // namespace
