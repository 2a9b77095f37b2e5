// The stress product end to end as a batch user runs it: Strova DEFINE builds a strip footing on a soil
// layer from an empty page (examples/stress/build-footing.script) and saves the layer under its own
// weight and under the footing, Strova SOLVE solves both and Strova CONTOUR draws both with the drawing
// scripts beside the examples, graphs the stress under the footing's centre and prints to PDF files. Every
// program ends with the success code; what they leave is held to the closed forms of a layer at rest and
// of a strip load on an elastic half-space. The bundled examples are solved and drawn as the main job
// does: a column at rest and then excavated from that state, and a strip pushed into Tresca ground to the
// Prandtl plateau. Strova SOLVE also shears one element of each soil model in a drained triaxial test from
// hand-written initial stresses, held to the model's closed form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/format.h"
#include "tests/programs/workflow/program_run.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/same_bytes.h"
#include "testsupport/whole_file.h"

namespace {

namespace fs = std::filesystem;

std::string ExampleFile(const std::string& name) {
    return vh::test::ReadWholeFile(std::string(VH_STRESS_EXAMPLES) + "/" + name);
}

// What a data file as Strova DEFINE saved it says of the problem: the first material's unit weight, Ko
// and cohesion, the nodes, those moved by a prescribed displacement in y each step, the corner nodes of each
// element, the step each is placed (+) or excavated (-) at, and the normal stress on the loaded edges.
struct StressProblem {
    double unitWeight = 0;
    double k0 = 0;
    double cohesion = 0;
    std::map<int, std::pair<double, double>> nodes;  // x, y by node number
    std::map<int, std::array<int, 4>> corners;       // by element number
    std::map<int, int> fillStep;                     // by element number, 0 for always there
    std::vector<int> settled;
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
            double modulus = 0;
            if (next()) std::sscanf(line.c_str(), "%lf %lf", &modulus, &p.cohesion);
        } else if (line.rfind(" NODE", 0) == 0) {
            for (int i = count(" NODE"); i > 0 && next(); --i) {
                int number = 0;
                double x = 0, y = 0, xAction = 0, yAction = 0;
                char code[8] = {};
                std::sscanf(line.c_str(), "%d %lf %lf %lf %lf %7s", &number, &x, &y, &xAction, &yAction,
                            code);
                p.nodes[number] = {x, y};
                // The code: x type and function, y type and function, rotation; type 1 a displacement.
                if (code[3] == '1' && yAction != 0) p.settled.push_back(number);
            }
        } else if (line.rfind(" ELEMENT", 0) == 0) {
            for (int i = count(" ELEMENT"); i > 0 && next(); --i) {
                int number = 0, middle[4] = {}, material = 0, order = 0, infinityX = 0, infinityY = 0,
                    fill = 0;
                std::array<int, 4> c{};
                double thickness = 0;
                std::sscanf(line.c_str(), "%d %d %d %d %d %d %d %d %d %d %d %lf %d %d %d", &number, &c[0],
                            &c[1], &c[2], &c[3], &middle[0], &middle[1], &middle[2], &middle[3], &material,
                            &order, &thickness, &infinityX, &infinityY, &fill);
                p.corners[number] = c;
                p.fillStep[number] = fill;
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

// One step's displacement file: the y force of each node, the reaction where its displacement is
// prescribed.
std::map<int, double> ReadNodeForcesY(const std::string& path) {
    std::map<int, double> forces;
    std::istringstream in(vh::test::ReadWholeFile(path));
    bool rows = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("=====", 0) == 0) {
            rows = !rows;
            if (!rows) break;
            continue;
        }
        int node = 0;
        double dx = 0, dy = 0, fx = 0, fy = 0;
        if (rows && std::sscanf(line.c_str(), "%d %lf %lf %lf %lf", &node, &dx, &dy, &fx, &fy) == 5)
            forces[node] = fy;
    }
    return forces;
}

// One step's displacement file's member rows: the bending moment at each end node of each member, by
// member and node.
std::map<std::pair<int, int>, double> ReadMemberMoments(const std::string& path) {
    std::map<std::pair<int, int>, double> moments;
    const std::string text = vh::test::ReadWholeFile(path);
    const std::size_t section = text.find("STRUCTURAL ELEMENTS");
    if (section == std::string::npos) return moments;
    std::istringstream in(text.substr(section));
    bool rows = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("=====", 0) == 0) {
            rows = true;
            continue;
        }
        int member = 0, node = 0;
        double axial = 0, shear = 0, moment = 0;
        if (rows &&
            std::sscanf(line.c_str(), "%d %d %lf %lf %lf", &member, &node, &axial, &shear, &moment) == 5)
            moments[{member, node}] = moment;
    }
    return moments;
}

