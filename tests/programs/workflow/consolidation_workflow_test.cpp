// A consolidation problem solved by the two programs together as a batch user runs it: Strova SOLVE opens
// the stress problem, starts Wendal SOLVE on the seepage problem beside it and takes turns with it through
// every step. The column of Terzaghi's one-dimensional consolidation (10 m of twenty 8-node elements,
// drained at its top, loaded there at once) is held to his series.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/format.h"
#include "tests/programs/workflow/program_run.h"
#include "testsupport/orphaned_shared_blocks.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/seepage_test_problem.h"
#include "testsupport/terzaghi_series.h"
#include "testsupport/whole_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 20;
constexpr double kHeight = 10, kLoad = 100, kGammaW = 9.807, kPermeability = 1e-6;
constexpr double kModulus = 1e4, kPoisson = 0.3;
constexpr double kConstrained = kModulus * (1 - kPoisson) / ((1 + kPoisson) * (1 - 2 * kPoisson));
constexpr double kCv = kPermeability * kConstrained / kGammaW;
constexpr double kTvToSeconds = kHeight * kHeight / kCv;

void Line(std::string& out, const std::string& text) {
    out += text + "\r\n";
}

// The column 1 m wide: corner nodes at x 0 and 1, mid-side nodes at x 0.5 between rows and on the sides
// half-way up each element; elements counter-clockwise from the upper right, the mid-side nodes after.
struct Column {
    struct Node {
        float x, y;
    };
    std::vector<Node> nodes;
    std::vector<std::vector<int>> elements;

    int Add(float x, float y) {
        nodes.push_back({x, y});
        return static_cast<int>(nodes.size());
    }
    int At(float x, float y) const {
        for (std::size_t n = 0; n < nodes.size(); ++n)
            if (nodes[n].x == x && nodes[n].y == y) return static_cast<int>(n + 1);
        return 0;
    }
    Column() {
        const float dy = static_cast<float>(kHeight) / kRows;
        for (int j = 0; j <= kRows; ++j) {
            Add(0, dy * static_cast<float>(j));
            Add(0.5f, dy * static_cast<float>(j));
            Add(1, dy * static_cast<float>(j));
        }
        for (int j = 0; j < kRows; ++j) {
            Add(0, dy * (static_cast<float>(j) + 0.5f));
            Add(1, dy * (static_cast<float>(j) + 0.5f));
        }
        for (int j = 0; j < kRows; ++j) {
            const float low = dy * static_cast<float>(j), high = dy * static_cast<float>(j + 1),
                        middle = dy * (static_cast<float>(j) + 0.5f);
            elements.push_back({At(1, high), At(0, high), At(0, low), At(1, low), At(0.5f, high),
                                At(0, middle), At(0.5f, low), At(1, middle)});
        }
    }
};

// Log-spaced steps from a time factor of 1e-4 to past 3, where the column has settled; every one saved.
std::vector<TestTimeStep> TimeSteps() {
    std::vector<TestTimeStep> steps;
    double dt = 1e-4 * kTvToSeconds, elapsed = 0;
    while (elapsed / kTvToSeconds < 3.0) {
        elapsed += dt;
        steps.push_back({static_cast<float>(dt), static_cast<float>(elapsed), 1});
        dt *= 1.1;
    }
    return steps;
}

// The seepage problem: a consolidation analysis drained at the top, the water table there.
// Which program's problem has the water table at the top that the heads start hydrostatic under.
enum class WaterTableIn { Seepage, Stress };

std::string SeepageFile(const Column& column, const std::vector<TestTimeStep>& steps, WaterTableIn table) {
    TestProblem t;
    t.analysisType = 3;  // consolidation
    t.unitWeightOfWater = static_cast<float>(kGammaW);
    t.maxIterations = 1;
    t.timeSteps = steps;
    t.conductivityFunctions = {ConstantFunction(static_cast<float>(kPermeability))};
    t.waterContentFunctions = {ConstantFunction(0.3f)};
    t.materialWaterContent = 1;
    t.integrationOrder = 9;
    for (const Column::Node& n : column.nodes) {
        TestNode node;
        node.x = n.x;
        node.y = n.y;
        if (n.y == static_cast<float>(kHeight)) {
            node.boundaryType = 1;
            node.boundaryValue = n.y;
        }
        t.nodes.push_back(node);
    }
    t.elements = column.elements;
    t.hasWaterTable = table == WaterTableIn::Seepage;
    t.waterTableElevation = static_cast<float>(kHeight);
    return t.DataFileText();
}

