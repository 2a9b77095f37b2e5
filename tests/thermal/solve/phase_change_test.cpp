// Freezing of a column against Neumann's closed form of the two-phase problem, and the energy balance of
// its steps: the heat that leaves through the surface is the sensible heat and the latent heat of the water
// that froze, no more.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "numerics/function_spline.h"
#include "tests/thermal/solve/thermal_test_problem.h"
#include "thermal/solve/thermal_drivers.h"
#include "thermal/solve/thermal_run_setup.h"

namespace vh::thermal::test {

namespace {

constexpr double kDay = 86400.0;
constexpr float kFrozenK = 2.0f, kUnfrozenK = 1.5f;
constexpr float kFrozenC = 1.9e6f, kUnfrozenC = 2.5e6f;
constexpr float kLatentOfWater = 3.34e8f, kWaterContent = 0.3f;  // 1.002e8 J/m3 of ground
constexpr float kSurface = -10.0f, kGround = 5.0f;
constexpr float kHeight = 0.01f;

// Neumann's lambda: the root of the heat balance at the front, by bisection.
double NeumannLambda() {
    const double af = kFrozenK / kFrozenC, au = kUnfrozenK / kUnfrozenC, nu = std::sqrt(af / au);
    const double latent = static_cast<double>(kLatentOfWater) * kWaterContent;
    auto balance = [&](double l) {
        return std::exp(-l * l) / std::erf(l) -
               (kUnfrozenK / kFrozenK) * nu * kGround / -kSurface * std::exp(-l * l * nu * nu) /
                   std::erfc(l * nu) -
               l * std::sqrt(M_PI) * latent / (kFrozenC * -kSurface);
    };
    double a = 0.01, b = 2.0;
    for (int i = 0; i < 200; ++i) {
        const double m = (a + b) / 2;
        (balance(a) * balance(m) <= 0 ? b : a) = m;
    }
    return (a + b) / 2;
}

double NeumannFront(double seconds) {
    return 2 * NeumannLambda() * std::sqrt(kFrozenK / kFrozenC * seconds);
}

// The column: 6 m of elements growing from 2 mm at the frozen surface, the unfrozen water falling from all
// to none between 0 and -0.1 degrees.
KldProblem FreezingColumn(double days, double stepDays) {
    KldProblem kld;
    kld.analysis = {kTransient, kTwoDimensional, kLatentOfWater, 1, 0.0f, 0};
    kld.converge = {200, 1e-4f, 20};
    const int steps = static_cast<int>(std::lround(days / stepDays));
    for (int s = 1; s <= steps; ++s)
        kld.steps.push_back({static_cast<float>(stepDays * kDay), static_cast<float>(s * stepDays * kDay)});
    kld.MeshStrip(GradedPositions(6.0f, 160, 1.03f), kHeight, kGround);
    kld.materials = {{1, 1, kFrozenC, kUnfrozenC, kWaterContent}};
    kld.conductivity = {{{-20.0f, kFrozenK}, {-0.1f, kFrozenK}, {0.0f, kUnfrozenK}, {20.0f, kUnfrozenK}}};
    kld.unfrozen = {{{-20.0f, 0.0f}, {-0.1f, 0.0f}, {0.0f, 1.0f}, {20.0f, 1.0f}}};
    kld.FixColumn(0, kSurface);
    return kld;
}

// The depth of the 0 degree isotherm along the column's lower edge.
double FrontDepth(const ThermalProblem& p) {
    for (std::size_t i = 0; i + 2 < p.nodes.size(); i += 2) {
        const double a = p.temperatures[i].current, b = p.temperatures[i + 2].current;
        if (a < 0 && b >= 0) return p.nodes[i].x + (p.nodes[i + 2].x - p.nodes[i].x) * (-a) / (b - a);
    }
    return -1;
}

struct StepRecord {
    double time = 0;
    double front = 0;
    double surfaceHeat = 0;  // heat that entered through the surface in the step
    double stored = 0;       // sensible and latent heat gained by the column in the step
};

// Records every step: the front, and both sides of its heat balance, the stored heat summed by the test at
// the 2 x 2 Gauss points of each element from the nodal temperatures before and after the step.
class StepRecorder final : public ThermalStepResults {
  public:
    int Write(const ThermalJob& job) override {
        const ThermalProblem& p = job.problem;
        StepRecord record;
        record.time = job.ElapsedTime();
        record.front = FrontDepth(p);
        record.surfaceHeat =
            (static_cast<double>(job.run.rightHandSide[0]) + job.run.rightHandSide[1]) * job.Increment();
        const SolverFunction& unfrozen = p.unfrozenFunctions[0];
        auto water = [&](double t) {
            const float u = vh::numerics::EvaluateFunctionSpline(
                unfrozen.points.data(), static_cast<int>(unfrozen.points.size()), static_cast<float>(t));
            return std::clamp(static_cast<double>(u), 0.0, 1.0);
        };
        for (std::size_t i = 0; i + 2 < p.nodes.size(); i += 2) {
            const double x0 = p.nodes[i].x, width = p.nodes[i + 2].x - x0;
            for (double s : {-1 / std::sqrt(3.0), 1 / std::sqrt(3.0)}) {
                const double f = (1 + s) / 2;
                const double now = (1 - f) * p.temperatures[i].current + f * p.temperatures[i + 2].current;
                const double before =
                    (1 - f) * p.temperatures[i].previous + f * p.temperatures[i + 2].previous;
                const double capacity = before > 0 ? kUnfrozenC : kFrozenC;
                const double heat = capacity * (now - before) + static_cast<double>(kLatentOfWater) *
                                                                    kWaterContent *
                                                                    (water(now) - water(before));
                record.stored += heat * width / 2 * kHeight;
            }
        }
        steps.push_back(record);
        return 1;
    }
    std::vector<StepRecord> steps;
};

// Thirty days in steps of a quarter day, solved once for the tests of the suite.
class FreezingColumnTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        run_ = new ThermalTestRun;
        recorder_ = new StepRecorder;
        run_->job.results = recorder_;
        // No test runs yet to name a folder after.
        run_->folder = ::testing::TempDir() + "thermal_freezing_column_" + std::to_string(::getpid());
        std::filesystem::create_directories(run_->folder);
        result_ = run_->Solve(FreezingColumn(30, 0.25));
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(run_->folder);
        delete run_;
        delete recorder_;
    }
    void SetUp() override {
        ASSERT_EQ(result_, 1) << (run_->channel.messages.empty() ? "" : run_->channel.messages[0].second);
    }
    static inline ThermalTestRun* run_ = nullptr;
    static inline StepRecorder* recorder_ = nullptr;
    static inline int result_ = 0;
};

