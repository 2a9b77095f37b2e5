// The transport product end to end as a batch user runs it: Wendal DEFINE builds the seepage strip
// (examples/transport/build-strip-flow.script) and Wendal SOLVE solves its steady flow; Mirren DEFINE makes
// the transport problem on the strip's mesh with the mouse (build-strip.script), Mirren SOLVE solves it on
// Wendal SOLVE's heads and Mirren CONTOUR draws the last step's concentrations and prints them to a PDF
// file. The concentrations are held to Ogata and Banks' closed form of a semi-infinite column.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/programs/workflow/program_run.h"
#include "testsupport/orphaned_shared_blocks.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/whole_file.h"

namespace {

namespace fs = std::filesystem;

std::string ExampleFile(const std::string& name) {
    return vh::test::ReadWholeFile(std::string(VH_TRANSPORT_EXAMPLES) + "/" + name);
}

// The rows of a result file after its line of "=": the first column's number and the next `count` values.
std::map<std::pair<int, int>, std::vector<double>> ResultRows(const std::string& path, int keys, int count) {
    std::map<std::pair<int, int>, std::vector<double>> rows;
    std::istringstream in(vh::test::ReadWholeFile(path));
    bool body = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("=====", 0) == 0) {
            body = true;
            continue;
        }
        if (!body) continue;
        std::istringstream row(line);
        std::pair<int, int> key{0, 0};
        if (!(row >> key.first) || (keys == 2 && !(row >> key.second))) continue;
        std::vector<double>& values = rows[key];
        for (double v = 0; static_cast<int>(values.size()) < count && row >> v;) values.push_back(v);
    }
    return rows;
}

// c/c0 at x and t in a semi-infinite column held at c0 at x = 0 from t = 0: Ogata and Banks.
double OgataBanks(double x, double t, double v, double d) {
    const double spread = 2 * std::sqrt(d * t);
    return 0.5 * (std::erfc((x - v * t) / spread) + std::exp(v * x / d) * std::erfc((x + v * t) / spread));
}

// The folder where the strip was built, its flow and transport solved and drawn, once for the suite.
class TransportWorkflow : public vh::test::ProgramSuite<TransportWorkflow> {
  public:
    static void SetUpTestSuite() {
        folder_ = ::testing::TempDir() + "transport_workflow_" + std::to_string(::getpid());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* name : {"salt-box.wnd", "salt-box.mrn"})
            fs::copy_file(std::string(VH_TRANSPORT_EXAMPLES) + "/" + name, folder_ + "/" + name);
        struct Step {
            const char* name;
            const char* program;
            std::string script;
            const char* argument;
        };
        const Step steps[] = {
            {"Wendal DEFINE", VH_WENDAL1, ExampleFile("build-strip-flow.script"), ""},
            {"Wendal SOLVE", VH_WENDAL2, "click 189\nwait run-end\nquit\n", "strip.wnd"},
            {"Mirren DEFINE", VH_MIRREN1, ExampleFile("build-strip.script"), ""},
            // Mirren SOLVE asks for the seepage file whose results carry the solute.
            {"Mirren SOLVE", VH_MIRREN2, "file strip.wnd\nclick Start\nwait run-end\nquit\n", "strip.mrn"},
            {"Mirren DEFINE (particles)", VH_MIRREN1, ExampleFile("build-strip-particles.script"),
             "strip.mrn"},
            {"Mirren SOLVE (particles)", VH_MIRREN2, "file strip.wnd\nclick Start\nwait run-end\nquit\n",
             "strip-particles.mrn"},
            // After the drawing scripts: File / Print on the printer "PDF File"; the fronts' drawing is not
            // saved, the concentrations' is (File / Save).
            // The density-dependent box: Mirren SOLVE starts Wendal SOLVE itself as its partner.
            {"Mirren SOLVE (density box)", VH_MIRREN2, "click Start\nwait run-end\nquit\n", "salt-box.mrn"},
            {"Mirren CONTOUR (fronts)", VH_MIRREN3,
             ExampleFile("draw-strip-fronts.script") +
                 "command 200\nselect 1139 1\nclick OK\nfile strip-fronts.pdf\nquit\nanswer no\n",
             "strip.mrn"},
            {"Mirren CONTOUR", VH_MIRREN3,
             ExampleFile("draw-strip.script") +
                 "command 200\nselect 1139 1\nclick OK\nfile strip-concentrations.pdf\ncommand 104\n",
             "strip.mrn"},
            {"Mirren CONTOUR (particles)", VH_MIRREN3,
             ExampleFile("draw-strip-particles.script") +
                 "command 200\nselect 1139 1\nclick OK\nfile strip-particles.pdf\ncommand 104\n",
             "strip-particles.mrn"},
        };
        for (const Step& step : steps) {
            std::string output;
            exitCodes_[step.name] =
                vh::test::RunHeadless(folder_, step.program, step.script, step.argument, output);
            // The fronts' drawing is left unsaved at the question that asks.
            const std::string asked = "message: Mirren CONTOUR: Save current changes: strip.mrn\n";
            if (const std::size_t at = output.find(asked); at != std::string::npos)
                output.erase(at, asked.size());
            if (vh::test::Complains(output)) {
                setUpFault_ = std::string(step.name) + " complained:\n" + output;
                return;
            }
            logs_[step.name] = output;
        }
    }

  protected:
    inline static std::map<std::string, int> exitCodes_;
    inline static std::map<std::string, std::string> logs_;
};

