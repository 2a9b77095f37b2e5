// A transient run that goes on from a saved step: the default files of a start step, a file picked as
// the initial temperatures, a run stopped and restarted against one that was not, the starts that are
// refused, and the initial files that cannot be taken.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/thermal/solve/thermal_test_problem.h"
#include "testsupport/file_cuts.h"
#include "testsupport/same_bytes.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"
#include "thermal/solve/thermal_initial_conditions.h"
#include "thermal/solve/thermal_start.h"

namespace vh::thermal::test {

namespace {

constexpr int kSteps = 6;

// A column cooled from its surface for six days, every step saved, with a flux section near the surface.
KldProblem Cooling() {
    KldProblem kld;
    kld.analysis = {kTransient, kTwoDimensional, 0.0f, 1, 0.0f, 0};
    kld.converge = {20, 1e-6f, 10};
    for (int s = 1; s <= kSteps; ++s) kld.steps.push_back({86400.0f, 86400.0f * s});
    kld.MeshStrip(GradedPositions(1.0f, 10, 1.2f), 0.05f, 5.0f);
    kld.materials = {{1, 1, 2.0e6f, 2.0e6f, 0.3f}};
    kld.conductivity = {{{-100.0f, 2.0f}, {100.0f, 2.0f}}};
    kld.unfrozen = {{{-100.0f, 1.0f}, {100.0f, 1.0f}}};
    kld.FixColumn(0, -5.0f);
    kld.fluxSections = {{{0.05f, -0.1f, 0.05f, 0.15f}}};
    return kld;
}

// Writes the step's files, then stops the run after step `last`.
class StopAfter final : public ThermalStepResults {
  public:
    StopAfter(ThermalStepResults& files, int last) : files_(files), last_(last) {}
    int Write(const ThermalJob& job) override {
        const int written = files_.Write(job);
        if (job.run.currentStep == last_) job.channel.active.store(false);
        return written;
    }