// The stress problem on the same mesh: Linear-Elastic in effective parameters, held across at the sides
// and fully at the base, the load on the top given to its three nodes (1/6, 2/3, 1/6 of it) through
// functions constant in time, which put it on in the first step.
std::string StressFile(const Column& column, const std::vector<TestTimeStep>& steps, WaterTableIn table) {
    std::string out;
    Line(out, " FILEINFO");
    Line(out, " STROVA 4.23");
    Line(out, " TITLE");
    Line(out, vh::Format(" %-80s", "Terzaghi column"));
    Line(out, vh::Format(" %-80s", ""));
    Line(out, vh::Format(" %-15s", "01/02/26"));
    Line(out, vh::Format(" %-15s", "12:00:00"));
    Line(out, " ANALYSIS");
    Line(out, vh::Format(" %5d %5d %+12.4e %5d %5d %5d", 4, 1, kGammaW, 1, 0, 0));
    Line(out, vh::Format(" %-10s %5d", "CONVERGE", 0));
    Line(out, vh::Format(" %5d %+12.4e %+12.4e", 1, 1.0, 1.0));
    const int count = static_cast<int>(steps.size());
    Line(out, vh::Format(" %-10s %5d %+12.4e %+12.4e %+12.4e %+12.4e %5d %5d %5d", "TIME", count, 0.0, 1.0,
                         0.0, 1.0, count, 1, 1));
    for (int s = 0; s < count; ++s)
        Line(out, vh::Format(" %5d %+12.4e %+12.4e %5d", s + 1, steps[s].increment, steps[s].elapsedTime,
                             steps[s].save));
    Line(out, vh::Format(" %-10s %5d", "MATERIAL", 1));
    Line(out,
         vh::Format(" %5d %5d %5d %5d %5d %5d %+12.4e %+12.4e %+12.4e", 1, 1, 1, 0, 0, 0, 0.0, 0.0, 0.0));
    Line(out, vh::Format(" %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e", kModulus, 0.0, 0.0, 0.0,
                         0.0, 0.0, 0.0));
    Line(out,
         vh::Format(" %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e", kPoisson, 0.0, 0.0, 0.0, 0.0, 0.0));
    for (const char* section : {"BCFUNCTION", "ACFUNCTION", "HFUNCTION"})
        Line(out, vh::Format(" %-10s %5d", section, 0));
    Line(out, vh::Format(" %-10s %5d", "BFUNCTION", 2));
    const double shares[2] = {-kLoad / 6, -kLoad * 2 / 3};
    for (int f = 0; f < 2; ++f) {
        Line(out, vh::Format(" %5d %5d %5d %+12.4e %+12.4e %5d", f + 1, 2, 4, 0.0, 1.5, 0));
        Line(out, vh::Format(" Load %d", f + 1));
        Line(out, vh::Format(" %+12.4e %+12.4e", 0.0, shares[f]));
        Line(out, vh::Format(" %+12.4e %+12.4e", 1e9, shares[f]));
    }
    Line(out, vh::Format(" %-10s %5d", "NODE", static_cast<int>(column.nodes.size())));
    for (std::size_t n = 0; n < column.nodes.size(); ++n) {
        const Column::Node& node = column.nodes[n];
        const bool side = node.x == 0 || node.x == 1, base = node.y == 0,
                   top = node.y == static_cast<float>(kHeight);
        const int xType = side || base ? 1 : 0, yType = base ? 1 : top ? 2 : 0;
        const int yFunction = top ? (side ? 1 : 2) : 0;
        Line(out,
             vh::Format(" %5d %+12.4e %+12.4e %+12.4e %+12.4e %1d%02d%1d%02d%1d", static_cast<int>(n + 1),
                        node.x, node.y, 0.0, 0.0, xType, 0, yType, yFunction, 0));
    }
    Line(out, vh::Format(" %-10s %5d", "ELEMENT", static_cast<int>(column.elements.size())));
    for (std::size_t e = 0; e < column.elements.size(); ++e) {
        const std::vector<int>& c = column.elements[e];
        Line(out, vh::Format(" %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %+12.4e %3d %3d %5d",
                             static_cast<int>(e + 1), c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], 1, 9,
                             1.0, 0, 0, 0));
    }
    Line(out, vh::Format(" %-10s %5d", "POLE", 0));
    if (table == WaterTableIn::Stress) {
        Line(out, vh::Format(" %-10s %5d", "WATERTABLE", 1));
        Line(out, vh::Format(" %5d %5d %+12.4e", 1, 1, 0.0));
        Line(out, vh::Format(" %5d %+12.4e %+12.4e %+12.4e %+12.4e", 1, -1.0, kHeight, 2.0, kHeight));
    } else {
        Line(out, vh::Format(" %-10s %5d", "WATERTABLE", 0));
    }
    for (const char* section : {"PRESSUREBOUNDARY", "STRUCTURAL"})
        Line(out, vh::Format(" %-10s %5d", section, 0));
    Line(out, vh::Format(" %-10s %5d", "MATLCOLOR", 1));
    Line(out, vh::Format(" %5d %5d %5d %5d", 1, 191, 255, 128));
    return out;
}

