// The files around a run: which old outputs are deleted, how far saved steps still match the time table,
// and the initial-state files of a transient run.
#include "seepage/solve/run/run_files.h"

#include <filesystem>
#include <set>

#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/seepage_job.h"
#include "tests/seepage/solve/run/run_test_support.h"
#include "testsupport/locked_folder.h"

using namespace vh::seepage;

namespace {

class RunFilesTest : public SeepageRunTest {
  protected:
    // Empty files of the given names in folder, which is created.
    void CreateFiles(const std::string& folder, const std::vector<std::string>& names) {
        std::filesystem::create_directories(folder);
        for (const std::string& name : names) ASSERT_TRUE(WriteTextFile(folder + "/" + name, "x\r\n"));
    }
    static std::set<std::string> FilesIn(const std::string& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename());
        return names;
    }
    // A result file whose step line states the elapsed time as text.
    void WriteStepFile(const std::string& path, int step, const char* elapsed) {
        ASSERT_TRUE(WriteTextFile(path, "Title\r\n\r\n01/02/26\r\n12:00:00\r\n" + std::to_string(step) +
                                            "   " + elapsed + "  = Step Number, Elapsed time\r\n   \r\n"));
    }
    void SetTimeTable(const std::vector<float>& elapsed) {
        problem_.timeSteps.clear();
        for (float t : elapsed) problem_.timeSteps.push_back({1.0f, t, 1});
        problem_.timeStepCount = static_cast<int>(elapsed.size());
    }
};

// The folder and the data-file name hold characters a file search would take for a pattern; the folder
// also holds files of other problems whose names such a pattern would reach.
TEST_F(RunFilesTest, DeletesExactlyThisProblemsOutputsFromTheStartStepOn) {
    const std::vector<std::string> own = {"d*m.h00", "d*m.h01", "d*m.h04", "d*m.h05", "d*m.h07",
                                          "d*m.v07", "d*m.m10", "d*m.f05", "d*m.h",   "d*m.h1x",
                                          "d*m.hlp", "d*m.hin", "d*m.vin", "d*m.cnv", "d*m.wnd"};
    const std::vector<std::string> others = {"dam.h07", "dXm.f05", "d*m.h05.h07", "d*mm.h07", "D*M.h07"};
    const struct {
        const char* name;
        int analysisType;
        int startStep;
        std::set<std::string> deleted;
    } cases[] = {
        {"transient restart at step 5",
         kTransient,
         5,
         {"d*m.h05", "d*m.h07", "d*m.v07", "d*m.m10", "d*m.f05"}},
        {"steady state",
         kSteadyState,
         1,
         {"d*m.h01", "d*m.h04", "d*m.h05", "d*m.h07", "d*m.v07", "d*m.m10", "d*m.f05", "d*m.hin", "d*m.vin"}},
    };
    for (const auto& c : cases) {
        const std::string folder = PathOf(std::string("a.b[1]?") + std::to_string(c.analysisType));
        std::vector<std::string> all = own;
        all.insert(all.end(), others.begin(), others.end());
        CreateFiles(folder, all);
        problem_.dataFilePath = folder + "/d*m.wnd";
        problem_.analysisType = c.analysisType;
        run_.startStep = c.startStep;
        PanelLines().clear();
        ASSERT_EQ(DeleteOldOutputFiles(job_), 1) << c.name;
        std::set<std::string> expected(all.begin(), all.end());
        for (const std::string& name : c.deleted) expected.erase(name);
        EXPECT_EQ(FilesIn(folder), expected) << c.name;
        ASSERT_EQ(PanelLines().size(), c.deleted.size() + 1) << c.name;
        EXPECT_EQ(PanelLines()[0], "Deleting old output files...");
    }
}

