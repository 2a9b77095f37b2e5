// Strova CONTOUR run as a batch user runs it, over the results of a column under its own weight written
// after the solver's layouts: the Y-total stress contoured at the levels it chooses over the deformed
// mesh and printed to a PDF file with exit code 0, the drawing file saved with the quantity; a problem that
// cannot be opened ends the program with another code and no file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/format.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_renderings.h"
#include "platform/gdi/recording_dc.h"
#include "tests/programs/strova3/column_steps.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

namespace fs = std::filesystem;

namespace {

class Strova3 : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = vh::test::MakeTestFolder("strova3_");
        for (const auto& entry : fs::directory_iterator(VH_STRESS_FIXTURES))
            fs::copy_file(entry.path(), folder_ + "/" + entry.path().filename().string());
    }
    void TearDown() override { fs::remove_all(folder_); }

    int Run(const std::string& file, const std::string& script) {
        std::ofstream(folder_ + "/run.script") << script;
        const std::string command = "cd '" + folder_ + "' && XDG_CONFIG_HOME='" + folder_ +
                                    "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=run.script '" VH_STROVA3 "' " +
                                    file + " >strova3.log 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const { return vh::test::ReadWholeFile(folder_ + "/strova3.log"); }

#ifdef VH_STROVA2
    // Strova SOLVE run on the data file as a user runs it, writing the results beside it; `before` the steps
    // taken before Start.
    void Solve(const std::string& file, const std::string& before = "") {
        std::ofstream(folder_ + "/solve.script") << before + "click Start\nwait run-end\nquit\n";
        const std::string solve = "cd '" + folder_ + "' && XDG_CONFIG_HOME='" + folder_ +
                                  "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=solve.script '" VH_STROVA2 "' " +
                                  file + " >strova2.log 2>&1";
        ASSERT_EQ(std::system(solve.c_str()), 0) << vh::test::ReadWholeFile(folder_ + "/strova2.log");
    }
#endif

    // The column saved at steps 1 to 3 (times 1, 2, 3) with the same results at every step.
    void ThreeSteps() {
        vh::test::WriteThreeStepColumn(folder_, "column");
    }

    std::string folder_;
};

// Draw > Contours with Y-Total Stress (quantity 3) at the levels the dialog offers, the lines 1 m and 3 m
// down labelled, printed and saved.
const char* const kContourPrintAndSave =
    "command 151\nselect 2021 3\nclick OK\ncommand 152\nmouse press 0.5 3.02\nmouse release 0.5 3.02\n"
    "mouse press 0.5 1.02\nmouse release 0.5 1.02\nkey escape\ncommand 200\nselect 1139 1\nclick OK\n"
    "file out.pdf\ncommand 104\nquit\n";

TEST_F(Strova3, TheColumnsStressesAreContouredPrintedAndKeptInItsDrawingFile) {
    ASSERT_EQ(Run("column.stv", kContourPrintAndSave), 0) << Log();
    // One page a reader opens, the labels on it the weight of the soil above their lines (20 kN/m3).
    EXPECT_NE(Log().find("print: Strova CONTOUR: 1 page"), std::string::npos) << Log();
    int pages = 0;
    std::vector<std::string> texts;
    std::string fault;
    ASSERT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(folder_ + "/out.pdf"), pages, texts, fault))
        << fault;
    EXPECT_EQ(pages, 1);
    for (const char* label : {"20", "60"})
        EXPECT_TRUE(
            std::any_of(texts.begin(), texts.end(),
                        [&](const std::string& text) { return text.find(label) != std::string::npos; }))
            << label << testing::PrintToString(texts);
    const std::string drawing = vh::test::ReadWholeFile(folder_ + "/column.sv3");
    const std::size_t contour = drawing.find("CONTOUR\r\n");
    ASSERT_NE(contour, std::string::npos) << drawing;
    // Levels chosen over the stresses' range (the weight of 4 m of soil, 0 to 80, compression positive): 17
    // from 0 by 5, of quantity 3.
    EXPECT_EQ(drawing.substr(contour + 9, 45), "   17 +0.0000e+000 +5.0000e+000     3     1\r\n") << drawing;
    EXPECT_EQ(Log().find("Line:"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("Cannot open"), std::string::npos) << Log();
}

// A line of the text with its line end, as the drawing file writes it.
std::string LineAfter(const std::string& text, const std::string& keyword) {
    const std::size_t at = text.find(keyword + "\r\n");
    if (at == std::string::npos) return "";
    const std::size_t from = at + keyword.size() + 2;
    return text.substr(from, text.find("\r\n", from) - from);
}

TEST_F(Strova3, ItsDrawingFileReadsBackToItsBytes) {
    // Y-Total Stress contoured, the line 2 m down labelled, saved.
    ASSERT_EQ(Run("column.stv",
                  "command 151\nselect 2021 3\nclick OK\ncommand 152\nmouse press 0.5 2.02\n"
                  "mouse release 0.5 2.02\nkey escape\ncommand 104\nquit\n"),
              0)
        << Log();
    std::string drawing = vh::test::ReadWholeFile(folder_ + "/column.sv3");
    EXPECT_EQ(LineAfter(drawing, "VIEW"), "1 1 0 1 1 1 1 1 1 0 0 0 0 0 0 1 0 1 1");
    EXPECT_NE(drawing.find("CONVALUES     1\r\n"), std::string::npos) << drawing;
    EXPECT_EQ(LineAfter(drawing, "VECTOR"), "    1     3 +1.0000e+001");
    // A yield colour of the user's own, then the file opened and saved again: the same bytes.
    drawing.replace(drawing.find("  255   255     0"), 17, "  200   100    50");
    vh::test::WriteWholeFile(folder_ + "/column.sv3", drawing);
    ASSERT_EQ(Run("column.stv", "command 104\nquit\n"), 0) << Log();
    EXPECT_EQ(vh::test::ReadWholeFile(folder_ + "/column.sv3"), drawing);
}