// Each program of the chain ends with the suite's code of success, 0.
TEST_F(TransportWorkflow, EveryProgramOfTheChainEndsWithSuccess) {
    ASSERT_EQ(exitCodes_.size(), 10u);
    for (const auto& [name, code] : exitCodes_) EXPECT_EQ(code, 0) << name << ":\n" << logs_[name];
    // Nothing of the runs is left behind: the solvers' lock files (.lk?) and temporary files.
    for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string file = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        EXPECT_FALSE(extension.rfind(".lk", 0) == 0 || extension == ".tmp") << file;
    }
}

// The salt water under the fresh stays where it is, its heads rising downwards by its density excess; its
// partner ended well with it, and nothing the two shared is left.
TEST_F(TransportWorkflow, TheSaltBoxStaysAtRestAndItsPartnerEndsWithIt) {
    ASSERT_EQ(exitCodes_["Mirren SOLVE (density box)"], 0) << logs_["Mirren SOLVE (density box)"];
    EXPECT_EQ(logs_["Mirren SOLVE (density box)"].find("did not end as it should"), std::string::npos);
    EXPECT_EQ(vh::test::OrphanedSharedBlocks(), std::vector<std::string>{});
    const auto concentrations = ResultRows(folder_ + "/salt-box.c02", 1, 1);
    const auto heads = ResultRows(folder_ + "/salt-box.h02", 1, 1);
    ASSERT_EQ(concentrations.size(), 121u);
    ASSERT_EQ(heads.size(), 121u);
    // Node (i, j) of the 10 m square of 1 m elements stands at x = i, y = j.
    const auto node = [](int i, int j) { return std::make_pair(i * 11 + j + 1, 0); };
    for (int i : {0, 5, 10}) {
        for (int j : {0, 3, 7, 10})
            EXPECT_NEAR(concentrations.at(node(i, j))[0], j < 5 ? 35.0 : 0.0, 0.035) << i << " " << j;
        // Five digits of heads near 10 m: a gradient to 1e-3 over three metres.
        const double salt = (heads.at(node(i, 3))[0] - heads.at(node(i, 0))[0]) / 3;
        const double fresh = (heads.at(node(i, 10))[0] - heads.at(node(i, 7))[0]) / 3;
        EXPECT_NEAR(salt, -0.025, 1e-3) << i;
        EXPECT_NEAR(fresh, 0.0, 1e-3) << i;
    }
}

