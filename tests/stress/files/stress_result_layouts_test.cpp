/*
 * Pins down, character by character, the text of the stress result files: their names, their head
 * lines and the rows for nodes, pressure edges, beam nodes and point states. A row is written from
 * a struct, compared with a literal, parsed into a fresh struct and written once more, so that
 * writer and parser are held to each other as well as to the layout. The refusal tests feed the
 * parsers text typed by hand, since the writers are not asked for broken rows. The tests share no
 * state and can run in any order.
 */
#include "stress/files/stress_result_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vh::stress {
namespace {

TEST(StressResultLayouts, FileNamesCarryTheLetterAndAtLeastTwoDigitsOfTheStep) {
    struct Case {
        StressResultKind kind;
        int step;  // -1: the initial-state file
        const char* name;
    };
    // Two digits are a minimum, not a width: step 5 gives "05" but step 100 gives "100". An
    // initial-state file keeps the kind's letter and has "in" where the digits would be, so "d05"
    // becomes "din".
    const Case cases[] = {
        {StressResultKind::Displacement, 5, "/p/dam.d05"},
        {StressResultKind::Stress, 5, "/p/dam.s05"},
        {StressResultKind::Strain, 5, "/p/dam.e05"},
        {StressResultKind::PorePressure, 5, "/p/dam.u05"},
        {StressResultKind::ElementState, 5, "/p/dam.l05"},
        {StressResultKind::Displacement, 100, "/p/dam.d100"},
        {StressResultKind::Stress, 0, "/p/dam.s00"},
        {StressResultKind::Displacement, -1, "/p/dam.din"},
        {StressResultKind::PorePressure, -1, "/p/dam.uin"},
        {StressResultKind::ElementState, -1, "/p/dam.lin"},
    };
    for (const Case& c : cases) {
        // The prefix already ends in its dot, so the functions add only the letter and what
        // follows it. The negative step is this table's own mark and is not passed on to
        // StressStepFileName.
        const std::string name = c.step < 0 ? StressInitialFileName("/p/dam.", c.kind)
                                            : StressStepFileName("/p/dam.", c.kind, c.step);
        EXPECT_EQ(name, c.name);
    }
}

TEST(StressResultLayouts, HeadIsEightLinesEndingInTheKindsTitlesAndRule) {
    StressResultHeader header;
    header.titles[0] = "Embankment on soft clay";
    // An empty title must still take up a line: the step line is looked up by its position, index
    // 4, and a dropped title would move it.
    header.titles[1] = "";
    header.titles[2] = "12/16/26";
    header.titles[3] = "08:30:00";
    header.step = 3;
    header.elapsedTime = 125.0;
    struct Case {
        StressResultKind kind;
        bool initial;
        const char* titles;
        // Number of '=' characters in the closing line, which does not follow from the length of
        // the titles.
        std::size_t rule;
    };
    // Pore pressure is listed both ways because its rule depends on the file: 85 characters for a
    // step, 78 for the initial state. Displacement keeps 95 in both.
    const Case cases[] = {
        {StressResultKind::Displacement, false,
         "Node#      Displ-X       Displ-Y      Force-X       Force-Y         Rotation     Bending Moment",
         95},
        {StressResultKind::Displacement, true,
         "Node#      Displ-X       Displ-Y      Force-X       Force-Y         Rotation     Bending Moment",
         95},
        {StressResultKind::Stress, false,
         "Elem# Pnt#  Stress_X       Stress_Y       Stress_Z       Stress_XY  ", 78},
        {StressResultKind::Strain, true,
         "Elem# Pnt#  Strain_X       Strain_Y       Strain_Z       Strain_XY  ", 78},
        {StressResultKind::PorePressure, false, "Elem# Pnt#    Pore_WP         Exc. PWP ", 85},
        {StressResultKind::PorePressure, true, "Elem# Pnt#    Pore_WP         Exc. PWP ", 78},
        {StressResultKind::ElementState, false,
         "Elem# Pnt# Model# Yield    PR|C|VR        E|EP|PX        Deviator   ", 78},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = StressResultHeadLines(header, c.kind, c.initial);
        const std::vector<std::string> expected = {"Embankment on soft clay",
                                                   "",
                                                   "12/16/26",
                                                   "08:30:00",
                                                   "3   +1.2500E+002  = Step Number, Elapsed time",
                                                   "   ",
                                                   c.titles,
                                                   std::string(c.rule, '=')};
        EXPECT_EQ(lines, expected) << c.titles << (c.initial ? " (initial)" : "");
        int step = 0;
        float time = 0.0f;
        // The line just written goes through the parser: 125 is written as 1.2500E+002 with a
        // three-digit exponent, and since it is exact in that form the float can be compared for
        // equality.
        ASSERT_TRUE(ParseStressStepLine(lines[4].c_str(), step, time));
        EXPECT_EQ(step, 3);
        EXPECT_EQ(time, 125.0f);
    }
    float time = 0.0f;
    int step = 0;
    // A time that is not a number refuses the line even though its step number, 3, is readable.
    EXPECT_FALSE(ParseStressStepLine("3   nan  = Step Number, Elapsed time", step, time));
    EXPECT_FALSE(ParseStressStepLine("   ", step, time));
}

TEST(StressResultLayouts, NodeRowsWithAndWithoutARotationReadBack) {
    vh::FixedRow row;
    // With hasRotation left at its default the row stops after four reals, the two displacements
    // and two forces.
    StressNodeResultRow plain{7, 1.5e-3f, -2.0f, 0.0f, 1000.0f};
    const std::string plainText(FormatStressNodeResultRow(row, plain));
    EXPECT_EQ(plainText, "    7 +1.500000E-003 -2.000000E+000 +0.000000E+000 +1.000000E+003 ")
        << "a node without a rotation unknown ends with a blank";
    StressNodeResultRow beam{12, 0.25f, 0.5f, -1.0f, 2.0f, true, -3.5e-4f, 42.0f};
    // The text is copied into a std::string before the row is used again, so later comparisons do
    // not depend on what the row holds by then.
    const std::string beamText(FormatStressNodeResultRow(row, beam));
    EXPECT_EQ(
        beamText,
        "   12 +2.500000E-001 +5.000000E-001 -1.000000E+000 +2.000000E+000 -3.500000E-004 +4.200000E+001");

    // One struct takes both rows, plain first, so the second parse must turn hasRotation from
    // false to true. The number of reals decides it: four without a rotation, six with one.
    StressNodeResultRow read;
    ASSERT_TRUE(ParseStressNodeResultRow(plainText.c_str(), read));
    EXPECT_FALSE(read.hasRotation);
    // Seven significant digits do not identify every float, so the rewritten text is compared
    // rather than the values.
    EXPECT_EQ(std::string(FormatStressNodeResultRow(row, read)), plainText);
    ASSERT_TRUE(ParseStressNodeResultRow(beamText.c_str(), read));
    EXPECT_TRUE(read.hasRotation);
    EXPECT_EQ(std::string(FormatStressNodeResultRow(row, read)), beamText);
}

TEST(StressResultLayouts, PressureEdgeBeamAndStateRowsReadBackToTheSameText) {
    vh::FixedRow row, again;
    const std::string edge(FormatStressPressureEdgeRow(row, {3, 18, 2, -9.81f, 1.0e5f}));
    EXPECT_EQ(edge, "    3    18     2 -9.810000E+000 +1.000000E+005");
    StressPressureEdgeRow edgeRead;
    ASSERT_TRUE(ParseStressPressureEdgeRow(edge.c_str(), edgeRead));
    EXPECT_EQ(std::string(FormatStressPressureEdgeRow(again, edgeRead)), edge);

    // The value 5.0e-20 shows the exponent padded to three digits, E-020, which keeps the column
    // as wide as its neighbours.
    const std::string beam(FormatStressBeamNodeRow(row, {2, 41, 1.0f, -2.0f, 3.0f, -4.0f, 5.0e-20f}));
    EXPECT_EQ(beam, "    2    41 +1.000000E+000 -2.000000E+000 +3.000000E+000 -4.000000E+000 +5.000000E-020");
    StressBeamNodeRow beamRead;
    ASSERT_TRUE(ParseStressBeamNodeRow(beam.c_str(), beamRead));
    EXPECT_EQ(std::string(FormatStressBeamNodeRow(again, beamRead)), beam);

    const std::string state(FormatStressPointStateRow(row, {120, 9, 4, 1, 0.3f, 2.0e4f, 55.5f}));
    EXPECT_EQ(state, "  120    9    4    1      +3.000000E-001 +2.000000E+004 +5.550000E+001");
    StressPointStateRow stateRead;
    ASSERT_TRUE(ParseStressPointStateRow(state.c_str(), stateRead));
    EXPECT_EQ(std::string(FormatStressPointStateRow(again, stateRead)), state);
}

TEST(StressResultLayouts, TrailingBlocksOfTheDisplacementFileAreWrittenWhenEmpty) {
    // A count of zero still gives the whole head. The count is right-aligned in six characters, so
    // 0 follows five blanks and 14 follows four.
    EXPECT_EQ(
        StressPressureBoundaryHeadLines(0),
        (std::vector<std::string>{"   ", "   ", "   ", std::string(78, '='), "PRESSUREBOUNDARY     0"}));
    // Here the rule comes after the column titles and ends the head, and no line carries a count.
    EXPECT_EQ(StressStructuralHeadLines(),
              (std::vector<std::string>{"   ", "   ", "   ", "STRUCTURAL ELEMENTS",
                                        "Elm# Node#     Axial         Shear          Moment",
                                        std::string(78, '=')}));
    // Starts at a value the parser refuses as a count, so an untouched variable cannot pass for a
    // result.
    int count = -1;
    ASSERT_TRUE(ParseStressPressureBoundaryLine("PRESSUREBOUNDARY    14", count));
    EXPECT_EQ(count, 14);
    EXPECT_FALSE(ParseStressPressureBoundaryLine("PRESSUREBOUNDARY", count));
    EXPECT_FALSE(ParseStressPressureBoundaryLine("PRESSUREBOUNDARY    -1", count));
    EXPECT_FALSE(ParseStressPressureBoundaryLine("STRUCTURAL ELEMENTS", count));
}

TEST(StressResultLayouts, RowsThatDoNotReadAreRefused) {
    struct Case {
        const char* text;
        // A plain function pointer lets rows of four types share one table. The lambdas below
        // convert to it only as long as they capture nothing.
        bool (*parse)(const char*);
    };
    const auto node = [](const char* t) {
        StressNodeResultRow r;
        return ParseStressNodeResultRow(t, r);
    };
    const auto edge = [](const char* t) {
        StressPressureEdgeRow r;
        return ParseStressPressureEdgeRow(t, r);
    };
    const auto beam = [](const char* t) {
        StressBeamNodeRow r;
        return ParseStressBeamNodeRow(t, r);
    };
    const auto state = [](const char* t) {
        StressPointStateRow r;
        return ParseStressPointStateRow(t, r);
    };
    // Each row is spoiled in one way: a missing value, or one that is not finite. The words nan
    // and inf need their own cases because the standard C number readers accept them as valid
    // floats.
    const Case refused[] = {
        {"    7 +1.0E+000 +2.0E+000 +3.0E+000", node},                      // cut short
        {"    7 +1.0E+000 +2.0E+000 +3.0E+000 +4.0E+000 +5.0E+000", node},  // a rotation without a moment
        {"    7 +1.0E+000 nan +3.0E+000 +4.0E+000", node},
        {"    7 +1.0E+000 +2.0E+000 +3.0E+000 +4.0E+000 +5.0E+000 inf", node},
        {"    3    18     2 -9.8E+000", edge},
        {"    3    18     2 -9.8E+000 inf", edge},
        {"    2    41 +1.0E+000 +2.0E+000 +3.0E+000 +4.0E+000", beam},
        {"    2    41 +1.0E+000 +2.0E+000 nan +4.0E+000 +5.0E+000", beam},
        {"  120    9    4    1       +3.0E-001 +2.0E+004", state},
        {"  120    9    4    1       +3.0E-001 +2.0E+004 -1.0E+999", state},  // overflows to infinity
        {"", state},
    };
    for (const Case& c : refused) EXPECT_FALSE(c.parse(c.text)) << c.text;
}

}  // namespace
}  // namespace vh::stress