// View Preferences has no size for flux-section labels here (the stress results have none): OK takes the
// choices all the same, and the node marks switched off stay off in the drawing file.
TEST_F(Strova3, PreferencesWithoutAFluxLabelSizeAreTakenOnOk) {
    ASSERT_EQ(Run("column.stv", "command 131\ncheck 630 0\nclick OK\ncommand 104\nquit\n"), 0) << Log();
    EXPECT_EQ(Log().find("Data value must be"), std::string::npos) << Log();
    EXPECT_EQ(LineAfter(vh::test::ReadWholeFile(folder_ + "/column.sv3"), "VIEW").substr(0, 4), "0 1 ")
        << Log();
}

// Preferences shade with one of four: the yield conditions chosen replace the contour shading; the body
// load unticked is hidden. With several steps only the material colours are offered, and neither the
// contours nor the displacement.
TEST_F(Strova3, PreferencesChooseOneShadingAndOfferOnlyMaterialColoursForSeveralSteps) {
    ASSERT_EQ(Run("column.stv",
                  "command 131\ncheck 657 1\nselect 658 3\ncheck 655 0\nclick OK\ncommand 104\nquit\n"),
              0)
        << Log();
    const std::string view = LineAfter(vh::test::ReadWholeFile(folder_ + "/column.sv3"), "VIEW");
    ASSERT_EQ(view.size(), 37u) << view;
    // Material colours (3), contour shading (6), displacement and yield shading (14, 15), body load (16).
    EXPECT_EQ(view[4], '0') << view;
    EXPECT_EQ(view[10], '0') << view;
    EXPECT_EQ(view.substr(26, 5), "0 1 0") << view;

    ThreeSteps();
    fs::remove(folder_ + "/column.sv3");
    EXPECT_NE(
        Run("column.stv", "select 606 1\nclick \"Add ->\"\nclick OK\ncommand 131\nselect 658 1\nquit\n"), 0);
    EXPECT_NE(Log().find("error: line 5"), std::string::npos) << Log();
    EXPECT_NE(Run("column.stv", "select 606 1\nclick \"Add ->\"\nclick OK\ncommand 131\ncheck 637 0\nquit\n"),
              0);
    EXPECT_NE(Log().find("error: line 5: control 637 is disabled"), std::string::npos) << Log();
}

TEST_F(Strova3, DrawDisplacementChoosesVectorsAndTheDrawingFileKeepsTheChoice) {
    ASSERT_EQ(Run("column.stv", "command 153\nclick 743\nclick OK\ncommand 104\nquit\n"), 0) << Log();
    EXPECT_EQ(LineAfter(vh::test::ReadWholeFile(folder_ + "/column.sv3"), "VECTOR"),
              "    2     3 +1.0000e+001");
    // Reopened, the vectors stay chosen: the dialog offers them and OK keeps them.
    ASSERT_EQ(Run("column.stv", "command 153\nclick OK\ncommand 104\nquit\n"), 0) << Log();
    EXPECT_EQ(LineAfter(vh::test::ReadWholeFile(folder_ + "/column.sv3"), "VECTOR"),
              "    2     3 +1.0000e+001");
}

TEST_F(Strova3, AnOlderViewLineShowsTheInfiniteAndStructuralElementsAndHidesTheBodyLoad) {
    ASSERT_EQ(Run("column.stv", "command 104\nquit\n"), 0) << Log();
    std::string drawing = vh::test::ReadWholeFile(folder_ + "/column.sv3");
    const std::string view = LineAfter(drawing, "VIEW");
    drawing.replace(drawing.find(view), view.size(), "1 1 0 1 1 1 1 1 1 0 0");
    vh::test::WriteWholeFile(folder_ + "/column.sv3", drawing);
    ASSERT_EQ(Run("column.stv", "command 104\nquit\n"), 0) << Log();
    // Infinite-element symbols and contours (12, 13) and structural elements (18) are shown; the
    // displacement and yield shadings, the body load (shown in a new drawing) and the fill steps (14 to 17)
    // are not.
    const std::string read = LineAfter(vh::test::ReadWholeFile(folder_ + "/column.sv3"), "VIEW");
    ASSERT_EQ(read.size(), 37u) << read;
    EXPECT_EQ(read.substr(0, 26), "1 1 0 1 1 1 1 1 1 0 0 1 1 ") << read;
    EXPECT_EQ(read.substr(26, 8), "0 0 0 0 ") << read;
    EXPECT_EQ(read[34], '1') << read;
}

// The rows of a saved Graph Data table: distance and value.
std::vector<std::pair<double, double>> GraphRows(const std::string& text) {
    std::istringstream rows(text);
    std::string head;
    std::getline(rows, head);
    std::vector<std::pair<double, double>> read;
    double number = 0, distance = 0, value = 0;
    while (rows >> number >> distance >> value) read.emplace_back(distance, value);
    return read;
}

