// The thermal product end to end as a batch user runs it: Kaldor DEFINE builds the freezing soil column
// from an empty page (examples/thermal/build-freezing-column.script), Kaldor SOLVE solves it and the
// bundled heated floor, and Kaldor CONTOUR draws both with the drawing scripts beside the examples, graphs
// the column's temperatures against time and prints to PDF files. What they leave is held to Neumann's
// closed form of a freezing half-space and to the temperature files Kaldor SOLVE wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/programs/workflow/program_run.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/whole_file.h"

namespace {

namespace fs = std::filesystem;

std::string ExampleFile(const std::string& name) {
    return vh::test::ReadWholeFile(std::string(VH_THERMAL_EXAMPLES) + "/" + name);
}

// What the column's data file says of the problem, as Kaldor DEFINE saved it: the properties Neumann's
// solution takes, and where each node is.
struct ColumnProblem {
    double latentHeat = 0;      // of a cubic metre of water
    double frozenCapacity = 0;  // volumetric heat capacities
    double unfrozenCapacity = 0;
    double waterContent = 0;
    double frozenConductivity = 0;                   // the conductivity function's first point
    double unfrozenConductivity = 0;                 // and its last
    double surface = 0;                              // the temperature the surface is held at
    double initial = 0;                              // the column's temperature at the start
    std::map<int, std::pair<double, double>> nodes;  // x, y by node number
};

// The lines of a section start with its keyword after one blank; the rows follow it.
ColumnProblem ReadColumn(const std::string& path) {
    ColumnProblem p;
    std::istringstream in(vh::test::ReadWholeFile(path));
    std::string line;
    const auto next = [&] { return static_cast<bool>(std::getline(in, line)); };
    while (next()) {
        if (line.rfind(" ANALYSIS", 0) == 0 && next()) {
            int kind = 0, view = 0;
            std::sscanf(line.c_str(), "%d %d %lf", &kind, &view, &p.latentHeat);
        } else if (line.rfind(" MATERIAL", 0) == 0 && next()) {
            int number = 0, conductivity = 0, unfrozen = 0;
            std::sscanf(line.c_str(), "%d %d %d %lf %lf %lf", &number, &conductivity, &unfrozen,
                        &p.frozenCapacity, &p.unfrozenCapacity, &p.waterContent);
        } else if (line.rfind(" KFUNCTION", 0) == 0 && next()) {
            int number = 0, points = 0;
            std::sscanf(line.c_str(), "%d %d", &number, &points);
            next();  // the description
            for (int i = 0; i < points && next(); ++i) {
                double t = 0, k = 0;
                std::sscanf(line.c_str(), "%lf %lf", &t, &k);
                (i == 0 ? p.frozenConductivity : p.unfrozenConductivity) = k;
            }
        } else if (line.rfind(" NODE", 0) == 0) {
            const int count = std::atoi(line.c_str() + 5);
            for (int i = 0; i < count && next(); ++i) {
                int number = 0;
                double x = 0, y = 0, action = 0, initial = 0;
                char code[8] = {};
                std::sscanf(line.c_str(), "%d %lf %lf %lf %7s %lf", &number, &x, &y, &action, code, &initial);
                p.nodes[number] = {x, y};
                if (code[0] == '1') p.surface = action;
                p.initial = initial;
            }
        }
    }
    return p;
}

// Neumann's lambda: the root of the heat balance at the front of a half-space at `initial` whose
// surface is held at `surface` below the freezing point 0, by bisection.
double NeumannLambda(const ColumnProblem& p) {
    const double frozenDiffusivity = p.frozenConductivity / p.frozenCapacity;
    const double nu = std::sqrt(frozenDiffusivity / (p.unfrozenConductivity / p.unfrozenCapacity));
    const double latent = p.latentHeat * p.waterContent;
    const auto balance = [&](double l) {
        return std::exp(-l * l) / std::erf(l) -
               p.unfrozenConductivity / p.frozenConductivity * nu * p.initial / -p.surface *
                   std::exp(-l * l * nu * nu) / std::erfc(l * nu) -
               l * std::sqrt(M_PI) * latent / (p.frozenCapacity * -p.surface);
    };
    double a = 1e-3, b = 3.0;
    for (int i = 0; i < 200; ++i) {
        const double m = (a + b) / 2;
        (balance(a) * balance(m) <= 0 ? b : a) = m;
    }
    return (a + b) / 2;
}

// One step's temperature file: its elapsed time and each node's temperature.
struct StepTemperatures {
    double time = 0;
    std::map<int, double> nodes;
};

// "<step> <time> = Step Number, Elapsed time" heads the file; the rows follow a line of "=".
StepTemperatures ReadStep(const std::string& path) {
    StepTemperatures step;
    std::ifstream in(path);
    bool rows = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("= Step Number") != std::string::npos) {
            std::istringstream(line) >> step.time >> step.time;
        } else if (line.rfind("=====", 0) == 0) {
            rows = true;
        } else if (int node = 0; rows && std::sscanf(line.c_str(), "%d", &node) == 1) {
            std::istringstream(line) >> node >> step.nodes[node];
        }
    }
    return step;
}

