// Kaldor CONTOUR over thermal problems the thermal solver has just solved: the temperatures it contours
// at the levels it chooses, the freeze-thaw line of each chosen step, a temperature graphed against time,
// and a print of the drawing to a PDF file from a script.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/graph/graph_data_export.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/nodegraph/graph_data_builders.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/app_windows.h"
#include "framework/core/data_file_path.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "platform/base/number_parse.h"
#include "tests/programs/kaldor3/kaldor3_session.h"
#include "testsupport/whole_file.h"

using namespace vh::contourcore;
namespace fs = std::filesystem;

namespace {

// The temperature of each node of a .tNN file, by node number.
std::map<int, double> Temperatures(const std::string& path) {
    std::map<int, double> temperatures;
    std::ifstream in(path);
    bool rows = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find_first_not_of(' ') != std::string::npos && line[line.find_first_not_of(' ')] == '=') {
            rows = true;
            continue;
        }
        int node = 0;
        double t = 0;
        if (rows && std::sscanf(line.c_str(), "%d %lf", &node, &t) == 2) temperatures[node] = t;
    }
    return temperatures;
}

class Kaldor3 : public Kaldor3Session {
  protected:
    // What the program said beyond that the problem, solved without its DEFINE program, has no DEFINE
    // drawing file.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> said;
        for (const std::string& m : Messages())
            if (m.find("Cannot read DEFINE KD2 file.") == std::string::npos) said.push_back(m);
        return said;
    }
    // Solves `problem` in the test's folder; the data file's path.
    std::string Solve(const vh::thermal::test::KldProblem& problem) {
        vh::UseCNumberFormat();
        run_ = std::make_unique<vh::thermal::test::ThermalTestRun>();
        EXPECT_EQ(run_->Start(problem), 1);
        return run_->File("problem.kld");
    }
    std::unique_ptr<vh::thermal::test::ThermalTestRun> run_;
};

TEST_F(Kaldor3, ASteadySlabIsContouredAtTheLevelsChosenOverItsTemperatures) {
    const std::string data = Solve(vh::thermal::test::SteadySlab());
    Start("command 102\nfile " + data + "\ncommand 151\nclick OK\n");
    RunAll();
    EXPECT_TRUE(Complaints().empty()) << log_.str();
    const ResultProblem& p = g_resultProblem;
    ASSERT_EQ(p.steps.size(), 1u);
    EXPECT_EQ(p.analysisCode, kAnalysisSteadyState);
    EXPECT_EQ(vh::framework::g_frameWindow->Text(), "Kaldor CONTOUR - problem.kld");
    EXPECT_EQ(p.steps[0].stepNumber, kStepSteadyState);
    EXPECT_EQ(FieldOf(p).loadedStep, 0);
    const std::map<int, double> solved = Temperatures(run_->File("problem.t00"));
    ASSERT_EQ(solved.size(), p.nodes.size());
    for (const auto& [node, t] : solved) EXPECT_NEAR(p.nodes[node - 1].primaryValue, t, 1e-4) << node;
    // The levels span the slab's 0 to 10 degrees, and each level's line crosses the slab where the
    // temperature, falling linearly along it, takes that level.
    const ContourSettings& levels = g_contours.settings;
    EXPECT_EQ(levels.quantity, 0);
    EXPECT_NEAR(levels.dataMinimum, 0.0, 1e-4);
    EXPECT_NEAR(levels.dataMaximum, 10.0, 1e-4);
    ASSERT_GT(levels.levelCount, 1);
    ASSERT_EQ(g_contours.lines.size(), static_cast<std::size_t>(levels.levelCount));
    int drawn = 0;
    for (int l = 0; l < levels.levelCount; ++l) {
        const float level = levels.firstLevel + l * levels.increment;
        EXPECT_GE(level, levels.dataMinimum - 1e-4f);
        EXPECT_LE(level, levels.dataMaximum + 1e-4f);
        for (const ContourSegment& s : g_contours.lines[static_cast<std::size_t>(l)]) {
            ++drawn;
            const float x = (10.0f - level) / 10.0f;
            EXPECT_NEAR(s.x1, x, 1e-3f) << level;
            EXPECT_NEAR(s.x2, x, 1e-3f) << level;
        }
    }
    EXPECT_GT(drawn, 0);
}