TEST_F(Strova3, AGraphDownTheColumnIsTheWeightOfTheSoilAboveAndPathStressesActOnThePath) {
    // Draw / Graph: the nodes of the left side from the top down; the Graph Data of Y-Total Stress (7),
    // X-Total Stress (6) and the Normal and Tangential Total Stresses on that line (12, 13) saved; then
    // Normal Total Stress against time (versus 3), which has no path, refused.
    std::string script = "command 155\nmouse press 0 4\nmouse release 0 4\n";
    for (int y = 3; y >= 0; --y)
        script +=
            "mouse press 0 " + std::to_string(y) + " ctrl\nmouse release 0 " + std::to_string(y) + " ctrl\n";
    for (const int quantity : {7, 6, 12, 13})
        script += "select 780 " + std::to_string(quantity) + "\nclick 788\nclick \"Save As...\"\nfile q" +
                  std::to_string(quantity) + ".txt\nclick Done\n";
    script += "select 780 12\nselect 781 3\nclick 787\nquit\n";
    ASSERT_EQ(Run("column.stv", script), 0) << Log();
    EXPECT_NE(vh::test::ReadWholeFile(folder_ + "/q7.txt").find("Distance"), std::string::npos);
    const auto sy = GraphRows(vh::test::ReadWholeFile(folder_ + "/q7.txt"));
    const auto sx = GraphRows(vh::test::ReadWholeFile(folder_ + "/q6.txt"));
    const auto normal = GraphRows(vh::test::ReadWholeFile(folder_ + "/q12.txt"));
    const auto tangential = GraphRows(vh::test::ReadWholeFile(folder_ + "/q13.txt"));
    ASSERT_EQ(sy.size(), 5u);
    ASSERT_EQ(sx.size(), 5u);
    ASSERT_EQ(normal.size(), 5u);
    ASSERT_EQ(tangential.size(), 5u);
    for (std::size_t point = 0; point < 5; ++point) {
        EXPECT_NEAR(sy[point].second, 20.0 * sy[point].first, 1e-4) << point;
        // Across a vertical line acts the horizontal stress, and along it no shear (the column has none).
        EXPECT_NEAR(normal[point].second, sx[point].second, 1e-4) << point;
        EXPECT_NEAR(tangential[point].second, 0.0, 1e-4) << point;
    }
    EXPECT_GT(sx[4].second, 1.0);
    EXPECT_NE(Log().find("can be graphed only along it"), std::string::npos) << Log();
}

// Across the column 2 m down (nodes 5 and 6, a horizontal line) the normal stress is the vertical one.
TEST_F(Strova3, TheNormalStressAcrossAHorizontalLineIsTheVerticalStress) {
    const std::string script =
        "command 155\nmouse press 0 2\nmouse release 0 2\nmouse press 1 2 ctrl\nmouse release 1 2 ctrl\n"
        "select 780 12\nclick 788\nclick \"Save As...\"\nfile normal.txt\nclick Done\nquit\n";
    ASSERT_EQ(Run("column.stv", script), 0) << Log();
    const auto normal = GraphRows(vh::test::ReadWholeFile(folder_ + "/normal.txt"));
    ASSERT_EQ(normal.size(), 2u) << Log();
    for (const auto& row : normal) EXPECT_NEAR(row.second, 40.0, 1e-3);
}

// Over three steps, Y-Total Stress at the node 2 m down against each of the six node values the stress
// display graphs over the steps: each step's axis value is what a graph along the nodes gives of that
// quantity at the node (X- and Y-Displacement, X-, Y- and X-Y Shear Strain, Mean Eff. Stress).
TEST_F(Strova3, AStressIsGraphedOverTheStepsAgainstTheNodesDisplacementsStrainsAndMeanStress) {
    ThreeSteps();
    std::string script =
        "select 606 1\nselect 606 2\nclick \"Add ->\"\nclick OK\n"
        "command 155\nmouse press 0 2\nmouse release 0 2\nselect 780 7\n";
    const std::pair<int, int> kAxes[] = {{4, 0}, {5, 1}, {6, 26}, {7, 27}, {8, 29}, {9, 19}};
    for (const auto& [versus, quantity] : kAxes)
        script += "select 781 " + std::to_string(versus) + "\nclick 788\nclick \"Save As...\"\nfile v" +
                  std::to_string(versus) + ".txt\nclick Done\n";
    script += "mouse press 1 2 ctrl\nmouse release 1 2 ctrl\nselect 781 0\n";
    for (const auto& [versus, quantity] : kAxes)
        script += "select 780 " + std::to_string(quantity) + "\nclick 788\nclick \"Save As...\"\nfile q" +
                  std::to_string(quantity) + ".txt\nclick Done\n";
    ASSERT_EQ(Run("column.stv", script + "quit\n"), 0) << Log();
    for (const auto& [versus, quantity] : kAxes) {
        const std::string text = vh::test::ReadWholeFile(folder_ + "/v" + std::to_string(versus) + ".txt");
        const auto over = GraphRows(text);
        // Along the two nodes a column per step, the same at every step: the first one's.
        std::istringstream table(vh::test::ReadWholeFile(folder_ + "/q" + std::to_string(quantity) + ".txt"));
        std::string row;
        std::getline(table, row);
        std::vector<std::pair<double, double>> along;
        while (std::getline(table, row)) {
            std::istringstream fields(row);
            double number = 0, distance = 0, value = 0;
            if (fields >> number >> distance >> value) along.emplace_back(distance, value);
        }
        ASSERT_EQ(over.size(), 3u) << versus << Log();
        ASSERT_EQ(along.size(), 2u) << quantity;
        // The column heading names the node, not a step.
        EXPECT_NE(text.find("YTotal5"), std::string::npos) << text;
        for (const auto& [x, sy] : over) {
            EXPECT_NEAR(x, along[0].second, 1e-6 + 1e-4 * std::fabs(along[0].second)) << versus;
            EXPECT_NEAR(sy, 40.0, 1e-3) << versus;
        }
    }
    EXPECT_GT(std::fabs(GraphRows(vh::test::ReadWholeFile(folder_ + "/q1.txt"))[0].second), 0.0);
}

