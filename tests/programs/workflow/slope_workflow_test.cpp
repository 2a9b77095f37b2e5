// The slope product end to end as a batch user runs it: Bravik DEFINE draws the homogeneous slope from an
// empty page (examples/slope/draw-homogeneous.script) and turns the keyed example to Spencer's method,
// Bravik SOLVE solves them and the bundled examples, and Bravik CONTOUR draws each with the drawing scripts
// beside the examples: factor contours, the critical surface with its slices, a slice's free-body diagram
// printed, the base normal stress graphed and its data saved, the drawing exported and printed. What the
// programs leave is read back as a user's other programs would read it, and held to the factor-of-safety
// and slice-force files Bravik SOLVE wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_renderings.h"
#include "platform/gdi/recording_dc.h"
#include "tests/programs/workflow/program_run.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/slice_force_table.h"
#include "testsupport/whole_file.h"

namespace {

namespace fs = std::filesystem;

std::string ExampleFile(const std::string& name) {
    return vh::test::ReadWholeFile(std::string(VH_SLOPE_EXAMPLES) + "/" + name);
}

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(vh::test::ReadWholeFile(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The least factor of a method as the summary of the factor-of-safety file gives it: the line after the
// method's heading, "<x>=X-COOR. <y>=Y-COOR. <r>=RADIUS <factor>=F.S. <n>=SLIP#".
struct Critical {
    bool found = false;
    double x = 0, y = 0, radius = 0;
    std::string factor;  // as printed
};

Critical ReadCritical(const std::string& facFile, const std::string& heading) {
    Critical c;
    const std::vector<std::string> lines = Lines(facFile);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].find(heading) == std::string::npos) continue;
        char factor[32] = {};
        int slip = 0;
        c.found = std::sscanf(lines[i + 1].c_str(), " %lf=X-COOR. %lf=Y-COOR. %lf=RADIUS %31[^=]=F.S. %d",
                              &c.x, &c.y, &c.radius, factor, &slip) == 5;
        c.factor = factor;
    }
    return c;
}

// The texts an exported drawing shows, played by the tree's metafile reader onto a recording surface.
bool PlayedTexts(const std::string& emfFile, std::vector<std::string>& texts, std::string& fault) {
    const std::string bytes = vh::test::ReadWholeFile(emfFile);
    const std::vector<std::uint8_t> emf(bytes.begin(), bytes.end());
    vh::EnhancedMetafileInfo info;
    if (!vh::ReadEnhancedMetafile(emf, info, fault)) return false;
    const vh::Size size = vh::FramePixels(info, 300, 8000);
    vh::RecordingDc dc(vh::DeviceInfo{size.cx, size.cy, 300, 300});
    if (!vh::PlayEnhancedMetafile(dc, emf, vh::Rect{0, 0, size.cx, size.cy}, fault)) return false;
    for (const vh::DrawCall& call : dc.Calls())
        if (call.op == vh::DrawOp::Text) texts.push_back(call.text);
    if (vh::EnhancedMetafileSvg(emf).find("<svg") == std::string::npos)
        return fault = "no SVG rendering", false;
    return true;
}

// A line of the log that tells of something gone wrong, but the open's note that the problem has no
// DEFINE drawing (the bundled examples come without theirs).
bool ComplainsOfMore(const std::string& output) {
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (vh::test::Complains(line) && line.find("Cannot read DEFINE BR2 file") == std::string::npos)
            return true;
    return false;
}