// The vertical stress under the centre of a strip load q of width B on an elastic half-space, at depth
// z: q/pi (alpha + sin alpha), alpha the angle the loaded strip subtends, 2 atan(B / 2z).
double StripLoadCentreStress(double q, double b, double z) {
    const double alpha = 2 * std::atan(b / (2 * z));
    return q / M_PI * (alpha + std::sin(alpha));
}

// The exit code every program gives a batch job for a run that did what was asked.
constexpr int kSuccess = 0;

// Strova SOLVE solves the problem in the folder as it stands: the fault, empty when it did.
std::string Solve(const std::string& folder, const std::string& name) {
    std::string output;
    if (vh::test::RunHeadless(folder, VH_STROVA2, "click Start\nwait run-end\nquit\n", name + ".stv",
                              output) != kSuccess)
        return "Strova SOLVE did not solve " + name + ":\n" + output;
    return "";
}

// Strova CONTOUR plays the problem's drawing script beside the examples, then File / Print on the printer
// "PDF File" to <name>-stresses.pdf and File / Save; its log in `log`. The fault, empty when it did.
std::string Draw(const std::string& folder, const std::string& name, std::string& log) {
    const std::string script = ExampleFile("draw-" + name + ".script") +
                               "command 200\nselect 1139 1\nclick OK\nfile " + name +
                               "-stresses.pdf\ncommand 104\nquit\n";
    if (vh::test::RunHeadless(folder, VH_STROVA3, script, name + ".stv", log) != kSuccess ||
        vh::test::Complains(log))
        return "Strova CONTOUR did not draw " + name + ":\n" + log;
    return "";
}

// Under its own weight the ground's vertical stress is the weight of the soil above, gamma z, compression
// positive, and the horizontal stresses are Ko times it, with no shear. The points of an element lie in
// pairs about its centre and the stress is linear in depth, so their mean is gamma times the centre's
// depth. `stem` names the in-situ problem's data file and its step-1 stress file.
void ExpectAtRest(const std::string& stem) {
    const StressProblem p = ReadProblem(stem + ".stv");
    ASSERT_GT(p.unitWeight, 0);
    ASSERT_GT(p.k0, 0);
    double top = 0, bottom = 1e30;
    for (const auto& [number, xy] : p.nodes)
        top = std::max(top, xy.second), bottom = std::min(bottom, xy.second);
    const auto stresses = ReadStresses(stem + ".s01");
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

// A drawing printed to one page a reader opens, with a text on it that says all of `words`.
void ExpectOnePageSaying(const std::string& log, const std::string& pdf,
                         const std::vector<std::string>& words) {
    EXPECT_NE(log.find("print: Strova CONTOUR: 1 page"), std::string::npos) << log;
    int pages = 0;
    std::vector<std::string> texts;
    std::string fault;
    ASSERT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(pdf), pages, texts, fault)) << fault;
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return std::all_of(words.begin(), words.end(),
                           [&](const std::string& word) { return text.find(word) != std::string::npos; });
    })) << testing::PrintToString(texts);
}

// The folder where the footing was built, both its problems solved and drawn and the Mohr circle under
// its edge printed, once for the suite.
class StressWorkflow : public vh::test::ProgramSuite<StressWorkflow> {
  public:
    static void SetUpTestSuite() {
        folder_ = ::testing::TempDir() + "stress_workflow_" + std::to_string(::getpid());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::string output;
        if (vh::test::RunHeadless(folder_, VH_STROVA1, ExampleFile("build-footing.script"), "", output) !=
                kSuccess ||
            vh::test::Complains(output)) {
            setUpFault_ = "Strova DEFINE did not build the footing:\n" + output;
            return;
        }
        for (const std::string name : {"footing-insitu", "built-footing"}) {
            setUpFault_ = Solve(folder_, name);
            if (setUpFault_.empty()) setUpFault_ = Draw(folder_, name, drawLogs_[name]);
            if (!setUpFault_.empty()) return;
        }
        if (vh::test::RunHeadless(folder_, VH_STROVA3, ExampleFile("print-footing-mohr.script"),
                                  "built-footing.stv", drawLogs_["footing-mohr"]) != kSuccess ||
            vh::test::Complains(drawLogs_["footing-mohr"]))
            setUpFault_ = "Strova CONTOUR did not print the Mohr circle:\n" + drawLogs_["footing-mohr"];
    }

