// The stress product end to end as a batch user runs it: Strova DEFINE builds a strip footing on a soil
// layer from an empty page (examples/stress/build-footing.script) and saves the layer under its own
// weight and under the footing, Strova SOLVE solves both and Strova CONTOUR draws both with the drawing
// scripts beside the examples, graphs the stress under the footing's centre and prints to PDF files. Every
// program ends with the success code; what they leave is held to the closed forms of a layer at rest and
// of a strip load on an elastic half-space.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/programs/workflow/program_run.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/same_bytes.h"
#include "testsupport/whole_file.h"

namespace {

namespace fs = std::filesystem;

std::string ExampleFile(const std::string& name) {
    return vh::test::ReadWholeFile(std::string(VH_STRESS_EXAMPLES) + "/" + name);
}

// What a data file as Strova DEFINE saved it says of the problem: the first material's unit weight and
// Ko, the nodes, the corner nodes of each element and the normal stress on the loaded edges.
struct StressProblem {
    double unitWeight = 0;
    double k0 = 0;
    std::map<int, std::pair<double, double>> nodes;  // x, y by node number
    std::map<int, std::array<int, 4>> corners;       // by element number
    double edgeStress = 0;
    double loadedWidth = 0;  // from the centre line, x = 0, to the last loaded node
};

// The lines of a section start with its keyword after one blank and its row count; the rows follow it.
StressProblem ReadProblem(const std::string& path) {
    StressProblem p;
    std::istringstream in(vh::test::ReadWholeFile(path));
    std::string line;
    const auto next = [&] { return static_cast<bool>(std::getline(in, line)); };
    const auto count = [&](const char* keyword) {
        return std::atoi(line.c_str() + std::string(keyword).size());
    };
    std::vector<std::pair<int, int>> edges;
    while (next()) {
        if (line.rfind(" MATERIAL", 0) == 0 && next()) {
            int number = 0, model = 0, type = 0, b = 0, a = 0, h = 0;
            std::sscanf(line.c_str(), "%d %d %d %d %d %d %lf %lf", &number, &model, &type, &b, &a, &h,
                        &p.unitWeight, &p.k0);
        } else if (line.rfind(" NODE", 0) == 0) {
            for (int i = count(" NODE"); i > 0 && next(); --i) {
                int number = 0;
                double x = 0, y = 0;
                std::sscanf(line.c_str(), "%d %lf %lf", &number, &x, &y);
                p.nodes[number] = {x, y};
            }
        } else if (line.rfind(" ELEMENT", 0) == 0) {
            for (int i = count(" ELEMENT"); i > 0 && next(); --i) {
                int number = 0;
                std::array<int, 4> c{};
                std::sscanf(line.c_str(), "%d %d %d %d %d", &number, &c[0], &c[1], &c[2], &c[3]);
                p.corners[number] = c;
            }
        } else if (line.rfind(" PRESSUREBOUNDARY", 0) == 0) {
            for (int i = count(" PRESSUREBOUNDARY"); i > 0 && next(); --i) {
                int first = 0, second = 0, element = 0, function = 0, type = 0;
                std::sscanf(line.c_str(), "%d %d %d %d %d %lf", &first, &second, &element, &function, &type,
                            &p.edgeStress);
                edges.emplace_back(first, second);
            }
        }
    }
    for (const auto& [first, second] : edges)
        p.loadedWidth = std::max({p.loadedWidth, p.nodes[first].first, p.nodes[second].first});
    return p;
}

// One step's stress file: x, y, z and xy stress of each integration point, by element.
std::map<int, std::vector<std::array<double, 4>>> ReadStresses(const std::string& path) {
    std::map<int, std::vector<std::array<double, 4>>> stresses;
    std::istringstream in(vh::test::ReadWholeFile(path));
    bool rows = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("=====", 0) == 0) {
            rows = true;
            continue;
        }
        int element = 0, point = 0;
        std::array<double, 4> s{};
        if (rows && std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf", &element, &point, &s[0], &s[1], &s[2],
                                &s[3]) == 6)
            stresses[element].push_back(s);
    }
    return stresses;
}

