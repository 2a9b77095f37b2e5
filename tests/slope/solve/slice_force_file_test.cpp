/*
 * Checks the slice force file as exact text, for the limit equilibrium methods through
 * WriteSliceForceFile and for the stress method 8 through WriteSliceForceFileFem. A Fixture builds
 * a summary, two slices and an empty file, and the tests assemble the expected lines from shared
 * blocks: the head, the slice geometry and the tables of the methods. The order of the tables is
 * part of what is compared. The last test covers the two ways of failing, a file that is not there
 * and a device that accepts no data.
 */
#include "slope/solve/slice_force_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/slope/solve/solve_test_support.h"
#include "testsupport/message_box_texts.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

namespace vh::slope {
namespace {

using test::MessageLog;

// CR LF follows every line, the last one too, so an unfinished final line would also make the
// comparison fail.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The widths are written as plain int in the tables, while the string constructor counts in
// size_t; the cast keeps that conversion explicit.
std::string Rule(int width) {
    return std::string(static_cast<std::size_t>(width), '=');
}

// Two slices of a critical surface: the first with values in every table, the second with its sides only.
struct Fixture {
    SlopeSolverProblem problem;
    SliceForceSummary summary;
    std::vector<SliceRecord> slices;
    std::string path;

    explicit Fixture(int method) {
        problem.method = method;
        problem.poreOption = 1;
        problem.title = "Test slope";
        problem.comments = "Two slices";
        problem.date = "12/14/26";
        problem.time = "15:40";
        summary.centre = {1.5f, 20};
        summary.radius = 25;
        summary.slipNumber = 7;
        summary.ordinary = 1.234f;
        summary.bishop = 999;  // the Bishop iteration failed
        summary.janbu = 1.1f;
        summary.methodFactor = 1.3f;
        summary.lambda = 0.25f;
        summary.finiteElement = 1.567f;
        SliceRecord first;
        first.xLeft = 0;
        first.yLeftTop = first.yLeftBottom = first.yRightTop = 10;
        first.xRight = 1;
        first.yRightBottom = 8;
        first.midHeight = 1;
        // A negative value shows that the minus sign takes the place of one of the two spaces
        // between columns and does not shift the rest of the row.
        first.lineLoadX = -2;
        first.weight = 20;
        first.alpha = 45;
        first.forceFunction = 1;
        first.ordinary = {14, 5, 30, 2};
        // Bishop and Janbu get the same forces on purpose of comparison: the zeros expected in the
        // Bishop rows can then come only from its factor of 999, since the Janbu rows print these
        // numbers.
        first.bishop = first.janbu = {12, 4, 30, 2, 1.5f, 0.5f, 3, 1};
        // The last four values are the side and shear forces on the left and then on the right.
        // The file shows the left side force and the right shear force with their signs reversed:
        // 1.5, 0.5, 2.5, 0.5 becomes -1.5, 0.5, 2.5, -0.5.
        first.method = {13, 4.5f, 30, 2, 1.5f, 0.5f, 2.5f, 0.5f};
        // The local factor is expected as stored. 111 / 43.3 would give about 2.56, so the 2.5 in
        // the expected row shows that the writer does not work it out again from strength and
        // mobilised shear.
        first.stress = {100, 200, -5, 175, 30, 10, 111, 43.3f, 2.5f};
        SliceRecord second;
        second.xLeft = 1;
        second.xRight = 2;
        slices = {first, second};
        path = vh::test::MakeTestFolder("slope_frc_") + "/slope.frc";
        vh::test::WriteWholeFile(path, "");  // the run creates it empty
    }
};

// These eight lines take the indexes 0 to 7, so the line pushed next, with centre, radius, slip
// number and method, has index 8.
const std::vector<std::string> kHead = {
    "Test slope",
    "Two slices",
    "12/14/26",
    "15:40",
    " ",
    " ",
    "     Center_X       Center_Y       Radius         Slip_Surface   Method",
    Rule(78),
};

// Neighbouring string literals join into one line of the file, so a row split here over two source
// lines is still one element. The exponents have three digits, where %e of the C library on Linux
// would print e+00.
const std::vector<std::string> kGeometry = {
    " ",
    "SL#  X_Left         Y_L_Top        Y_L_Bottom     X_Right        Y_R_Top        Y_R_Bottom     "
    "Mid_Height",
    Rule(108),
    "  1  0.000000e+000  1.000000e+001  1.000000e+001  1.000000e+000  1.000000e+001  8.000000e+000  "
    "1.000000e+000",
    "  2  1.000000e+000  0.000000e+000  0.000000e+000  2.000000e+000  0.000000e+000  0.000000e+000  "
    "0.000000e+000",
};

// The second slice has no forces, and the row holds no minus sign: reversing the sign of a zero
// side force must not show up as -0.0000e+000.
const std::string kZeroSides =
    "  2  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  "
    "0.0000e+000";

// Gives the lines that methods 1 and 2 have in common, ending with the Janbu table. Tables that a
// method adds are appended by the caller.
std::vector<std::string> LimitEquilibriumTables() {
    std::vector<std::string> lines = kHead;
    // The last column is the method number, 2 here; a test for another method has to replace this
    // line.
    lines.push_back("     1.500000e+000  2.000000e+001  2.500000e+001       7         2");
    lines.insert(lines.end(), kGeometry.begin(), kGeometry.end());
    // A_Modifier is 1 in both rows although the Fixture does not set it, so it comes from the
    // defaults of SliceRecord. Applied_Lambda is 0 for these three methods, although the summary
    // holds 0.25. The factor 999.000 is one character wider than its field and pushes
    // Applied_Lambda one column to the right in the Bishop line.
    const std::vector<std::string> rest = {
        " ",
        "SL#  L_Load_X     L_Load_Y     A_Load_X     A_Load_Y     P_Load_X     P_Load_Y     A_Modifier",
        Rule(94),
        "  1 -2.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  1.0000e+000",
        "  2  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  1.0000e+000",
        " ",
        "SL#  Weight       Pore_Water   Alpha        Force Fn.    Seismic_F    Seismic_Y    Pore_Air     "
        "Phi_B ",
        Rule(107),
        "  1  2.0000e+001  0.0000e+000  4.5000e+001  1.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  "
        "0.0000e+000",
        "  2  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  "
        "0.0000e+000",
        " ",
        "Ordinary_Method_Fm=  1.234     Applied_Lambda=  0.0000",
        "SL#  Normal_M     ShearMob     Phi_Angle    Cohesion",
        Rule(81),
        "  1  1.4000e+001  5.0000e+000  3.0000e+001  2.0000e+000",
        "  2  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000",
        " ",
        "Bishop_Method_Fm= 999.000       Applied_Lambda=  0.0000",
        "SL#  Normal_M     ShearMob     Phi_Angle    Cohesion     SideLeft     ShearLeft    SideRight    "
        "ShearRight",
        Rule(107),
        // The Bishop iteration failed: its rows are zeros, the Janbu rows keep their values.
        "  1  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  "
        "0.0000e+000",
        kZeroSides,
        " ",
        "Janbu_Method_Ff=  1.100        Applied_Lambda=  0.0000",
        "SL#  Normal_F     ShearMob     Phi_Angle    Cohesion     SideLeft     ShearLeft    SideRight    "
        "ShearRight",
        Rule(107),
        "  1  1.2000e+001  4.0000e+000  3.0000e+001  2.0000e+000 -1.5000e+000  5.0000e-001  3.0000e+000 "
        "-1.0000e+000",
        kZeroSides,
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

TEST(SliceForceFile, OrdinaryBishopJanbuWriteThreeMethodTables) {
    MessageLog log;
    Fixture f(1);
    ASSERT_EQ(WriteSliceForceFile(f.path, f.problem, f.summary, f.slices, log), 1);
    std::vector<std::string> expected = LimitEquilibriumTables();
    // Index 8 is the line after the eight of kHead; only its method number differs from the shared
    // tables.
    expected[8] = "     1.500000e+000  2.000000e+001  2.500000e+001       7         1";
    EXPECT_EQ(vh::test::ReadWholeFile(f.path), Lines(expected));
    EXPECT_TRUE(log.shown.empty());
}

TEST(SliceForceFile, SpencerAddsItsTableAndNodePressuresFollowForOtherProductsPressures) {
    MessageLog log;
    Fixture f(2);
    // Option 7 is what brings in the node table; with option 1 from the Fixture, the test before
    // this one expects the file to end after the Janbu rows.
    f.problem.poreOption = 7;
    f.problem.nodes = {{0, 0}, {1, 0}};
    // One pressure for one node, in the same order. The file numbers nodes from 1, so the pressure
    // at index 0 is printed as node 1.
    f.problem.nodePorePressures = {9.81f, 0};
    ASSERT_EQ(WriteSliceForceFile(f.path, f.problem, f.summary, f.slices, log), 1);
    std::vector<std::string> expected = LimitEquilibriumTables();
    const std::vector<std::string> spencer = {
        " ",
        "Spencer_Method_Fm=  1.300      Applied_Lambda=  0.2500",
        "SL#  Normal_M     ShearMob     Phi_Angle    Cohesion     SideLeft     ShearLeft    SideRight    "
        "ShearRight",
        Rule(107),
        "  1  1.3000e+001  4.5000e+000  3.0000e+001  2.0000e+000 -1.5000e+000  5.0000e-001  2.5000e+000 "
        "-5.0000e-001",
        kZeroSides,
        " ",
        "Number_of_Node_with_Pore_Water_Pressure=     2",
        "Node#      PWP",
        Rule(81),
        "    1  9.8100e+000",
        "    2  0.0000e+000",
    };
    expected.insert(expected.end(), spencer.begin(), spencer.end());
    EXPECT_EQ(vh::test::ReadWholeFile(f.path), Lines(expected));
}

TEST(SliceForceFile, TheForceMethodsPrintTheirForceFactorUnderTheForceHeads) {
    struct Case {
        int method;
        const char* line;
    };
    // The factor and lambda are the same in all five lines because they come from the shared
    // methodFactor and lambda of the summary. The gaps differ so that Applied_Lambda starts in the
    // same column whatever the length of the name.
    const Case cases[] = {
        {3, "M-P_Method_Fm=  1.300          Applied_Lambda=  0.2500"},
        {4, "GLE_Method_Fm=  1.300          Applied_Lambda=  0.2500"},
        {5, "C.ofE.#1_Method_Ff=  1.300     Applied_Lambda=  0.2500"},
        {6, "C.ofE.#2_Method_Ff=  1.300     Applied_Lambda=  0.2500"},
        {7, "L_K_Method_Ff=  1.300          Applied_Lambda=  0.2500"},
    };
    for (const Case& c : cases) {
        MessageLog log;
        Fixture f(c.method);
        ASSERT_EQ(WriteSliceForceFile(f.path, f.problem, f.summary, f.slices, log), 1);
        const std::string text = vh::test::ReadWholeFile(f.path);
        // Methods 3 and 4 print a moment factor, Fm, over Normal_M; methods 5 to 7 print a force
        // factor, Ff, over Normal_F.
        const std::string heads = c.method <= 4 ? "SL#  Normal_M" : "SL#  Normal_F";
        // Searches for the line together with its surroundings: a line of one space before it and
        // the column heads directly after it. A right line in the wrong place would not be found.
        EXPECT_NE(text.find(std::string("\r\n \r\n") + c.line + "\r\n" + heads), std::string::npos)
            << c.method;
    }
}

TEST(SliceForceFile, TheStressMethodHasItsOwnTables) {
    MessageLog log;
    Fixture f(8);
    // A value other than zero makes sure that the pore water column is filled from its own field.
    f.slices[0].poreWater = 3;
    ASSERT_EQ(WriteSliceForceFileFem(f.path, f.problem, f.summary, f.slices, log), 1);
    // Head and geometry are the same blocks as for the other methods; the tables after them
    // differ, with stresses in place of loads and weight.
    std::vector<std::string> expected = kHead;
    expected.push_back("     1.500000e+000  2.000000e+001  2.500000e+001       7         8");
    expected.insert(expected.end(), kGeometry.begin(), kGeometry.end());
    const std::vector<std::string> rest = {
        " ",
        "SL#  Pore_Water   Alpha        Sigma_X      Sigma_Y      Tau_XY       Pore_Air     Phi_B        "
        "A_Modifier",
        Rule(107),
        "  1  3.0000e+000  4.5000e+001  1.0000e+002  2.0000e+002 -5.0000e+000  0.0000e+000  0.0000e+000  "
        "1.0000e+000",
        "  2  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  "
        "1.0000e+000",
        " ",
        "Finite_Element_Method=  1.567",
        "SL#  Normal       Phi_Angle    Cohesion     Strength     ShearMob     Local S.F.",
        Rule(81),
        "  1  1.7500e+002  3.0000e+001  1.0000e+001  1.1100e+002  4.3300e+001  2.5000e+000",
        "  2  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000  0.0000e+000",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(vh::test::ReadWholeFile(f.path), Lines(expected));
}

TEST(SliceForceFile, FailuresAreToldAndReturnZero) {
    // The box text compared below comes from the solver's strings, so they have to be in place
    // before a writer fails.
    test::UseSolverStrings();
    std::vector<std::string> boxes;
    // Two channels are watched: MessageLog keeps the ids of messages, and `boxes` collects the
    // texts of message boxes. The single box expected at the end also shows that the missing file
    // raised none.
    const vh::MessageBoxHandler previous = vh::test::KeepMessageBoxTexts(boxes);
    {
        // The file the run created is gone.
        MessageLog log;
        Fixture f(1);
        const std::string missing = f.path + ".gone";
        EXPECT_EQ(WriteSliceForceFile(missing, f.problem, f.summary, f.slices, log), 0);
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0].stringId, 1739);
    }
    {
        // A disk that takes nothing: the buffer cannot be written, then the file's own message.
        MessageLog log;
        Fixture f(8);
        // On Linux /dev/full can be opened, but writing to it fails for lack of space, so this
        // reaches the failure after a successful open.
        EXPECT_EQ(WriteSliceForceFileFem("/dev/full", f.problem, f.summary, f.slices, log), 0);
        ASSERT_EQ(log.shown.size(), 1u);
        EXPECT_EQ(log.shown[0].stringId, 1802);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Cannot write to Buffer.");
    }
    // Puts the earlier handler back before the local `boxes` it was replaced for is destroyed.
    vh::SetMessageBoxHandler(previous);
}

}  // namespace
}  // namespace vh::slope