// Along the strip's middle the concentrations of the last saved step stand where Ogata and Banks put them
// for the velocity and dispersion the files hold: the seepage results' Darcy velocity over their water
// content, and the material's longitudinal dispersivity. The tolerance is the scheme's: a source switched
// on at the start of a central-difference step acts from its middle, half a step late, which moves the
// front back by v dt / 2 = 0.1 m, 0.02 in c where the front is steepest; the half-metre elements add less.
TEST_F(TransportWorkflow, TheStripsConcentrationsFollowOgataBanks) {
    const auto velocity = ResultRows(Path("strip.v00"), 2, 1);
    const auto material = ResultRows(Path("strip.m00"), 2, 4);
    ASSERT_FALSE(velocity.empty());
    ASSERT_FALSE(material.empty());
    const double darcy = velocity.begin()->second.at(0);
    const double waterContent = material.begin()->second.at(3);
    ASSERT_GT(waterContent, 0);
    const double v = darcy / waterContent;
    ASSERT_NEAR(v, 0.4, 1e-4);  // the heads' gradient of 0.1 and the water content of 0.25

    // The material's row follows " MATERIAL": number, functions, longitudinal dispersivity, ...
    std::istringstream data(vh::test::ReadWholeFile(Path("strip.mrn")));
    double dispersivity = -1;
    for (std::string line; std::getline(data, line);) {
        if (line.rfind(" MATERIAL", 0) == 0 && std::getline(data, line)) {
            int number = 0, diffusion = 0, adsorption = 0;
            std::istringstream(line) >> number >> diffusion >> adsorption >> dispersivity;
        }
    }
    ASSERT_GT(dispersivity, 0);
    const double d = dispersivity * v;

    // Nodes by their place, from the data file; the last step's file heads with its elapsed time.
    std::map<std::pair<double, double>, int> nodeAt;
    std::istringstream nodes(vh::test::ReadWholeFile(Path("strip.mrn")));
    for (std::string line; std::getline(nodes, line);) {
        if (line.rfind(" NODE", 0) != 0) continue;
        const int count = std::atoi(line.c_str() + 5);
        for (int i = 0; i < count && std::getline(nodes, line); ++i) {
            int number = 0;
            double x = 0, y = 0;
            std::istringstream(line) >> number >> x >> y;
            nodeAt[{x, y}] = number;
        }
    }
    // "<step> <time> = Step Number, Elapsed time" heads the step's file.
    std::istringstream last(vh::test::ReadWholeFile(Path("strip.c20")));
    double time = 0;
    for (std::string line; std::getline(last, line);) {
        if (line.find("= Step Number") != std::string::npos) std::istringstream(line) >> time >> time;
    }
    ASSERT_DOUBLE_EQ(time, 10.0);
    const auto concentration = ResultRows(Path("strip.c20"), 1, 1);
    for (const double x : {1.0, 2.0, 4.0, 5.0, 6.0, 8.0}) {
        SCOPED_TRACE(x);
        ASSERT_EQ(nodeAt.count({x, 0.5}), 1u);
        const auto row = concentration.find({nodeAt[{x, 0.5}], 0});
        ASSERT_NE(row, concentration.end());
        EXPECT_NEAR(row->second.at(0), OgataBanks(x, time, v, d), 0.025);
    }
}