// The freeze-thaw line of every chosen step stands where the temperature along the column passes 0, and
// goes deeper day by day.
TEST_F(Kaldor3, EachChosenStepOfAFreezingColumnHasItsZeroDegreeLine) {
    const std::string data = Solve(vh::thermal::test::FreezingColumn());
    Start("command 102\nfile " + data +
          "\nselect 606 0\nselect 606 1\nselect 606 2\nselect 606 3\nselect 606 4\nclick 608\nclick 1\n");
    RunAll();
    EXPECT_TRUE(Complaints().empty()) << log_.str();
    const ResultProblem& p = g_resultProblem;
    ASSERT_EQ(p.steps.size(), 4u);
    ASSERT_EQ(g_contours.timeLines.size(), 4u);
    float previousDepth = 0;
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s + 1);
        EXPECT_EQ(p.steps[s].stepNumber, s + 1);
        EXPECT_FLOAT_EQ(p.steps[s].elapsedTime, (s + 1) * 86400.0f);
        char name[32];
        std::snprintf(name, sizeof name, "problem.t%02d", s + 1);
        const std::map<int, double> t = Temperatures(run_->File(name));
        // Where the lower edge (odd node numbers) passes 0, between two nodes.
        double front = -1;
        for (int n = 1; n + 2 <= static_cast<int>(t.size()); n += 2) {
            const double a = t.at(n), b = t.at(n + 2);
            if (a < 0 && b >= 0) {
                const double xa = p.nodes[n - 1].x, xb = p.nodes[n + 1].x;
                front = xa + (xb - xa) * (-a) / (b - a);
                break;
            }
        }
        ASSERT_GT(front, 0);
        const ContourLineSet& line = g_contours.timeLines[static_cast<std::size_t>(s)];
        ASSERT_FALSE(line.empty());
        for (const ContourSegment& segment : line) {
            EXPECT_NEAR(segment.x1, front, 0.02);
            EXPECT_NEAR(segment.x2, front, 0.02);
        }
        EXPECT_GT(line[0].x1, previousDepth);
        previousDepth = line[0].x1;
    }
}

