// The stress solver's result files and their housekeeping: the names and rows of a step's five files and
// of the initial-state set, a step written whole or not at all, a restart keeping its own initial state,
// and the outputs an earlier run leaves that a new one deletes or keeps.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/text_file.h"
#include "platform/base/string_table.h"
#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_messages.h"
#include "stress/solve/stress_result_files.h"
#include "stress/solve/stress_result_housekeeping.h"
#include "tests/stress/solve/result_text.h"
#include "tests/stress/solve/stress_solve_test_support.h"
#include "testsupport/test_folder.h"

namespace vh::stress::test {

namespace {

namespace fs = std::filesystem;

void Touch(const std::string& path, const std::string& text = "old\r\n") {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

class PanelChannel : public RecordingStressChannel {
  public:
    void PanelLine(std::string_view line) override { panel.emplace_back(line); }
    std::vector<std::string> panel;
};

// Two quadrilaterals side by side, the left of 9 points and Linear-Elastic, the right of 4 and
// Elastic-Plastic, with a beam along the left one's top: nodes 4 and 5 carry rotations.
//   4 --- 5 --- 6
//   |  1  |  2  |
//   1 --- 2 --- 3
class StressResultFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        p.dataFilePath = folder + "/dam.stv";
        p.title = "Two blocks";
        p.comments = "Results";
        p.date = "01/02/26";
        p.time = "10:00:00";
        p.analysisType = 1;
        const float xy[6][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
        for (const auto& c : xy) {
            StressSolverNode n;
            n.x = c[0];
            n.y = c[1];
            p.nodes.push_back(n);
        }
        p.nodes[0].xType = 1;  // fixed: the reaction is shown
        p.nodes[1].xType = 2;  // a force
        p.nodes[1].xForce = 7;
        p.nodes[2].xForce = 9;  // free, on no loaded edge: 0
        p.nodes[3].rotationUnknown = p.nodes[4].rotationUnknown = 1;
        p.nodes[4].moment = 12.5f;
        StressSolverMaterial elastic, plastic;
        elastic.model = 1;
        elastic.p[0] = 1e4f;
        elastic.q[0] = 0.3f;
        plastic.model = 4;
        p.materials = {elastic, plastic};
        StressSolverElement left, right;
        const int leftNodes[4] = {1, 2, 5, 4}, rightNodes[4] = {2, 3, 6, 5};
        for (int k = 0; k < 4; ++k) {
            left.nodes[k] = leftNodes[k];
            right.nodes[k] = rightNodes[k];
        }
        left.material = 1;
        left.integrationOrder = 9;
        right.material = 2;
        right.integrationOrder = 4;
        p.elements = {left, right};
        StressSolverBeam beam;
        beam.node1 = 4;
        beam.node2 = 5;
        beam.angle = 0.0005f;          // within a thousandth of the x axis: along it
        beam.endForces1[0][0] = 1000;  // the step's: not shown
        beam.endForces2[0][0] = 3;
        beam.endForces2[0][1] = 4;
        beam.endForces2[0][2] = 5;
        p.beams = {beam};
        for (int i = 1; i <= 5; ++i) p.timeSteps.push_back({1, static_cast<float>(i), 1});

        ASSERT_GT(NumberStressEquations(job), 0);
        IndexGaussPoints(p, layout);
        run.points.Allocate(layout.gaussPointCount);
        run.totalDisplacement.assign(static_cast<std::size_t>(run.equationCount), 0.0f);
        reactions.assign(static_cast<std::size_t>(run.equationCount), 0.0f);
        for (int i = 0; i < run.equationCount; ++i)
            run.totalDisplacement[static_cast<std::size_t>(i)] = 0.001f * i;
        reactions[0] = -42;
        for (int g = 0; g < layout.gaussPointCount; ++g) {
            const std::size_t at = static_cast<std::size_t>(g);
            for (int k = 0; k < 4; ++k) run.points.stress[4 * at + k] = 100.0f * g + k;
            run.points.state1[at] = 10.0f + g;
            run.points.state2[at] = 20.0f + g;
            run.points.yieldState[at] = g % 2 ? 3 : 0;
            run.points.porePressure[at] = 5.0f * g;
            run.points.savedPorePressure[at] = -1.0f * g;
        }
    }
    std::string Base() const { return folder + "/dam."; }
    StressResultValues Values() const { return {layout, reactions}; }

    std::string folder = vh::test::MakeTestFolder("stress_results_");
    StressProblem p;
    StressRunState run;
    PanelChannel channel;
    StressJob job{p, run, channel};
    StressEquationLayout layout;
    std::vector<float> reactions;
};

namespace {

constexpr std::array<StressResultKind, 5> kInitialSet = {
    StressResultKind::Displacement, StressResultKind::Strain, StressResultKind::ElementState,
    StressResultKind::Stress, StressResultKind::PorePressure};

}  // namespace

TEST_F(StressResultFilesTest, AStepsFiveFilesAndTheirRows) {
    run.currentStep = 5;
    ASSERT_EQ(WriteStressStepFiles(job, Values(), StressFileOrder::Steps), 1);
    for (const char* name : {"d05", "s05", "e05", "u05", "l05"})
        EXPECT_TRUE(fs::exists(Base() + name)) << name;
    const std::vector<std::string> head = CrLfLines(FileText(Base() + "d05"));
    EXPECT_EQ(head[0], "Two blocks");
    EXPECT_EQ(head[4], "5   +5.0000E+000  = Step Number, Elapsed time");
    EXPECT_EQ(head[7], std::string(95, '='));

    const std::vector<std::string> d = ResultRows(Base() + "d05");
    // Node 1 is fixed in x: its reaction; node 2 its force; node 3 free: no force though it holds one.
    EXPECT_EQ(d[0], "    1 +0.000000E+000 +1.000000E-003 -4.200000E+001 +0.000000E+000 ");
    EXPECT_EQ(d[1].substr(36, 15), "+7.000000E+000 ");
    EXPECT_EQ(d[2].substr(36, 15), "+0.000000E+000 ");
    // Nodes with a rotation: seven values, the rotation and the bending moment last.
    StressNodeResultRow row;
    ASSERT_TRUE(ParseStressNodeResultRow(d[4].c_str(), row));
    EXPECT_TRUE(row.hasRotation);
    EXPECT_FLOAT_EQ(row.moment, 12.5f);
    EXPECT_EQ(d[5].back(), ' ');
    EXPECT_EQ(d[6], "   ");
    EXPECT_EQ(d[9], std::string(78, '='));
    // No pressure edges: the count 0, and the members' block follows.
    EXPECT_EQ(d[10], "PRESSUREBOUNDARY     0");
    EXPECT_EQ(d[14], "STRUCTURAL ELEMENTS");
    // Two rows for a member without a mid-side node, from the run's summed end forces; along the x axis
    // the axial force is Fx and the shear Fy exactly.
    ASSERT_EQ(d.size(), 19u);
    EXPECT_EQ(d[17],
              "    1     4 +3.000000E+000 +4.000000E+000 +5.000000E+000 +3.000000E+000 +4.000000E+000");

    const std::vector<std::string> s = ResultRows(Base() + "s05");
    ASSERT_EQ(s.size(), 13u);  // nine points, then four
    EXPECT_EQ(s[8].substr(0, 10), "    1    9");
    EXPECT_EQ(s[9], "    2    1 +9.000000E+002 +9.010000E+002 +9.020000E+002 +9.030000E+002");
    EXPECT_EQ(CrLfLines(FileText(Base() + "u05"))[7], std::string(85, '='));

    const std::vector<std::string> l = ResultRows(Base() + "l05");
    // The elastic material shows its constants, the Elastic-Plastic one its points' state.
    EXPECT_EQ(l[0], "    1    1    1    0      +3.000000E-001 +1.000000E+004 +0.000000E+000");
    EXPECT_EQ(l[10], "    2    2    4    0      +2.000000E+001 +3.000000E+001 +0.000000E+000");
    EXPECT_EQ(l[11].substr(15, 5), "    3");
}

TEST_F(StressResultFilesTest, NamesAndTheInSituOrder) {
    run.currentStep = 100;
    ASSERT_EQ(WriteStressStepFiles(job, Values(), StressFileOrder::InSitu), 1);
    for (const char* name : {"d100", "s100", "e100", "u100", "l100"})
        EXPECT_TRUE(fs::exists(Base() + name)) << name;
    // A step beyond the time table states no elapsed time.
    EXPECT_EQ(CrLfLines(FileText(Base() + "s100"))[4], "100   +0.0000E+000  = Step Number, Elapsed time");
}

TEST_F(StressResultFilesTest, TheInitialStateSetIsOfTheStepBeforeTheStart) {
    run.startStep = 3;
    ASSERT_EQ(WriteStressInitialFiles(job, Values(), {}, kInitialSet), 1);
    for (const char* name : {"din", "sin", "ein", "uin", "lin"})
        EXPECT_TRUE(fs::exists(Base() + name)) << name;
    const std::vector<std::string> u = CrLfLines(FileText(Base() + "uin"));
    EXPECT_EQ(u[4], "2   +2.0000E+000  = Step Number, Elapsed time");
    EXPECT_EQ(u[7], std::string(78, '='));
    // The pore pressures the run starts from.
    EXPECT_EQ(u[9], "    1    2 -1.000000E+000 +0.000000E+000");
}

TEST_F(StressResultFilesTest, ARestartFromItsOwnStepKeepsTheInitialStateOfTheRunThatSavedIt) {
    for (const char* name : {"din", "sin", "ein", "uin", "lin", "d03", "s03", "e03", "u03", "l03"})
        Touch(Base() + name);
    run.startStep = 4;
    const StressInitialSources own{Base() + "d03", Base() + "s03", Base() + "e03", Base() + "l03",
                                   Base() + "u03"};
    ASSERT_EQ(WriteStressInitialFiles(job, Values(), own, kInitialSet), 1);
    for (const char* name : {"din", "sin", "ein", "uin", "lin"})
        EXPECT_EQ(FileText(Base() + name), "old\r\n");

    // Files of dam.old.stv begin with this problem's "dam." but are another problem's: the set is written.
    const std::string other = folder + "/dam.old.";
    for (const char* name : {"d03", "s03", "e03", "u03", "l03"}) Touch(other + name);
    const StressInitialSources another{other + "d03", other + "s03", other + "e03", other + "l03",
                                       other + "u03"};
    ASSERT_EQ(WriteStressInitialFiles(job, Values(), another, kInitialSet), 1);
    for (const char* name : {"din", "sin", "ein", "uin", "lin"})
        EXPECT_NE(FileText(Base() + name), "old\r\n");
}

TEST_F(StressResultFilesTest, AStoppedRunLeavesNoneOfTheStepsFiles) {
    run.currentStep = 2;
    for (const char* name : {"d02", "s02", "e02", "u02", "l02"}) Touch(Base() + name);
    channel.active.store(false);
    EXPECT_EQ(WriteStressStepFiles(job, Values(), StressFileOrder::Steps), 0);
    for (const char* name : {"d02", "s02", "e02", "u02", "l02"})
        EXPECT_EQ(FileText(Base() + name), "old\r\n");
}

TEST_F(StressResultFilesTest, AFullDiskNamesTheFileAndLeavesNoPartialStep) {
    run.currentStep = 1;
    ASSERT_EQ(WriteStressStepFiles(job, Values(), StressFileOrder::InSitu), 1);
    // The in-situ order writes s, u and then d, the largest, which meets the limit.
    const std::uintmax_t limit = (fs::file_size(Base() + "d01") + fs::file_size(Base() + "s01")) / 2;
    ASSERT_GT(limit, fs::file_size(Base() + "s01"));
    for (const char* name : {"d01", "s01", "e01", "u01", "l01"}) fs::remove(Base() + name);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vh::framework::SetTextFileProfile(vh::framework::kSolveTextFiles);
        vh::SetActiveStringTable(nullptr);
        const rlimit rl{limit, limit};
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(2);
        const int result = WriteStressStepFiles(job, Values(), StressFileOrder::InSitu);
        const bool named = !channel.messages.empty() &&
                           channel.messages[0].first == kMsgCannotWriteToBuffer &&
                           channel.messages[0].second.find("dam.d01") != std::string::npos;
        _exit(result == 0 && named ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const auto& entry : fs::directory_iterator(folder)) ADD_FAILURE() << entry.path() << " left behind";
}

TEST_F(StressResultFilesTest, DeletionBeforeARunTakesTheStepsItWritesAgainOnly) {
    for (const char* name : {"d02", "din", "d03", "s10", "u03", "l04", "e05", "h05", "dat", "sin", "cns"})
        Touch(Base() + name);
    Touch(folder + "/dam2.d05");
    run.startStep = 3;
    ASSERT_EQ(DeleteOldStressResultFiles(job), 1);
    for (const char* kept : {"dam.d02", "dam.din", "dam.h05", "dam.dat", "dam.sin", "dam.cns", "dam2.d05"})
        EXPECT_TRUE(fs::exists(folder + "/" + kept)) << kept;
    for (const char* gone : {"dam.d03", "dam.s10", "dam.u03", "dam.l04", "dam.e05"})
        EXPECT_FALSE(fs::exists(folder + "/" + gone)) << gone;
    ASSERT_FALSE(channel.panel.empty());
    EXPECT_EQ(channel.panel.size(), 6u);  // the heading and five names
}

TEST_F(StressResultFilesTest, AnOldOutputThatCannotBeDeletedRefusesTheRun) {
    Touch(Base() + "d04");
    run.startStep = 1;
    // The folder made immutable: nothing in it can be removed, whoever runs the test.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool locked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                        (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!locked) ::fchmod(fd, 0555);
    const int result = DeleteOldStressResultFiles(job);
    if (locked) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::fchmod(fd, 0755);
    ::close(fd);
    if (!locked && geteuid() == 0) GTEST_SKIP() << "no folder to be locked";
    EXPECT_EQ(result, 0);
    ASSERT_EQ(channel.messages.size(), 1u);
    EXPECT_EQ(channel.messages[0].first, kMsgCannotDeleteOldOutput);
    EXPECT_EQ(channel.messages[0].second, "dam.d04");
}

TEST_F(StressResultFilesTest, TheLastSavedStepStillOfTheTimeTable) {
    // Steps 1 to 5, only 2 and 4 saved.
    const auto save = [&](int step, float time) {
        run.currentStep = step;
        p.timeSteps[static_cast<std::size_t>(step - 1)].elapsedTime = time;
        ASSERT_EQ(WriteStressStepFiles(job, Values(), StressFileOrder::Steps), 1);
    };
    save(2, 2);
    save(4, 4);
    EXPECT_EQ(FindLastSavedStressStep(p, 'd'), 5);
    p.timeSteps[3].elapsedTime = 4.5f;  // the table changed since step 4 was saved
    EXPECT_EQ(FindLastSavedStressStep(p, 'd'), 3);
}

}  // namespace vh::stress::test
