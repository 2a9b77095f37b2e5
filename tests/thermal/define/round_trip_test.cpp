// The DEFINE program's data file written, read and written again: a file with every section comes back
// byte for byte, whatever the order of its sections, and what it holds lands in the right fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "definecore/meshtables/mesh_tables.h"
#include "tests/thermal/define/thermal_file_test_support.h"
#include "thermal/define/datafile/thermal_data_file.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;
using namespace vh::thermal;

namespace {

using ThermalRoundTripTest = ThermalFileTest;

// Relative to the thermal fixtures; FixturePath puts the folder before it.
const std::string kEverySection = "define/every_section.kld";

// Reading and writing are checked against each other here, so an error made alike in both would
// pass. The test of the single fields below closes that gap.
TEST_F(ThermalRoundTripTest, FileWithEverySectionIsWrittenBackByteForByte) {
    ASSERT_EQ(LoadThermalDataFile(FixturePath(kEverySection), problem), 1)
        << ::testing::PrintToString(messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(SavedBytes(problem, WorkFolder()), ReadWholeFile(FixturePath(kEverySection)));
}

// The values are checked in the problem itself, not through a save. Neighbouring columns mostly
// hold different values, so that two columns read in each other's place are noticed.
TEST_F(ThermalRoundTripTest, EverySectionLandsInItsFields) {
    ASSERT_EQ(LoadThermalDataFile(FixturePath(kEverySection), problem), 1);
    const ThermalSettings& s = Thermal(problem).settings;
    EXPECT_EQ(problem.project.title, "Every section");
    EXPECT_EQ(problem.project.lastSavedTime, "10:00:00");
    EXPECT_EQ(s.analysisKind, kThermalTransient);
    EXPECT_EQ(s.analysisView, kThermalViewAxisymmetric);
    EXPECT_EQ(s.latentHeatOfWater, 334000.0f);
    EXPECT_EQ(s.sortDirection, 1);
    EXPECT_EQ(s.convergence.maxIterations, 25);
    EXPECT_EQ(s.convergence.gaussRegions, 8);
    EXPECT_EQ(s.timeStepGeneration.maxIncrement, 10.0f);
    EXPECT_EQ(s.timeStepGeneration.expansionFactor, 2.0f);
    ASSERT_EQ(MeshOf(problem.tables).timeSteps.size(), 2u);
    EXPECT_EQ(MeshOf(problem.tables).timeSteps[1].elapsedTime, 3.0f);
    EXPECT_EQ(MeshOf(problem.tables).timeSteps[0].save, 1);
    EXPECT_EQ(MeshOf(problem.tables).timeSteps[1].save, 0);

    // Slot takes the number a record has in the file, counted from 1.
    const ThermalMaterial& m = Thermal(problem).materials.Slot(2);
    EXPECT_EQ(m.conductivityFunction, 2);
    EXPECT_EQ(m.unfrozenWaterFunction, 0);
    EXPECT_EQ(m.frozenHeatCapacity, 1.8e6f);
    EXPECT_EQ(m.waterContent, 0.05f);
    // Red lies in the lowest byte, then green, then blue, with 0x02 on top: red 0, green 160 (A0)
    // and blue 32 (20) make 0x0220A000.
    EXPECT_EQ(m.colour, 0x0220A000u);
    EXPECT_EQ(Thermal(problem).materials.Slot(1).colour, 0x024080FFu);

    // The tables of functions are an array from 0, while the constants naming the kinds count from
    // 1, hence the subtraction. Slot then counts from 1 again.
    const FunctionRecord& flux = problem.tables.functions[kThermalBoundaryFunction - 1].Slot(2);
    EXPECT_EQ(flux.boundaryType, 3);
    EXPECT_EQ(flux.cycle, 1);
    EXPECT_EQ(flux.description, "Heat flux");
    ASSERT_EQ(flux.PointCount(), 2);
    EXPECT_EQ(flux.points[1].x, 30.0f);
    EXPECT_EQ(problem.tables.functions[kThermalConductivityFunction - 1].Slot(2).fitWeight, 1e-3f);

    const NodeRecord& n1 = MeshOf(problem.tables).nodes.Slot(1);
    EXPECT_EQ(ScalarFields(n1).boundaryType, kThermalTemperatureBoundary);
    EXPECT_EQ(ScalarFields(n1).boundaryFunction, 1);
    // The boundary value -2.0 and the initial temperature -2.5 stand in the same row; they differ
    // so that one taken for the other shows.
    EXPECT_EQ(ScalarFields(n1).boundaryValue, -2.0f);
    EXPECT_EQ(InitialConditionType(n1), kThermalInitialTemperature);
    EXPECT_EQ(InitialTemperature(n1), -2.5f);
    EXPECT_EQ(ScalarFields(MeshOf(problem.tables).nodes.Slot(2)).modifierFunction, 1);
    EXPECT_EQ(InitialTemperature(MeshOf(problem.tables).nodes.Slot(7)), 1.25f);

    const ElementRecord& infinite = MeshOf(problem.tables).elements.Slot(4);
    EXPECT_EQ(infinite.xInfinity, 1);
    EXPECT_EQ(infinite.integrationOrder, 4);
    EXPECT_EQ(MeshOf(problem.tables).elements.Slot(2).integrationOrder, 9);
    EXPECT_EQ(MeshOf(problem.tables).elements.Slot(3).thickness, 0.5f);
    EXPECT_EQ(s.infiniteElementCount, 1);
    EXPECT_EQ(s.pole.x, -5.0f);

    ASSERT_EQ(MeshOf(problem.tables).fluxSections.Count(), 1);
    EXPECT_EQ(MeshOf(problem.tables).fluxSections.Slot(1).SegmentCount(), 2);

    // Sides of four elements (two shared), the q boundary on the triangle's side 4-7.
    EXPECT_EQ(MeshOf(problem.tables).edges.size(), 12u);
    // The side is found by its boundary and not by a place in the table, so the test does not
    // depend on the order in which the sides were built.
    const auto q = std::find_if(MeshOf(problem.tables).edges.begin(), MeshOf(problem.tables).edges.end(),
                                [](const EdgeRecord& e) { return ScalarFields(e).hasBoundary != 0; });
    // Must stop the test when nothing is found, as the iterator is dereferenced below.
    ASSERT_NE(q, MeshOf(problem.tables).edges.end());
    EXPECT_EQ(q->node1, 4);
    EXPECT_EQ(q->node2, 7);
    EXPECT_EQ(q->element1, 3);
    EXPECT_EQ(ScalarFields(*q).value, -4.0f);
    EXPECT_EQ(ScalarFields(*q).boundaryFunction, 2);
    EXPECT_EQ(ScalarFields(*q).modifierFunction, 1);
}

// The file's lines in blocks, each starting at a section's keyword line.
std::vector<std::vector<std::string>> SectionBlocks(const std::vector<std::string>& lines) {
    // Blocks are only cut and never altered: joined in order they give back the lines they came
    // from.
    std::vector<std::vector<std::string>> blocks;
    for (const std::string& line : lines) {
        ThermalSection section;
        // Keywords may be indented, so the search starts at the first character that is no blank.
        // A line of blanks has none; it is tested for npos before substr, which would throw on it,
        // and stays in the block it follows. The very first line opens a block whatever it holds.
        const std::size_t first = line.find_first_not_of(' ');
        if (blocks.empty() || (first != std::string::npos && FindThermalSection(line.substr(first), section)))
            blocks.emplace_back();
        blocks.back().push_back(line);
    }
    return blocks;
}

TEST_F(ThermalRoundTripTest, SectionsInAnotherOrderIndentedOtherwiseOrUnknownReadTheSame) {
    const std::string whole = ReadWholeFile(FixturePath(kEverySection));
    std::vector<std::vector<std::string>> blocks = SectionBlocks(LinesOf(whole));
    // The reordering below relies on the first block being FILEINFO and the last the colours. A
    // section added to the fixture changes this count and calls for a look at that order.
    ASSERT_EQ(blocks.size(), 16u);
    // FILEINFO stays first: the rows of the sections after it are read in its version. The colours go last,
    // after the materials they colour; every other section comes in reverse order, qBOUNDARY before the
    // elements whose sides it names.
    std::vector<std::vector<std::string>> reordered = {blocks.front()};
    // Runs from blocks[14] down to blocks[1]. The index is unsigned, and ending at 1 keeps it from
    // wrapping round below 0.
    for (std::size_t i = blocks.size() - 2; i >= 1; --i) reordered.push_back(blocks[i]);
    reordered.push_back(blocks.back());
    std::vector<std::string> lines;
    for (auto& block : reordered) {
        // Indents the keyword line by three more blanks; the rows under it keep their columns.
        block.front() = "   " + block.front();
        lines.insert(lines.end(), block.begin(), block.end());
    }
    // An unknown section of a keyword and one row, put in after the first two lines. The reader
    // has to pass over both lines without a message and without taking the row for one of another
    // section.
    lines.insert(lines.begin() + 2, {" WATERTABLE     1", "     1     1 +0.0000e+000"});
    const std::string path = WorkFile("reordered.kld", JoinLines(lines));
    ASSERT_EQ(LoadThermalDataFile(path, problem), 1) << ::testing::PrintToString(messages);
    // Equal to the fixture and not to the file just read: the writer uses its own order of
    // sections, and the unknown one leaves no trace.
    EXPECT_EQ(SavedBytes(problem, WorkFolder()), whole);
}

TEST_F(ThermalRoundTripTest, NewProblemTakesThePhaseChangeOfItsUnits) {
    struct Case {
        int units;
        float latentHeat;
        float phaseChange;
    };
    // Centimetres (2) are not offered by the thermal Set Scale dialog: the values stay.
    for (const Case& c : {Case{1, 334000.0f, 0.0f}, Case{3, 0.334f, 0.0f}, Case{4, 8975.0f, 32.0f},
                          Case{5, 5.2f, 32.0f}, Case{2, 334000.0f, 0.0f}}) {
        SCOPED_TRACE(c.units);
        ProblemState p = NewThermalProblem(c.units);
        EXPECT_EQ(Thermal(p).settings.latentHeatOfWater, c.latentHeat);
        EXPECT_EQ(Thermal(p).settings.phaseChangeTemperature, c.phaseChange);
        ASSERT_EQ(Thermal(p).materials.Count(), 1);
        EXPECT_EQ(Thermal(p).settings.analysisKind, kThermalSteadyState);
        EXPECT_EQ(Thermal(p).settings.convergence.maxIterations, 50);
    }
}

// A node's row gives a function number two digits, so 99 is the largest it can hold, and 100 would
// spill into the digits beside it.
TEST_F(ThermalRoundTripTest, NodeFunctionAboveWhatItsTwoDigitsHoldIsRefusedBeforeWriting) {
    ASSERT_EQ(LoadThermalDataFile(FixturePath(kEverySection), problem), 1);
    ScalarFields(MeshOf(problem.tables).nodes.Slot(3)).modifierFunction = 100;
    const std::string path = WorkFolder() + "/big.kld";
    EXPECT_EQ(SaveThermalDataFile(path, problem), 0);
    EXPECT_EQ(messages,
              std::vector<std::string>{
                  "Node 3 uses function 100.\nFunction numbers above 99 cannot be saved in the data file."});
    // The check has to come before the file is opened: a save refused later would already have
    // created the file, or emptied an older one of that name.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ThermalRoundTripTest, RowLongerThanTheReadersTakeIsRefusedRatherThanWrittenCut) {
    // Six-digit node numbers widen the element row past the 94 characters a reader keeps: its infinity
    // directions would come back lost.
    ElementRecord e;
    // An ordinary element row takes 87 characters: eleven numbers of six, thirteen for the
    // thickness and four for each of the two directions. A six-digit node takes seven characters
    // instead of six, so eight of them make 95, one more than the reader keeps.
    e.number = 1;
    for (int k = 0; k < kElementNodeSlots; ++k) e.nodes[k] = 100000 + k;
    e.material = 1;
    e.integrationOrder = 4;
    e.xInfinity = -1;
    // Put straight into the table, without the nodes it names. The row's width is what has to stop
    // the save.
    MeshOf(problem.tables).elements.Slots().push_back(e);
    EXPECT_EQ(SaveThermalDataFile(WorkFolder() + "/wide.kld", problem), 0);
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this tests a prefix. The
    // rest of the long row is left open.
    EXPECT_EQ(messages[0].rfind("Numbers too large for the data file.  Line:\n     1 100000 100001", 0), 0u)
        << messages[0];
}

}  // namespace