  protected:
    inline static std::map<std::string, std::string> drawLogs_;
};

TEST_F(StressWorkflow, TheLayerAtRestCarriesTheWeightOfTheSoilAboveAndKoTimesItAcross) {
    ExpectAtRest(Path("footing-insitu"));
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
        ExpectOnePageSaying(drawLogs_[name], Path(name + "-stresses.pdf"), {"Y-Total Stress", "kPa"});
    }
}

// The Mohr circle of the node clicked, under the footing's edge 1 m down, printed on one page with its
// title naming that node, its axes' titles and the unit of its stresses.
TEST_F(StressWorkflow, TheMohrCircleUnderTheFootingsEdgeIsPrintedOnOnePage) {
    EXPECT_NE(drawLogs_["footing-mohr"].find("print: Strova CONTOUR: 1 page"), std::string::npos)
        << drawLogs_["footing-mohr"];
    int pages = 0;
    std::vector<std::string> texts;
    std::string fault;
    ASSERT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(Path("footing-mohr.pdf")), pages, texts, fault))
        << fault;
    EXPECT_EQ(pages, 1);
    const auto says = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(says("Normal"));
    EXPECT_TRUE(says("Shear"));
    EXPECT_TRUE(says("Stresses in kPa")) << testing::PrintToString(texts);
    const std::string title = "Total Stress at Node ";
    const auto named = std::find_if(texts.begin(), texts.end(),
                                    [&](const std::string& text) { return text.rfind(title, 0) == 0; });
    ASSERT_NE(named, texts.end()) << testing::PrintToString(texts);
    const StressProblem p = ReadProblem(Path("built-footing.stv"));
    const int node = std::atoi(named->c_str() + title.size());
    ASSERT_EQ(p.nodes.count(node), 1u) << *named;
    EXPECT_EQ(p.nodes.at(node), std::make_pair(1.0, 4.0));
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
// A problem begun with File / New on the built-in settings holds its one load step: drawn with the mouse,
// checked and saved, it is solved step by step. With that step deleted in KeyIn / Time Increments the file
// holds none; Strova SOLVE refuses to start it, says why and writes nothing, and a batch job sees the
// failure in the exit code.
TEST(StressNewProblemWorkflow, ANewProblemHoldsItsStepAndOneWithoutAStepIsRefusedAtStart) {
    const std::string folder = ::testing::TempDir() + "stress_new_problem_" + std::to_string(::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string build =
        // File > New: "Strova DEFINE Original Settings".
        "command 101\nselect 3100 1\nclick OK\n"
        // Set > Grid: half a metre, snapped to.
        "command 143\nset \"X\" 0.5\nset \"Y\" 0.5\ncheck \"Snap to Grid\" 1\nclick OK\n"
        // KeyIn > Material Properties: material 1 linear-elastic, E 10000, nu 0.3.
        "command 155\nset 273 1\nselect 390 1\nset 420 10000\nset 421 0.3\nclick 241\nclick OK\n"
        // Draw > Multiple Elements: a block 2 m wide and 1 m high of two elements.
        "command 171\nmouse press 0 0\nmouse release 0 0\nmouse press 2 0\nmouse release 2 0\n"
        "mouse press 2 1\nmouse release 2 1\nmouse press 0 1\nset 1010 2\nset 1018 1\nclick OK\n"
        "command 143\nset \"X\" 0.1\nset \"Y\" 0.1\nclick OK\n"
        // Draw > Node Boundary Conditions: the base fixed in x and y.
        "command 172\nselect 302 1\nselect 303 1\nmouse press -0.5 -0.5\nmouse move 2.5 0.1\n"
        "mouse release 2.5 0.1\nclick Done\n"
        // Draw > Edge Boundary Conditions: 100 kPa on the top.
        "command 177\nselect 451 1\nset 310 100\nmouse press -0.5 1.5\nmouse move 2.5 0.9\n"
        "mouse release 2.5 0.9\nclick Done\n"
        // Tools > Verify/Sort, then File > Save As.
        "command 221\nclick Verify/Sort\nwait run-end\nclick Done\ncommand 105\nfile one-step.stv\n"
        // KeyIn > Time Increments: the step deleted; Verify/Sort and Save As again.
        "command 154\nselect 240 0\nclick 242\nclick OK\n"
        "command 221\nclick Verify/Sort\nwait run-end\nclick Done\ncommand 105\nfile no-step.stv\nquit\n";
    std::string output;
    ASSERT_EQ(vh::test::RunHeadless(folder, VH_STROVA1, build, "", output), kSuccess) << output;
    ASSERT_FALSE(vh::test::Complains(output)) << output;
    const auto timeRows = [&](const std::string& name) {
        std::istringstream in(vh::test::ReadWholeFile(folder + "/" + name));
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(" TIME", 0) == 0) {
                rows.push_back(line.substr(0, 17));
                for (int i = std::atoi(line.c_str() + 5); i > 0 && std::getline(in, line);) {
                    rows.push_back(line.substr(0, line.find('\r')));
                    --i;
                }
            }
        }
        return rows;
    };
    EXPECT_EQ(timeRows("one-step.stv"),
              (std::vector<std::string>{" TIME           1", "     1 +1.0000e+000 +1.0000e+000     1"}));
    EXPECT_EQ(timeRows("no-step.stv"), std::vector<std::string>{" TIME           0"});

    EXPECT_EQ(Solve(folder, "one-step"), "");
    EXPECT_TRUE(fs::exists(folder + "/one-step.d01"));
    const int refused =
        vh::test::RunHeadless(folder, VH_STROVA2, "click Start\nwait run-end\nquit\n", "no-step.stv", output);
    EXPECT_EQ(refused, 1) << output;
    EXPECT_NE(output.find("message: Strova SOLVE: No time step is defined: this analysis type needs at least "
                          "1.\\nAdd one in Strova DEFINE (KeyIn Time Increments)."),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("Done."), std::string::npos) << output;
    for (const char* name : {"no-step.lin", "no-step.cns", "no-step.d01"})
        EXPECT_FALSE(fs::exists(folder + "/" + name)) << name;
    if (!HasFailure()) fs::remove_all(folder);
}