// One column of a node's row in a step's node result file (the displacement or the head file): the rows
// after the line of "=", the node number first.
double NodeValue(const std::string& path, int node, int column) {
    std::istringstream in(vh::test::ReadWholeFile(path));
    bool rows = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("=====", 0) == 0) {
            rows = true;
            continue;
        }
        std::istringstream row(line);
        int number = 0;
        if (!rows || !(row >> number) || number != node) continue;
        double value = 0;
        for (int c = 0; c < column; ++c) row >> value;
        return row ? value : NAN;
    }
    return NAN;
}

// The processes whose working folder is `folder`: a partner left behind would be one.
std::vector<std::string> ProcessesIn(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ignored;
        if (fs::read_symlink(entry.path() / "cwd", ignored) == fs::path(folder)) found.push_back(pid);
    }
    return found;
}

class ConsolidationWorkflow : public vh::test::ProgramSuite<ConsolidationWorkflow> {
  public:
    static void SetUpTestSuite() {
        folder_ = ::testing::TempDir() + "consolidation_workflow_" + std::to_string(::getpid());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        steps_ = TimeSteps();
        if (!WriteColumn(folder_)) {
            setUpFault_ = "cannot write the data files";
            return;
        }
        exitCode_ = vh::test::RunHeadless(folder_, VH_STROVA2, "click Start\nwait run-end\nquit\n",
                                          "column.stv", log_);
    }

    // The column's two data files in a folder of their own (made anew). False when they were not written.
    static bool WriteColumn(const std::string& folder, WaterTableIn table = WaterTableIn::Seepage) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const Column column;
        return WriteTextFile(folder + "/column.wnd", SeepageFile(column, steps_, table)) &&
               WriteTextFile(folder + "/column.stv", StressFile(column, steps_, table));
    }

  protected:
    inline static std::vector<TestTimeStep> steps_;
    inline static int exitCode_ = -1;
    inline static std::string log_;
};

// Both programs end well and leave nothing of the run behind: no process, no shared block, no lock file.
TEST_F(ConsolidationWorkflow, BothProgramsEndAndLeaveNothingBehind) {
    EXPECT_EQ(exitCode_, 0) << log_;
    EXPECT_FALSE(vh::test::Complains(log_)) << log_;
    EXPECT_EQ(log_.find("did not end as it should"), std::string::npos) << log_;
    EXPECT_EQ(ProcessesIn(folder_), std::vector<std::string>{});
    EXPECT_EQ(vh::test::OrphanedSharedBlocks(), std::vector<std::string>{});
    for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string extension = entry.path().extension().string();
        EXPECT_FALSE(extension.rfind(".lk", 0) == 0 || extension == ".tmp") << entry.path();
    }
}

