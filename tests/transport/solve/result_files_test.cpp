// The saved steps' result files of a run over the strip, read back by the display's readers into the
// run's own values; a step not saved has none; a run stopped or failing while it writes a step leaves none
// of that step's files and no temporary file, and the earlier steps' files whole; and the old outputs a
// start deletes from its start step on; the initial-state files a run writes, or keeps when it goes on from
// a step of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "tests/transport/solve/transport_test_problem.h"
#include "testsupport/locked_folder.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"
#include "transport/files/transport_result_readers.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_result_files.h"
#include "transport/solve/transport_start.h"

extern const vh::StringTable g_mirren2StringTable;

namespace vh::transport::test {

namespace {

// The result files, with the run stopped before step `stopAt` is written.
class StoppingFiles final : public TransportStepResults {
  public:
    int Write(const TransportJob& job) override {
        if (job.run.currentStep == stopAt) job.channel.active.store(false);
        return files.Write(job);
    }
    TransportResultFiles files;
    int stopAt = 0;
};

class TransportResultFilesRun : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::UseCNumberFormat();
        folder_ = vh::test::MakeTestFolder("transport_run_files_");
        strip_.columns = EvenColumns(1.0, 0.1);
        strip_.steps = 4;
        strip_.dt = 0.05;
        problem_ = MakeStripProblem(strip_);
        problem_.dataFilePath = folder_ + "/strip.mrn";
        problem_.basePath = folder_ + "/strip";
        problem_.title = "Strip";
        problem_.timeSteps[2].saveFlag = 0;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string File(const char* name) const { return folder_ + "/" + name; }
    int FilesInFolder() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++n;
        return n;
    }

    std::string folder_;
    Strip strip_;
    TransportProblem problem_;
};

