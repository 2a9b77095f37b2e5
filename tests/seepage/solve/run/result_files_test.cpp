// The result files and the convergence file: formats byte for byte against files checked by hand, names
// per step, and what a steady run leaves.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fe/interpolation.h"
#include "platform/base/fixed_row.h"
#include "seepage/files/result_file_layouts.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/velocities.h"
#include "seepage/solve/run/result_file_names.h"
#include "seepage/solve/run/result_file_writers.h"
#include "solvecore/ordered_rows.h"
#include "tests/seepage/solve/run/run_test_support.h"

using namespace vh::seepage;

namespace {

class ResultFilesTest : public SeepageRunTest {
  protected:
    // The two-square strip loaded in the test's folder as name.
    void LoadStrip(const std::string& name) {
        const std::string data = PathOf(name);
        std::filesystem::copy_file(Fixture("strip.wnd"), data);
        ASSERT_TRUE(PrepareRun(data));
    }
};

// The velocity records the step's file is written from, in place of those of the heads.
std::vector<GaussPointVelocityRecord> g_givenVelocities;

int GivenVelocities(const SeepageJob& job, int e, GaussPointVelocityRecord* records) {
    const int count = job.problem.elements[e].integrationOrder;
    std::copy_n(g_givenVelocities.begin() + job.run.gaussOffsets[e], count, records);
    return count;
}

// Values chosen to be exact in single precision, so every digit of the expected files is known.
void SetStepTwelveState(const SeepageJob& job) {
    SolverProblem& p = job.problem;
    SeepageRunState& run = job.run;
    p.timeSteps.assign(12, TimeStepRecord{});
    p.timeSteps[11].elapsedTime = 86400.0f;
    p.timeStepCount = 12;
    run.currentStep = 12;
    const float heads[6] = {12.5f, 11.25f, 10.0f, 12.5f, 11.25f, 10.0f};
    const float fluxes[6] = {0.125f, 0.0f, -0.375f, 0.125f, 0.0f, -0.375f};
    const float volumes[6] = {0x1p-20f, 0.0f, -1536.0f, 0x1p33f, 0.0f, -0.5f};
    for (int i = 0; i < 6; ++i) {
        p.nodeHeads[i] = {heads[i], heads[i], volumes[i]};
        run.rightHandSide[i] = fluxes[i];
    }
    const float pressures[4] = {100.5f, 50.25f, -25.125f, 0.0f};
    g_givenVelocities.assign(run.gaussPointTotal, GaussPointVelocityRecord{});
    for (int g = 0; g < 4; ++g) {
        GaussStateValue(job, 0, 0, g) = 0x1p-17f;
        GaussStateValue(job, 0, 1, g) = pressures[g];
        GaussStateValue(job, 0, 2, g) = 0.375f;
        GaussStateValue(job, 0, 3, g) = 0x1p-10f;
        GaussStateValue(job, 1, 0, g) = 1.0f;
        GaussStateValue(job, 1, 1, g) = 1000.0f;
        GaussStateValue(job, 1, 2, g) = 0.5f;
        GaussStateValue(job, 1, 3, g) = 0.0f;
        g_givenVelocities[g] = {1, g + 1, 0.5f, -0.25f, 2.0f, -1.0f};
        g_givenVelocities[4 + g] = {2, g + 1, 0x1p-17f, 0.0f, 1.0f, 0.0f};
    }
    FluxSegment first{}, second{}, third{};
    first.element = 1, first.seepage = 0.75f, first.storage = 0.125f;
    second.element = 2, second.seepage = 0.75f, second.storage = 0.125f;
    third.element = 2, third.seepage = -2.0f, third.storage = 0.5f, third.gravity = 0.25f;
    p.fluxSectionTotals.assign(2, FluxSectionTotals{});
    p.fluxSectionTotals[0] = {2, 1.5f, 0.25f, 0.0f, {first, second}};
    // A negative total: the summary is written negated, the element row as computed.
    p.fluxSectionTotals[1] = {1, -2.0f, 0.5f, 0.25f, {third}};
}

TEST_F(ResultFilesTest, WritersGiveTheHandCheckedFilesOfAStep) {
    LoadStrip("step12.wnd");
    SetStepTwelveState(job_);
    ASSERT_EQ(WriteSeepageHeadFile(job_), 1);
    ASSERT_EQ(WriteSeepageVelocityFileFrom(job_, GivenVelocities), 1);
    ASSERT_EQ(WriteSeepageMaterialFile(job_), 1);
    ASSERT_EQ(WriteSeepageFluxFile(job_), 1);
    for (const char* ending : {"h12", "v12", "m12", "f12"}) {
        EXPECT_EQ(ReadFile(PathOf(std::string("step12.") + ending)),
                  ReadFile(Fixture(std::string("step12.") + ending)))
            << ending;
    }
}

TEST_F(ResultFilesTest, FluxFileWithoutSectionsHoldsOnlyItsTitles) {
    LoadStrip("step12.wnd");
    SetStepTwelveState(job_);
    problem_.fluxSectionTotals.clear();
    ASSERT_EQ(WriteSeepageFluxFile(job_), 1);
    const std::string expected = ReadFile(Fixture("step12.f12"));
    const std::string titles = expected.substr(0, expected.find("Section     1")) +
                               "Section  Element     Total       Seepage       Storage       Gravity\r\n" +
                               std::string(71, '=') + "\r\n";
    EXPECT_EQ(ReadFile(PathOf("step12.f12")), titles);
}

TEST_F(ResultFilesTest, FileNamesCarryAtLeastTwoDigitsOfTheStep) {
    problem_.resultBasePath = "/data/a.b/dam";
    const struct {
        char letter;
        int step;
        const char* name;
    } cases[] = {{'h', 0, "/data/a.b/dam.h00"},
                 {'v', 9, "/data/a.b/dam.v09"},
                 {'m', 10, "/data/a.b/dam.m10"},
                 {'f', 100, "/data/a.b/dam.f100"},
                 {'h', 1234, "/data/a.b/dam.h1234"}};
    for (const auto& c : cases) EXPECT_EQ(SeepageResultFileName(problem_, c.letter, c.step), c.name);
    EXPECT_EQ(SeepageInitialFileName(problem_, 'v'), "/data/a.b/dam.vin");
}

// A file that cannot be made is told as one that cannot be opened, whether its folder is missing or a
// folder stands in its place, and nothing else is left behind.
TEST_F(ResultFilesTest, WriterThatCannotCreateItsFileReportsItsOwnOpenMessage) {
    LoadStrip("strip.wnd");
    const struct {
        int (*writer)(const SeepageJob&);
        const char* ending;
        int message;
    } cases[] = {{WriteSeepageHeadFile, "h00", 1021},
                 {WriteSeepageVelocityFile, "v00", 1022},
                 {WriteSeepageMaterialFile, "m00", 1023},
                 {WriteSeepageFluxFile, "f00", 1026}};
    for (const bool folderInPlace : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.ending << (folderInPlace ? " folder in place" : " no folder"));
            problem_.resultBasePath = PathOf(folderInPlace ? "strip" : "missing-folder/strip");
            if (folderInPlace) std::filesystem::create_directory(PathOf(std::string("strip.") + c.ending));
            Messages().clear();
            EXPECT_EQ(c.writer(job_), 0);
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].id, c.message);
        }
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"strip.f00", "strip.h00", "strip.m00", "strip.v00", "strip.wnd"}));
}