// The particles of the tracking copy, let go 1 m from the strip's left end, leave it at its right end after
// (10 - 1) m / v, v the seepage results' Darcy velocity over their water content: the last point of each
// path, in no element, is on the outlet at that time.
TEST_F(TransportWorkflow, TheParticlesLeaveTheStripAfterItsLengthOverTheWatersVelocity) {
    const double v = ResultRows(Path("strip.v00"), 2, 1).begin()->second.at(0) /
                     ResultRows(Path("strip.m00"), 2, 4).begin()->second.at(3);
    // The last saved step's paths: "<particle> <point> <points> <x> <y> <element> <time> ...".
    std::string last;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string file = entry.path().filename().string();
        // strip-particles.pNN: two digits after the p.
        const std::string prefix = "strip-particles.p";
        if (file.size() == prefix.size() + 2 && file.rfind(prefix, 0) == 0 &&
            std::isdigit(static_cast<unsigned char>(file[prefix.size()])) &&
            std::isdigit(static_cast<unsigned char>(file.back())))
            last = std::max(last, file);
    }
    ASSERT_FALSE(last.empty());
    std::istringstream paths(vh::test::ReadWholeFile(Path(last)));
    std::map<int, std::vector<double>> ends;  // particle: x, y, element, time of its last point
    bool body = false;
    for (std::string line; std::getline(paths, line);) {
        if (line.rfind("=====", 0) == 0) {
            body = true;
            continue;
        }
        int particle = 0, point = 0, points = 0, element = -1;
        double x = 0, y = 0, time = 0;
        if (body &&
            std::sscanf(line.c_str(), "%d %d %d %lf %lf %d %lf", &particle, &point, &points, &x, &y, &element,
                        &time) == 7 &&
            point == points)
            ends[particle] = {x, y, static_cast<double>(element), time};
    }
    ASSERT_EQ(ends.size(), 3u);
    for (const auto& [particle, end] : ends) {
        SCOPED_TRACE(particle);
        EXPECT_NEAR(end[0], 10.0, 1e-3);
        EXPECT_NEAR(end[1], 0.25 * particle, 1e-3);  // the flow is along the strip
        EXPECT_EQ(end[2], 0);
        EXPECT_NEAR(end[3], 9.0 / v, 1e-3 * 9.0 / v);
    }
}

// The paths are printed on one page, and the band shaded between particles 1 and 2 is kept in the particle
// display's drawing file.
TEST_F(TransportWorkflow, ThePathsArePrintedWithTheirShadedBandKept) {
    const std::string& log = logs_["Mirren CONTOUR (particles)"];
    EXPECT_NE(log.find("print: Mirren CONTOUR: 1 page"), std::string::npos) << log;
    int pages = 0;
    std::vector<std::string> texts;
    std::string fault;
    ASSERT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(Path("strip-particles.pdf")), pages, texts, fault))
        << fault;
    EXPECT_EQ(pages, 1);
    const std::string drawing = vh::test::ReadWholeFile(Path("strip-particles.mr4"));
    EXPECT_NE(drawing.find("PARTICLESHADING     1"), std::string::npos) << drawing;
    EXPECT_NE(drawing.find("\r\n    1     2\r\n"), std::string::npos) << drawing;
}

// The concentration 4 m along the strip's middle against time, every saved step chosen, picked with the
// mouse in Draw Graph and saved by the Graph Data dialog: each row is a step's time and the node's
// concentration as that step's file gives it, the initial state first; the graph printed on one page.
TEST_F(TransportWorkflow, TheSavedGraphDataHoldsTheConcentrationFilesValues) {
    std::istringstream saved(vh::test::ReadWholeFile(Path("strip-concentration-4m.txt")));
    std::string line;
    ASSERT_TRUE(std::getline(saved, line));
    int node = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "Pt #\tTime\tConc%d", &node), 1) << line;
    const char* const files[] = {"strip.cin", "strip.c05", "strip.c10", "strip.c15", "strip.c20"};
    std::vector<std::pair<double, double>> rows;  // time, concentration
    for (int point = 0; std::getline(saved, line); ++point) {
        int number = 0;
        double time = 0, c = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %lf %lf", &number, &time, &c), 3) << line;
        EXPECT_EQ(number, point + 1);
        rows.emplace_back(time, c);
    }
    ASSERT_EQ(rows.size(), std::size(files));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_DOUBLE_EQ(rows[i].first, 2.5 * static_cast<double>(i));
        const auto step = ResultRows(Path(files[i]), 1, 1);
        const auto row = step.find({node, 0});
        ASSERT_NE(row, step.end());
        EXPECT_DOUBLE_EQ(rows[i].second, vh::test::Printed(row->second.at(0)));
    }
    int pages = 0;
    std::vector<std::string> texts;
    std::string fault;
    ASSERT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(Path("strip-graph.pdf")), pages, texts, fault))
        << fault;
    EXPECT_EQ(pages, 1);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Concentration vs. Time"), texts.end());
}