// The levels the drawing file keeps ("CONTOUR", then "<count> <first> <increment> ...") and those of them
// labelled ("CONVALUES <n>", then a row "<level> <segment>" each).
std::vector<double> LabelledLevels(const std::string& path) {
    std::ifstream in(path);
    double first = 0, increment = 0;
    std::vector<double> labelled;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("CONTOUR", 0) == 0 && line.size() <= 8 && std::getline(in, line)) {
            int count = 0;
            std::istringstream(line) >> count >> first >> increment;
        } else if (line.rfind("CONVALUES", 0) == 0) {
            const int count = std::atoi(line.c_str() + 9);
            for (int i = 0; i < count && std::getline(in, line); ++i)
                labelled.push_back(first + std::atoi(line.c_str()) * increment);
        }
    }
    return labelled;
}

// The folder where the column was built, both problems solved and drawn, once for the suite: the
// programs write beside the problems, as a user's batch job leaves them.
class ThermalWorkflow : public vh::test::ProgramSuite<ThermalWorkflow> {
  public:
    static void SetUpTestSuite() {
        folder_ = ::testing::TempDir() + "thermal_workflow_" + std::to_string(::getpid());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* file : {"heated-floor.kld", "heated-floor.kl2"})
            fs::copy_file(std::string(VH_THERMAL_EXAMPLES) + "/" + file, folder_ + "/" + file);
        std::string output;
        if (vh::test::RunHeadless(folder_, VH_KALDOR1, ExampleFile("build-freezing-column.script"), "",
                                  output) != 0 ||
            vh::test::Complains(output)) {
            setUpFault_ = "Kaldor DEFINE did not build the column:\n" + output;
            return;
        }
        for (const std::string name : {"freezing-column", "heated-floor"}) {
            if (vh::test::RunHeadless(folder_, VH_KALDOR2, "click Start\nwait run-end\nquit\n", name + ".kld",
                                      output) != 0) {
                setUpFault_ = "Kaldor SOLVE did not solve " + name + ":\n" + output;
                return;
            }
            // After the drawing script: File / Print on the printer "PDF File", File / Save.
            const std::string script = ExampleFile("draw-" + name + ".script") +
                                       "command 200\nselect 1139 1\nclick OK\nfile " + name +
                                       "-temperatures.pdf\ncommand 104\n";
            if (vh::test::RunHeadless(folder_, VH_KALDOR3, script, name + ".kld", output) != 0 ||
                vh::test::Complains(output)) {
                setUpFault_ = "Kaldor CONTOUR did not draw " + name + ":\n" + output;
                return;
            }
            drawLogs_[name] = output;
        }
    }

  protected:
    // The highest step the solver saved, as its file extension.
    static std::string LastStep(const std::string& name) {
        int last = -1;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(name + ".t", 0) == 0 && std::isdigit(static_cast<unsigned char>(file.back())))
                last = std::max(last, std::atoi(file.c_str() + name.size() + 2));
        }
        char step[8];
        std::snprintf(step, sizeof step, "%02d", last);
        return step;
    }

    inline static std::map<std::string, std::string> drawLogs_;
};