// The folder where Bravik DEFINE drew the slope and made the Spencer run and Bravik SOLVE solved them and
// the examples, once for the suite; each test draws in it under names of its own.
class SlopeWorkflow : public vh::test::ProgramSuite<SlopeWorkflow> {
  public:
    static void SetUpTestSuite() {
        folder_ = ::testing::TempDir() + "slope_workflow_" + std::to_string(::getpid());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const auto& entry : fs::directory_iterator(VH_SLOPE_EXAMPLES))
            if (entry.path().extension() == ".brv" || entry.path().extension() == ".script")
                fs::copy_file(entry.path(), folder_ + "/" + entry.path().filename().string());
        std::string output;
        if (vh::test::RunHeadless(folder_, VH_BRAVIK1, ExampleFile("draw-homogeneous.script"), "", output) !=
            0) {
            setUpFault_ = "Bravik DEFINE did not draw the slope:\n" + output;
            return;
        }
        // KeyIn > Analysis Method: Spencer's, saved under another name.
        if (vh::test::RunHeadless(folder_, VH_BRAVIK1,
                                  "answer ok\ncommand 40016\nclick Spencer\nclick OK\ncommand 105\nfile "
                                  "spencer.brv\nquit\n",
                                  "homogeneous.brv", output) != 0) {
            setUpFault_ = "Bravik DEFINE did not save the Spencer run:\n" + output;
            return;
        }
        for (const char* name : {"built-homogeneous", "homogeneous", "clay-circle", "spencer"}) {
            if (Solve(name, output) != 0) {
                setUpFault_ = std::string("Bravik SOLVE did not solve ") + name + ":\n" + output;
                return;
            }
        }
    }

  protected:
    static int Solve(const std::string& name, std::string& output) {
        return vh::test::RunHeadless(folder_, VH_BRAVIK2, "click Start\nwait run-end\nquit\n", name + ".brv",
                                     output);
    }
    // The drawing script beside the examples, then File / Export, File / Print on the printer "PDF File"
    // and File / Save, as the main job plays them.
    int Draw(const std::string& name, const std::string& script) {
        return vh::test::RunHeadless(folder_, VH_BRAVIK3,
                                     ExampleFile(script) + "command 103\nfile " + name +
                                         "-factors.emf\ncommand 200\nselect 1139 1\nclick OK\nfile " + name +
                                         "-factors.pdf\ncommand 104\n",
                                     name + ".brv", output_);
    }

    std::string output_;
};

// Drawn with the mouse from an empty page, the slope is the keyed example's: the same least Bishop factor.
TEST_F(SlopeWorkflow, TheDrawnSlopeHasTheKeyedExamplesBishopFactor) {
    const Critical drawn = ReadCritical(Path("built-homogeneous.fac"), "BISHOP SIMPLIFIED METHOD");
    const Critical keyed = ReadCritical(Path("homogeneous.fac"), "BISHOP SIMPLIFIED METHOD");
    ASSERT_TRUE(drawn.found && keyed.found);
    EXPECT_NEAR(std::atof(drawn.factor.c_str()), 0.985, 0.0015);
    EXPECT_EQ(drawn.factor, keyed.factor);
    EXPECT_EQ(drawn.x, keyed.x);
    EXPECT_EQ(drawn.y, keyed.y);
}

struct DrawingCase {
    const char* problem;
    const char* script;
    std::vector<std::string> contourLabels;  // the levels the script labels, as printed
};

class SlopeDrawing : public SlopeWorkflow, public testing::WithParamInterface<DrawingCase> {};

