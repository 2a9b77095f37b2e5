// A slope drawn with the mouse in Bravik DEFINE, from a problem that has its soil but no geometry: the
// saved file is the keyed example's, and Bravik SOLVE finds the same critical circle. Scripts also hold
// the Draw dialogs to when they come back: after the user's right click, not after another command.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "testsupport/solver_batch.h"

namespace {

using vh::test::RunOutcome;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's lines, numbered from 1, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A page at 1:500 with a 5 m grid that the clicks snap to.
const char kSnapOn[] =
    "answer ok\ncommand 133\nset 257 500\nset 258 500\nclick OK\n"
    "command 143\nset 254 5\nset 255 5\ncheck 341 1\nclick OK\n";

// A click a little off the point: snapping puts it on the grid.
std::string Click(double x, double y) {
    std::ostringstream s;
    s << "mouse press " << x + 0.4 << ' ' << y - 0.3 << "\nmouse release " << x + 0.4 << ' ' << y - 0.3
      << "\n";
    return s.str();
}

std::string DrawnHomogeneousSlope() {
    std::string script = kSnapOn;
    // The ground line, toe to crest, ended by a right click and Done in the Draw Lines dialog it brings back.
    script += "command 172\nclick Draw\n" + Click(20, 25) + Click(30, 25) + Click(50, 35) + Click(70, 35) +
              "mouse rpress 70 35\nclick Done\nmouse rrelease 70 35\n";
    // The grid by its upper-left, lower-left and lower-right corners; 30 increments each way.
    script += "command 173\n" + Click(25, 65) + Click(25, 35) +
              "mouse press 55.4 34.7\nset 1079 30\nset 1078 30\nclick OK\nmouse release 55.4 34.7\n";
    // The radius as the toe alone: four clicks on it.
    script += "command 174\n" + Click(30, 25) + Click(30, 25) + Click(30, 25) +
              "mouse press 30.4 24.7\nclick OK\nmouse release 30.4 24.7\n";
    return script + "command 104\nquit\n";
}

class DrawnProblems : public vh::test::SolverBatch {
  protected:
    RunOutcome Draw(const std::string& path, const std::string& script) {
        std::ofstream(folder_ + "/define.script") << script;
        return RunCommand("XDG_CONFIG_HOME='" + folder_ +
                          "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=define.script '" BRAVIK1_EXE "' '" + path +
                          "'");
    }
    std::optional<float> Bishop(const std::string& path) {
        const RunOutcome run = RunSolver(VH_BRAVIK2, path, "click 234\nwait run-end\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
        std::ifstream in(path.substr(0, path.size() - 4) + ".fac");
        bool next = false;
        for (std::string line; std::getline(in, line);) {
            if (next) {
                const std::size_t end = line.find("=F.S.");
                if (end == std::string::npos) return std::nullopt;
                const std::size_t start = line.find_last_of(' ', end) + 1;
                return std::stof(line.substr(start, end - start));
            }
            next = line.find("BISHOP SIMPLIFIED METHOD") != std::string::npos;
        }
        return std::nullopt;
    }
};

// The drawn file differs from the example only in its saved date and time and in the numbers of the
// grid's corner points: the example's points 5, 6, 7 are the grid's lower-left, lower-right and
// upper-left corners, and the grid drawn from its upper-left corner down creates them in that order.
TEST_F(DrawnProblems, TheHomogeneousSlopeDrawnWithTheMouseIsTheExampleAndSolvesAsIt) {
    const std::string path = Copy(VH_FIXTURES "/slope/drawn/homogeneous-undrawn.brv", "drawn.brv");
    const RunOutcome run = Draw(path, DrawnHomogeneousSlope());
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);