// A link named like a stale output goes, so the new run cannot write through it; its target stays.
TEST_F(RunFilesTest, StaleOutputThatIsALinkIsRemovedNotItsTarget) {
    CreateFiles(PathOf("run"), {"dam.wnd"});
    CreateFiles(PathOf("elsewhere"), {"kept.txt"});
    std::filesystem::create_directory(PathOf("run/dam.h09"));
    std::filesystem::create_symlink(PathOf("elsewhere/kept.txt"), PathOf("run/dam.h08"));
    problem_.dataFilePath = PathOf("run/dam.wnd");
    problem_.analysisType = kTransient;
    ASSERT_EQ(DeleteOldOutputFiles(job_), 1);
    EXPECT_FALSE(std::filesystem::is_symlink(PathOf("run/dam.h08")));
    EXPECT_TRUE(Exists(PathOf("elsewhere/kept.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("run/dam.h09")));
}

// An earlier run's step that stays would be shown beside the new run's: the run is refused.
TEST_F(RunFilesTest, AnOldOutputThatCannotBeDeletedRefusesTheRun) {
    CreateFiles(PathOf("run"), {"dam.wnd", "dam.h07"});
    problem_.dataFilePath = PathOf("run/dam.wnd");
    problem_.analysisType = kTransient;
    run_.startStep = 3;
    int result = 1;
    {
        vh::test::LockedFolder locked(PathOf("run"));
        if (!locked.Locked()) GTEST_SKIP() << "no folder to be locked";
        result = DeleteOldOutputFiles(job_);
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(HasMessage(kMsgCannotDeleteOldOutput));
    EXPECT_TRUE(Exists(PathOf("run/dam.h07")));
}

TEST_F(RunFilesTest, DataFileWithoutExtensionRefusesTheRun) {
    CreateFiles(PathOf("x.y"), {"dam.h01"});
    problem_.dataFilePath = PathOf("x.y/dam");
    EXPECT_EQ(DeleteOldOutputFiles(job_), 0);
    EXPECT_TRUE(HasMessage(1074));
    EXPECT_TRUE(Exists(PathOf("x.y/dam.h01")));
}

TEST_F(RunFilesTest, StepFileMatchesTheTimeAsTheStepLineWritesIt) {
    const struct {
        const char* name;
        const char* stated;  // nullptr: no file
        float elapsed;
        int result;
    } cases[] = {
        {"same time", "+8.6400E+004", 86400.0f, 1},
        {"last digit differs", "+8.6401E+004", 86400.0f, 0},
        {"time of more than five significant digits", "+8.6402E+004", 86401.5f, 1},
        {"tiny time", "+1.2346E-004", 0.000123456f, 1},
        {"no file", nullptr, 1.0f, -1},
    };
    for (const auto& c : cases) {
        const std::string path = PathOf("case.h03");
        std::remove(path.c_str());
        if (c.stated) WriteStepFile(path, 3, c.stated);
        EXPECT_EQ(SavedStepFileMatchesTime(path, c.elapsed), c.result) << c.name;
    }
    ASSERT_TRUE(WriteTextFile(PathOf("short.h01"), "Title\r\n\r\n01/02/26\r\n"));
    EXPECT_EQ(SavedStepFileMatchesTime(PathOf("short.h01"), 0.0f), 0);
}

// Steps 1 to 3 saved, step 4 never saved, step 5 left by a run with another time table.
TEST_F(RunFilesTest, LastSavedStepSkipsUnsavedStepsAndStopsAtAStaleOne) {
    problem_.dataFilePath = PathOf("a.b/dam.wnd");
    problem_.resultBasePath = PathOf("a.b/dam");
    std::filesystem::create_directories(PathOf("a.b"));
    SetTimeTable({100.0f, 200.0f, 300.0f, 400.0f, 500.0f, 600.0f});
    WriteStepFile(PathOf("a.b/dam.h01"), 1, "+1.0000E+002");
    WriteStepFile(PathOf("a.b/dam.h02"), 2, "+2.0000E+002");
    WriteStepFile(PathOf("a.b/dam.h03"), 3, "+3.0000E+002");
    WriteStepFile(PathOf("a.b/dam.h05"), 5, "+5.5000E+002");
    WriteStepFile(PathOf("a.b/dam.h06"), 6, "+6.0000E+002");
    EXPECT_EQ(FindLastSavedStep(problem_, 'h'), 4);
    // A stale file before any saved step is passed over.
    SetTimeTable({150.0f, 200.0f});
    EXPECT_EQ(FindLastSavedStep(problem_, 'h'), 2);
    EXPECT_EQ(FindLastSavedStep(problem_, 'v'), 2);  // no velocity files at all
}

class InitialFilesTest : public RunFilesTest {
  protected:
    void SetUp() override {
        RunFilesTest::SetUp();
        std::filesystem::create_directories(PathOf("a.b"));
        const std::string data = PathOf("a.b/dam.wnd");
        std::filesystem::copy_file(Fixture("strip.wnd"), data);
        ASSERT_TRUE(PrepareRun(data));
        SetTimeTable({100.0f, 200.0f, 300.0f, 400.0f, 500.0f});
        run_.startStep = 5;
        run_.currentStep = 4;
        run_.initialConditionKind = 1;
    }
};

// The problem's own head file, however its path is written: in another case, or absolute while the data
// file was named from the current folder. The initial state of the run stays as it was.
TEST_F(InitialFilesTest, RestartFromTheProblemsOwnStepWritesNoInitialFiles) {
    ASSERT_TRUE(WriteTextFile(PathOf("a.b/dam.h04"), "step 4\r\n"));
    ASSERT_TRUE(WriteTextFile(PathOf("a.b/dam.hin"), "initial state\r\n"));
    const std::string absolute = problem_.dataFilePath;
    const std::string relative = std::filesystem::relative(absolute).string();
    ASSERT_NE(relative.front(), '/');
    const struct {
        const char* head;
        const std::string& data;
    } cases[] = {{"a.b/dam.h04", absolute}, {"a.b/DAM.h04", absolute}, {"a.b/dam.h04", relative}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.head << " " << c.data);
        problem_.dataFilePath = c.data;
        run_.initialHeadFile = PathOf(c.head);
        EXPECT_EQ(WriteInitialResultFiles(job_), 1);
        EXPECT_EQ(ReadFile(PathOf("a.b/dam.hin")), "initial state\r\n");
    }
}

// Another problem in the same folder: the paths agree up to the folder's dot, not as whole paths.
TEST_F(InitialFilesTest, InitialStateOfAnotherProblemIsWrittenWithItsStepCompanions) {
    std::filesystem::copy_file(Fixture("step12.v12"), PathOf("a.b/other.v07"));
    std::filesystem::copy_file(Fixture("step12.f12"), PathOf("a.b/other.f07"));
    run_.initialHeadFile = PathOf("a.b/other.h07");
    for (int i = 0; i < 6; ++i) problem_.nodeHeads[i] = {static_cast<float>(i) + 0.5f, 0.0f, 0.25f};
    run_.rightHandSide.assign(6, 0.0f);
    ASSERT_EQ(WriteInitialResultFiles(job_), 1);
    const std::string hin = ReadFile(PathOf("a.b/dam.hin"));
    EXPECT_NE(hin.find("\r\n4   +4.0000E+002  = Step Number, Elapsed time\r\n   \r\n"), std::string::npos);
    EXPECT_NE(hin.find("\r\n    6 +5.500000E+000 +0.000000E+000 +2.500000E-001 \r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(PathOf("a.b/dam.vin")), ReadFile(Fixture("step12.v12")));
    EXPECT_EQ(ReadFile(PathOf("a.b/dam.fin")), ReadFile(Fixture("step12.f12")));
    EXPECT_FALSE(Exists(PathOf("a.b/dam.min")));
}

TEST_F(InitialFilesTest, InitialHeadFileThatCannotBeCreatedIsReported) {
    run_.initialHeadFile = PathOf("a.b/other.h07");
    problem_.resultBasePath = PathOf("no-such-folder/dam");
    EXPECT_EQ(WriteInitialResultFiles(job_), 0);
    EXPECT_TRUE(HasMessage(1021));
}

}  // namespace