// The vertical stress under the centre of a strip load q of width B on an elastic half-space, at depth
// z: q/pi (alpha + sin alpha), alpha the angle the loaded strip subtends, 2 atan(B / 2z).
double StripLoadCentreStress(double q, double b, double z) {
    const double alpha = 2 * std::atan(b / (2 * z));
    return q / M_PI * (alpha + std::sin(alpha));
}

// The folder where the footing was built, both problems solved and drawn, once for the suite.
class StressWorkflow : public vh::test::ProgramSuite<StressWorkflow> {
  public:
    static void SetUpTestSuite() {
        folder_ = ::testing::TempDir() + "stress_workflow_" + std::to_string(::getpid());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::string output;
        // The exit code every program gives a batch job for a run that did what was asked.
        constexpr int kSuccess = 0;
        if (vh::test::RunHeadless(folder_, VH_STROVA1, ExampleFile("build-footing.script"), "", output) !=
                kSuccess ||
            vh::test::Complains(output)) {
            setUpFault_ = "Strova DEFINE did not build the footing:\n" + output;
            return;
        }
        for (const std::string name : {"footing-insitu", "built-footing"}) {
            if (vh::test::RunHeadless(folder_, VH_STROVA2, "click Start\nwait run-end\nquit\n", name + ".stv",
                                      output) != kSuccess) {
                setUpFault_ = "Strova SOLVE did not solve " + name + ":\n" + output;
                return;
            }
            // After the drawing script: File / Print on the printer "PDF File", File / Save.
            const std::string script = ExampleFile("draw-" + name + ".script") +
                                       "command 200\nselect 1139 1\nclick OK\nfile " + name +
                                       "-stresses.pdf\ncommand 104\nquit\n";
            if (vh::test::RunHeadless(folder_, VH_STROVA3, script, name + ".stv", output) != kSuccess ||
                vh::test::Complains(output)) {
                setUpFault_ = "Strova CONTOUR did not draw " + name + ":\n" + output;
                return;
            }
            drawLogs_[name] = output;
        }
    }

  protected:
    inline static std::map<std::string, std::string> drawLogs_;
};

// Under its own weight the layer's vertical stress is the weight of the soil above, gamma z, compression
// positive, and the horizontal stresses are Ko times it, with no shear. The points of an element lie in
// pairs about its centre and the stress is linear in depth, so their mean is gamma times the centre's
// depth.
TEST_F(StressWorkflow, TheLayerAtRestCarriesTheWeightOfTheSoilAboveAndKoTimesItAcross) {
    const StressProblem p = ReadProblem(Path("footing-insitu.stv"));
    ASSERT_GT(p.unitWeight, 0);
    ASSERT_GT(p.k0, 0);
    double top = 0, bottom = 1e30;
    for (const auto& [number, xy] : p.nodes)
        top = std::max(top, xy.second), bottom = std::min(bottom, xy.second);
    const auto stresses = ReadStresses(Path("footing-insitu.s01"));
    ASSERT_EQ(stresses.size(), p.corners.size());
    const double tolerance = 1e-3 * p.unitWeight * (top - bottom);
    for (const auto& [element, corners] : p.corners) {
        SCOPED_TRACE("element " + std::to_string(element));
        ASSERT_EQ(stresses.count(element), 1u);
        double centre = 0, mean = 0;
        for (const int node : corners) centre += p.nodes.at(node).second / 4;
        for (const auto& s : stresses.at(element)) {
            mean += s[1] / static_cast<double>(stresses.at(element).size());
            EXPECT_NEAR(s[0], p.k0 * s[1], 1e-4 * std::fabs(s[1]) + 1e-6);
            EXPECT_NEAR(s[2], p.k0 * s[1], 1e-4 * std::fabs(s[1]) + 1e-6);
            EXPECT_EQ(s[3], 0);
        }
        EXPECT_NEAR(mean, p.unitWeight * (top - centre), tolerance);
    }
}