// Each solved problem drawn by its script: the critical centre labelled with the summary's Bishop factor in
// the exported drawing and in the print; the graph's data the base normal stresses of the slice-force
// file; the slice's diagram and the graph printed; the drawing file saved.
TEST_P(SlopeDrawing, TheDrawingScriptDrawsTheResultsTheSolverWrote) {
    const std::string name = GetParam().problem;
    ASSERT_EQ(Draw(name, GetParam().script), 0) << output_;
    EXPECT_FALSE(ComplainsOfMore(output_)) << output_;
    EXPECT_NE(output_.find("print: Bravik CONTOUR: 1 page"), std::string::npos) << output_;
    EXPECT_TRUE(fs::exists(Path(name + ".br3")));

    const Critical bishop = ReadCritical(Path(name + ".fac"), "BISHOP SIMPLIFIED METHOD");
    ASSERT_TRUE(bishop.found);
    std::vector<std::string> texts;
    std::string fault;
    ASSERT_TRUE(PlayedTexts(Path(name + "-factors.emf"), texts, fault)) << fault;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), bishop.factor), 1) << testing::PrintToString(texts);
    int pages = 0;
    std::vector<std::string> printed;
    ASSERT_TRUE(
        vh::test::ReadPdf(vh::test::ReadWholeFile(Path(name + "-factors.pdf")), pages, printed, fault))
        << fault;
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), bishop.factor), 1)
        << testing::PrintToString(printed);
    // The factor contours the script labelled: each level once, wherever its line runs.
    for (const std::string& label : GetParam().contourLabels)
        EXPECT_EQ(std::count_if(printed.begin(), printed.end(),
                                [&label](const std::string& text) {
                                    const std::size_t first = text.find_first_not_of(' ');
                                    return first != std::string::npos &&
                                           text.substr(first, text.find_last_not_of(' ') + 1 - first) ==
                                               label;
                                }),
                  1)
            << label << " in " << testing::PrintToString(printed);

    // The graph's data: each slice's middle and its base normal force (the first column of the method's
    // table) over its base length, for Bishop's method.
    const std::vector<std::vector<double>> geometry =
        vh::test::SliceForceRows(Path(name + ".frc"), "SL#  X_Left");
    const std::vector<std::vector<double>> forces =
        vh::test::SliceForceRows(Path(name + ".frc"), "Bishop_Method");
    ASSERT_GT(geometry.size(), 5u);
    ASSERT_EQ(forces.size(), geometry.size());
    const std::vector<std::string> data = Lines(Path("normal-stress.txt"));
    ASSERT_EQ(data.size(), geometry.size() + 1);
    EXPECT_EQ(data[0], "Pt #,X-Coordinate,Normal Stress");
    for (std::size_t i = 0; i < geometry.size(); ++i) {
        SCOPED_TRACE(data[i + 1]);
        int point = 0;
        double x = 0, stress = 0;
        ASSERT_EQ(std::sscanf(data[i + 1].c_str(), "%d,%lf,%lf", &point, &x, &stress), 3);
        const std::vector<double>& g = geometry[i];  // x left, top, bottom, x right, top, bottom
        EXPECT_EQ(point, static_cast<int>(i) + 1);
        const double middle = (g[0] + g[3]) / 2;
        const double normal = forces[i][0] / std::hypot(g[3] - g[0], g[5] - g[2]);
        EXPECT_NEAR(x, middle, 1e-4 * std::fabs(middle));
        EXPECT_NEAR(stress, normal, 1e-4 * std::fabs(normal) + 1e-9);
    }

    // The slice's list of forces, then its diagram; the graph on a page.
    ASSERT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(Path("slice.pdf")), pages, printed, fault))
        << fault;
    EXPECT_EQ(pages, 2);
    EXPECT_NE(std::find(printed.begin(), printed.end(), "Polygon Closure Error"), printed.end());
    ASSERT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(Path("graph.pdf")), pages, printed, fault))
        << fault;
    EXPECT_EQ(pages, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Problems, SlopeDrawing,
    testing::Values(
        DrawingCase{"built-homogeneous", "draw-homogeneous-factors.script", {"1", "1.1", "1.2", "1.5"}},
        DrawingCase{"homogeneous", "draw-homogeneous-factors.script", {"1", "1.1", "1.2", "1.5"}},
        DrawingCase{"clay-circle", "draw-clay-circle-factors.script", {}}),
    [](const auto& info) {
        std::string name = info.param.problem;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

// The free-body diagram of a slice of the Spencer run, as the drawing script prints it: the force polygon
// of a method in force equilibrium closes. The diagram measures the gap in whole steps of half a per cent
// of the slice's largest force: less than one step is none (Bishop's polygon of the same slice stays
// open by more than one).
TEST_F(SlopeWorkflow, ASpencerSlicesForcePolygonCloses) {
    ASSERT_EQ(Draw("spencer", "draw-homogeneous-factors.script"), 0) << output_;
    EXPECT_FALSE(ComplainsOfMore(output_)) << output_;
    int pages = 0;
    std::vector<std::string> printed;
    std::string fault;
    ASSERT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(Path("slice.pdf")), pages, printed, fault))
        << fault;
    ASSERT_EQ(pages, 2);
    const auto title = std::find_if(printed.begin(), printed.end(),
                                    [](const std::string& t) { return t.rfind("Slice ", 0) == 0; });
    ASSERT_NE(title, printed.end()) << testing::PrintToString(printed);
    EXPECT_NE(title->find("Spencer Method"), std::string::npos) << *title;
    // Each row of the list is its caption and its value; the forces follow the slice's properties.
    const auto closure = std::find(printed.begin(), printed.end(), "Polygon Closure Error");
    const auto weight = std::find(printed.begin(), printed.end(), "Weight");
    ASSERT_TRUE(closure != printed.end() && closure + 1 != printed.end()) << testing::PrintToString(printed);
    ASSERT_NE(weight, printed.end()) << testing::PrintToString(printed);
    double largest = 0;
    for (auto at = weight + 1; at < printed.end(); at += 2)
        largest = std::max(largest, std::atof(at->c_str()));
    ASSERT_GT(largest, 0);
    EXPECT_LT(std::atof((closure + 1)->c_str()), 0.005 * largest) << *(closure + 1) << " of " << largest;
}