#ifdef VH_STROVA2
TEST_F(Strova3, TheSolversOwnFilesOfTheColumnAreReadToTheWeightOfTheSoil) {
    // The hand-written results gone, Strova SOLVE solves the column (in situ) and writes its own.
    for (const char letter : {'d', 's', 'e', 'u', 'l'}) fs::remove(folder_ + "/column." + letter + "01");
    ASSERT_NO_FATAL_FAILURE(Solve("column.stv"));
    std::string script = "command 155\nmouse press 0 4\nmouse release 0 4\n";
    for (int y = 3; y >= 0; --y)
        script +=
            "mouse press 0 " + std::to_string(y) + " ctrl\nmouse release 0 " + std::to_string(y) + " ctrl\n";
    script += "select 780 7\nclick 788\nclick \"Save As...\"\nfile graph.txt\nclick Done\nquit\n";
    ASSERT_EQ(Run("column.stv", script), 0) << Log();
    EXPECT_EQ(Log().find("Line:"), std::string::npos) << Log();
    std::istringstream rows(vh::test::ReadWholeFile(folder_ + "/graph.txt"));
    std::string head;
    std::getline(rows, head);
    // Each element's points hold its stress: a node between two elements has their mean, the weight of
    // the soil above it.
    for (int point = 0; point < 5; ++point) {
        double number = 0, distance = 0, stress = 0;
        ASSERT_TRUE(rows >> number >> distance >> stress) << point;
        if (point > 0 && point < 4) {
            EXPECT_NEAR(stress, 20.0 * distance, 1e-3) << point;
        }
    }
}

// A cantilever 5 m long (EI 1e4, a beam along the bottom sides of a row of elements of no material), fixed
// with its rotation at x = 0 and pushed up 10 kN at its tip, solved by Strova SOLVE; its edge graphs along
// the beam read back from Graph Data.
class Cantilever : public Strova3 {
  protected:
    void SetUp() override {
        Strova3::SetUp();
        for (const char* beam : {"cantilever.stv", "cantilever8.stv"}) ASSERT_NO_FATAL_FAILURE(Solve(beam));
    }

    // Draw / Graph on edges: the path picked by the clicks (x, y, keys), then Graph Data of each edge
    // quantity saved as e<quantity>.txt.
    std::string PathScript(const std::vector<std::string>& clicks, const std::vector<int>& quantities) {
        std::string script = "command 155\nclick 794\n";
        for (const std::string& click : clicks)
            script += "mouse press " + click + "\nmouse release " + click + "\n";
        for (const int quantity : quantities)
            script += "select 792 " + std::to_string(quantity) + "\nclick 788\nclick \"Save As...\"\nfile e" +
                      std::to_string(quantity) + ".txt\nclick Done\n";
        return script + "quit\n";
    }
    std::vector<std::pair<double, double>> Rows(int quantity) {
        return GraphRows(vh::test::ReadWholeFile(folder_ + "/e" + std::to_string(quantity) + ".txt"));
    }
};

TEST_F(Cantilever, TheMomentAlongTheBeamIsPLMinusPxAndTheShearIsConstantInSteps) {
    // Root to tip: the moment falls linearly from PL = 50 to 0; the shear force (the members' end force at
    // their first node, as the solver writes it) is -10 on every half, plotted as steps that start and
    // end at 0; the rotation grows to PL^2 / 2EI at the tip.
    ASSERT_EQ(Run("cantilever.stv", PathScript({"0 0", "5 0"}, {2, 1, 3})), 0) << Log();
    const auto moment = Rows(2);
    ASSERT_EQ(moment.size(), 6u) << Log();
    for (const auto& [x, m] : moment) EXPECT_NEAR(m, 10 * (5 - x), 1e-3) << x;
    const auto shear = Rows(1);
    ASSERT_EQ(shear.size(), 12u);
    for (std::size_t row = 0; row < shear.size(); ++row) {
        EXPECT_NEAR(shear[row].first, static_cast<double>(row / 2), 1e-6) << row;
        const bool end = row == 0 || row == shear.size() - 1;
        EXPECT_NEAR(shear[row].second, end ? 0.0 : -10.0, 1e-3) << row;
    }
    const auto rotation = Rows(3);
    ASSERT_EQ(rotation.size(), 6u);
    EXPECT_NEAR(rotation.front().second, 0.0, 1e-9);
    EXPECT_NEAR(rotation.back().second, 10 * 25 / (2 * 1e4), 1e-6);
}

TEST_F(Cantilever, APathPickedFromTheTipGoesOnWithShiftAndStopsWhereNoSideContinuesIt) {
    // A line started at the tip's top corner is dropped by a click away from every corner. From the tip
    // back to x = 2 with Shift, on to the root: the path runs tip to root, so the moment rises from 0 to
    // 50 along it. A Ctrl line from the root to the top corner at the tip crosses the elements, joining
    // no side to the path's end: the path stays as it was.
    const std::vector<std::string> clicks = {"5 1", "3 3", "5 0", "2 0 shift", "0 0", "5 1 ctrl"};
    ASSERT_EQ(Run("cantilever.stv", PathScript(clicks, {2})), 0) << Log();
    const auto moment = Rows(2);
    ASSERT_EQ(moment.size(), 6u) << Log();
    for (const auto& [distance, m] : moment) EXPECT_NEAR(m, 10 * distance, 1e-3) << distance;
}