    std::vector<std::string> drawn = Lines(ReadWhole(path));
    std::vector<std::string> example = Lines(ReadWhole(VH_SOURCE_DIR "/examples/slope/homogeneous.brv"));
    ASSERT_EQ(drawn.size(), example.size());
    const struct {
        int line;
        const char* drawn;
        const char* example;
    } renumbered[] = {
        {29, "     5 +2.5000e+001 +6.5000e+001", "     5 +2.5000e+001 +3.5000e+001"},
        {30, "     6 +2.5000e+001 +3.5000e+001", "     6 +5.5000e+001 +3.5000e+001"},
        {31, "     7 +5.5000e+001 +3.5000e+001", "     7 +2.5000e+001 +6.5000e+001"},
        {41, "     6     7     5    30    30 0 +0.0000e+000 0 +0.0000e+000",
         "     5     6     7    30    30 0 +0.0000e+000 0 +0.0000e+000"},
    };
    for (const auto& r : renumbered) {
        EXPECT_EQ(example[r.line - 1], r.example) << "line " << r.line;
        EXPECT_EQ(drawn[r.line - 1], r.drawn) << "line " << r.line;
        drawn[r.line - 1] = example[r.line - 1];
    }
    // Lines 6 and 7 hold the date and time of the save.
    drawn[5] = example[5];
    drawn[6] = example[6];
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], example[i]) << "line " << i + 1;

    const std::optional<float> bishop = Bishop(path);
    ASSERT_TRUE(bishop);
    EXPECT_NEAR(*bishop, 0.985f, 0.0015f);
}

// Another command ends a line being drawn without bringing its Draw dialog back (the next step is a
// mouse step, which fails while a dialog is open); the user's right click brings it back, and Draw there
// goes on with the line where it stopped.
TEST_F(DrawnProblems, OnlyTheUsersRightClickBringsTheDrawDialogBack) {
    const std::string path = Copy(VH_FIXTURES "/slope/drawn/homogeneous-undrawn.brv", "ended.brv");
    const std::string script = std::string(kSnapOn) + "command 172\nclick Draw\n" + Click(20, 25) +
                               Click(30, 25) + "command 171\n" + Click(40, 40) + "command 172\nclick Draw\n" +
                               Click(50, 35) + "mouse rpress 50 35\nclick Draw\nmouse rrelease 50 35\n" +
                               Click(70, 35) + "command 172\nclick Done\ncommand 104\nquit\n";
    const RunOutcome run = Draw(path, script);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    const std::string text = ReadWhole(path);
    EXPECT_NE(text.find(" LINE           1\r\n     1     4\r\n     1\r\n     2\r\n     4\r\n     5\r\n"),
              std::string::npos)
        << text;
}