// The 0 degree front follows X(t) = 2 lambda sqrt(alpha_f t) within 3 % from the tenth day on (0.506 m at
// 10 days, 0.876 m at 30).
TEST_F(FreezingColumnTest, TheFrontFollowsNeumannsClosedForm) {
    EXPECT_NEAR(NeumannLambda(), 0.265207, 1e-6);
    int compared = 0;
    for (const StepRecord& step : recorder_->steps) {
        if (step.time < 10 * kDay - 1) continue;
        const double exact = NeumannFront(step.time);
        EXPECT_NEAR(step.front / exact, 1.0, 0.03)
            << "day " << step.time / kDay << ": " << step.front << " m";
        ++compared;
    }
    EXPECT_EQ(compared, 81);
    EXPECT_TRUE(run_->channel.notConverged.empty()) << ::testing::PrintToString(run_->channel.notConverged);
}

// Charged twice over, the latent heat would make the surface draw far more heat than the column gives up.
TEST_F(FreezingColumnTest, EveryStepDrawsThroughTheSurfaceTheHeatTheColumnGivesUp) {
    for (const StepRecord& step : recorder_->steps) {
        if (step.time < 1 * kDay) continue;
        EXPECT_NEAR(step.surfaceHeat / step.stored, 1.0, 0.01) << "day " << step.time / kDay;
    }
}

// The first quarter day of a column as Kaldor DEFINE meshes it (4 m in 100 elements, 13 mm at the surface
// to 67 mm at the foot) in kilojoules and days: the front crosses elements many times its own step's
// travel, so a Gauss point beside it swings about the freezing range from one iteration to the next. The
// step converges, with its region established, well inside its iterations, and every later one does too.
// The README's freezing column as Kaldor DEFINE builds it (4 m in 100 elements, 13 mm at the surface to
// 67 mm at the foot; kilojoules and days; steps of a quarter day): in the first step the front crosses
// several elements, and a Gauss point beside it swings about the freezing range from one iteration to the
// next. Every step converges well inside its iterations with its region established, and the front keeps
// to Neumann's closed form (0.506 m at 10 days).
TEST(FreezingColumnSteps, AStepWhoseFrontSwingsAboutTheFreezingRangeConverges) {
    std::ifstream file(VH_FIXTURES "/thermal/freezing-column.kld", std::ios::binary);
    ASSERT_TRUE(file);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ThermalTestRun run;
    std::vector<int> iterations;
    run.channel.onPanelLine = [&](RecordingChannel&, std::string_view) {
        if (run.run.currentStep <= 0) return;
        iterations.resize(static_cast<std::size_t>(run.run.currentStep), 0);
        iterations.back() = run.run.iteration;
    };
    ASSERT_EQ(run.Read(text), 1);
    ASSERT_EQ(FitFunctionsAndSetNodeCodes(run.job), 1);
    ASSERT_EQ(RunTransientThermal(run.job), 1);
    EXPECT_TRUE(run.channel.notConverged.empty()) << ::testing::PrintToString(run.channel.notConverged);
    EXPECT_EQ(run.channel.unconvergedSteps.load(), 0);
    ASSERT_EQ(iterations.size(), 40u);
    for (std::size_t s = 0; s < iterations.size(); ++s) EXPECT_LT(iterations[s], 100) << "step " << s + 1;
    EXPECT_EQ(
        std::count(run.channel.panel.begin(), run.channel.panel.end(), "Phase change region established."),
        40);
    // The 0 degree isotherm down the column's left side, the surface at y = 4.
    const ThermalProblem& p = run.problem;
    double front = -1;
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        for (std::size_t j = 0; j < p.nodes.size(); ++j) {
            const float a = p.temperatures[i].current, b = p.temperatures[j].current;
            if (p.nodes[i].x == 0 && p.nodes[j].x == 0 && p.nodes[j].y < p.nodes[i].y && a < 0 && b >= 0 &&
                p.nodes[i].y - p.nodes[j].y < 0.07f)
                front = 4.0 - (p.nodes[i].y + (p.nodes[j].y - p.nodes[i].y) * -a / (b - a));
        }
    }
    EXPECT_NEAR(front, 0.506, 0.506 * 0.03);
}

}  // namespace

}  // namespace vh::thermal::test