// A drawing saved over one step of a freezing column, its levels the ones offered and two of its lines
// labelled, reopens whole: over the same step with the levels and labels it kept, over another step with
// levels chosen afresh for that step's temperatures and the kept labels on the lines of the same index.
TEST_F(Kaldor3, AReopenedDrawingOfOneStepShowsItsLevelsAndLabels) {
    const std::string data = Solve(vh::thermal::test::FreezingColumn());
    const auto openStep = [&](int step) {
        return "command 102\nfile " + data + "\nselect 606 0\nselect 606 " + std::to_string(step) +
               "\nclick 608\nclick 1\n";
    };
    Start(openStep(2) + "command 151\nclick OK\n");
    RunAll();
    ASSERT_EQ(g_resultProblem.steps.size(), 1u);
    const ContourSettings saved = g_contours.settings;
    ASSERT_GT(saved.levelCount, 3);
    ASSERT_FALSE(g_contours.lines[1].empty());
    ASSERT_FALSE(g_contours.lines[3].empty());
    g_contours.lines[1][0].labelled = 1;  // as Draw > Contour Labels marks the lines clicked
    g_contours.lines[3][0].labelled = 1;
    UseScript("command 104\n");
    RunAll();
    ASSERT_TRUE(fs::exists(run_->File("problem.kd3"))) << log_.str();
    vh::framework::FinishProgram();
    running_ = false;

    for (int step : {2, 3}) {
        SCOPED_TRACE(step);
        Start(openStep(step));
        RunAll();
        EXPECT_TRUE(Complaints().empty()) << log_.str();
        ASSERT_EQ(g_resultProblem.steps.size(), 1u);
        EXPECT_EQ(g_resultProblem.steps[0].stepNumber, step);
        const ContourSettings& shown = g_contours.settings;
        ASSERT_GE(shown.levelCount, 4);
        if (step == 2) {
            EXPECT_EQ(shown.levelCount, saved.levelCount);
            EXPECT_FLOAT_EQ(shown.firstLevel, saved.firstLevel);
            EXPECT_FLOAT_EQ(shown.increment, saved.increment);
        } else {
            // The offered levels of step 3, as Draw > Contours would offer them.
            EXPECT_LE(shown.firstLevel, shown.dataMinimum + shown.increment);
            EXPECT_GE(shown.firstLevel + (shown.levelCount - 1) * shown.increment,
                      shown.dataMaximum - shown.increment);
        }
        ASSERT_EQ(g_contours.lines.size(), static_cast<std::size_t>(shown.levelCount));
        std::vector<int> labelled;
        for (std::size_t l = 0; l < g_contours.lines.size(); ++l) {
            for (const ContourSegment& segment : g_contours.lines[l])
                if (segment.labelled) labelled.push_back(static_cast<int>(l));
        }
        EXPECT_EQ(labelled, (std::vector<int>{1, 3}));
        vh::framework::FinishProgram();
        running_ = false;
    }
}

// A plan view keeps its q boundaries on the nodes' areas: an older file, without edge boundaries of its
// own, gives its sides none, and the project label calls the view Plan.
TEST_F(Kaldor3, APlanViewWithoutEdgeBoundariesIsLabelledPlanAndItsSidesTakeNoQ) {
    vh::thermal::test::KldProblem plan = vh::thermal::test::SteadySlab();
    plan.analysis.view = vh::thermal::kPlanView;
    for (int node : {21, 22}) {
        plan.nodes[static_cast<std::size_t>(node - 1)].boundaryType = vh::thermal::kUnitFluxBoundary;
        plan.nodes[static_cast<std::size_t>(node - 1)].boundaryValue = -1.0f;
    }
    const std::string data = Solve(plan);
    std::string text = vh::test::ReadWholeFile(data);
    const std::string noEdges = " qBOUNDARY      0\r\n";
    ASSERT_NE(text.find(noEdges), std::string::npos);
    text.erase(text.find(noEdges), noEdges.size());
    vh::test::WriteWholeFile(data, text);

    Start("command 102\nfile " + data + "\ncommand 151\nclick OK\n");
    RunAll();
    EXPECT_TRUE(Complaints().empty()) << log_.str();
    std::string caption, value;
    int captionId = 0;
    ASSERT_EQ(GetResultProjectField(7, caption, value, captionId), 1);
    EXPECT_EQ(value, "Plan");
    ASSERT_FALSE(FieldOf(g_resultProblem).edges.empty());
    for (const EdgeRecord& e : FieldOf(g_resultProblem).edges)
        EXPECT_EQ(e.hasBoundary, 0) << e.node1 << "-" << e.node2;
}

// An empty data file beside whole results is refused as the data file, named, and nothing opens: it was
// taken as a problem without a mesh and its step files were blamed ("velocity vector file").
TEST_F(Kaldor3, AnEmptyDataFileIsNamedAsTheFileThatCannotBeRead) {
    const std::string data = Solve(vh::thermal::test::SteadySlab());
    vh::test::WriteWholeFile(data, "");
    Start("command 102\nfile " + data + "\n");
    RunAll();
    const std::vector<std::string> said = Complaints();
    ASSERT_EQ(said.size(), 1u) << log_.str();
    EXPECT_NE(said[0].find("Cannot read file.  Line:\\n\\n" + data), std::string::npos) << said[0];
    EXPECT_TRUE(g_resultProblem.nodes.empty());
}