// Down the footing's centre line, as Strova CONTOUR graphed it and Graph Data saved it, the vertical stress
// follows the strip load on a half-space within 5 % at a quarter, half and one footing width: the layer's
// rigid base 2.5 widths down holds the stress a little above the half-space's, most at depth.
TEST_F(StressWorkflow, TheStressUnderTheFootingsCentreFollowsTheStripLoadOnAHalfSpace) {
    const StressProblem p = ReadProblem(Path("built-footing.stv"));
    const double q = p.edgeStress, width = 2 * p.loadedWidth;
    ASSERT_GT(q, 0);
    ASSERT_GT(width, 0);
    std::istringstream saved(vh::test::ReadWholeFile(Path("footing-centre.txt")));
    std::string line;
    ASSERT_TRUE(std::getline(saved, line));
    EXPECT_NE(line.find("Distance"), std::string::npos) << line;
    std::map<double, double> byDepth;
    for (; std::getline(saved, line);) {
        int point = 0;
        double depth = 0, stress = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %lf %lf", &point, &depth, &stress), 3) << line;
        byDepth[depth] = stress;
    }
    EXPECT_NEAR(byDepth[0] / q, 1.0, 0.02) << "at the surface";
    for (const double z : {width / 4, width / 2, width}) {
        SCOPED_TRACE("z = " + std::to_string(z));
        ASSERT_EQ(byDepth.count(z), 1u);
        EXPECT_NEAR(byDepth[z] / StripLoadCentreStress(q, width, z), 1.0, 0.05) << byDepth[z];
    }
}

// The saved graph data is the kept file byte for byte: its heading, the points in order from the surface
// down, the distances and the stresses as the format writes them, with the line ends a Windows reader
// expects. Graph Data writes no date or time, so nothing is left out of the comparison. A change to the
// solver that moves a printed digit shows here first; the closed form above says whether it was a mend.
TEST_F(StressWorkflow, TheCentreLineGraphDataIsTheKeptFile) {
    vh::test::ExpectSameBytes(vh::test::ReadWholeFile(VH_FIXTURES "/stress/workflow/footing-centre.txt"),
                              vh::test::ReadWholeFile(Path("footing-centre.txt")));
}

// Each drawing printed to one page a reader opens, with what it shows and its units written on it.
TEST_F(StressWorkflow, EachPrintIsOnePageThatSaysItsUnits) {
    for (const std::string name : {"footing-insitu", "built-footing"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(drawLogs_[name].find("print: Strova CONTOUR: 1 page"), std::string::npos)
            << drawLogs_[name];
        int pages = 0;
        std::vector<std::string> texts;
        std::string fault;
        ASSERT_TRUE(
            vh::test::ReadPdf(vh::test::ReadWholeFile(Path(name + "-stresses.pdf")), pages, texts, fault))
            << fault;
        EXPECT_EQ(pages, 1);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
            return text.find("Y-Total Stress") != std::string::npos && text.find("kPa") != std::string::npos;
        }));
    }
}

// A second run of Strova SOLVE over the same problem writes its result files afresh, and Strova CONTOUR
// opens them and graphs the same stresses again.
TEST_F(StressWorkflow, TheResultsOfASecondSolveAreDrawnAgain) {
    const std::string first = vh::test::ReadWholeFile(Path("footing-centre.txt"));
    std::string output;
    ASSERT_EQ(vh::test::RunHeadless(folder_, VH_STROVA2, "click Start\nwait run-end\nquit\n",
                                    "built-footing.stv", output),
              0)
        << output;
    fs::remove(Path("footing-centre.txt"));
    ASSERT_EQ(vh::test::RunHeadless(folder_, VH_STROVA3,
                                    ExampleFile("draw-built-footing.script") + "command 104\nquit\n",
                                    "built-footing.stv", output),
              0)
        << output;
    EXPECT_FALSE(vh::test::Complains(output)) << output;
    EXPECT_EQ(vh::test::ReadWholeFile(Path("footing-centre.txt")), first);
}

}  // namespace
