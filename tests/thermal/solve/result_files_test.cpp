// The result files of solved problems read back through the display's readers: a steady slab's
// temperatures, unit fluxes and conductivities, the heat its flux sections carry, a transient step's
// section against the heat stored beyond it, and a step whose files cannot all be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/thermal/solve/thermal_test_problem.h"
#include "testsupport/locked_folder.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"
#include "thermal/files/thermal_result_readers.h"
#include "thermal/solve/thermal_initial_conditions.h"
#include "thermal/solve/thermal_messages.h"
#include "thermal/solve/thermal_result_files.h"

namespace vh::thermal::test {

namespace {

constexpr float kSlabLength = 1.0f, kSlabHeight = 0.5f, kSlabConductivity = 2.5f, kSlabFixed = 5.0f,
                kSlabFlux = 10.0f;

bool Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// A vertical line across the strip at x, drawn upwards or downwards.
std::vector<ThermalSegmentRow> Across(float x, bool upwards) {
    const float below = -0.25f, above = kSlabHeight + 0.25f;
    return {upwards ? ThermalSegmentRow{x, below, x, above} : ThermalSegmentRow{x, above, x, below}};
}

// A slab of five elements, T fixed at x = L and a flux q into the face x = 0, with a section across it
// drawn each way; the second bends inside the third element.
KldProblem Slab() {
    KldProblem kld;
    kld.MeshStrip(GradedPositions(kSlabLength, 5, 1.0f), kSlabHeight);
    kld.materials = {{1, 0, 0, 0, 0}};
    kld.conductivity = {{{-100.0f, kSlabConductivity}, {100.0f, kSlabConductivity}}};
    kld.FixColumn(5, kSlabFixed);
    kld.FluxOnEnd(0, kSlabFlux);
    kld.fluxSections = {Across(0.3f, true),
                        {{0.5f, kSlabHeight + 0.25f, 0.5f, 0.2f}, {0.5f, 0.2f, 0.55f, -0.25f}}};
    return kld;
}

// The j file's element rows: section, element, total, heat flux, storage.
struct ElementRow {
    int section, element;
    float total, heatFlux, storage;
};
std::vector<ElementRow> FluxElementRows(const std::string& path) {
    const std::string text = vh::test::ReadWholeFile(path);
    const std::size_t titles = text.find("Section  Element");
    std::vector<ElementRow> rows;
    std::size_t at = text.find("\r\n", text.find("\r\n", titles) + 2);
    while (at != std::string::npos && at + 2 < text.size()) {
        ElementRow row{};
        if (std::sscanf(text.c_str() + at + 2, "%d %d %e %e %e", &row.section, &row.element, &row.total,
                        &row.heatFlux, &row.storage) == 5)
            rows.push_back(row);
        at = text.find("\r\n", at + 2);
    }
    return rows;
}

TEST(ResultFilesTest, ASteadySlabLeavesItsFilesAndEachSectionCarriesTheAppliedFlux) {
    ThermalTestRun run;
    ASSERT_EQ(run.Start(Slab()), 1) << (run.channel.messages.empty() ? "" : run.channel.messages[0].second);
    for (const char* name : {"problem.t00", "problem.g00", "problem.r00", "problem.j00"})
        EXPECT_TRUE(Exists(run.File(name))) << name;
    EXPECT_FALSE(Exists(run.File("problem.tin"))) << "a steady run has no initial state";

    ThermalTemperatureValues t;
    std::string failed;
    ASSERT_EQ(ReadThermalTemperatureFile(run.File("problem.t00"), 12, t, failed), ResultFileRead::Read)
        << failed;
    for (int i = 0; i < 12; ++i) {
        const float exact =
            kSlabFixed + kSlabFlux * (kSlabLength - run.problem.nodes[i].x) / kSlabConductivity;
        EXPECT_NEAR(t.temperatures[i], exact, 1e-5f * exact) << "node " << i + 1;
    }
    EXPECT_NEAR(t.heatFluxes[0] + t.heatFluxes[1], kSlabFlux * kSlabHeight, 1e-4f);

    // The heat flows down the gradient at every point: q = k dT/dx.
    for (const auto& [name, values] : {std::pair{"problem.g00", kThermalGradientValues},
                                       std::pair{"problem.r00", kThermalMaterialValues}}) {
        ThermalResultInput in;
        ASSERT_TRUE(in.Open(run.File(name)));
        float time = -1;
        ASSERT_TRUE(in.ReadStepLine(time) && in.SkipThroughRule());
        EXPECT_EQ(time, 0.0f);
        ThermalPointRow row;
        int rows = 0;
        while (NextThermalPointRow(in, row, values) == 1) {
            ++rows;
            EXPECT_EQ(row.element, (rows - 1) / 4 + 1);
            EXPECT_EQ(row.point, (rows - 1) % 4 + 1);
            if (values == kThermalGradientValues) {
                EXPECT_NEAR(row.values[0], kSlabFlux, 1e-4f) << name << " row " << rows;
                EXPECT_NEAR(row.values[1], 0.0f, 1e-4f);
                EXPECT_NEAR(row.values[2], kSlabFlux / kSlabConductivity, 1e-5f);
            } else {
                EXPECT_FLOAT_EQ(row.values[1], kSlabConductivity) << name << " row " << rows;
            }
        }
        EXPECT_EQ(rows, 20) << name;
    }

    std::vector<float> totals(2, 0.0f);
    ASSERT_EQ(ReadThermalFluxTotals(run.File("problem.j00"), totals, failed), ResultFileRead::Read) << failed;
    for (float total : totals) EXPECT_NEAR(total, kSlabFlux * kSlabHeight, 1e-4f);
    // Drawn the other way, a section's crossings change sign; the storage of a steady state is none.
    const std::vector<ElementRow> rows = FluxElementRows(run.File("problem.j00"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].element, 2);
    EXPECT_EQ(rows[1].element, 3);
    EXPECT_NEAR(rows[0].heatFlux, -rows[1].heatFlux, 1e-4f);
    EXPECT_NEAR(std::fabs(rows[0].heatFlux), kSlabFlux * kSlabHeight, 1e-4f);
    for (const ElementRow& row : rows) EXPECT_EQ(row.storage, 0.0f);
}

TEST(ResultFilesTest, AProblemWithoutFluxSectionsWritesNoHeatFluxFile) {
    KldProblem kld = Slab();
    kld.fluxSections.clear();
    ThermalTestRun run;
    ASSERT_EQ(run.Start(kld), 1);
    EXPECT_TRUE(Exists(run.File("problem.g00")));
    EXPECT_FALSE(Exists(run.File("problem.j00")));
}

// Insulated beyond the section, the heat crossing it in a step is the heat the nodes beyond it store: the
// rows of the consistent capacity matrix of the strip's rectangles, times the change of temperature.
TEST(ResultFilesTest, TheHeatThroughASectionOfATransientStepIsTheHeatStoredBeyondIt) {
    constexpr float kCapacity = 2.0e6f, kStep = 20000.0f, kWidth = 0.1f, kStripHeight = 0.1f;
    KldProblem kld;
    kld.analysis = {kTransient, kTwoDimensional, 0.0f, 1, 0.0f, 0};
    kld.converge = {20, 1e-6f, 10};
    kld.steps = {{kStep, kStep}};
    kld.MeshStrip(GradedPositions(10 * kWidth, 10, 1.0f), kStripHeight, 0.0f);
    kld.materials = {{1, 1, kCapacity, kCapacity, 0.3f}};
    kld.conductivity = {{{-100.0f, 2.0f}, {100.0f, 2.0f}}};
    kld.unfrozen = {{{-100.0f, 1.0f}, {100.0f, 1.0f}}};
    kld.FixColumn(0, 10.0f);
    kld.fluxSections = {Across(0.15f, true)};
    ThermalTestRun run;
    ASSERT_EQ(run.Start(kld), 1) << (run.channel.messages.empty() ? "" : run.channel.messages[0].second);
    ASSERT_TRUE(Exists(run.File("problem.tin")));

    // Node 2i + 1 and 2i + 2 lie at x = i w; every node started at 0.
    const auto& nodes = run.problem.nodes;
    auto change = [&](int node) { return double{run.problem.temperatures[node - 1].current}; };
    double stored = 0;  // per second, at the nodes beyond x = 0.2
    for (int e = 0; e < 10; ++e) {
        const int corners[4] = {2 * e + 1, 2 * e + 2, 2 * e + 3, 2 * e + 4};
        for (int a : corners) {
            if (nodes[a - 1].x < 0.2f - 1e-6f) continue;
            for (int b : corners) {
                const double factor =
                    (nodes[a - 1].x == nodes[b - 1].x ? 2 : 1) * (nodes[a - 1].y == nodes[b - 1].y ? 2 : 1);
                stored += kCapacity * kWidth * kStripHeight / 36 * factor * change(b) / kStep;
            }
        }
    }
    ASSERT_GT(stored, 0.0);
    const std::vector<ElementRow> rows = FluxElementRows(run.File("problem.j01"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].element, 2);
    EXPECT_NEAR(std::fabs(rows[0].heatFlux), stored, 1e-4 * stored);
    EXPECT_NE(rows[0].storage, 0.0f);
    std::vector<float> totals(1, 0.0f);
    std::string failed;
    ASSERT_EQ(ReadThermalFluxTotals(run.File("problem.j01"), totals, failed), ResultFileRead::Read) << failed;
    EXPECT_GT(totals[0], 0.0f);
}

// The heat-flux file cannot take its place (a folder stands there): the step fails, none of its files is
// left, and the run ends.
TEST(ResultFilesTest, AStepWhoseFilesCannotAllBeWrittenLeavesNone) {
    ThermalTestRun run;
    run.folder = vh::test::MakeTestFolder("thermal_results_");
    ASSERT_EQ(::mkdir(run.File("problem.j00").c_str(), 0755), 0);
    EXPECT_EQ(run.Start(Slab()), 0);
    ASSERT_FALSE(run.channel.messages.empty());
    EXPECT_EQ(run.channel.messages.back().first, 1026);
    for (const char* name : {"problem.t00", "problem.g00", "problem.r00"})
        EXPECT_FALSE(Exists(run.File(name))) << name;
}

// A steady state solved again where its files cannot all be written (a full disk, a folder in the place
// of one) keeps the earlier run's results whole, its convergence file with them, and names the file.
TEST(ResultFilesTest, ASteadyStateThatCannotWriteItsFilesKeepsTheEarlierResults) {
    const char* const earlier[] = {"problem.t00", "problem.g00", "problem.r00", "problem.cnp"};
    for (const char* blocked : {"problem.t00", "problem.j00", "problem.r00"}) {
        ThermalTestRun run;
        run.folder = vh::test::MakeTestFolder("thermal_kept_");
        for (const char* name : earlier) {
            if (std::string(name) != blocked) vh::test::WriteWholeFile(run.File(name), "earlier run");
        }
        ASSERT_EQ(::mkdir(run.File(blocked).c_str(), 0755), 0);
        EXPECT_EQ(run.Start(Slab()), 0) << blocked;
        ASSERT_FALSE(run.channel.messages.empty()) << blocked;
        EXPECT_NE(run.channel.messages.back().second.find(run.File(blocked)), std::string::npos)
            << blocked << ": " << run.channel.messages.back().second;
        for (const char* name : earlier) {
            if (std::string(name) != blocked) {
                EXPECT_EQ(vh::test::ReadWholeFile(run.File(name)), "earlier run") << blocked << ": " << name;
            }
        }
        for (const auto& entry : std::filesystem::directory_iterator(run.folder))
            EXPECT_NE(entry.path().extension(), ".tmp") << blocked << ": " << entry.path();
    }
}

// A run that fails before it saves a step leaves nothing of itself that could be taken for its results:
// neither the initial state nor the convergence file. One that saved a step keeps both with the step.
TEST(ResultFilesTest, ARunThatFailsBeforeItsFirstSavedStepLeavesNoInitialStateOrConvergenceFile) {
    struct Case {
        const char* what;
        int kind;
        const char* blocked;  // a folder in the place of this step file fails its step
        std::vector<std::string> left, gone;
    };
    const Case cases[] = {
        {"a steady state", kSteadyState, "problem.j00", {}, {"problem.cnp", "problem.t00"}},
        {"a transient run failing at its first step",
         kTransient,
         "problem.j01",
         {},
         {"problem.tin", "problem.cnp", "problem.t01"}},
        {"a transient run failing at its second step",
         kTransient,
         "problem.j02",
         {"problem.tin", "problem.cnp", "problem.t01", "problem.j01"},
         {"problem.t02"}},
    };
    for (const Case& c : cases) {
        KldProblem kld = Slab();
        kld.analysis.kind = c.kind;
        if (c.kind == kTransient) {
            kld.materials = {{1, 1, 2.0e6f, 2.0e6f, 0.3f}};
            kld.unfrozen = {{{-100.0f, 1.0f}, {100.0f, 1.0f}}};
            kld.steps = {{1.0f, 1.0f}, {1.0f, 2.0f}};
        }
        ThermalTestRun run;
        run.folder = vh::test::MakeTestFolder("thermal_failed_") + "/" + std::to_string(&c - cases);
        std::filesystem::create_directories(run.folder);
        ASSERT_EQ(::mkdir(run.File(c.blocked).c_str(), 0755), 0);
        EXPECT_EQ(run.Start(kld), 0) << c.what;
        for (const std::string& name : c.left) EXPECT_TRUE(Exists(run.File(name))) << c.what << ": " << name;
        for (const std::string& name : c.gone) EXPECT_FALSE(Exists(run.File(name))) << c.what << ": " << name;
    }
}

// Before a run only the files it writes again, or makes stale, go: a transient restart at step 5 takes
// the step files from 5 on; a steady state every step file but step 0's, and the initial state. Names the
// run never writes stay, whatever they begin with.
TEST(ResultFilesTest, ARunDeletesOnlyTheOutputsItReplaces) {
    const char* const present[] = {"problem.t04", "problem.t05", "problem.g05", "problem.r12", "problem.j100",
                                   "problem.t00", "problem.tin", "problem.gin", "problem.jin", "problem.t5x",
                                   "problem.tab", "problem.cnp", "other.t05"};
    struct Case {
        const char* what;
        int kind;
        std::vector<std::string> gone;
    };
    const Case cases[] = {
        {"a transient restart at step 5",
         kTransient,
         {"problem.t05", "problem.g05", "problem.r12", "problem.j100"}},
        {"a steady state",
         kSteadyState,
         {"problem.t04", "problem.t05", "problem.g05", "problem.r12", "problem.j100", "problem.tin",
          "problem.gin", "problem.jin"}},
    };
    for (const Case& c : cases) {
        KldProblem kld = Slab();
        kld.analysis.kind = c.kind;
        if (c.kind == kTransient) kld.steps = {{1.0f, 1.0f}};
        ThermalTestRun run;
        run.folder = vh::test::MakeTestFolder("thermal_delete_") + "/" + std::to_string(c.kind);
        std::filesystem::create_directories(run.folder);
        for (const char* name : present) vh::test::WriteWholeFile(run.File(name), "");
        std::filesystem::create_directory(run.File("problem.t06"));  // a folder is never deleted
        ASSERT_EQ(run.Read(kld.Text()), 1);
        SetDefaultStartStep(run.job);
        run.run.startStep = c.kind == kTransient ? 5 : 0;
        ASSERT_EQ(DeleteOldThermalOutputs(run.job), 1) << c.what;
        for (const char* name : present) {
            const bool deleted = std::find(c.gone.begin(), c.gone.end(), name) != c.gone.end();
            EXPECT_EQ(Exists(run.File(name)), !deleted) << c.what << ": " << name;
        }
        EXPECT_TRUE(Exists(run.File("problem.t06"))) << c.what;
        // The panel tells each file deleted, after its heading.
        ASSERT_EQ(run.channel.panel.size(), c.gone.size() + 1) << c.what;
        for (const std::string& name : c.gone)
            EXPECT_NE(std::find(run.channel.panel.begin(), run.channel.panel.end(), name),
                      run.channel.panel.end())
                << c.what << ": " << name;
    }
}

// An earlier run's step that stays would be shown beside the new run's: the run is refused, naming it.
TEST(ResultFilesTest, AnOldOutputThatCannotBeDeletedRefusesTheRun) {
    KldProblem kld = Slab();
    kld.analysis.kind = kTransient;
    kld.steps = {{1.0f, 1.0f}};
    ThermalTestRun run;
    run.folder = vh::test::MakeTestFolder("thermal_kept_output_");
    vh::test::WriteWholeFile(run.File("problem.t05"), "");
    ASSERT_EQ(run.Read(kld.Text()), 1);
    run.run.startStep = 5;
    int result = 1;
    {
        vh::test::LockedFolder locked(run.folder);
        if (!locked.Locked()) GTEST_SKIP() << "no folder to be locked";
        result = DeleteOldThermalOutputs(run.job);
    }
    EXPECT_EQ(result, 0);
    ASSERT_EQ(run.channel.messages.size(), 1u);
    EXPECT_EQ(run.channel.messages[0].first, kMsgCannotDeleteOldOutput);
    EXPECT_EQ(run.channel.messages[0].second, "problem.t05");
    EXPECT_TRUE(Exists(run.File("problem.t05")));
}

}  // namespace

}  // namespace vh::thermal::test