// A problem solved without its DEFINE program has no drawing: the page is made for it in the units its
// latent heat of water and freezing point tell, the column drawn whole on the page.
TEST_F(Kaldor3, WithoutADrawingAColumnInMetresIsDrawnInMetresOnThePage) {
    const std::string data = Solve(vh::thermal::test::FreezingColumn());
    Start("command 102\nfile " + data +
          "\nselect 606 0\nselect 606 1\nselect 606 2\nselect 606 3\nselect 606 4\nclick 608\nclick 1\n");
    RunAll();
    ASSERT_TRUE(Complaints().empty()) << log_.str();
    using namespace vh::framework;
    EXPECT_EQ(g_engineeringUnits, kUnitsMetres);
    const double perMetre = g_pageUnits == kPageUnitsMillimetres ? 1000 : 39.37007874015748;
    for (const ResultNode& n : g_resultProblem.nodes) {
        const double x = g_pageOrigin[0] + n.x * perMetre / g_horizontalScale;
        const double y = g_pageOrigin[1] + n.y * perMetre / g_verticalScale;
        EXPECT_GE(x, 0.0) << n.number;
        EXPECT_LE(x, g_pageSize[0]) << n.number;
        EXPECT_GE(y, 0.0) << n.number;
        EXPECT_LE(y, g_pageSize[1]) << n.number;
    }
}

// The graph of the temperature against time at a node, as Graph Data saves it, holds what the solver
// wrote in each step's temperature file.
TEST_F(Kaldor3, ATemperatureGraphedAgainstTimeHoldsTheStepFilesValues) {
    const std::string data = Solve(vh::thermal::test::FreezingColumn());
    Start("command 102\nfile " + data +
          "\nselect 606 0\nselect 606 1\nselect 606 2\nselect 606 3\nselect 606 4\nclick 608\nclick 1\n");
    RunAll();
    ASSERT_TRUE(Complaints().empty()) << log_.str();
    g_resultSettings.graph.quantity = 0;
    g_resultSettings.graph.versus = kVersusTime;
    g_resultSettings.graph.viewAllDataOnly = 0;
    g_graphData.steps = {0, 1, 2, 3};
    g_graphData.nodes = {3, 11};
    ASSERT_EQ(BuildFieldGraphVsTime(nullptr), 1);
    const std::string saved = folder_ + "/graph.txt";
    ASSERT_EQ(SaveGraphDataLines(nullptr, saved, GraphDataExportLines(',', nullptr)), 1);
    // The saved lines end as the old programs ended them.
    std::istringstream in(vh::test::ReadWholeFile(saved));
    std::string line;
    ASSERT_TRUE(std::getline(in, line, '\n'));
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\r');
    line.pop_back();
    EXPECT_EQ(line, "Pt #,Time,Temp3,Temp11");
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        char name[32];
        std::snprintf(name, sizeof name, "problem.t%02d", s);
        const std::map<int, double> t = Temperatures(run_->File(name));
        ASSERT_TRUE(std::getline(in, line, '\n'));
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u) << line;
        EXPECT_DOUBLE_EQ(std::stod(fields[1]), s * 86400.0);
        EXPECT_NEAR(std::stod(fields[2]), t.at(3), 1e-4 * std::fabs(t.at(3)) + 1e-6);
        EXPECT_NEAR(std::stod(fields[3]), t.at(11), 1e-4 * std::fabs(t.at(11)) + 1e-6);
    }
}

