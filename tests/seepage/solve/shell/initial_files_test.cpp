#include "seepage/solve/shell/initial_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/string_table.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/solver_problem.h"
#include "seepage/solve/shell/shell_state.h"

using namespace vh::seepage;

extern const vh::StringTable g_wendal2StringTable;

namespace {

const std::string kFixtures = std::string(VH_FIXTURES) + "/wendal2/";

class InitialFiles : public testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal2StringTable);
        ResetSolverShellState();
        problem_ = SolverProblem{};
        run_ = SeepageRunState{};
        problem_.dataFilePath = kFixtures + "problem.wnd";
        problem_.analysisType = kTransient;
        problem_.timeStepCount = 6;
        for (int i = 1; i <= 6; ++i) problem_.timeSteps.push_back(TimeStepRecord{100, 100.0f * i, 1});
    }

    SolverProblem problem_;
    SeepageRunState run_;
    SeepageRunChannel channel_;
    SeepageJob job_{problem_, run_, channel_};
};

TEST_F(InitialFiles, PickedFileMustFitTheStartStep) {
    struct Case {
        const char* file;
        char letter;
        int startStep;
        int result;
    } cases[] = {
        {"problem.h03", 'h', 5, -2},  {"problem.h03", 'h', 4, 1},
        {"problem.hin", 'h', 1, 1},   {"problem.hin", 'h', 5, -2},
        {"other.h03", 'h', 5, 1},  // another problem's file is taken as it is
        {"other.h03", 'h', 1, 1},     {"problem.txt", 'h', 4, -1},
        {"problem.h3", 'h', 4, -1},   {"problem.hx3", 'h', 4, -1},
        {"problem", 'h', 4, -1},      {"late.h03", 'h', 4, 1},  // another problem: no time test
        {"problem.u03", 'u', -1, -3},  // pore pressures: no step test, but the time must match
        {"problem.h03", 'u', -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " start " << c.startStep);
        EXPECT_EQ(ParseInitialConditionsFileName(problem_, kFixtures + c.file, problem_.dataFilePath,
                                                 c.letter, c.startStep),
                  c.result);
    }
    // Names compare without regard to case: still this problem's file, so the step is tested; so it is
    // when the data file was named from the current folder and the head file by its whole path.
    EXPECT_EQ(ParseInitialConditionsFileName(problem_, kFixtures + "problem.h03", kFixtures + "PROBLEM.WND",
                                             'h', 5),
              -2);
    const std::string relative = std::filesystem::relative(kFixtures).string() + "/problem.wnd";
    EXPECT_EQ(ParseInitialConditionsFileName(problem_, kFixtures + "problem.h03", relative, 'h', 5), -2);
    EXPECT_EQ(ParseInitialConditionsFileName(problem_, kFixtures + "problem.h03", relative, 'h', 4), 1);
    EXPECT_EQ(InitialFileRefusalMessage(-1), 4030);
    EXPECT_EQ(InitialFileRefusalMessage(-2), 4031);
    EXPECT_EQ(InitialFileRefusalMessage(-3), 4032);
}

TEST_F(InitialFiles, ElapsedTimeOfThisProblemsFileIsChecked) {
    // The same name as the data file's, holding another step's time.
    problem_.timeSteps[2].elapsedTime = 350;
    EXPECT_EQ(
        ParseInitialConditionsFileName(problem_, kFixtures + "problem.h03", problem_.dataFilePath, 'h', 4),
        -3);
}

TEST_F(InitialFiles, StartStepTakesTheSavedFilesOfTheStepBefore) {
    EXPECT_EQ(SetStartStep(job_, 5), 1);
    EXPECT_EQ(run_.currentStep, 4);
    EXPECT_EQ(GetFileTitleOrNone(run_.initialHeadFile), "problem.h04");
    EXPECT_EQ(GetFileTitleOrNone(run_.initialKFromFile), "problem.m04");
    EXPECT_EQ(run_.initialConditionKind, 2);
    EXPECT_EQ(g_solverShell.defaultInitialFilesInUse, 1);

    // Only the head file was saved: the message case, head file alone, start step kept.
    problem_.dataFilePath = kFixtures + "partial.wnd";
    EXPECT_EQ(SetStartStep(job_, 5), 0);
    EXPECT_EQ(run_.startStep, 5);
    EXPECT_EQ(GetFileTitleOrNone(run_.initialHeadFile), "partial.h04");
    EXPECT_EQ(GetFileTitleOrNone(run_.initialKFromFile), "(none)");
    EXPECT_EQ(run_.initialConditionKind, 1);
    EXPECT_EQ(g_solverShell.defaultInitialFilesInUse, 0);

    // Step 1 starts from the data file and needs no file.
    EXPECT_EQ(SetStartStep(job_, 1), 1);
    EXPECT_TRUE(run_.initialHeadFile.empty());
    EXPECT_EQ(run_.initialConditionKind, 0);
}