// The bundled problems solved and drawn, once for the suite: the column at rest, then excavated from that
// state; the strip pushed into Tresca ground.
class StressBundledExamples : public vh::test::ProgramSuite<StressBundledExamples> {
  public:
    static void SetUpTestSuite() {
        folder_ = ::testing::TempDir() + "stress_examples_" + std::to_string(::getpid());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const std::string name : {"column-insitu", "column", "footing-tresca", "wall-insitu", "wall"})
            for (const char* extension : {".stv", ".st2"})
                fs::copy_file(std::string(VH_STRESS_EXAMPLES) + "/" + name + extension,
                              Path(name + extension));
        for (const std::string name : {"column-insitu", "footing-tresca", "wall-insitu"}) {
            setUpFault_ = Solve(folder_, name);
            if (!setUpFault_.empty()) return;
        }
        // Started at step 2 the column's own step 1 has no files: the solver says so before the in-situ
        // run's are chosen.
        if (vh::test::RunHeadless(folder_, VH_STROVA2, ExampleFile("excavate-column.script"), "column.stv",
                                  excavationLog_) != kSuccess ||
            excavationLog_.find("error:") != std::string::npos) {
            setUpFault_ = "Strova SOLVE did not excavate the column:\n" + excavationLog_;
            return;
        }
        // The wall's members, which the in-situ run leaves out, start unloaded.
        std::string wallLog;
        if (vh::test::RunHeadless(folder_, VH_STROVA2, ExampleFile("excavate-wall.script"), "wall.stv",
                                  wallLog) != kSuccess ||
            wallLog.find("error:") != std::string::npos) {
            setUpFault_ = "Strova SOLVE did not dig out the wall's front:\n" + wallLog;
            return;
        }
        for (const std::string name : {"column", "footing-tresca", "wall"}) {
            setUpFault_ = Draw(folder_, name, drawLogs_[name]);
            if (!setUpFault_.empty()) return;
        }
    }

  protected:
    inline static std::map<std::string, std::string> drawLogs_;
    inline static std::string excavationLog_;
};

TEST_F(StressBundledExamples, TheColumnAtRestCarriesTheWeightOfTheSoilAboveAndKoTimesItAcross) {
    ExpectAtRest(Path("column-insitu"));
}