#ifdef VH_KALDOR2
// Kaldor SOLVE as the user runs it beside the open Kaldor CONTOUR: a batch run in a process of its own.
// Returns its exit code.
int RunKaldor2(const std::string& folder, const std::string& data) {
    const std::string script = folder + "/solve.script";
    std::ofstream(script) << "click 189\nwait run-end\nquit\n";
    const std::string command = "cd '" + folder + "' && VARNHOLT_UI=headless VARNHOLT_SCRIPT='" + script +
                                "' '" VH_KALDOR2 "' '" + data + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A second Kaldor SOLVE run of the problem shown, its slab now held at 20 degrees where it was at 10: the
// program asks whether to view the new results, and Yes shows the temperatures the new run wrote.
TEST_F(Kaldor3, ASecondKaldor2RunIsOfferedAndYesShowsItsTemperatures) {
    const std::string runtime = folder_ + "/runtime";
    ASSERT_TRUE(fs::create_directory(runtime));
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const std::string data = folder_ + "/slab.kld";
    vh::thermal::test::KldProblem slab = vh::thermal::test::SteadySlab();
    std::ofstream(data, std::ios::binary) << slab.Text();
    ASSERT_EQ(RunKaldor2(folder_, data), 0);
    const fs::path kept = fs::current_path();
    StartCountingReloads("command 102\nfile " + data + "\nanswer ok\nanswer yes\n", true);
    Step();
    Step();
    Step();
    ResultProblem& p = g_resultProblem;
    ASSERT_EQ(vh::framework::g_dataFilePath, data) << log_.str();
    ASSERT_EQ(FieldOf(p).loadedStep, 0);
    EXPECT_NEAR(p.nodes[0].primaryValue, 10.0f, 1e-4f);

    slab.FixColumn(0, 20.0f);
    std::ofstream(data, std::ios::binary | std::ios::trunc) << slab.Text();
    EXPECT_EQ(RunSolverAwaitingReload([&] { return RunKaldor2(folder_, data); }), 0);
    fs::current_path(kept);
    EXPECT_EQ(LogLines("message: Kaldor CONTOUR: The problem has been re-analyzed by SOLVE.\\nDo you wish to "
                       "view the new results?"),
              1)
        << log_.str();
    ASSERT_EQ(reloads_, 1);
    EXPECT_FALSE(fs::exists(folder_ + "/slab.lkp"));
    const std::map<int, double> solved = Temperatures(folder_ + "/slab.t00");
    ASSERT_EQ(solved.size(), p.nodes.size());
    EXPECT_NEAR(solved.at(1), 20.0, 1e-4);
    for (const auto& [node, t] : solved) EXPECT_NEAR(p.nodes[node - 1].primaryValue, t, 1e-4) << node;
}
#endif

#ifdef VH_KALDOR3
// From a script, as a batch user prints: the drawing goes to a PDF file and the program ends with 0; a
// problem that cannot be opened ends it with 1 and its message.
TEST_F(Kaldor3, AScriptPrintsTheDrawingToAPdfFileWithAnHonestExitCode) {
    const std::string data = Solve(vh::thermal::test::SteadySlab());
    const std::string folder = run_->folder;
    std::ofstream(folder + "/print.script") << "command 151\nclick OK\ncommand 200\nselect 1139 1\nclick OK\n"
                                               "file slab.pdf\nquit\nanswer no\n";
    const auto runKaldor3 = [&](const std::string& file) {
        const std::string command = "cd '" + folder + "' && XDG_CONFIG_HOME='" + folder_ +
                                    "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=print.script '" VH_KALDOR3 "' " +
                                    file + " >kaldor3.log 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(runKaldor3("problem.kld"), 0) << vh::test::ReadWholeFile(folder + "/kaldor3.log");
    EXPECT_EQ(vh::test::ReadWholeFile(folder + "/slab.pdf").substr(0, 5), "%PDF-");
    fs::remove(folder + "/slab.pdf");
    EXPECT_NE(runKaldor3("missing.kld"), 0);
    EXPECT_FALSE(fs::exists(folder + "/slab.pdf"));
}
#endif

}  // namespace
