// The solver's strict reader of the stress data file: what it takes from a file the DEFINE program wrote,
// and the message and line each damaged, foreign or inconsistent file gets.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "stress/solve/stress_element_loads.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_start.h"
#include "tests/stress/solve/stress_solve_test_support.h"

namespace vh::stress::test {

namespace {

// Every test here that edits a file starts from this text, and the edits find their place by the
// exact characters, column blanks and signed exponents included. A fixture written again with
// other spacing or values needs the search strings below changed along with it.
std::string EverySection() {
    return StressFixtureText("define/every_section.stv");
}

// Reads the unedited fixture and checks the tables it leaves in the problem. Vector indexes count
// from 0 while the file's numbers count from 1, so nodes[2] is node 3 of the file. The ASSERT_EQ
// checks on sizes stand before the indexing that depends on them, because an EXPECT_EQ would go on
// and read past a short vector.
TEST(StressDataReaderTest, ReadsEveryTableOfAFileTheDefineProgramWrote) {
    StressTestRun run;
    ASSERT_EQ(run.Read(EverySection()), 1)
        << (run.channel.messages.empty() ? "" : run.channel.messages[0].second);
    const StressProblem& p = run.problem;
    EXPECT_TRUE(run.channel.messages.empty());
    EXPECT_TRUE(p.title.starts_with("Every section")) << p.title;
    EXPECT_EQ(p.analysisType, 1);
    EXPECT_FLOAT_EQ(p.unitScale, 1.0f);
    EXPECT_FLOAT_EQ(p.yieldTolerance, 0.1f);
    EXPECT_EQ(p.displacementCheck, 1);
    EXPECT_EQ(p.loadCheck, 1);
    EXPECT_EQ(p.maxIterations, 15);
    ASSERT_EQ(p.timeSteps.size(), 3u);
    EXPECT_EQ(p.timeSteps[1].saveFlag, 0);
    ASSERT_EQ(p.materials.size(), 2u);
    EXPECT_EQ(p.materials[1].model, 4);
    EXPECT_FLOAT_EQ(p.materials[1].p[0], 2.0e4f);
    // The file gives this angle as 30 degrees, and a successful read already leaves it as 30 *
    // 0.017453292, about 0.5236. A caller that converted it again would get a wrong angle.
    EXPECT_FLOAT_EQ(p.materials[1].q[1], 30.0f * 0.017453292f);  // prepared: in radians
    EXPECT_EQ(p.materials[1].aFunction, 2);
    EXPECT_EQ(p.effectiveParameterMode, 2);
    EXPECT_EQ(p.symmetricMatrix, 1);
    ASSERT_EQ(p.boundaryFunctions.size(), 5u);
    EXPECT_FLOAT_EQ(p.boundaryFunctions[0].endX, 3.0f);
    EXPECT_EQ(p.boundaryFunctions[0].cycle, 1);
    EXPECT_EQ(p.boundaryFunctions[2].boundaryKind, 7);
    ASSERT_EQ(p.NodeCount(), 12);
    // Node 3's row packs its conditions into one number, 2020000: the leading 2 is the X type and
    // the 02 after it the X function. The refused variants below edit the same digits, 2010000
    // naming function 1 and 2090000 a function 9 that the table of five does not have.
    EXPECT_EQ(p.nodes[2].xType, 2);
    EXPECT_EQ(p.nodes[2].xFunction, 2);
    EXPECT_FLOAT_EQ(p.nodes[3].xValue, 1.0e5f);
    EXPECT_EQ(p.nodes[8].rotationType, 1);
    ASSERT_EQ(p.ElementCount(), 6);
    EXPECT_EQ(p.elements[4].fillStep, -2);
    EXPECT_EQ(p.elements[5].infinityX, 1);
    EXPECT_FLOAT_EQ(p.poleX, 60.0f);
    // The table holds points, not segments: the line's 3 segments share their inner ends and so
    // give 4 points, the last at x = 30.
    ASSERT_EQ(p.waterTable.size(), 4u);
    EXPECT_FLOAT_EQ(p.waterTable[3].x, 30.0f);
    EXPECT_FLOAT_EQ(p.maxNegativeHead, 2.0f);
    ASSERT_EQ(p.pressureEdges.size(), 3u);
    EXPECT_EQ(p.pressureEdges[2].kind, 3);
    EXPECT_FLOAT_EQ(p.pressureEdges[1].current2, -5.0f);
    // The members lie along the bottom of elements 1 and 2, in their counter-clockwise order; nodes 1 to
    // 3 carry rotations.
    ASSERT_EQ(p.beams.size(), 2u);
    // The second member's row reads 2, 3, 2, 0, 1: nodes 2 and 3, element 2 on one side, no
    // element on the other, kind 1. A single 0 for an element is accepted; the refused variants
    // show that two are not.
    EXPECT_EQ(p.beams[1].node1, 2);
    EXPECT_EQ(p.beams[1].node2, 3);
    EXPECT_EQ(p.beams[0].kind, kBendingMember);
    EXPECT_FLOAT_EQ(p.beams[0].ea, 2.0e6f);
    // Length and angle come from the node coordinates: node 2 lies at (10, 0), level with node 1,
    // which gives length 10 and angle 0.
    EXPECT_FLOAT_EQ(p.beams[0].length, 10.0f);
    EXPECT_FLOAT_EQ(p.beams[0].angle, 0.0f);
    // The unknown follows from the bending members, 1-2 and 2-3, and not from the rotation type in
    // the node row: node 9 has rotationType 1 above and is still expected to have no rotation
    // unknown. The message prints n + 1, the node's number in the file.
    for (int n = 0; n < 12; ++n) EXPECT_EQ(p.nodes[n].rotationUnknown, n < 3 ? 1 : 0) << n + 1;
}

// A file changed in one place, and what the load gives for it.
struct Variant {
    const char* what;
    std::string from, to;
};

// Each block changes the fixture and reads it into a run of its own, so no table or notice carries
// over from one block to the next. The file is still accepted with 1 in each; what differs is what
// the problem keeps of it.
TEST(StressDataReaderTest, TakesTheRowsAsTheirLayoutAndTheAnalysisAllows) {
    const std::string text = EverySection();
    {
        SCOPED_TRACE("a material line of eight values has no horizontal unit load");
        StressTestRun run;
        // The edit cuts the last of the row's nine values. The 0.5 that then ends the row must
        // still arrive as ko, and the value left out must come back as 0.
        ASSERT_EQ(
            run.Read(Replaced(text, "-2.0000e+001 +5.0000e-001 +0.0000e+000", "-2.0000e+001 +5.0000e-001")),
            1);
        EXPECT_FLOAT_EQ(run.problem.materials[0].horizontalUnitLoad, 0.0f);
        EXPECT_FLOAT_EQ(run.problem.materials[0].ko, 0.5f);
    }
    {
        SCOPED_TRACE("a member without moment of inertia is a bar, without rotations");
        StressTestRun run;
        // Both members carry the same text, so the replacement is made twice, the second time on
        // the result of the first. A bending member left over would keep rotation unknowns at its
        // two nodes and fail the loop over the nodes below.
        std::string bars = Replaced(text, "+2.0000e+008 +1.0000e-004", "+2.0000e+008 +0.0000e+000");
        bars = Replaced(bars, "+2.0000e+008 +1.0000e-004", "+2.0000e+008 +0.0000e+000");
        ASSERT_EQ(run.Read(bars), 1);
        EXPECT_EQ(run.problem.beams[0].kind, kBarMember);
        EXPECT_FLOAT_EQ(run.problem.beams[0].ga, 0.0f);
        for (const StressSolverNode& node : run.problem.nodes) EXPECT_EQ(node.rotationUnknown, 0);
    }
    {
        SCOPED_TRACE("an in-situ analysis has one step, no members and effective parameters");
        StressTestRun run;
        // The first number of this row is the analysis type, changed here from 1 to 3. The file
        // still lists three time steps and two members; the read succeeds and drops what this
        // analysis does not use.
        ASSERT_EQ(run.Read(Replaced(text, "     1     2 +9.8070e+000", "     3     2 +9.8070e+000")), 1);
        EXPECT_EQ(run.problem.timeSteps.size(), 1u);
        // Cutting the steps down to one is reported as a notice, a list apart from the messages
        // that come with a refusal, and the read still returns 1.
        EXPECT_EQ(run.channel.notices, std::vector<int>{kMsgOneTimeStepOnly});
        EXPECT_TRUE(run.problem.beams.empty());
        EXPECT_EQ(run.problem.materials[1].parameterType, 1);
    }
    {
        SCOPED_TRACE("a second water-table line is not read");
        StressTestRun run;
        // The count in the heading goes up to 2 and a complete second line of one segment is put
        // in before the next section. The reader has to get past those rows to PRESSUREBOUNDARY,
        // and the table must keep the 4 points of the first line.
        const std::string two = Replaced(
            Replaced(text, " WATERTABLE     1", " WATERTABLE     2"), " PRESSUREBOUNDARY",
            "     2     1 +0.0000e+000\r\n     1 +0.0000e+000 -5.0000e+001 +1.0000e+001 -5.0000e+001\r\n"
            " PRESSUREBOUNDARY");
        ASSERT_EQ(run.Read(two), 1);
        EXPECT_EQ(run.problem.waterTable.size(), 4u);
    }
    {
        SCOPED_TRACE("a keyword is compared whole: STRING starts no members");
        StressTestRun run;
        // The new keyword shares its first three letters with STRUCTURAL, so a comparison of only
        // those letters would still read the members. The blanks keep the count in the same
        // column.
        ASSERT_EQ(run.Read(Replaced(text, " STRUCTURAL     2", " STRINGS        2")), 1);
        EXPECT_TRUE(run.problem.beams.empty());
    }
    {
        SCOPED_TRACE("a step count with a leading zero is decimal");
        StressTestRun run;
        ASSERT_EQ(run.Read(Replaced(text, " TIME           3", " TIME         003")), 1);
        EXPECT_EQ(run.problem.timeSteps.size(), 3u);
    }
    {
        SCOPED_TRACE("consolidation keeps no symmetric matrix");
        StressTestRun run;
        // The unedited file, of type 1, gives symmetricMatrix 1 in the first test. With only the
        // type changed to 4 the flag must come out 0, so the analysis type overrules what the file
        // asks for.
        ASSERT_EQ(run.Read(Replaced(text, "     1     2 +9.8070e+000", "     4     2 +9.8070e+000")), 1);
        EXPECT_EQ(run.problem.symmetricMatrix, 0);
    }
}

// Runs one table of faulty files through the same checks: the read returns 0, the messages match
// in number and order, the line shown is the right one, and the problem held before is untouched.
TEST(StressDataReaderTest, RefusesAFileWithTheMessageAndTheLineOfItsFault) {
    const std::string text = EverySection();
    // The material blocks in the order 2, 1: the section ends with block 2, and block 1 would be passed
    // over, its elements left with an empty material.
    const std::size_t first = text.find("     1     1     1     0     0     2");
    const std::size_t second = text.find("     2     4     2     1     2     0");
    const std::size_t end = text.find(" BCFUNCTION");
    // Puts the text together as everything before block 1, block 2, block 1, then everything from
    // BCFUNCTION on. The lengths are differences of positions, so they hold only while the fixture
    // has block 1 before block 2 and both before BCFUNCTION.
    std::string swapped = text.substr(0, first) + text.substr(second, end - second) +
                          text.substr(first, second - first) + text.substr(end);

    struct Case {
        const char* what;
        std::string file;
        // The whole list in the order reported. Where a fault has a message of its own and also a
        // line to show, the specific message comes first and the read error last.
        std::vector<int> messages;
        // Null where no line is checked. Otherwise it is the beginning of the row, not the faulty
        // field: the "4" of the X type case is the number of node 4, whose type was edited.
        const char* line;  // the start of the line shown with the read error
    };
    // Most entries change one place of a good file, so that only the fault named can cause the
    // refusal. The numbers past a table follow from the fixture's sizes: 12 nodes make 13 wrong, 6
    // elements make 7 wrong, 2 materials make 3 wrong and 5 boundary functions make 9 wrong. If
    // the fixture grows, these must grow with it or the files become valid.
    const std::vector<Case> cases = {
        {"a file of the older layout without FILEINFO",
         Replaced(text, " FILEINFO\r\n STROVA 4.23\r\n", ""),
         {kMsgIncompatibleVersion},
         nullptr},
        {"version 3.9", Replaced(text, "STROVA 4.23", "STROVA 3.90"), {kMsgIncompatibleVersion}, nullptr},
        {"no stress file at all", "Hello\r\n", {kMsgNotStressDataFile}, nullptr},
        {"an empty file", "", {kMsgNotStressDataFile}, nullptr},
        {"a file ending with an unknown row", text + " UNKNOWN\r\n", {kMsgNotStressDataFile}, nullptr},
        {"the volume-change type",
         Replaced(text, "     1     2 +9.8070e+000", "     2     2 +9.8070e+000"),
         {kMsgInvalidProblemType},
         nullptr},
        {"a unit weight of no unit system",
         Replaced(text, "+9.8070e+000     1", "+9.8100e-003     1"),
         {kMsgUnknownUnitSystem},
         nullptr},
        {"node 3 in the second row",
         Replaced(text, "     2 +1.0000e+001 +0.0000e+000", "     3 +1.0000e+001 +0.0000e+000"),
         {kMsgNodesNotInSequence},
         nullptr},
        {"an X type of 4",
         Replaced(text, "3001000", "4001000"),
         {kMsgInvalidNodeBoundaryType, kMsgReadError},
         "4"},
        {"element 3 in the second row",
         Replaced(text, "     2     2     3     7", "     3     2     3     7"),
         {kMsgElementsNotInSequence},
         nullptr},
        {"material blocks out of order", swapped, {kMsgReadError}, "1     1     1"},
        {"an element of a node past the table",
         Replaced(text, "8    12    11     0", "8    13    11     0"),
         {kMsgReadError},
         "6     7     8    13"},
        {"an element of a material the file lacks",
         Replaced(text, "0     0     1     4 +1.0000e+000   1", "0     0     3     4 +1.0000e+000   1"),
         {kMsgReadError},
         "6     7"},
        {"an X function of a y kind",
         Replaced(text, "2020000", "2010000"),
         {kMsgReadError},
         "3 +2.0000e+001"},
        {"a node function past the table",
         Replaced(text, "2020000", "2090000"),
         {kMsgReadError},
         "3 +2.0000e+001"},
        {"a material function past its table",
         Replaced(text, "2     4     2     1     2     0", "2     4     2     1     3     0"),
         {kMsgReadError},
         "2     4     2     1     3"},
        {"a side of an element past the table",
         Replaced(text, "    10    11     5     0", "    10    11     7     0"),
         {kMsgReadError},
         "10    11     7"},
        {"a side function of a node kind",
         Replaced(text, "+1.0000e+001     4 +0.0000e+000", "+1.0000e+001     1 +0.0000e+000"),
         {kMsgReadError},
         "9    10"},
        {"a material of no model",
         Replaced(text, "     2     4     2     1     2     0", "     2     9     2     1     2     0"),
         {kMsgInvalidModel},
         nullptr},
        {"a pressure type of 4",
         Replaced(text, "    11    12     6     0     3", "    11    12     6     0     4"),
         {kMsgInvalidPressureType},
         nullptr},
        {"a side without its nodes",
         Replaced(text, "     9    10     4     0", "     0    10     4     0"),
         {kMsgPressureEdgeUndefined},
         nullptr},
        {"water-table segments 1, 3, 3",
         Replaced(text, "     2 +1.0000e+001 +8.0000e+000", "     3 +1.0000e+001 +8.0000e+000"),
         {kMsgReadError},
         "3 +1.0000e+001 +8.0000e+000"},
        {"a member of kind 2",
         Replaced(text, "     1     2     1     0     1", "     1     2     1     0     2"),
         {kMsgReadError},
         "1     2     1     0     2"},
        {"a member on a node past the table",
         Replaced(text, "     2     3     2     0     1", "     2    13     2     0     1"),
         {kMsgBeamNodesInvalid, kMsgReadError},
         "2    13"},
        {"a member beside no element",
         Replaced(text, "     2     3     2     0     1", "     2     3     0     0     1"),
         {kMsgBeamElementsUndefined, kMsgReadError},
         "2     3     0"},
        {"a member on no side of its element",
         Replaced(text, "     2     3     2     0     1", "     2     7     2     0     1"),
         {kMsgBeamNodesNotFound},
         nullptr},
        {"a water-table line without segments",
         Replaced(text, "     1     3 +2.0000e+000", "     1     0 +2.0000e+000"),
         {kMsgReadError},
         "1     0"},
        {"a spring function through 0",
         Replaced(text, "     2     2     3 +0.0000e+000", "     2     2     5 +0.0000e+000"),
         {kMsgReadError},
         "+0.0000e+000 +0.0000e+000"},
        {"a cycling function ending before 0",
         Replaced(text, "+3.0000e+000 +1.0000e+001", "-3.0000e+000 +1.0000e+001"),
         {kMsgReadError},
         "-3.0000e+000"},
        {"a coordinate that is no number",
         Replaced(text, "     5 +0.0000e+000 +5.0000e+000", "     5 nan +5.0000e+000"),
         {kMsgReadError},
         "5 nan"},
        {"a file without its pole",
         Replaced(text, " POLE           1\r\n +6.0000e+001 +5.0000e+000\r\n", ""),
         {kMsgReadError},
         "POLE"},
        {"a material's first line doubled, taken for its parameters",
         Replaced(text, "     1     1     1     0     0     2 -2.0000e+001 +5.0000e-001 +0.0000e+000\r\n",
                  "     1     1     1     0     0     2 -2.0000e+001 +5.0000e-001 +0.0000e+000\r\n"
                  "     1     1     1     0     0     2 -2.0000e+001 +5.0000e-001 +0.0000e+000\r\n"),
         {kMsgReadError},
         "1     1     1     0     0     2"},
        {"a material's last line doubled, left over after the section",
         Replaced(text, " +3.5000e-001 +3.0000e+001 +5.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\r\n",
                  " +3.5000e-001 +3.0000e+001 +5.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\r\n"
                  " +3.5000e-001 +3.0000e+001 +5.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\r\n"),
         {kMsgReadError},
         "+3.5000e-001"},
        {"an element row without its thickness",
         Replaced(text, "     1     4 +1.0000e+000   1   0     0", "     1     4   1   0     0"),
         {kMsgReadError},
         "6     7     8    12"},
        {"a control byte between an element row's fields",
         Replaced(text, "     1     4 +1.0000e+000   1   0     0",
                  "     1     4 +1.0000e+000\x01  1   0     0"),
         {kMsgReadError},
         "6     7     8    12"},
        {"a cycle flag of 2",
         Replaced(text, "     1     3     2 +0.0000e+000 +1.5000e+000     1",
                  "     1     3     2 +0.0000e+000 +1.5000e+000     2"),
         {kMsgReadError},
         "+3.0000e+000 -2.0000e-002"},
        {"an integration order of no element",
         Replaced(text, "     1     4 +1.0000e+000   1   0     0", "     1     5 +1.0000e+000   1   0     0"),
         {kMsgReadError},
         "6     7     8    12"},
        {"a file cut inside its last row",
         text.substr(0, text.size() - 2),
         {kMsgReadError},
         "2     0   160    32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StressTestRun run;
        // A problem read before stays whole.
        run.problem.title = "kept";
        run.problem.nodes.resize(2);
        EXPECT_EQ(run.Read(c.file), 0);
        EXPECT_EQ(run.MessageIds(), c.messages);
        // The checks before this do not stop the test when they fail, so the list can be empty
        // here, and back() on an empty vector is undefined.
        if (c.line && !run.channel.messages.empty()) {
            const std::string shown = run.channel.messages.back().second;
            // Equal positions mean the row begins with the expected text once its leading blanks
            // are passed; find alone would also accept a match further along. For "     2    13
            // 2     0     1" and "2    13" both are 5.
            EXPECT_EQ(shown.find_first_not_of(' '), shown.find(c.line)) << shown;
        }
        // The fixture has 12 nodes and a title of its own, so a reader that filled this problem as
        // it went would show here, even when the fault lies in the last row. A new problem may
        // replace the old one only after the whole file has been accepted.
        EXPECT_EQ(run.problem.title, "kept");
        EXPECT_EQ(run.problem.nodes.size(), 2u);
    }
}

// An integration order of the other element shape is no damage to the file: the start names the element.
TEST(StressDataReaderTest, AnIntegrationOrderOfTheOtherShapeIsLeftToTheStart) {
    const std::string text = EverySection();
    StressTestRun run;
    // Only the integration order of element 6 changes, from 4 to 3. The reader lets 3 pass because
    // it fits the other element shape, while the 5 in the table above fits none and is refused on
    // reading.
    ASSERT_EQ(run.Read(Replaced(text, "     1     4 +1.0000e+000   1   0     0",
                                "     1     3 +1.0000e+000   1   0     0")),
              1);
    EXPECT_EQ(run.problem.elements[5].integrationOrder, 3);
    StressEquationLayout layout;
    EXPECT_EQ(PrepareStressStart(run.job, layout), 0);
    // Comparing the whole list also shows that the read added no message before the start did. The
    // text is the element's number in the file, 6 for elements[5].
    EXPECT_EQ(run.channel.messages,
              (std::vector<std::pair<int, std::string>>{{kMsgQuadrilateralPoints, "6"}}));
}

// These are whole files of their own, not the fixture with its version row edited. They must get
// the version message alone, without a read error about rows that are laid out differently.
TEST(StressDataReaderTest, FilesOfEarlierVersionsAreForTheDefineProgramToUpdate) {
    for (const char* name : {"define/consolidation_v390.stv", "define/insitu_v200.stv"}) {
        SCOPED_TRACE(name);
        StressTestRun run;
        EXPECT_EQ(run.Read(StressFixtureText(name)), 0);
        EXPECT_EQ(run.MessageIds(), std::vector<int>{kMsgIncompatibleVersion});
    }
}

}  // namespace

}  // namespace vh::stress::test