// Root to x = 3, then a Ctrl line from there back to the root: its first side is already on the path, so
// the walk stops and the path keeps its four nodes.
TEST_F(Cantilever, APathThatReachesASideAlreadyOnItStopsThere) {
    ASSERT_EQ(Run("cantilever.stv", PathScript({"0 0", "3 0", "0 0 ctrl"}, {2})), 0) << Log();
    const auto moment = Rows(2);
    ASSERT_EQ(moment.size(), 4u) << Log();
    for (const auto& [x, m] : moment) EXPECT_NEAR(m, 10 * (5 - x), 1e-3) << x;
}

// Draw Graph closed and opened again keeps the kind, the quantity and the path: Data lists the moment
// along the beam at once.
TEST_F(Cantilever, TheDialogOpenedAgainKeepsThePath) {
    const std::string script =
        "command 155\nclick 794\nselect 792 2\nmouse press 0 0\nmouse release 0 0\n"
        "mouse press 5 0\nmouse release 5 0\nclick 2\ncommand 155\nclick 788\n"
        "click \"Save As...\"\nfile e2.txt\nclick Done\nquit\n";
    ASSERT_EQ(Run("cantilever.stv", script), 0) << Log();
    const auto moment = Rows(2);
    ASSERT_EQ(moment.size(), 6u) << Log();
    EXPECT_NEAR(moment.front().second, 50, 1e-3);
}

// The same beam along the bottom of eight-node elements: the path takes each side's mid-side node, so the
// moment is graphed every half metre and the shear half member by half member.
TEST_F(Cantilever, AMemberWithAMidSideNodeIsGraphedHalfByHalf) {
    ASSERT_EQ(Run("cantilever8.stv", PathScript({"0 0", "5 0"}, {2, 1})), 0) << Log();
    const auto moment = Rows(2);
    ASSERT_EQ(moment.size(), 11u) << Log();
    for (std::size_t k = 0; k < moment.size(); ++k) {
        EXPECT_NEAR(moment[k].first, 0.5 * static_cast<double>(k), 1e-6);
        EXPECT_NEAR(moment[k].second, 10 * (5 - moment[k].first), 1e-3) << k;
    }
    const auto shear = Rows(1);
    ASSERT_EQ(shear.size(), 22u);
    for (std::size_t row = 1; row + 1 < shear.size(); ++row) EXPECT_NEAR(shear[row].second, -10, 1e-3) << row;
}

TEST_F(Cantilever, FewerThanTwoPathNodesAreRefused) {
    ASSERT_EQ(Run("cantilever.stv", "command 155\nclick 794\nclick 787\nquit\n"), 0) << Log();
    EXPECT_NE(Log().find("At least two nodes must be selected for the graph."), std::string::npos) << Log();
}

// A thick cylinder (a = 1, b = 2) under an internal pressure of 100, a quarter of it in plane strain: rings
// of eight-node elements thinning towards the bore, twelve sectors of 7.5 degrees, held normal to both
// symmetry lines, pressed on the bore by normal-stress edges; solved by Strova SOLVE.
std::string LameData() {
    const double rings[] = {1, 1.02, 1.06, 1.14, 1.3, 1.6, 2};
    constexpr int kRings = 6, kSectors = 12;
    const auto radius = [&](int i) { return i % 2 ? (rings[i / 2] + rings[i / 2 + 1]) / 2 : rings[i / 2]; };
    const auto real = [](double v) { return vh::Format("%+12.4e", v); };
    // Nodes on the grid of half rings (i) and half sectors (j), none at an element's centre.
    std::map<std::pair<int, int>, int> number;
    std::string nodes;
    for (int i = 0; i <= 2 * kRings; ++i)
        for (int j = 0; j <= 2 * kSectors; ++j) {
            if (i % 2 && j % 2) continue;
            const int n = static_cast<int>(number.size()) + 1;
            number[{i, j}] = n;
            const double angle = j * M_PI / (4 * kSectors);
            const double x = j == 2 * kSectors ? 0 : radius(i) * std::cos(angle);
            const double y = j == 0 ? 0 : radius(i) * std::sin(angle);
            const char* code = j == 0 ? "0001000" : j == 2 * kSectors ? "1000000" : "0000000";
            nodes +=
                vh::Format("%6d ", n) + real(x) + " " + real(y) + " +0.0000e+000 +0.0000e+000 " + code + "\n";
        }
    std::string elements, pressures;
    for (int k = 0; k < kRings; ++k)
        for (int m = 0; m < kSectors; ++m) {
            const int i = 2 * k, j = 2 * m;
            const int corners[8] = {number[{i, j}],         number[{i + 2, j}], number[{i + 2, j + 2}],
                                    number[{i, j + 2}],     number[{i + 1, j}], number[{i + 2, j + 1}],
                                    number[{i + 1, j + 2}], number[{i, j + 1}]};
            const int e = k * kSectors + m + 1;
            elements += vh::Format("%6d", e);
            for (const int c : corners) elements += vh::Format("%6d", c);
            elements += "     1     9 +1.0000e+000   0   0     0\n";
            if (k == 0)
                pressures += vh::Format("%6d%6d%6d     0     1 +1.0000e+002     0 +0.0000e+000     0\n",
                                        corners[3], corners[0], e);
        }
    std::string t =
        " FILEINFO\n STROVA 4.23\n TITLE\n Thick cylinder\n Internal pressure 100, plane strain\n"
        " 16/12/26\n 10:00:00\n ANALYSIS\n     1     1 +9.8070e+000     1     0     0\n"
        " CONVERGE       2\n    15 +5.0000e-001 +1.0000e+000\n"
        " TIME           1 +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000     1     1     1\n"
        "     1 +1.0000e+000 +1.0000e+000     1\n MATERIAL       1\n"
        "     1     1     1     0     0     0 +0.0000e+000 +0.0000e+000 +0.0000e+000\n"
        " +1.0000e+004 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\n"
        " +3.0000e-001 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\n"
        " BCFUNCTION     0\n ACFUNCTION     0\n HFUNCTION      0\n BFUNCTION      0\n";
    t += vh::Format(" NODE %11d\n", static_cast<int>(number.size())) + nodes;
    t += vh::Format(" ELEMENT %8d\n", kRings * kSectors) + elements;
    t += " POLE           0\n WATERTABLE     0\n" + vh::Format(" PRESSUREBOUNDARY %5d\n", kSectors) +
         pressures;
    return t + " STRUCTURAL     0\n MATLCOLOR      1\n     1   191   255   128\n";
}