// The column excavated from its state at rest, started at step 2 from the in-situ run's files: the soil
// left carries the weight of the soil above it and no more, gamma times the depth below the new surface,
// within a thousandth of gamma H. Had the run applied the weight again at its start, or released less
// than the removed soil's own weight, the stress would be off by gamma times a depth. The excavated
// elements hold no stress. The drawing of what is left is on one page.
TEST_F(StressBundledExamples, TheExcavatedColumnCarriesOnlyTheSoilLeftAboveIt) {
    for (const char* kind : {"d01", "s01", "e01", "l01", "u01"})
        EXPECT_NE(excavationLog_.find(std::string("file: open: column-insitu.") + kind), std::string::npos)
            << excavationLog_;
    const StressProblem p = ReadProblem(Path("column.stv"));
    const double unitWeight = ReadProblem(Path("column-insitu.stv")).unitWeight;
    ASSERT_GT(unitWeight, 0);
    double top = 0, bottom = 1e30, surface = 0;
    for (const auto& [element, corners] : p.corners) {
        for (const int node : corners) {
            const double y = p.nodes.at(node).second;
            top = std::max(top, y), bottom = std::min(bottom, y);
            if (p.fillStep.at(element) != -2) surface = std::max(surface, y);
        }
    }
    ASSERT_LT(surface, top) << "nothing is excavated at step 2";
    const auto stresses = ReadStresses(Path("column.s02"));
    ASSERT_EQ(stresses.size(), p.corners.size());
    for (const auto& [element, corners] : p.corners) {
        SCOPED_TRACE("element " + std::to_string(element));
        double centre = 0, mean = 0;
        for (const int node : corners) centre += p.nodes.at(node).second / 4;
        for (const auto& s : stresses.at(element))
            mean += s[1] / static_cast<double>(stresses.at(element).size());
        if (p.fillStep.at(element) == -2) {
            for (const auto& s : stresses.at(element)) EXPECT_EQ(s, (std::array<double, 4>{}));
        } else {
            EXPECT_NEAR(mean, unitWeight * (surface - centre), 1e-3 * unitWeight * (top - bottom));
        }
    }
    ExpectOnePageSaying(drawLogs_["column"], Path("column-stresses.pdf"), {"Y-Total Stress", "kPa"});
}

// The cantilever sheet-pile wall after the 3 m in front of it were dug out: the bending moment Strova
// CONTOUR graphed along the wall by an edge path from its top to its toe, as Graph Data saved it, is at
// each node of the wall the moment the solver wrote for the members meeting there (each member's end
// moment is the node's with the sign of its own end), 0 at the free top and the toe. The drawing is on one
// page.
TEST_F(StressBundledExamples, TheMomentGraphedAlongTheWallIsThatOfItsMembers) {
    const StressProblem p = ReadProblem(Path("wall.stv"));
    std::map<double, int> wallNodes;  // by depth below the top
    for (const auto& [node, at] : p.nodes)
        if (at.first == 8 && at.second >= 4) wallNodes[10 - at.second] = node;
    ASSERT_EQ(wallNodes.size(), 7u);
    const auto members = ReadMemberMoments(Path("wall.d02"));
    ASSERT_EQ(members.size(), 12u);
    std::istringstream saved(vh::test::ReadWholeFile(Path("wall-moment.txt")));
    std::string line;
    ASSERT_TRUE(std::getline(saved, line));
    EXPECT_NE(line.find("Distance"), std::string::npos) << line;
    std::size_t points = 0;
    double largest = 0;
    for (; std::getline(saved, line); ++points) {
        int point = 0;
        double distance = 0, moment = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %lf %lf", &point, &distance, &moment), 3) << line;
        ASSERT_EQ(wallNodes.count(distance), 1u) << distance;
        const int node = wallNodes.at(distance);
        largest = std::max(largest, std::fabs(moment));
        int meeting = 0;
        for (const auto& [key, end] : members) {
            if (key.second != node) continue;
            ++meeting;
            EXPECT_NEAR(std::fabs(end), std::fabs(moment), 1e-4 * (1 + std::fabs(end))) << "node " << node;
        }
        EXPECT_EQ(meeting, distance == 0 || distance == 6 ? 1 : 2) << "node " << node;
        if (distance == 0 || distance == 6) {
            EXPECT_NEAR(moment, 0, 1e-6);
        }
    }
    EXPECT_EQ(points, 7u);
    EXPECT_GT(largest, 1.0);
    ExpectOnePageSaying(drawLogs_["wall"], Path("wall-stresses.pdf"), {"Y-Total Stress", "kPa"});
}