// The load goes into the water at once; the column then settles as the water leaves through its top, the
// settlement (Strova's displacement files) and the excess pore pressures at mid-height and at the base
// (Wendal's head files: the water table at the top, so the excess is the head above it) as Terzaghi has
// them.
TEST_F(ConsolidationWorkflow, TheColumnFollowsTerzaghi) {
    ASSERT_EQ(exitCode_, 0) << log_;
    const int top = 62, middle = 31, base = 1;  // (0.5, 10), (0, 5), (0, 0)
    const double final = kLoad * kHeight / kConstrained;
    const auto excess = [](double head) { return kGammaW * (head - kHeight) / kLoad; };
    EXPECT_NEAR(excess(NodeValue(Path("column.h01"), base, 1)), 1.0, 0.01);
    // Strova's pore pressures start hydrostatic under Wendal's water table: at the first point of the bottom
    // element, between 9.5 and 10 m under it, the pressure less its excess.
    const double initial = NodeValue(Path("column.u01"), 1, 2) - NodeValue(Path("column.u01"), 1, 3);
    EXPECT_GT(initial, kGammaW * (kHeight - 0.5) - 0.01);
    EXPECT_LT(initial, kGammaW * kHeight + 0.01);
    int compared = 0;
    for (std::size_t s = 0; s < steps_.size(); ++s) {
        const double tv = steps_[s].elapsedTime / kTvToSeconds;
        if (tv < 0.01) continue;
        const std::string step = vh::Format("%02d", static_cast<int>(s + 1));
        const double settlement = -NodeValue(Path("column.d" + step), top, 2);
        EXPECT_NEAR(settlement / final, vh::test::TerzaghiDegreeOfConsolidation(tv), 0.02) << "Tv " << tv;
        EXPECT_NEAR(excess(NodeValue(Path("column.h" + step), middle, 1)),
                    vh::test::TerzaghiExcessPressure(0.5, tv), 0.02)
            << "Tv " << tv;
        EXPECT_NEAR(excess(NodeValue(Path("column.h" + step), base, 1)),
                    vh::test::TerzaghiExcessPressure(1.0, tv), 0.02)
            << "Tv " << tv;
        ++compared;
    }
    EXPECT_GT(compared, 0);
    const std::string last = vh::Format("%02d", static_cast<int>(steps_.size()));
    EXPECT_NEAR(-NodeValue(Path("column.d" + last), top, 2), final, 0.005 * final);
}

// The steps whose result files of those letters (each one) the folder holds: a step with some but not
// all of them is a step written in part.
struct StepSets {
    std::set<int> whole, partial;
};
StepSets StepsWithFiles(const std::string& folder, const std::string& letters) {
    std::map<int, std::set<char>> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.path().stem() != "column" || extension.size() != 4 ||
            letters.find(extension[1]) == std::string::npos || !std::isdigit(extension[2]) ||
            !std::isdigit(extension[3]))
            continue;
        found[std::stoi(extension.substr(2))].insert(extension[1]);
    }
    StepSets sets;
    for (const auto& [step, which] : found)
        (which.size() == letters.size() ? sets.whole : sets.partial).insert(step);
    return sets;
}

// Nothing of a run is left: no process in its folder, no shared block, no lock file.
void ExpectNothingLeft(const std::string& folder) {
    EXPECT_EQ(ProcessesIn(folder), std::vector<std::string>{});
    EXPECT_EQ(vh::test::OrphanedSharedBlocks(), std::vector<std::string>{});
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        EXPECT_FALSE(extension.rfind(".lk", 0) == 0 || extension == ".tmp") << entry.path();
    }
}

// Stop in Strova SOLVE stops Wendal SOLVE too: both end, and each keeps only whole steps, Wendal at most
// the one step Strova was to write when it stopped (Wendal writes a step before it says that it ended).
TEST_F(ConsolidationWorkflow, StopInStrovaEndsBothWithWholeSteps) {
    const std::string folder = Path("stopped");
    ASSERT_TRUE(WriteColumn(folder));
    std::string log;
    EXPECT_EQ(vh::test::RunHeadless(folder, VH_STROVA2, "click Start\nclick Stop\nwait run-end\nquit\n",
                                    "column.stv", log),
              1)
        << log;
    EXPECT_NE(log.find("Stopping..."), std::string::npos) << log;
    EXPECT_FALSE(vh::test::Complains(log)) << log;
    ExpectNothingLeft(folder);
    const StepSets stress = StepsWithFiles(folder, "dseul"), seepage = StepsWithFiles(folder, "hvm");
    EXPECT_TRUE(stress.partial.empty() && seepage.partial.empty());
    EXPECT_LE(stress.whole.size(), seepage.whole.size());
    EXPECT_LE(seepage.whole.size(), stress.whole.size() + 1);
}