// A drained triaxial test of two Mohr-Coulomb samples (E 1e4, nu 0.3, phi 30 degrees) stacked on the axis,
// axisymmetric: below, element 1, 1 x 1, of cohesion 10; above, element 2, 1 wide and 2 high, of cohesion
// 1000. The base held in y, the axis in x, the outer side free, the top shortened by 5 % in 40 steps; the
// cell pressure of 100 on every point at the start from a stress file chosen as initial conditions. The
// lower sample fails (at a deviator of about 235, near step 19) and yields at all its points by step 40;
// the upper, of the same stiffness, stays far below its strength. Steps 10 and 40 are saved.
std::string TriaxialData() {
    std::string t =
        " FILEINFO\n STROVA 4.23\n TITLE\n Drained triaxial\n Two samples stacked\n 16/12/26\n"
        " 10:00:00\n ANALYSIS\n     1     2 +9.8070e+000     1     0     0\n"
        " CONVERGE       0\n    50 +1.0000e-002 +1.0000e+000\n"
        " TIME          40 +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000    40     1     1\n";
    for (int step = 1; step <= 40; ++step)
        t += vh::Format("%6d +1.0000e+000 %+12.4e %5d\n", step, static_cast<double>(step),
                        step == 10 || step == 40 ? 1 : 0);
    t += " MATERIAL       2\n";
    const char* const cohesions[] = {"+1.0000e+001", "+1.0000e+003"};
    for (int m = 1; m <= 2; ++m)
        t += vh::Format("%6d     4     2     0     0     0 +0.0000e+000 +0.0000e+000 +0.0000e+000\n", m) +
             " +1.0000e+004 " + cohesions[m - 1] +
             " +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\n"
             " +3.0000e-001 +3.0000e+001 +3.0000e+001 +0.0000e+000 +0.0000e+000 +0.0000e+000\n";
    t += " BCFUNCTION     0\n ACFUNCTION     0\n HFUNCTION      0\n BFUNCTION      0\n NODE           6\n";
    // The top's settlement each step: 5 % of its height of 3.
    const std::string settlement = "-3.7500e-003";
    t += "     1 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 1001000\n"
         "     2 +1.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 0001000\n"
         "     3 +1.0000e+000 +1.0000e+000 +0.0000e+000 +0.0000e+000 0000000\n"
         "     4 +0.0000e+000 +1.0000e+000 +0.0000e+000 +0.0000e+000 1000000\n"
         "     5 +1.0000e+000 +3.0000e+000 +0.0000e+000 " +
         settlement +
         " 0001000\n"
         "     6 +0.0000e+000 +3.0000e+000 +0.0000e+000 " +
         settlement + " 1001000\n";
    t += " ELEMENT        2\n"
         "     1     1     2     3     4     0     0     0     0     1     4 +1.0000e+000   0   0     0\n"
         "     2     4     3     5     6     0     0     0     0     2     4 +1.0000e+000   0   0     0\n";
    return t +
           " POLE           0\n WATERTABLE     0\n PRESSUREBOUNDARY     0\n STRUCTURAL     0\n"
           " MATLCOLOR      2\n     1   191   255   128\n     2   128   191   255\n";
}

// The stress file of the cell pressure: every point of both elements at 100 all round, compression positive.
std::string CellStresses() {
    std::string t =
        "\n\n16/12/26\n10:00:00\n0   +0.0000E+000  = Step Number, Elapsed time\n\n"
        "Elem# Pnt#  Stress_X       Stress_Y       Stress_Z       Stress_XY\n" +
        std::string(78, '=') + "\n";
    for (int e = 1; e <= 2; ++e)
        for (int p = 1; p <= 4; ++p)
            t += vh::Format("%5d %4d ", e, p) +
                 "+1.000000E+002 +1.000000E+002 +1.000000E+002 +0.000000E+000\n";
    return t;
}

// The polygons an exported drawing fills with the colour, played by the tree's metafile reader.
std::vector<std::vector<vh::Point>> FilledPolygons(const std::string& emfFile, vh::ColorRef colour) {
    const std::string bytes = vh::test::ReadWholeFile(emfFile);
    const std::vector<std::uint8_t> emf(bytes.begin(), bytes.end());
    vh::EnhancedMetafileInfo info;
    std::string fault;
    std::vector<std::vector<vh::Point>> polygons;
    EXPECT_TRUE(vh::ReadEnhancedMetafile(emf, info, fault)) << fault;
    // Played at its own shape, so that a square stays square.
    const vh::Size size = vh::FramePixels(info, 300, 4000);
    vh::RecordingDc dc(vh::DeviceInfo{size.cx, size.cy, 300, 300});
    EXPECT_TRUE(vh::PlayEnhancedMetafile(dc, emf, vh::Rect{0, 0, size.cx, size.cy}, fault)) << fault;
    for (const vh::DrawCall& call : dc.Calls())
        if (call.op == vh::DrawOp::Polygon && call.state.brush.style == BS_SOLID &&
            call.state.brush.color == colour)
            polygons.push_back(call.points);
    return polygons;
}