// A smooth rigid strip pushed into weightless Tresca ground by settlement of the surface nodes under it:
// the mean pressure under it, the reactions of those nodes over the half-width, rises to the Prandtl
// plateau (2 + pi) c, within -2 % and +8 %, and stays there over the last quarter of the settlement; a
// fifth of the way it is still far below. The drawing of the yielded regions is on one page.
TEST_F(StressBundledExamples, TheStripOnTrescaGroundReachesThePrandtlPlateau) {
    const StressProblem p = ReadProblem(Path("footing-tresca.stv"));
    ASSERT_GT(p.cohesion, 0);
    ASSERT_FALSE(p.settled.empty());
    double halfWidth = 0;
    for (const int node : p.settled) halfWidth = std::max(halfWidth, p.nodes.at(node).first);
    ASSERT_GT(halfWidth, 0);
    const auto pressure = [&](const char* step) {
        const std::map<int, double> forces = ReadNodeForcesY(Path(std::string("footing-tresca.") + step));
        double sum = 0;
        for (const int node : p.settled) {
            EXPECT_EQ(forces.count(node), 1u) << node;
            if (forces.count(node)) sum += forces.at(node);
        }
        // The reactions pull the ground down where it is pushed.
        return -sum / halfWidth;
    };
    const double plateau = (2 + M_PI) * p.cohesion;
    const double end = pressure("d40");
    EXPECT_GT(end, 0.98 * plateau);
    EXPECT_LT(end, 1.08 * plateau);
    EXPECT_NEAR(pressure("d30"), end, 0.005 * end);
    EXPECT_LT(pressure("d05"), 0.7 * plateau);

    ExpectOnePageSaying(drawLogs_["footing-tresca"], Path("footing-tresca-stresses.pdf"),
                        {"Yielded regions", "kPa"});
}

// A drained triaxial test of one soil model as a user sets it up for Strova SOLVE: one axisymmetric
// four-node element 1 x 1 on the axis, its base held in y, the axis in x, its top shortened by equal
// settlements each step, its outer side free; the cell pressure on every point at the start comes from a
// stress file written by hand and chosen in Open Initial Conditions.
struct TriaxialCase {
    const char* name;
    int model, parameterType;
    double ko;
    std::array<double, 7> oddParameters;   // 1, 3, ..., 13
    std::array<double, 6> evenParameters;  // 2, 4, ..., 12
    double cell;
    int steps;
    double axialStrain;  // at the last step
    int checkedStep;
    double deviator;  // sigma1 - sigma3 at the checked step, from the closed form of the model
    double tolerance;
};

std::string Real(double value) {
    return vh::Format("%+12.4e", value);
}

std::string TriaxialData(const TriaxialCase& c) {
    std::string t = " FILEINFO\n STROVA 4.23\n TITLE\n Drained triaxial\n \n 16/12/26\n 10:00:00\n";
    t += " ANALYSIS\n     1     2 +9.8070e+000     1     0     0\n";
    t += " CONVERGE       0\n    50 +1.0000e-002 +1.0000e+000\n";
    t += vh::Format(" TIME %11d +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000 %5d     1     1\n",
                    c.steps, c.steps);
    for (int s = 1; s <= c.steps; ++s)
        t += vh::Format("%6d +1.0000e+000 %s %5d\n", s, Real(s).c_str(), s == c.checkedStep ? 1 : 0);
    t += vh::Format(" MATERIAL       1\n     1 %5d %5d     0     0     0 +0.0000e+000 %s +0.0000e+000\n",
                    c.model, c.parameterType, Real(c.ko).c_str());
    for (const double v : c.oddParameters) t += " " + Real(v);
    t += "\n";
    for (const double v : c.evenParameters) t += " " + Real(v);
    t += "\n BCFUNCTION     0\n ACFUNCTION     0\n HFUNCTION      0\n BFUNCTION      0\n NODE           4\n";
    const std::string settlement = Real(-c.axialStrain / c.steps);
    t += "     1 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 1001000\n";
    t += "     2 +1.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 0001000\n";
    t += "     3 +1.0000e+000 +1.0000e+000 +0.0000e+000 " + settlement + " 0001000\n";
    t += "     4 +0.0000e+000 +1.0000e+000 +0.0000e+000 " + settlement + " 1001000\n";
    t += " ELEMENT        1\n     1     1     2     3     4     0     0     0     0     1     4 +1.0000e+000 "
         "  0   0"
         "     0\n";
    t += " POLE           0\n WATERTABLE     0\n PRESSUREBOUNDARY     0\n STRUCTURAL     0\n MATLCOLOR      "
         "1\n"
         "     1   191   255   128\n";
    return t;
}