// Wendal SOLVE failing in the middle of the run (its head file of step 5 cannot be written) stops Strova
// SOLVE with the message that says so before Strova writes that step, and neither program is left.
TEST_F(ConsolidationWorkflow, AFailureInWendalStopsStrovaWithItsMessage) {
    const std::string folder = Path("failed");
    ASSERT_TRUE(WriteColumn(folder));
    fs::create_directories(folder + "/column.h05");
    std::string log;
    EXPECT_EQ(
        vh::test::RunHeadless(folder, VH_STROVA2, "click Start\nwait run-end\nquit\n", "column.stv", log), 1)
        << log;
    EXPECT_NE(log.find("message: Wendal SOLVE: Cannot open Head file."), std::string::npos) << log;
    EXPECT_NE(
        log.find("message: Strova SOLVE: The Consolidation analysis has been stopped by an error in Wendal "
                 "SOLVE."),
        std::string::npos)
        << log;
    ExpectNothingLeft(folder);
    EXPECT_EQ(StepsWithFiles(folder, "d").whole, (std::set<int>{1, 2, 3, 4}));
}

// Start Time at step 4 starts both programs there, each from its own files of step 3 (Strova's five,
// among them the excess pore pressures still to dissipate, and Wendal's heads), and they give the steps
// the uninterrupted run gave.
TEST_F(ConsolidationWorkflow, StartTimeAtStep4GivesTheUninterruptedRunsSteps) {
    ASSERT_EQ(exitCode_, 0) << log_;
    const std::string folder = Path("restarted");
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(folder_))
        if (entry.is_regular_file() && entry.path().stem() == "column")
            fs::copy_file(entry.path(), folder / entry.path().filename());
    std::string log;
    ASSERT_EQ(vh::test::RunHeadless(folder, VH_STROVA2,
                                    "command 124\nselect 202 3\nclick OK\nclick Start\nwait run-end\nquit\n",
                                    "column.stv", log),
              0)
        << log;
    EXPECT_FALSE(vh::test::Complains(log)) << log;
    ExpectNothingLeft(folder);
    for (int step : {4, 5, 20, 60}) {
        const std::string name = vh::Format("column.%c%02d", 'h', step);
        for (int node : {1, 31, 62}) {
            const double whole = NodeValue(Path(name), node, 1);
            EXPECT_NEAR(NodeValue(folder + "/" + name, node, 1), whole, 1e-5 * std::fabs(whole)) << name;
        }
        const std::string displacements = vh::Format("column.d%02d", step);
        const double settled = NodeValue(Path(displacements), 62, 2);
        EXPECT_NEAR(NodeValue(folder + "/" + displacements, 62, 2), settled, 1e-5 * std::fabs(settled))
            << displacements;
    }
}

// The initial water table given on the stress side instead: Wendal SOLVE starts from the heads Strova
// SOLVE gives it, and the two solve the column as before.
TEST_F(ConsolidationWorkflow, StrovasWaterTableGivesWendalItsInitialHeads) {
    ASSERT_EQ(exitCode_, 0) << log_;
    const std::string folder = Path("stress-table");
    ASSERT_TRUE(WriteColumn(folder, WaterTableIn::Stress));
    std::string log;
    ASSERT_EQ(
        vh::test::RunHeadless(folder, VH_STROVA2, "click Start\nwait run-end\nquit\n", "column.stv", log), 0)
        << log;
    EXPECT_FALSE(vh::test::Complains(log)) << log;
    for (int step : {1, 20, 60}) {
        const std::string heads = vh::Format("column.h%02d", step);
        for (int node : {1, 31, 61})
            EXPECT_NEAR(NodeValue(folder + "/" + heads, node, 1), NodeValue(Path(heads), node, 1), 1e-4)
                << heads << " node " << node;
        const std::string displacements = vh::Format("column.d%02d", step);
        const double settled = NodeValue(Path(displacements), 62, 2);
        EXPECT_NEAR(NodeValue(folder + "/" + displacements, 62, 2), settled, 1e-4 * std::fabs(settled))
            << displacements;
    }
}