// The drawing saved over one run opens over the next: after the soil is made stronger in Bravik DEFINE
// and Bravik SOLVE runs the problem again, Bravik CONTOUR labels the critical centre with the new factor.
TEST_F(SlopeWorkflow, BravikContourReadsTheResultsOfASecondRun) {
    fs::copy_file(Path("homogeneous.brv"), Path("rerun.brv"), fs::copy_options::overwrite_existing);
    std::string output;
    ASSERT_EQ(Solve("rerun", output), 0) << output;
    ASSERT_EQ(Draw("rerun", "draw-homogeneous-factors.script"), 0) << output_;
    const Critical first = ReadCritical(Path("rerun.fac"), "BISHOP SIMPLIFIED METHOD");
    ASSERT_TRUE(first.found);

    // KeyIn > Soil Properties: c' 6 kPa in place of 3.
    ASSERT_EQ(vh::test::RunHeadless(folder_, VH_BRAVIK1,
                                    "answer ok\ncommand 155\nset 273 1\nselect 321 0\nset 440 Silty sand\n"
                                    "set 263 20\nset 330 6\nset 331 19.6\nclick Copy\nclick OK\ncommand 104\n"
                                    "quit\n",
                                    "rerun.brv", output),
              0)
        << output;
    ASSERT_EQ(Solve("rerun", output), 0) << output;
    const Critical second = ReadCritical(Path("rerun.fac"), "BISHOP SIMPLIFIED METHOD");
    ASSERT_TRUE(second.found);
    ASSERT_GT(std::atof(second.factor.c_str()), std::atof(first.factor.c_str()) + 0.05);

    ASSERT_EQ(vh::test::RunHeadless(folder_, VH_BRAVIK3, "command 103\nfile rerun-again.emf\n", "rerun.brv",
                                    output_),
              0);
    EXPECT_FALSE(ComplainsOfMore(output_)) << output_;
    std::vector<std::string> texts;
    std::string fault;
    ASSERT_TRUE(PlayedTexts(Path("rerun-again.emf"), texts, fault)) << fault;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), second.factor), 1) << testing::PrintToString(texts);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), first.factor), 0) << testing::PrintToString(texts);
}

}  // namespace