// The stress file's layout: the title block, the step line, the column heading and the rule, then a row
// per integration point; compression positive, all round the cell pressure.
std::string CellStresses(double cell) {
    std::string t =
        "\n\n16/12/26\n10:00:00\n0   +0.0000E+000  = Step Number, Elapsed time\n\n"
        "Elem# Pnt#  Stress_X       Stress_Y       Stress_Z       Stress_XY\n" +
        std::string(78, '=') + "\n";
    const std::string s = vh::Format("%+.6E", cell);
    for (int p = 1; p <= 4; ++p)
        t += vh::Format("%5d %4d ", 1, p) + s + " " + s + " " + s + " +0.000000E+000\n";
    return t;
}

// Three soil models sheared in a drained triaxial test through Strova SOLVE, each from its cell pressure
// chosen as initial stresses: the deviator where the model's closed form puts it, the cell pressure kept
// on the free side. Mohr-Coulomb (c 10, phi 30 degrees, cell 100) fails at 2 (c cos phi + cell sin phi) /
// (1 - sin phi); the hyperbola of a loose sand (K 300, n 0.5, Rf 0.9, phi 30) at 1 % axial strain; Modified
// Cam-Clay (lambda 0.2, kappa 0.05, M 1.2, e 1 at p' 200) at 10 %, integrated to its tolerance.
TEST(StressTriaxials, EachModelShearedThroughStrovaSolveReachesItsClosedFormDeviator) {
    const double phi = 30 * M_PI / 180;
    const double mohrCoulomb = 2 * (10 * std::cos(phi) + 100 * std::sin(phi)) / (1 - std::sin(phi));
    // The sand's hyperbola: its initial modulus K Pa (cell / Pa)^n = 30000, its failure deviator
    // 2 cell sin phi / (1 - sin phi) = 200, reached at Rf of the asymptote.
    const double sand = 0.01 / (1 / 30000.0 + 0.9 * 0.01 / 200);
    // name, model, parameter type, Ko, parameters, cell, steps, strain, step checked, deviator, tolerance
    const TriaxialCase cases[] = {
        {"mohr-coulomb", 4, 2, 0, {1e4, 10}, {0.3, 30, 30}, 100, 40, 0.05, 40, mohrCoulomb, 0.005},
        {"hyperbolic", 3, 2, 0, {0, 300, 0, 100}, {0.3, 0.5, 0, 0.9, 30, 0.01}, 100, 40, 0.05, 8, sand, 0.01},
        {"modified-cam-clay", 7, 1, 1, {1, 0.2, 2.9557}, {0.3, 0.05, 1.2}, 200, 160, 0.2, 80, 239.1, 0.03},
    };
    const std::string folder = ::testing::TempDir() + "stress_triaxials_" + std::to_string(::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const TriaxialCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        std::ofstream(folder + "/" + name + ".stv", std::ios::binary) << TriaxialData(c);
        std::ofstream(folder + "/" + name + "-cell.s00", std::ios::binary) << CellStresses(c.cell);
        // Open Initial Conditions: the Stress kind, Open..., the file, OK; then Start.
        std::string output;
        ASSERT_EQ(vh::test::RunHeadless(folder, VH_STROVA2,
                                        "command 106\nselect 1103 1\nclick 658\nfile " + name +
                                            "-cell.s00\nclick OK\nclick Start\nwait run-end\nquit\n",
                                        name + ".stv", output),
                  0)
            << output;
        EXPECT_FALSE(vh::test::Complains(output)) << output;
        const auto stresses = ReadStresses(folder + "/" + name + vh::Format(".s%02d", c.checkedStep));
        ASSERT_EQ(stresses.size(), 1u);
        ASSERT_EQ(stresses.begin()->second.size(), 4u);
        for (const auto& s : stresses.begin()->second) {
            EXPECT_NEAR(s[1] - s[0], c.deviator, c.tolerance * c.deviator);
            EXPECT_NEAR(s[0], c.cell, 0.005 * c.cell);
        }
    }
    if (!HasFailure()) fs::remove_all(folder);
}

}  // namespace