// Yield Conditions shading over the triaxial at step 40 fills the four integration regions of the failed
// lower sample, which together make its square, and nothing of the upper one; at step 10, before the
// failure, nothing.
TEST_F(Strova3, YieldShadingFillsEveryRegionOfTheSampleThatYieldedInATriaxialTest) {
    vh::test::WriteWholeFile(folder_ + "/triaxial.stv", TriaxialData());
    vh::test::WriteWholeFile(folder_ + "/triaxial-cell.s00", CellStresses());
    ASSERT_NO_FATAL_FAILURE(
        Solve("triaxial.stv", "command 106\nselect 1103 1\nclick 658\nfile triaxial-cell.s00\nclick OK\n"));
    // The steps offered: the initial state the run started from, steps 10 and 40; the first starts chosen.
    for (const auto& [row, emf] : {std::pair(1, "step10.emf"), std::pair(2, "step40.emf")})
        ASSERT_EQ(Run("triaxial.stv", vh::Format("select 606 0\nselect 606 %d\nclick \"Add ->\"\nclick OK\n"
                                                 "command 131\ncheck 657 1\nselect 658 3\nclick OK\n"
                                                 "command 103\nfile %s\nquit\nanswer no\n",
                                                 row, emf)),
                  0)
            << Log();
    const vh::ColorRef yellow = vh::Rgb(255, 255, 0);
    EXPECT_TRUE(FilledPolygons(folder_ + "/step10.emf", yellow).empty());
    const auto filled = FilledPolygons(folder_ + "/step40.emf", yellow);
    ASSERT_EQ(filled.size(), 4u) << Log();
    // Together a square (the upper sample is twice as high as wide), each a quarter of it.
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    double area = 0;
    for (const auto& polygon : filled) {
        double twice = 0;
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            const vh::Point a = polygon[k], b = polygon[(k + 1) % polygon.size()];
            twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
            left = std::min(left, a.x), right = std::max(right, a.x);
            top = std::min(top, a.y), bottom = std::max(bottom, a.y);
        }
        area += std::fabs(twice) / 2;
    }
    const double width = right - left, height = bottom - top;
    ASSERT_GT(width, 20);
    EXPECT_NEAR(height / width, 1.0, 0.05);
    EXPECT_NEAR(area / (width * height), 1.0, 0.05);
}

// The value of a row of the copied View Information list.
double InformationValue(const std::string& log, const std::string& label) {
    const std::size_t at = log.find(label + "\t");
    return at == std::string::npos ? std::nan("") : std::strtod(log.c_str() + at + label.size() + 1, nullptr);
}

// Element Information clicked just inside the bore, halfway along a sector: the integration point nearest
// r = a lists the largest and smallest in-plane stresses, the radial and hoop stresses of Lame's solution
// there (compression positive): B / r^2 - A and -(A + B / r^2), about 100 and -166.67 at the bore.
TEST_F(Strova3, ElementInformationNearTheBoreOfAThickCylinderGivesLamesStresses) {
    vh::test::WriteWholeFile(folder_ + "/lame.stv", LameData());
    ASSERT_NO_FATAL_FAILURE(Solve("lame.stv"));
    const double angle = 48.75 * M_PI / 180, click = 1.002;
    ASSERT_EQ(Run("lame.stv", vh::Format("command 139\nmouse press %.6f %.6f\nmouse release %.6f %.6f\n"
                                         "click 805\nclick 2\nquit\n",
                                         click * std::cos(angle), click * std::sin(angle),
                                         click * std::cos(angle), click * std::sin(angle))),
              0)
        << Log();
    const std::string log = Log();
    // The seventh sector of the inner ring; its point at the middle of the inner row of three, a fraction
    // (1 - sqrt(0.6)) / 2 of the ring's 0.02 out from the bore.
    EXPECT_NE(log.find("Element 7, Gauss Pt. "), std::string::npos) << log;
    const double r = 1 + (1 - std::sqrt(0.6)) / 2 * 0.02;
    const double A = 100.0 / 3, B = 400.0 / 3;
    const double radial = B / (r * r) - A, hoop = -(A + B / (r * r));
    const double largest = InformationValue(log, "Maximum Total Stress");
    const double smallest = InformationValue(log, "Minimum Total Stress");
    EXPECT_NEAR(largest, radial, 0.01 * std::fabs(radial)) << log;
    EXPECT_NEAR(smallest, hoop, 0.01 * std::fabs(hoop)) << log;
    EXPECT_NEAR(largest, 100, 1) << log;
    EXPECT_NEAR(smallest, -166.67, 1.6667) << log;
    // Plane strain: the stress along the axis is nu times the sum, -0.6 A everywhere.
    EXPECT_NEAR(InformationValue(log, "Z-Total Stress"), -20, 0.4) << log;
}
#endif