// A ground line drawn from the crest down to the toe is saved running left to right, as every reader of
// the file takes it.
TEST_F(DrawnProblems, ALineDrawnRightToLeftIsSavedLeftToRight) {
    const std::string path = Copy(VH_FIXTURES "/slope/drawn/homogeneous-undrawn.brv", "reversed.brv");
    const std::string script = std::string(kSnapOn) + "command 172\nclick Draw\n" + Click(70, 35) +
                               Click(50, 35) + Click(30, 25) + Click(20, 25) +
                               "mouse rpress 20 25\nclick Done\nmouse rrelease 20 25\ncommand 104\nquit\n";
    const RunOutcome run = Draw(path, script);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    const std::string text = ReadWhole(path);
    EXPECT_NE(text.find("     1 +7.0000e+001 +3.5000e+001\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" LINE           1\r\n     1     4\r\n     4\r\n     3\r\n     2\r\n     1\r\n"),
              std::string::npos)
        << text;
}

// Draw / Pore Water Pressure under the piezometric-line option: the line drawn through the toe, a new
// point and the crest's end is given to the soil chosen in Draw Piezometric Lines.
TEST_F(DrawnProblems, APiezometricLineIsDrawnForTheSoilsChosenInItsDialog) {
    const std::string path = Copy(VH_FIXTURES "/slope/keyed/homogeneous-piez.brv", "piez.brv");
    const std::string script =
        std::string(kSnapOn) + "command 177\nselect 240 0\nclick Draw\n" + Click(20, 25) + Click(40, 30) +
        Click(70, 35) + "mouse rpress 70 35\nclick Done\nmouse rrelease 70 35\n" + "command 104\nquit\n";
    const RunOutcome run = Draw(path, script);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    const std::string text = ReadWhole(path);
    EXPECT_NE(text.find("     8 +4.0000e+001 +3.0000e+001\r\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find(" PIEZ           1 +0.0000e+000\r\n     1     3     1\r\n     1\r\n     8\r\n     4\r\n"),
        std::string::npos)
        << text;
}

// Draw / Anchor Loads: two clicks on empty places make an anchor between two new points with the
// dialog's magnitude; a right click between the clicks of another anchor takes its new point away.
TEST_F(DrawnProblems, TwoClicksDrawAnAnchorAndAnAnchorLeftHalfDrawnLeavesNothing) {
    const std::string path = Copy(VH_FIXTURES "/slope/drawn/homogeneous-undrawn.brv", "anchored.brv");
    const std::string script = std::string(kSnapOn) + "command 40029\nset 360 150\n" + Click(60, 40) +
                               Click(45, 30) + Click(65, 45) + "mouse rpress 65 45\nmouse rrelease 65 45\n" +
                               "command 104\nquit\n";
    const RunOutcome run = Draw(path, script);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    const std::string text = ReadWhole(path);
    EXPECT_NE(
        text.find(
            " POINT          2\r\n     1 +6.0000e+001 +4.0000e+001\r\n     2 +4.5000e+001 +3.0000e+001\r\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(" ANCHOR         1\r\n     1 +1.5000e+002     1     2"), std::string::npos) << text;
}

// The KeyIn anchor dialog offers the apply-as option the anchor tools last used: after a constant anchor
// was drawn, an anchor keyed in without touching the list is constant too.
TEST_F(DrawnProblems, KeyedAnchorsTakeTheOptionOfTheLastDrawnAnchor) {
    const std::string path = Copy(VH_FIXTURES "/slope/drawn/homogeneous-undrawn.brv", "constant.brv");
    const std::string script = std::string(kSnapOn) + "command 40029\nset 360 150\nselect 368 0\n" +
                               Click(60, 40) + Click(45, 30) + "click Done\n" +
                               "command 40023\nset 273 2\nset 360 80\nset 365 2\nset 366 1\nset 367 0\n"
                               "click Copy\nclick OK\ncommand 104\nquit\n";
    const RunOutcome run = Draw(path, script);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    const std::string text = ReadWhole(path);
    EXPECT_NE(text.find(" ANCHOR         2\r\n"
                        "     1 +1.5000e+002     1     2 +0.0000e+000     0\r\n"
                        "     2 +8.0000e+001     2     1 +0.0000e+000     0\r\n"),
              std::string::npos)
        << text;
}

// Three clicks on one new point ask whether the grid is to be a single point: No takes the point away
// again and leaves the grid as it was; the radius's first clicks go when a right click ends its mode.
TEST_F(DrawnProblems, ADrawingGivenUpLeavesNoPointsBehind) {
    const std::string path = Copy(VH_FIXTURES "/slope/drawn/homogeneous-undrawn.brv", "undone.brv");
    const std::string script = std::string(kSnapOn) + "command 173\n" + Click(40, 40) + Click(40, 40) +
                               "answer cancel\n" + Click(40, 40) + "command 174\n" + Click(40, 40) +
                               Click(45, 45) + "mouse rpress 1 1\nmouse rrelease 1 1\ncommand 104\nquit\n";
    const RunOutcome run = Draw(path, script);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);
    const std::string text = ReadWhole(path);
    EXPECT_NE(text.find(" POINT          0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" GRID      \r\n     0     0     0     0     0 "), std::string::npos) << text;
    EXPECT_NE(text.find(" RADIUS    \r\n     0     0     0     0     0     0     0\r\n"), std::string::npos)
        << text;
}

}  // namespace