// A seepage problem Wendal SOLVE cannot load (a conductivity that is not a number, which Strova SOLVE's own
// look at the file passes over) ends the start in Strova SOLVE with the message that names the file, and
// Wendal SOLVE with it.
TEST_F(ConsolidationWorkflow, ASeepageFileWendalCannotLoadIsNamedAndEndsTheStart) {
    const std::string folder = Path("unloadable");
    ASSERT_TRUE(WriteColumn(folder));
    std::string seepage = vh::test::ReadWholeFile(folder + "/column.wnd");
    const std::size_t at = seepage.find("+1.0000e-006");
    ASSERT_NE(at, std::string::npos);
    seepage.replace(at, 12, "         nan");
    ASSERT_TRUE(WriteTextFile(folder + "/column.wnd", seepage));
    std::string log;
    EXPECT_EQ(
        vh::test::RunHeadless(folder, VH_STROVA2, "click Start\nwait run-end\nquit\n", "column.stv", log), 1)
        << log;
    EXPECT_NE(
        log.find("message: Strova SOLVE: Strova cannot open Wendal data file: " + folder + "/column.wnd"),
        std::string::npos)
        << log;
    ExpectNothingLeft(folder);
    EXPECT_FALSE(fs::exists(folder + "/column.d01"));
}

// Start Time at step 4 without Wendal SOLVE's results of step 3 says that they are missing for Wendal, and
// the run does not start.
TEST_F(ConsolidationWorkflow, StartTimeWithoutWendalsFilesOfTheStepBeforeSaysSo) {
    ASSERT_EQ(exitCode_, 0) << log_;
    const std::string folder = Path("no-seepage-step");
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(folder_))
        if (entry.is_regular_file() && entry.path().stem() == "column" && entry.path().extension() != ".h03")
            fs::copy_file(entry.path(), folder / entry.path().filename());
    std::string log;
    EXPECT_EQ(vh::test::RunHeadless(folder, VH_STROVA2,
                                    "command 124\nselect 202 3\nclick OK\nclick Start\nwait run-end\nquit\n",
                                    "column.stv", log),
              1)
        << log;
    // The log writes a message's line breaks as \\n.
    EXPECT_NE(
        log.find("message: Strova SOLVE: Some of the default initial condition files\\ncannot be found for "
                 "Wendal.\\n"),
        std::string::npos)
        << log;
    ExpectNothingLeft(folder);
    // Wendal SOLVE did not start its run: its later steps are still there.
    EXPECT_EQ(vh::test::ReadWholeFile(folder + "/column.h04"), vh::test::ReadWholeFile(Path("column.h04")));
}

// The elevation of a node of a stress data file (its NODE rows: number, x, y, ...); NAN when it has none.
double NodeElevation(const std::string& path, int node) {
    std::istringstream in(vh::test::ReadWholeFile(path));
    bool rows = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(" NODE ", 0) == 0) {
            rows = true;
            continue;
        }
        std::istringstream row(line);
        int number = 0;
        double x = 0, y = 0;
        if (rows && row >> number >> x >> y && number == node) return y;
    }
    return NAN;
}

// The texts of a PDF file of one page (none when it is no readable PDF or of more pages).
std::vector<std::string> OnePageTexts(const std::string& path) {
    int pages = 0;
    std::vector<std::string> texts;
    std::string fault;
    EXPECT_TRUE(vh::test::ReadPdf(vh::test::ReadWholeFile(path), pages, texts, fault))
        << path << ": " << fault;
    EXPECT_EQ(pages, 1) << path;
    return pages == 1 ? texts : std::vector<std::string>{};
}

// Whether a text of the page is `wanted`, the blanks a contour label is padded with aside.
bool HasText(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        const std::size_t first = text.find_first_not_of(' ');
        return first != std::string::npos &&
               text.substr(first, text.find_last_not_of(' ') + 1 - first) == wanted;
    });
}