// Heads 10 and 8 across a strip of K = 1: a linear field, one unit of flow in at x = 0 and out at x = 2.
TEST_F(ResultFilesTest, SteadyRunLeavesTheStepZeroFilesAndTheConvergenceFile) {
    LoadStrip("strip.wnd");
    ASSERT_EQ(RunAnalysis(), 1);
    for (const char* ending : {"h00", "v00", "m00", "f00"})
        EXPECT_TRUE(Exists(PathOf(std::string("strip.") + ending)));
    EXPECT_EQ(ReadFile(PathOf("strip.cnv")), ReadFile(Fixture("strip.cnv")));

    const float expectedFlux[6] = {0.5f, 0.0f, -0.5f, 0.5f, 0.0f, -0.5f};
    for (int node = 1; node <= 6; ++node) {
        EXPECT_NEAR(Head(node), 10.0f - problem_.nodes[node - 1].x, 1e-5f);
        EXPECT_NEAR(run_.rightHandSide[node - 1], expectedFlux[node - 1], 1e-5f) << node;
    }
    // Free nodes without a boundary condition show no flux at all.
    EXPECT_EQ(run_.rightHandSide[1], 0.0f);
    EXPECT_EQ(run_.rightHandSide[4], 0.0f);
    const std::string heads = ReadFile(PathOf("strip.h00"));
    EXPECT_NE(heads.find("0   +0.0000E+000  = Step Number, Elapsed time\r\n"), std::string::npos);
    EXPECT_NE(heads.find("    2 +9.000000E+000 +0.000000E+000 +0.000000E+000 \r\n"), std::string::npos);
}