TEST_F(TransportResultFilesRun, EverySavedStepsFilesHoldTheRunsValues) {
    TransportFluxSection section;
    section.lines.push_back({0.55f, -0.5f, 0.55f, 0.5f});  // across the strip, upwards
    problem_.fluxSections.push_back(section);
    UniformFlow flow = FlowOf(strip_, problem_);
    RecordingChannel channel;
    TransportResultFiles files;
    ASSERT_EQ(RunProblem(problem_, flow, channel, 1, &files), 1);
    for (const char* name : {"strip.c01", "strip.n02", "strip.k04", "strip.b04", "strip.q04", "strip.c04"})
        EXPECT_TRUE(std::filesystem::exists(File(name))) << name;
    for (const char* name : {"strip.c03", "strip.n03", "strip.q03"})
        EXPECT_FALSE(std::filesystem::exists(File(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(File("strip.cnc")));
    // Five files of each of the three saved steps, and the convergence file.
    EXPECT_EQ(FilesInFolder(), 3 * 5 + 1);

    TransportConcentrationValues values;
    std::string failed;
    ASSERT_EQ(ReadTransportConcentrationFile(File("strip.c04"), problem_.NodeCount(), values, failed),
              ResultFileRead::Read)
        << failed;
    EXPECT_FLOAT_EQ(values.elapsedTime, problem_.timeSteps[3].elapsedTime);
    for (int i = 0; i < problem_.NodeCount(); ++i) {
        const double c = problem_.concentrations[static_cast<std::size_t>(i)].current;
        EXPECT_NEAR(values.nodes[static_cast<std::size_t>(i)][kColumnConcentration], c, 1e-6 + 1e-6 * c) << i;
    }

    TransportResultInput in;
    TransportFileHead head;
    ASSERT_EQ(OpenTransportResultFile(in, File("strip.k04"), TransportResultKind::Dispersion, head, failed),
              ResultFileRead::Read)
        << failed;
    TransportPointRow row;
    ASSERT_EQ(NextTransportPointRow(in, TransportResultKind::Dispersion, row, 6), 1) << in.Line();
    EXPECT_EQ(row.element, 1);
    EXPECT_NEAR(row.reals[0], strip_.darcyVelocity, 1e-7);
    EXPECT_NEAR(row.reals[2], strip_.waterContent, 1e-7);
    // Dxx of the longitudinal dispersivity along the flow.
    EXPECT_GT(row.reals[3], row.reals[4]);

    std::vector<TransportSectionFluxes> fluxes;
    ASSERT_EQ(ReadTransportFluxFile(File("strip.q04"), 1, fluxes, failed), ResultFileRead::Read) << failed;
    EXPECT_GT(fluxes[0][0], 0);

    TransportFileHead massHead;
    TransportResultInput massIn;
    ASSERT_EQ(OpenTransportResultFile(massIn, File("strip.b04"), TransportResultKind::Mass, massHead, failed),
              ResultFileRead::Read)
        << failed;
    EXPECT_GT(massHead.fluidMass, 0);
    EXPECT_EQ(massHead.solidMass, 0);
}

TEST_F(TransportResultFilesRun, AStepStoppedOrFailingWhileWrittenLeavesNoneOfItsFiles) {
    struct Case {
        const char* name;
        bool stop;  // else the concentration file's place is a folder
    };
    for (const Case& c : {Case{"stopped", true}, Case{"place taken", false}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        problem_ = MakeStripProblem(strip_);
        problem_.dataFilePath = folder_ + "/strip.mrn";
        problem_.basePath = folder_ + "/strip";
        if (!c.stop) std::filesystem::create_directory(File("strip.c02"));
        UniformFlow flow = FlowOf(strip_, problem_);
        RecordingChannel channel;
        StoppingFiles files;
        files.stopAt = c.stop ? 2 : 0;
        EXPECT_EQ(RunProblem(problem_, flow, channel, 1, &files), 0);
        EXPECT_TRUE(std::filesystem::exists(File("strip.c01")));
        EXPECT_TRUE(std::filesystem::exists(File("strip.b01")));
        for (const char* name : {"strip.n02", "strip.k02", "strip.b02"})
            EXPECT_FALSE(std::filesystem::exists(File(name))) << name;
        // Step 1's four files, the convergence file and the folder in the concentration file's place.
        EXPECT_EQ(FilesInFolder(), c.stop ? 5 : 6);
        if (c.stop) {
            EXPECT_TRUE(channel.messages.empty());
        } else {
            ASSERT_FALSE(channel.messages.empty());
            EXPECT_EQ(channel.messages.back().id, kMsgCannotOpenConcentrationFile);
        }
    }
}

// The panel's lines and the messages of a deletion before a run.
class PanelChannel final : public TransportRunChannel {
  public:
    void ShowMessage(int id, std::string_view) override { messages.push_back(id); }
    void PanelLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<int> messages;
    std::vector<std::string> lines;
};

TEST(TransportOldOutputs, AStartAtAStepDeletesItsAnalysisFilesFromThatStepOnAndNothingElse) {
    struct Case {
        const char* folder;  // within the test folder; a dot in a folder's name is no extension
        int analysis;
        std::vector<std::string> deleted;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"plain",
         kAdvectionDispersion,
         {"site.c04", "site.b04", "site.q05", "site.n123", "site.k10"},
         {"site.c03", "site.cin", "site.cnc", "site.kin", "site.p04", "site.a05", "site2.c04", "site.c4x",
          "other.c05"}},
        {"run.1", kAdvectionDispersion, {"site.c04", "site.k07"}, {"site.c03", "site.cin", "site.p07"}},
        {"tracks", kParticleTracking, {"site.p04", "site.a05"}, {"site.p03", "site.pin", "site.c04"}},
    };
    const std::string root = vh::test::MakeTestFolder("transport_old_outputs_");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = root + "/" + c.folder;
        std::filesystem::create_directories(folder);
        for (const auto* names : {&c.deleted, &c.kept})
            for (const std::string& name : *names) vh::test::WriteWholeFile(folder + "/" + name, "x\r\n");
        TransportProblem problem;
        problem.dataFilePath = folder + "/site.mrn";
        problem.analysisKind = c.analysis;
        TransportRunState run;
        run.startStep = 4;
        PanelChannel channel;
        TransportJob job(problem, run, channel);
        ASSERT_EQ(DeleteOldTransportOutputs(job), 1);
        for (const std::string& name : c.deleted)
            EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
        for (const std::string& name : c.kept)
            EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
        ASSERT_EQ(channel.lines.size(), c.deleted.size() + 1);
        EXPECT_TRUE(channel.messages.empty());
    }
    // A data file whose name has no '.'.
    TransportProblem problem;
    problem.dataFilePath = root + "/run.1/site";
    TransportRunState run;
    PanelChannel channel;
    TransportJob job(problem, run, channel);
    EXPECT_EQ(DeleteOldTransportOutputs(job), 0);
    EXPECT_EQ(channel.messages, std::vector<int>{kMsgInvalidDataFileName});
    std::filesystem::remove_all(root);
}

// An earlier run's step that stays would be listed by the display beside the new run's: the start is
// refused, naming it, before the new run writes anything.
TEST(TransportOldOutputs, AnOldOutputThatCannotBeDeletedRefusesTheStart) {
    const std::string folder = vh::test::MakeTestFolder("transport_kept_output_");
    vh::test::WriteWholeFile(folder + "/site.c05", "x\r\n");
    TransportProblem problem;
    problem.dataFilePath = folder + "/site.mrn";
    TransportRunState run;
    run.startStep = 4;
    PanelChannel channel;
    TransportJob job(problem, run, channel);
    int result = 1;
    {
        vh::test::LockedFolder locked(folder);
        if (!locked.Locked()) GTEST_SKIP() << "no folder to be locked";
        result = WriteTransportStartFiles(job, {});
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(channel.messages, std::vector<int>{kMsgCannotDeleteOldOutput});
    EXPECT_TRUE(std::filesystem::exists(folder + "/site.c05"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/site.cin"));
    std::filesystem::remove_all(folder);
}

TEST(TransportInitialFiles, TheInitialStateIsWrittenUnlessTheRunGoesOnFromThisProblemsOwnStep) {
    struct Case {
        const char* folder;  // within the test folder
        const char* chosen;  // in the folder, "" none
        int startStep;
        bool written;  // .cin
        std::vector<std::string> copies;
    };
    const Case cases[] = {
        {"fresh", "", 1, true, {}},
        {"own", "site.c05", 6, false, {}},
        {"own case", "SITE.c05", 6, false, {}},
        {"other", "other.c05", 6, true, {"site.bin", "site.kin"}},
        // A dot in the folder's name is no extension: the chosen file is another problem's.
        {"run.1", "other.c05", 6, true, {"site.bin", "site.kin"}},
    };
    const std::string root = vh::test::MakeTestFolder("transport_initial_files_");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = root + "/" + c.folder;
        std::filesystem::create_directories(folder);
        for (const char* name : {"site.c05", "SITE.c05", "other.c05", "other.b05", "other.k05"})
            vh::test::WriteWholeFile(folder + "/" + name, std::string(name) + "\r\n");
        Strip strip;
        strip.columns = EvenColumns(0.3, 0.1);
        strip.steps = 8;
        TransportProblem problem = MakeStripProblem(strip);
        problem.dataFilePath = folder + "/site.mrn";
        problem.basePath = folder + "/site";
        for (std::size_t i = 0; i < problem.concentrations.size(); ++i)
            problem.concentrations[i].current = 0.125 * static_cast<double>(i);
        TransportRunState run;
        run.startStep = c.startStep;
        RecordingChannel channel;
        channel.active.store(true);
        TransportJob job(problem, run, channel);
        InitialStateChoice choice;
        if (*c.chosen) choice.concentrationFile = folder + "/" + c.chosen;
        ASSERT_EQ(WriteTransportInitialFiles(job, choice), 1);
        EXPECT_TRUE(channel.messages.empty());
        ASSERT_EQ(std::filesystem::exists(folder + "/site.cin"), c.written);
        for (const char* copy : {"site.bin", "site.qin", "site.nin", "site.kin"}) {
            const bool expected = std::find(c.copies.begin(), c.copies.end(), copy) != c.copies.end();
            EXPECT_EQ(std::filesystem::exists(folder + "/" + copy), expected) << copy;
        }
        if (!c.copies.empty()) {
            EXPECT_EQ(vh::test::ReadWholeFile(folder + "/site.bin"), "other.b05\r\n");
        }
        if (!c.written) continue;
        TransportConcentrationValues values;
        std::string failed;
        ASSERT_EQ(ReadTransportConcentrationFile(folder + "/site.cin", problem.NodeCount(), values, failed),
                  ResultFileRead::Read)
            << failed;
        const float startTime = c.startStep > 1 ? problem.timeSteps[4].elapsedTime : 0.0f;
        EXPECT_FLOAT_EQ(values.elapsedTime, startTime);
        for (int i = 0; i < problem.NodeCount(); ++i)
            EXPECT_FLOAT_EQ(values.nodes[static_cast<std::size_t>(i)][kColumnConcentration], 0.125f * i) << i;
    }
    std::filesystem::remove_all(root);
}

// The companions of another problem's step: one the chosen file lacks leaves no copy of an earlier run's
// start (which the display would take for this run's), and one that cannot be copied is said in the panel
// while the run goes on.
TEST(TransportInitialFiles, ACompanionNotCopiedIsSaidAndNoEarlierCopyStays) {
    const std::string folder = vh::test::MakeTestFolder("transport_companions_");
    for (const char* name : {"other.c05", "other.b05", "other.k05", "site.qin"})
        vh::test::WriteWholeFile(folder + "/" + name, std::string(name) + "\r\n");
    std::filesystem::create_directory(folder + "/site.kin");  // no file can take its place
    Strip strip;
    strip.columns = EvenColumns(0.3, 0.1);
    strip.steps = 8;
    TransportProblem problem = MakeStripProblem(strip);
    problem.dataFilePath = folder + "/site.mrn";
    problem.basePath = folder + "/site";
    TransportRunState run;
    run.startStep = 6;
    PanelChannel channel;
    channel.active.store(true);
    TransportJob job(problem, run, channel);
    InitialStateChoice choice;
    choice.concentrationFile = folder + "/other.c05";
    vh::SetActiveStringTable(&g_mirren2StringTable);  // the panel line's text
    const int result = WriteTransportInitialFiles(job, choice);
    vh::SetActiveStringTable(nullptr);
    ASSERT_EQ(result, 1);
    EXPECT_TRUE(channel.messages.empty());
    EXPECT_EQ(vh::test::ReadWholeFile(folder + "/site.bin"), "other.b05\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/site.qin"));
    EXPECT_EQ(channel.lines,
              std::vector<std::string>{"This file of the initial step could not be copied: other.k05"});
    std::filesystem::remove_all(folder);
}

TEST(TransportFailedRun, ARunFailingBeforeASavedStepTakesTheInitialStateItWroteWithIt) {
    struct Case {
        const char* name;
        const char* chosen;  // "" none
        int startStep;
        bool savedStep;  // the run saved its start step before it failed
        bool removed;
    };
    const Case cases[] = {
        {"fresh run", "", 1, false, true},
        {"from another problem", "other.c05", 6, false, true},
        {"a step saved", "", 1, true, false},
        {"from its own step", "site.c05", 6, false, false},
    };
    const std::string root = vh::test::MakeTestFolder("transport_failed_run_");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"site.cin", "site.bin", "site.kin", "site.c05", "site.cnc"})
            vh::test::WriteWholeFile(root + "/" + name, "x\r\n");
        if (c.savedStep)
            vh::test::WriteWholeFile(
                root + "/site.c" + (c.startStep < 10 ? "0" : "") + std::to_string(c.startStep), "x\r\n");
        TransportProblem problem;
        problem.dataFilePath = root + "/site.mrn";
        problem.basePath = root + "/site";
        TransportRunState run;
        run.startStep = c.startStep;
        run.currentStep = c.startStep;
        RecordingChannel channel;
        TransportJob job(problem, run, channel);
        InitialStateChoice choice;
        if (*c.chosen) choice.concentrationFile = root + "/" + c.chosen;
        RemoveOutputsOfFailedTransportRun(job, choice);
        for (const char* name : {"site.cin", "site.bin", "site.kin"})
            EXPECT_NE(std::filesystem::exists(root + "/" + name), c.removed) << name;
        // Earlier steps and the convergence file are not the initial state.
        EXPECT_TRUE(std::filesystem::exists(root + "/site.c05"));
        EXPECT_TRUE(std::filesystem::exists(root + "/site.cnc"));
        std::filesystem::remove(root + "/site.c01");
    }
    std::filesystem::remove_all(root);
}

}  // namespace

}  // namespace vh::transport::test