// View / Edge Information: a click beside the column's top edge lists it (nodes 1 and 2, element 1, no
// pressure, no member) under the step; Copy puts the rows on the clipboard.
TEST_F(Strova3, EdgeInformationListsTheSideNearestTheClick) {
    ASSERT_EQ(Run("column.stv",
                  "command 140\nmouse press 0.5 3.98\nmouse release 0.5 3.98\nclick 805\nclick 2\nquit\n"),
              0)
        << Log();
    const std::string log = Log();
    EXPECT_NE(log.find("Component, Step 1"), std::string::npos) << log;
    EXPECT_NE(log.find("Edge Nodes\t1 and 2"), std::string::npos) << log;
    EXPECT_NE(log.find("Adjacent Elements\t1"), std::string::npos) << log;
    EXPECT_NE(log.find("Pressure Type\t(none)"), std::string::npos) << log;
    EXPECT_NE(log.find("Structural Element Type\t(none)"), std::string::npos) << log;
}

TEST_F(Strova3, AStepWhoseStressFileIsDamagedIsNamedWithItsLine) {
    std::string stress = vh::test::ReadWholeFile(folder_ + "/column.s01");
    stress.replace(stress.find("    2    1"), 10, "    3    1");
    vh::test::WriteWholeFile(folder_ + "/column.s01", stress);
    Run("column.stv", "quit\n");
    EXPECT_NE(Log().find("Cannot read stress file.  Line:"), std::string::npos) << Log();
    EXPECT_NE(Log().find("    3    1"), std::string::npos) << Log();
}

TEST_F(Strova3, AReferenceStepAfterTheFirstViewedIsRefusedAndAnEarlierOneIsKept) {
    ThreeSteps();
    // Step 2 alone (the first row starts selected) viewed against step 3: refused, the dialog stays;
    // against step 1 it opens. View Information names both steps.
    const std::string script =
        "select 606 0\nselect 606 1\nclick \"Add ->\"\nselect 614 3\nclick OK\nselect 614 1\nclick OK\n"
        "command 138\nmouse press 0 4\nmouse release 0 4\nclick 805\nclick 2\n"
        "command 151\nselect 2021 3\nclick OK\ncommand 104\nquit\n";
    ASSERT_EQ(Run("column.stv", script), 0) << Log();
    EXPECT_NE(Log().find("Initial increment cannot be greater than the increments to view."),
              std::string::npos)
        << Log();
    EXPECT_NE(Log().find("Node 1, Initial Step 1, Step 2"), std::string::npos) << Log();
    // Step 2 less step 1 is 0 everywhere: a flat field, which has no levels (step 2 alone has 17).
    const std::string drawing = vh::test::ReadWholeFile(folder_ + "/column.sv3");
    EXPECT_NE(drawing.find("CONTOUR\r\n    0 +0.0000e+000 +0.0000e+000     3     0\r\n"), std::string::npos)
        << drawing;
}

TEST_F(Strova3, AStepWhoseTimeChangedIsNotOfferedAndNamedOnce) {
    ThreeSteps();
    std::string stress = vh::test::ReadWholeFile(folder_ + "/column.s02");
    stress.replace(stress.find("2   +2.0000E+000"), 16, "2   +9.0000E+000");
    vh::test::WriteWholeFile(folder_ + "/column.s02", stress);
    // Only steps 1 and 3 are listed: the second row is step 3.
    ASSERT_EQ(Run("column.stv", "select 606 0\nselect 606 1\nclick \"Add ->\"\nclick OK\nquit\n"), 0)
        << Log();
    const std::string log = Log();
    const std::size_t warning = log.find("Time Step 2");
    EXPECT_NE(warning, std::string::npos) << log;
    EXPECT_EQ(log.find("Time Step", warning + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("Line:"), std::string::npos) << log;
}

// The same in an in-situ problem saved before version 4.0: every saved step is offered, by its time in the
// data file, without a warning.
TEST_F(Strova3, AnOlderInsituProblemOffersAStepWhoseTimeChanged) {
    ThreeSteps();
    std::string stress = vh::test::ReadWholeFile(folder_ + "/column.s02");
    stress.replace(stress.find("2   +2.0000E+000"), 16, "2   +9.0000E+000");
    vh::test::WriteWholeFile(folder_ + "/column.s02", stress);
    // The older layout: the analysis line with its three reals and flag, nodes with five reals and six
    // condition digits, elements without their fill/excavation step.
    std::string data = vh::test::ReadWholeFile(folder_ + "/column.stv");
    const auto replaceAll = [&data](const std::string& from, const std::string& to) {
        for (std::size_t at = data.find(from); at != std::string::npos; at = data.find(from, at + to.size()))
            data.replace(at, from.size(), to);
    };
    replaceAll("STROVA 4.23", "STROVA 3.00");
    replaceAll("     3     1 +9.8070e+000     1     0     0",
               "     3     1 +9.8070e+000 +0.0000e+000 +0.0000e+000 +1.0000e+000     1");
    replaceAll(" 1000000\n", " +0.0000e+000 000000\n");
    replaceAll(" 1001000\n", " +0.0000e+000 000000\n");
    replaceAll("   0   0     0\n", "   0   0\n");
    vh::test::WriteWholeFile(folder_ + "/column.stv", data);
    // The third row is step 3.
    ASSERT_EQ(Run("column.stv", "select 606 2\nclick \"Add ->\"\nclick OK\nquit\n"), 0) << Log();
    EXPECT_EQ(Log().find("Time Step"), std::string::npos) << Log();
}

TEST_F(Strova3, AProblemThatCannotBeOpenedEndsTheRunWithAnotherCodeAndNoFile) {
    EXPECT_NE(Run("missing.stv", kContourPrintAndSave), 0) << Log();
    EXPECT_FALSE(fs::exists(folder_ + "/out.pdf"));
    EXPECT_FALSE(fs::exists(folder_ + "/missing.sv3"));
}

}  // namespace