// A mesh of more elements than one thread's share: the velocity and material files still hold every
// integration point once, element after element, as the rows of each element give them.
TEST_F(ResultFilesTest, VelocityAndMaterialFilesOfManyElementsHoldTheirRowsInElementOrder) {
    const int n = 70;  // 4900 elements, more ranges of rows than one round of the threads makes
    TestProblem square = RectangleProblem(n, n, static_cast<float>(n), static_cast<float>(n));
    square.conductivityFunctions = {ConstantFunction(1e-5f)};
    for (int j = 0; j <= n; ++j) {
        // Heads that vary along both sides, so the velocities differ from element to element.
        square.nodes[RectangleNode(n, 0, j) - 1].boundaryType = 1;
        square.nodes[RectangleNode(n, 0, j) - 1].boundaryValue = 110.0f + 0.1f * static_cast<float>(j);
        square.nodes[RectangleNode(n, n, j) - 1].boundaryType = 1;
        square.nodes[RectangleNode(n, n, j) - 1].boundaryValue = 100.0f;
    }
    ASSERT_TRUE(PrepareProblem(square, "square.wnd"));
    ASSERT_EQ(RunAnalysis(), 1);
    ASSERT_GT(problem_.ElementCount(), 4 * vh::solvecore::kItemsPerRowRange);

    std::string velocities, materials;
    vh::FixedRow row;
    for (int e = 0; e < problem_.ElementCount(); ++e) {
        GaussPointVelocityRecord records[vh::fe::kMaxIntegrationPoints];
        const int count = ComputeElementVelocities(job_, e, records);
        for (int g = 0; g < count; ++g) {
            const GaussPointVelocityRecord& v = records[g];
            velocities += SeepageGaussPointRow(row, v.element, v.point, v.vx, v.vy, v.gx, v.gy);
            velocities += "\r\n";
            materials += SeepageGaussPointRow(row, e + 1, g + 1, GaussStateValue(job_, e, 1, g),
                                              GaussStateValue(job_, e, 0, g), GaussStateValue(job_, e, 3, g),
                                              GaussStateValue(job_, e, 2, g));
            materials += "\r\n";
        }
    }
    for (const auto& [ending, rows] : {std::pair{"v00", &velocities}, std::pair{"m00", &materials}}) {
        const std::string file = ReadFile(PathOf(std::string("square.") + ending));
        // The head of the file ends where the first element's rows begin.
        const std::size_t first = file.find(rows->substr(0, rows->find('\n') + 1));
        ASSERT_NE(first, std::string::npos) << ending;
        EXPECT_TRUE(file.compare(first, std::string::npos, *rows) == 0) << ending;
    }
}

}  // namespace