// The 0 degree front of the column built with the mouse stands at X(t) = 2 lambda sqrt(alpha_f t) at the
// last step, lambda from Neumann's equation over the properties the data file holds, and the column is
// deep enough to stand for a half-space: its bottom has not yet felt the surface.
TEST_F(ThermalWorkflow, TheBuiltColumnsFrontFollowsNeumannsClosedFormAtTheLastStep) {
    const ColumnProblem p = ReadColumn(Path("freezing-column.kld"));
    ASSERT_GT(p.latentHeat, 0);
    ASSERT_GT(p.frozenCapacity * p.unfrozenCapacity * p.waterContent, 0);
    ASSERT_LT(p.surface, 0);
    ASSERT_GT(p.initial, 0);
    const StepTemperatures step = ReadStep(Path("freezing-column.t" + LastStep("freezing-column")));
    ASSERT_GT(step.time, 0);
    // Down the column's left edge from the surface to the bottom.
    std::vector<std::pair<double, double>> edge;  // y, temperature
    for (const auto& [node, t] : step.nodes) {
        ASSERT_EQ(p.nodes.count(node), 1u) << node;
        if (p.nodes.at(node).first == 0) edge.emplace_back(p.nodes.at(node).second, t);
    }
    std::sort(edge.rbegin(), edge.rend());
    ASSERT_GT(edge.size(), 2u);
    double front = -1;
    for (std::size_t i = 0; i + 1 < edge.size() && front < 0; ++i) {
        const auto [y1, a] = edge[i];
        const auto [y2, b] = edge[i + 1];
        if (a < 0 && b >= 0) front = edge.front().first - (y1 - (y1 - y2) * -a / (b - a));
    }
    const double exact =
        2 * NeumannLambda(p) * std::sqrt(p.frozenConductivity / p.frozenCapacity * step.time);
    EXPECT_NEAR(front / exact, 1.0, 0.03)
        << "front " << front << " m at " << step.time << " s, Neumann's " << exact << " m";
    EXPECT_NEAR(edge.back().second, p.initial, 0.01) << "at the bottom";
}

// The column's temperatures at the surface node and half a metre down against time, every step chosen,
// picked with the mouse in Draw Graph and saved as text by the Graph Data dialog: each row is a step's
// time and the nodes' temperatures as the step's temperature file gives them.
TEST_F(ThermalWorkflow, TheSavedGraphDataHoldsTheTemperatureFilesValues) {
    std::istringstream saved(vh::test::ReadWholeFile(Path("freezing-column-surface.txt")));
    std::string line;
    ASSERT_TRUE(std::getline(saved, line));
    int first = 0, second = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "Pt #\tTime\tTemp%d\tTemp%d", &first, &second), 2) << line;
    const ColumnProblem p = ReadColumn(Path("freezing-column.kld"));
    const std::pair<double, double> surfaceNode = p.nodes.at(second);
    EXPECT_EQ(surfaceNode.second, 4.0);  // the node clicked at the surface
    int rows = 0;
    for (; std::getline(saved, line); ++rows) {
        char file[8];
        std::snprintf(file, sizeof file, rows == 0 ? "in" : "%02d", rows);
        SCOPED_TRACE(file);
        const StepTemperatures step = ReadStep(Path("freezing-column.t" + std::string(file)));
        ASSERT_EQ(step.nodes.count(first) + step.nodes.count(second), 2u);
        int point = 0;
        double time = 0, a = 0, b = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d\t%lf\t%lf\t%lf", &point, &time, &a, &b), 4) << line;
        EXPECT_EQ(point, rows + 1);
        EXPECT_EQ(time, vh::test::Printed(step.time)) << line;
        EXPECT_EQ(a, vh::test::Printed(step.nodes.at(first))) << line;
        EXPECT_EQ(b, vh::test::Printed(step.nodes.at(second))) << line;
    }
    EXPECT_EQ(rows, std::atoi(LastStep("freezing-column").c_str()) + 1);  // the initial state and each step
}

// Each drawing printed to a PDF file a reader opens, of one page, with the label of every contour line
// the drawing file says was labelled; the column's graph printed to one page as well.
TEST_F(ThermalWorkflow, EachPrintIsOnePageWithTheContourLabelsOnIt) {
    for (const std::string name : {"freezing-column", "heated-floor"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(drawLogs_[name].find("print: Kaldor CONTOUR: 1 page"), std::string::npos)
            << drawLogs_[name];
        int pages = 0;
        std::vector<std::string> texts;
        std::string fault;
        ASSERT_TRUE(
            vh::test::ReadPdf(vh::test::ReadWholeFile(Path(name + "-temperatures.pdf")), pages, texts, fault))
            << fault;
        EXPECT_EQ(pages, 1);
        const std::vector<double> labelled = LabelledLevels(Path(name + ".kd3"));
        EXPECT_GE(labelled.size(), 4u);
        for (const double level : labelled) {
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&](const std::string& text) {
                                        char* end = nullptr;
                                        const double value = std::strtod(text.c_str(), &end);
                                        return end != text.c_str() && std::fabs(value - level) < 1e-6;
                                    }))
                << "no label " << level << " in the PDF";
        }
    }
    int pages = 0;
    std::vector<std::string> texts;
    std::string fault;
    ASSERT_TRUE(
        vh::test::ReadPdf(vh::test::ReadWholeFile(Path("freezing-column-graph.pdf")), pages, texts, fault))
        << fault;
    EXPECT_EQ(pages, 1);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Temperature vs. Time"), texts.end());
}

}  // namespace