  private:
    ThermalStepResults& files_;
    int last_;
};

std::string Name(const char* letter, int step) {
    char name[32];
    std::snprintf(name, sizeof name, "problem.%s%02d", letter, step);
    return name;
}

// Two result files alike but for the last printed digits: the same lines, words and numbers.
void ExpectSameResults(const std::string& expected, const std::string& written, const std::string& name) {
    std::istringstream a(expected), b(written);
    std::string wa, wb;
    while (a >> wa) {
        ASSERT_TRUE(b >> wb) << name << " ends early";
        char* endA = nullptr;
        char* endB = nullptr;
        const double va = std::strtod(wa.c_str(), &endA), vb = std::strtod(wb.c_str(), &endB);
        if (*endA == '\0' && *endB == '\0' && endA != wa.c_str()) {
            EXPECT_NEAR(va, vb, 1e-5 * std::fabs(va) + 1e-6) << name;
        } else {
            EXPECT_EQ(wa, wb) << name;
        }
    }
    EXPECT_FALSE(b >> wb) << name << " goes on";
}

TEST(RestartTest, ARunStoppedAtAStepAndRestartedFromItLeavesTheFilesOfAnUninterruptedRun) {
    ThermalTestRun whole;
    ASSERT_EQ(whole.Start(Cooling()), 1);

    ThermalTestRun stopped;
    StopAfter stopAfter(stopped.files, 3);
    stopped.job.results = &stopAfter;
    EXPECT_EQ(stopped.Start(Cooling()), 0);
    EXPECT_FALSE(std::filesystem::exists(stopped.File(Name("t", 4))));
    const std::string tin = vh::test::ReadWholeFile(stopped.File("problem.tin"));

    ThermalTestRun restarted;
    restarted.folder = stopped.folder;
    ASSERT_EQ(restarted.Start(Cooling(), 4), 1)
        << (restarted.channel.messages.empty() ? "" : restarted.channel.messages[0].second);
    EXPECT_EQ(restarted.run.initialFilesState, 2);
    // The initial state stays that of the run that saved the steps; the step gone on from is rewritten
    // from what was read of it, to the same bytes.
    vh::test::ExpectSameBytes(vh::test::ReadWholeFile(whole.File("problem.tin")), tin);
    EXPECT_EQ(vh::test::ReadWholeFile(restarted.File("problem.tin")), tin);
    for (int step = 1; step <= kSteps; ++step) {
        for (const char* letter : {"t", "g", "r", "j"}) {
            const std::string name = Name(letter, step);
            const std::string expected = vh::test::ReadWholeFile(whole.File(name));
            const std::string written = vh::test::ReadWholeFile(restarted.File(name));
            if (step <= 3)
                vh::test::ExpectSameBytes(expected, written);
            else
                ExpectSameResults(expected, written, name);
        }
    }
}

// A start beyond step 1 without the step before it would begin from the data file's temperatures of time
// 0: it is refused, whether the files were not saved or not chosen.
TEST(RestartTest, AStartWithoutTheStepBeforeItIsRefused) {
    ThermalTestRun saved;
    ASSERT_EQ(saved.Start(Cooling()), 1);
    struct Case {
        const char* what;
        const char* removed;  // the file taken away before Start
        bool cleared;         // the initial files cleared in Open Initial Conditions
    };
    const Case cases[] = {
        {"the step's temperatures deleted", "problem.t03", false},
        {"the initial files cleared", nullptr, true},
    };
    for (const Case& c : cases) {
        ThermalTestRun run;
        run.folder = vh::test::MakeTestFolder("thermal_restart_") + "_" + std::to_string(&c - cases);
        std::filesystem::create_directories(run.folder);
        for (const auto& entry : std::filesystem::directory_iterator(saved.folder))
            std::filesystem::copy_file(entry.path(), run.folder + "/" + entry.path().filename().string());
        if (c.removed) std::filesystem::remove(run.File(c.removed));
        ASSERT_EQ(run.Read(Cooling().Text()), 1);
        SetDefaultStartStep(run.job);
        SetThermalStartStep(run.job, 4);
        if (c.cleared) {
            run.run.initialTemperatureFile.clear();
            run.run.initialMaterialFile.clear();
            UpdateInitialFilesState(run.run);
        }
        EXPECT_EQ(PrepareThermalStart(run.job), 0) << c.what;
        ASSERT_FALSE(run.channel.messages.empty()) << c.what;
        EXPECT_EQ(run.channel.messages.back().first, 1075) << c.what;
        EXPECT_NE(run.channel.messages.back().second.find("problem.t03"), std::string::npos) << c.what;
        // Nothing of the later steps was touched.
        EXPECT_TRUE(std::filesystem::exists(run.File("problem.t05"))) << c.what;
    }
}

TEST(RestartTest, AStartStepTakesTheFilesOfTheStepBeforeItAndAPickedFileItsOwnMaterialFile) {
    ThermalTestRun saved;
    ASSERT_EQ(saved.Start(Cooling()), 1);
    ThermalJob& job = saved.job;
    EXPECT_EQ(SetThermalStartStep(job, 6), 1);
    EXPECT_EQ(saved.run.initialFilesState, 2);
    EXPECT_EQ(std::filesystem::path(saved.run.initialMaterialFile).filename(), "problem.r05");
    std::filesystem::remove(saved.File("problem.r05"));
    EXPECT_EQ(SetThermalStartStep(job, 6), 0) << "message 4005 for the missing material file";
    EXPECT_EQ(saved.run.initialFilesState, 1);
    EXPECT_EQ(SetThermalStartStep(job, 1), 1);
    EXPECT_EQ(saved.run.initialFilesState, 0);

    // A picked file of this problem must hold the step before the start step (the initial state is that
    // of step 0), at its elapsed time.
    SetThermalStartStep(job, 4);
    const struct {
        const char* name;
        int refusal;
    } picks[] = {{"problem.t03", 0}, {"problem.t02", 4031}, {"problem.g03", 4030}, {"problem.tin", 4031}};
    for (const auto& pick : picks)
        EXPECT_EQ(ThermalInitialFileRefusal(job, saved.File(pick.name)), pick.refusal) << pick.name;
    saved.problem.timeSteps[2].elapsedTime += 1.0f;  // the time table changed since the step was saved
    EXPECT_EQ(ThermalInitialFileRefusal(job, saved.File("problem.t03")), 4032);

    ChooseThermalInitialFile(job, saved.File("problem.t03"));
    EXPECT_EQ(std::filesystem::path(saved.run.initialMaterialFile).filename(), "problem.r03");
    EXPECT_EQ(saved.run.initialFilesState, 2);
    // Another problem's files beside it: its material file is not taken, whatever exists.
    std::filesystem::copy_file(saved.File("problem.t03"), saved.File("other.t03"));
    std::filesystem::copy_file(saved.File("problem.r03"), saved.File("other.r03"));
    ChooseThermalInitialFile(job, saved.File("other.t03"));
    EXPECT_TRUE(saved.run.initialMaterialFile.empty());
    EXPECT_EQ(saved.run.initialFilesState, 1);
}

// A folder with a dot in its name: another problem's step file there is not this problem's own, so the
// run writes its own initial state and copies the picked step's companions.
TEST(RestartTest, AnotherProblemsFilesInAFolderWithADotAreNotTakenForOwnResults) {
    ThermalTestRun other;
    other.folder = vh::test::MakeTestFolder("thermal_restart_") + "/proj.v2";
    std::filesystem::create_directories(other.folder);
    ASSERT_EQ(other.Start(Cooling()), 1);
    std::filesystem::rename(other.File("problem.t03"), other.File("other.t03"));
    std::filesystem::rename(other.File("problem.g03"), other.File("other.g03"));
    for (const char* gone : {"problem.tin", "problem.gin"}) std::filesystem::remove(other.File(gone));

    ThermalTestRun run;
    run.folder = other.folder;
    ASSERT_EQ(run.Read(Cooling().Text()), 1);
    SetDefaultStartStep(run.job);
    SetThermalStartStep(run.job, 4);
    ChooseThermalInitialFile(run.job, run.File("other.t03"));
    ASSERT_EQ(PrepareThermalStart(run.job), 1)
        << (run.channel.messages.empty() ? "" : run.channel.messages[0].second);
    EXPECT_TRUE(std::filesystem::exists(run.File("problem.tin")));
    vh::test::ExpectSameBytes(vh::test::ReadWholeFile(run.File("other.g03")),
                              vh::test::ReadWholeFile(run.File("problem.gin")));
}

// Every cut of the initial temperature file, and rows that are not this mesh's, are refused with the
// program's message; the whole file is taken.
TEST(RestartTest, InitialFilesThatCannotBeTakenAreRefused) {
    ThermalTestRun saved;
    ASSERT_EQ(saved.Start(Cooling()), 1);
    const std::string temperatures = vh::test::ReadWholeFile(saved.File("problem.t03"));
    const std::string materials = vh::test::ReadWholeFile(saved.File("problem.r03"));
    const std::string firstRow = "    1 -5.000000E+000";
    ASSERT_NE(temperatures.find(firstRow), std::string::npos);
    const std::size_t lastRow = temperatures.rfind("   22 ");
    ASSERT_NE(lastRow, std::string::npos);

    auto replaced = [](std::string text, const std::string& what, const std::string& by) {
        return text.replace(text.find(what), what.size(), by);
    };
    struct Case {
        std::string what, temperatures, materials;
        int message;
    };
    std::vector<Case> cases = {
        {"a temperature that is not a number", replaced(temperatures, firstRow, "    1 nan"), materials,
         1152},
        {"an infinite heat flux", replaced(temperatures, firstRow + " ", firstRow + " -inf "), materials,
         1152},
        {"a node outside the mesh", replaced(temperatures, firstRow, "   99 -5.000000E+000"), materials,
         1137},
        {"a node named twice", replaced(temperatures, "    2 ", "    1 "), materials, 1137},
        {"a larger mesh", temperatures + "   23 +1.0E+000 +0.0E+000\r\n", materials, 1137},
        {"a row without a temperature",
         replaced(temperatures,
                  temperatures.substr(0, temperatures.find("\r\n", temperatures.find(firstRow)))
                      .substr(temperatures.find(firstRow)),
                  "    1"),
         materials, 1152},
        {"a material row of another element", temperatures, replaced(materials, "    2    1", "    3    1"),
         1137},
        {"a conductivity that is not a number", temperatures,
         replaced(materials, materials.substr(materials.find("    1    1") + 25, 15), "            nan"),
         1151},
    };
    for (const std::size_t cut : vh::test::CutLengths(temperatures)) {
        const int message = cut <= temperatures.find("=====") ? 1152 : 0;
        cases.push_back({"the temperatures cut at byte " + std::to_string(cut), temperatures.substr(0, cut),
                         materials, message});
    }
    cases.push_back({"the whole files", temperatures, materials, -1});
    for (const Case& c : cases) {
        ThermalTestRun run;
        run.folder = saved.folder;
        vh::test::WriteWholeFile(run.File("problem.t03"), c.temperatures);
        vh::test::WriteWholeFile(run.File("problem.r03"), c.materials);
        ASSERT_EQ(run.Read(Cooling().Text()), 1);
        SetDefaultStartStep(run.job);
        SetThermalStartStep(run.job, 4);
        const int read = ReadThermalInitialConditions(run.job);
        if (c.message < 0) {
            EXPECT_EQ(read, 1) << c.what;
            continue;
        }
        EXPECT_EQ(read, 0) << c.what;
        ASSERT_FALSE(run.channel.messages.empty()) << c.what;
        if (c.message > 0) {
            EXPECT_EQ(run.channel.messages.back().first, c.message) << c.what;
        }
    }
}

}  // namespace

}  // namespace vh::thermal::test