// What is this problem's is told by the files on disk, not by how their paths are written.
TEST(MaterialFileOfHeadFile, OnlyThisProblemsHeadFilesHaveOne) {
    const std::string absolute = kFixtures + "problem.wnd";
    const std::string relative = std::filesystem::relative(kFixtures).string() + "/problem.wnd";
    struct Case {
        const char* head;
        const std::string& data;
        const char* material;
    };
    const Case cases[] = {
        {"PROBLEM.H04", absolute, "PROBLEM.m04"},  // the same name in another case
        {"problem.hin", absolute, "problem.min"},
        {"problem.h04", relative, "problem.m04"},  // the data file named from the current folder
        {"other.h03", absolute, ""},               // another problem
        {"other.h03", relative, ""},
        {"missing.h03", absolute, ""},
        {"problem.", absolute, ""},  // nothing after the dot
        {"problem", absolute, ""},
    };
    for (const Case& c : cases) {
        const std::string expected = *c.material ? kFixtures + c.material : std::string();
        EXPECT_EQ(MaterialFileOfHeadFile(kFixtures + c.head, c.data), expected) << c.head << " " << c.data;
    }
}

TEST_F(InitialFiles, KindFollowsTheFilesOnDisk) {
    struct Case {
        const char* head;
        const char* kFrom;
        const char* pwp;
        int kind;
    } cases[] = {
        {"", "", "", 0},
        {"problem.h04", "", "", 1},
        {"problem.h04", "problem.m04", "", 2},
        {"", "", "problem.h03", 3},
        {"problem.h04", "problem.m04", "problem.h03", 4},
        {"missing.h04", "problem.m04", "", 0},  // a file that is gone does not count
    };
    for (const Case& c : cases) {
        auto path = [](const char* name) { return *name ? kFixtures + name : std::string(); };
        run_.initialHeadFile = path(c.head);
        run_.initialKFromFile = path(c.kFrom);
        run_.initialPwpFile = path(c.pwp);
        ComputeInitialConditionKind(run_);
        EXPECT_EQ(run_.initialConditionKind, c.kind) << c.head << "|" << c.kFrom << "|" << c.pwp;
    }
}

TEST_F(InitialFiles, DefaultStartStepFollowsThisProblemsHeadFile) {
    struct Case {
        const char* head;
        int kind, type, startStep;
    } cases[] = {
        {"problem.h04", 1, kTransient, 5}, {"problem.h04", 2, kTransient, 5},
        {"problem.hin", 1, kTransient, 1}, {"other.h03", 1, kTransient, 1},
        {"problem.h04", 3, kTransient, 1}, {"problem.h04", 1, kSteadyState, 0},
    };
    for (const Case& c : cases) {
        run_.initialHeadFile = kFixtures + c.head;
        run_.initialConditionKind = c.kind;
        problem_.analysisType = c.type;
        SetDefaultStartStepFromHeadFile(job_);
        EXPECT_EQ(run_.startStep, c.startStep) << c.head << " kind " << c.kind;
        EXPECT_EQ(run_.currentStep, c.startStep - 1);
    }
    // This problem's head file by its whole path, the data file named from the current folder.
    problem_.analysisType = kTransient;
    problem_.dataFilePath = std::filesystem::relative(kFixtures).string() + "/problem.wnd";
    run_.initialHeadFile = kFixtures + "problem.h04";
    run_.initialConditionKind = 1;
    SetDefaultStartStepFromHeadFile(job_);
    EXPECT_EQ(run_.startStep, 5);
    problem_.dataFilePath = kFixtures + "problem.wnd";

    // The step after the head file's must exist in the time table.
    problem_.analysisType = kTransient;
    problem_.timeStepCount = 4;
    run_.initialHeadFile = kFixtures + "problem.h04";
    run_.initialConditionKind = 1;
    SetDefaultStartStepFromHeadFile(job_);
    EXPECT_EQ(run_.startStep, 1);
}

TEST_F(InitialFiles, StartRefusedWhenSavedHeadsEndTooEarly) {
    ComposedMessageParts parts;
    EXPECT_TRUE(CheckSavedStepsBeforeStart(4, 5, kSeepageSavedStepsMessages, parts));
    EXPECT_TRUE(CheckSavedStepsBeforeStart(0, 1, kSeepageSavedStepsMessages, parts));
    ASSERT_FALSE(CheckSavedStepsBeforeStart(2, 5, kSeepageSavedStepsMessages, parts));
    EXPECT_EQ(parts.secondNumber, 3);  // names the step after the last saved one
    EXPECT_EQ(parts.firstId, 819);
    EXPECT_EQ(parts.thirdId, 818);
    ASSERT_FALSE(CheckSavedStepsBeforeStart(0, 5, kSeepageSavedStepsMessages, parts));
    EXPECT_EQ(parts.secondNumber, 0);
    EXPECT_EQ(parts.secondId, 0);
}

}  // namespace