// The c = 0.5 contours of steps 10, 15 and 20 are printed on one page, each labelled with its step, with a
// note of the units.
TEST_F(TransportWorkflow, TheFrontsArePrintedOnOnePageLabelledWithTheirSteps) {
    const std::string& log = logs_["Mirren CONTOUR (fronts)"];
    EXPECT_NE(log.find("print: Mirren CONTOUR: 1 page"), std::string::npos) << log;
    int pages = 0;
    std::vector<std::string> texts;
    std::string fault;
    ASSERT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(Path("strip-fronts.pdf")), pages, texts, fault))
        << fault;
    EXPECT_EQ(pages, 1);
    for (const char* step : {"10", "15", "20"}) {
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const std::string& text) {
                                    std::istringstream words(text);
                                    std::string word;
                                    return words >> word && word == step && !(words >> word);
                                }))
            << "no label " << step;
    }
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("in metres") != std::string::npos;
    }));
}

// The drawing is printed on one page that says its units and carries the labels of its contours.
TEST_F(TransportWorkflow, ThePrintIsOnePageWithItsLabelsAndUnits) {
    const std::string& log = logs_["Mirren CONTOUR"];
    EXPECT_NE(log.find("print: Mirren CONTOUR: 1 page"), std::string::npos) << log;
    int pages = 0;
    std::vector<std::string> texts;
    std::string fault;
    ASSERT_TRUE(
        vh::test::ReadPdf(vh::test::ReadWholeFile(Path("strip-concentrations.pdf")), pages, texts, fault))
        << fault;
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("in metres") != std::string::npos;
    }));
    // The contour lines the drawing script labels, as the labels print them: the level between blanks.
    for (const double level : {0.8, 0.5, 0.2}) {
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const std::string& text) {
                                    char* end = nullptr;
                                    const double value = std::strtod(text.c_str(), &end);
                                    return end != text.c_str() && std::fabs(value - level) < 1e-9 &&
                                           text.find_first_not_of(' ', end - text.c_str()) ==
                                               std::string::npos;
                                }))
            << "no label " << level << " in the PDF";
    }
}

// A data file damaged after its time steps, with no result beside it: Mirren CONTOUR tells of the data file
// first, with the line it cannot read, not of the concentration files it would have looked for.
TEST(TransportContourOpen, ADamagedDataFileIsToldBeforeTheResultFilesBesideIt) {
    const std::string folder = ::testing::TempDir() + "transport_damaged_" + std::to_string(::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string text = ExampleFile("salt-box.mrn");
    const std::string row = "\n     5 +";
    const std::size_t at = text.find(row);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, row.size(), "\n   500 +");
    vh::test::WriteWholeFile(folder + "/salt-box.mrn", text);
    std::string output;
    EXPECT_EQ(vh::test::RunHeadless(folder, VH_MIRREN3, "quit\n", "salt-box.mrn", output), 1) << output;
    const std::size_t first = output.find("message:");
    ASSERT_NE(first, std::string::npos) << output;
    const std::string message = output.substr(first, output.find("\nmessage:", first + 1) - first);
    EXPECT_NE(message.find("Cannot read file"), std::string::npos) << output;
    EXPECT_NE(message.find("   500 +"), std::string::npos) << output;
    EXPECT_NE(message.find("salt-box.mrn"), std::string::npos) << output;
    fs::remove_all(folder);
}

}  // namespace