// The bundled Terzaghi column as the stress examples run it: Strova SOLVE solves it with Wendal SOLVE, every
// step's results of both there and nothing of the run left, the column settled to the load over its
// constrained modulus by the last step (a time factor past 3); Strova CONTOUR, as draw-terzaghi.script has
// it, graphs the pore-water pressure at the base against time, saves the graph's data and prints it, then
// contours the pore-water pressures a quarter of the way through, prints them on one page and saves its
// drawing. The folder goes when everything held.
TEST(ConsolidationBundledExample, TheTerzaghiColumnSolvesAndIsDrawn) {
    const std::string folder = ::testing::TempDir() + "consolidation_example_" + std::to_string(::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"terzaghi.stv", "terzaghi.st2", "terzaghi.wnd"})
        fs::copy_file(std::string(VH_STRESS_EXAMPLES) + "/" + name, folder + "/" + name);
    std::string log;
    ASSERT_EQ(
        vh::test::RunHeadless(folder, VH_STROVA2, "click Start\nwait run-end\nquit\n", "terzaghi.stv", log),
        0)
        << log;
    EXPECT_FALSE(vh::test::Complains(log)) << log;
    ExpectNothingLeft(folder);
    constexpr int kSteps = 38;  // each 15 % longer than the one before, step 20 at a time factor of 0.25
    for (int step = 1; step <= kSteps; ++step)
        for (const char letter : std::string("dseulhvm"))
            EXPECT_TRUE(fs::is_regular_file(folder + vh::Format("/terzaghi.%c%02d", letter, step)))
                << letter << step;
    const double final = kLoad * kHeight / kConstrained;
    EXPECT_NEAR(-NodeValue(folder + vh::Format("/terzaghi.d%02d", kSteps), 62, 2), final, 0.005 * final);

    const std::string script =
        vh::test::ReadWholeFile(std::string(VH_STRESS_EXAMPLES) + "/draw-terzaghi.script") +
        "command 200\nselect 1139 1\nclick OK\nfile terzaghi-stresses.pdf\ncommand 104\nquit\n";
    ASSERT_EQ(vh::test::RunHeadless(folder, VH_STROVA3, script, "terzaghi.stv", log), 0) << log;
    EXPECT_FALSE(vh::test::Complains(log)) << log;

    // The graph's data: a row per step, its elapsed time and the pore-water pressure at the node picked at
    // the base, the water table's hydrostatic pressure there and the excess of Terzaghi's series. The
    // steps' growth costs the solvers' backward steps in time up to 2.4 % of the load (at a time factor
    // of 0.8; doubling steps were 9 % off); the tolerance is 3 %.
    std::istringstream saved(vh::test::ReadWholeFile(folder + "/terzaghi-base.txt"));
    std::string line;
    ASSERT_TRUE(std::getline(saved, line));
    int node = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "Pt #\tTime\tPWP%d", &node), 1) << line;
    EXPECT_EQ(NodeElevation(folder + "/terzaghi.stv", node), 0.0) << "node " << node;
    int rows = 0;
    double previous = 0;
    for (; std::getline(saved, line); ++rows) {
        int point = 0;
        double time = 0, pressure = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %lf %lf", &point, &time, &pressure), 3) << line;
        EXPECT_EQ(point, rows + 1);
        EXPECT_GT(time, previous) << line;
        previous = time;
        const double tv = time / kTvToSeconds;
        EXPECT_NEAR(pressure, kGammaW * kHeight + kLoad * vh::test::TerzaghiExcessPressure(1.0, tv),
                    0.03 * kLoad)
            << "Tv " << tv;
    }
    EXPECT_EQ(rows, kSteps);
    // The graph printed: its title and the titles of its two axes, with the units the script gives them
    // (the page's strings escape their parentheses).
    const std::vector<std::string> graph = OnePageTexts(folder + "/terzaghi-graph.pdf");
    for (const char* title :
         {"Pore-Water Pressure vs. Time", R"(Pore-Water Pressure \(kPa\))", R"(Time \(s\))"})
        EXPECT_TRUE(HasText(graph, title)) << title << " in " << testing::PrintToString(graph);

    // The drawing: the note of what is drawn and its units, and the two contour lines labelled.
    const std::vector<std::string> texts = OnePageTexts(folder + "/terzaghi-stresses.pdf");
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("Pore-Water Pressure") != std::string::npos && text.find("kPa") != std::string::npos;
    })) << testing::PrintToString(texts);
    EXPECT_TRUE(HasText(texts, "40") && HasText(texts, "120")) << testing::PrintToString(texts);
    if (!::testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
