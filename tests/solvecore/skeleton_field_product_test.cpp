// A field product made of nothing but its traits, its resources and its engine, on the field solvers' shell:
// the engine is a few lines of 1-D diffusion between two held ends, the ids are the shared ones, the
// resources Wendal2's. Start runs it on the calculation thread with the lock file beside the data file,
// the graph's points and the result file; Stop ends it early with no lock file left.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/control.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"
#include "solvecore/convergence_graph_source.h"
#include "solvecore/field_solver_ids.h"
#include "solvecore/field_solver_traits.h"
#include "solvecore/field_window_channel.h"
#include "solvecore/solver_shell.h"

extern const vh::StringTable g_wendal2StringTable;
extern const vh::UiResourceText g_wendal2UiResources[];
extern const int g_wendal2UiResourceCount;

// Named apart from the other shell tests, which the unity build compiles with this one.
namespace skeleton_field_product_test {
namespace {

using namespace vh::solvecore;

constexpr int kStrDone = 1050;

// The engine: u_t = u_xx on [0, 1] from u = 0, held at 1 at x = 0 and at 0 at x = 1, by backward Euler
// steps. Each step's largest change is a point of the graph; the last profile is the result file.
struct Diffusion {
    static constexpr int kNodes = 11;
    int steps = 200;
    double dt = 0.01;
    std::vector<double> u = std::vector<double>(kNodes, 0.0);

    // One step: (1 + 2r) u_i - r (u_i-1 + u_i+1) = u_i^old on the inner nodes, by the tridiagonal sweep.
    double Step() {
        const double h = 1.0 / (kNodes - 1), r = dt / (h * h);
        std::vector<double> c(kNodes, 0.0), d(u);
        d[0] = 1;
        d[kNodes - 1] = 0;
        for (int i = 1; i < kNodes - 1; ++i) {
            const double m = (1 + 2 * r) + r * c[i - 1];
            c[i] = -r / m;
            d[i] = (d[i] + r * d[i - 1]) / m;
        }
        double change = 0;
        for (int i = kNodes - 2; i >= 1; --i) {
            d[i] -= c[i] * d[i + 1];
            change = std::max(change, std::fabs(d[i] - u[i]));
        }
        u = d;
        return change;
    }
};

class SkeletonProduct : public FieldSolverTraits, public ConvergenceGraphSource {
  public:
    const SolverIds& Ids() const override {
        static const SolverIds ids = [] {
            SolverIds i = FieldSolverIds();
            i.program = "skeleton2";
            i.strings = &g_wendal2StringTable;
            i.uiResources = g_wendal2UiResources;
            i.uiResourceCount = g_wendal2UiResourceCount;
            i.commandLine = CommandLinePolicy::WholeTail;
            i.msgCannotCreateThread = 4002;
            i.runningPictures[0] = "WENDAL2_RUNNING2";
            i.runningPictures[1] = "WENDAL2_RUNNING";
            return i;
        }();
        return ids;
    }
    bool StartUp(const SolverCommandLine& commandLine) override {
        base = commandLine.path.substr(0, commandLine.path.rfind('.'));
        SetRunFilePaths(base + ".lks", base + ".cnx");
        return true;
    }
    int LoadCommandLineFile() override {
        vh::solvecore::UpdatePanelButtons();
        return 1;
    }
    void UpdatePanelButtons(vh::Dialog& panel, bool threadAlive) override {
        const bool active = channel_.active.load();
        vh::EnableDlgItem(&panel, kFieldPanelStart, !active && !threadAlive);
        vh::EnableDlgItem(&panel, kFieldPanelStop, active);
    }
    ConvergenceGraphSource* GraphSource() override { return this; }

    // The graph the window would draw.
    std::mutex& GraphMutex() override { return graphMutex_; }
    ConvergenceGraphState& Graph() override { return graph_; }
    bool SteadyState() const override { return false; }
    int MaxIterations() const override { return 1; }
    int TimeStepCount() const override { return engine.steps; }
    float ElapsedTimeOf(int step) const override { return static_cast<float>(step * engine.dt); }
    std::string ConvergenceFilePath() const override { return base + ".cnx"; }
    ConvergenceFileKind FileKind() const override { return ConvergenceFileKind::TimeSteps; }
    bool RunActive() const override { return channel_.active.load(); }
    int RunStep() const override { return channel_.currentStep.load(); }
    bool LoadTablesForGraph() override { return true; }
    void ForgetTablesLoadedForGraph() override {}

    Diffusion engine;
    std::string base;
    bool lockSeen = false;
    bool tablesForgotten = false;

  protected:
    FieldRunChannel& FieldChannel() override { return channel_; }
    int RunEngine() override {
        lockSeen = std::filesystem::exists(LockFilePath());
        engine.u.assign(Diffusion::kNodes, 0.0);
        for (int step = 1; step <= engine.steps; ++step) {
            if (!channel_.active.load()) return 0;
            channel_.currentStep.store(step);
            channel_.GraphPoint(step, 1, static_cast<float>(engine.Step()), 0);
        }
        std::ofstream out(base + ".t01");
        for (double value : engine.u) out << value << "\n";
        return 1;
    }
    void ForgetRunTables() override { tablesForgotten = true; }

  private:
    FieldWindowChannel<> channel_{graphMutex_, graph_, {}};
};

class SkeletonFieldProduct : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "skeleton_field_XXXXXX";
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        setenv("VARNHOLT_UI", "headless", 1);
        unsetenv("VARNHOLT_SCRIPT");
        data_ = folder_ + "/rod.fld";
        std::ofstream(data_) << "rod\n";
        InstallSolverTraits(&product_);
        vh::StartUi();
        char name[] = "skeleton2";
        char* argv[] = {name, data_.data(), nullptr};
        ASSERT_TRUE(CreateSolverWindows(2, argv));
        vh::PumpPendingMessages();
    }
    void TearDown() override {
        if (g_solverWindows.main) vh::DestroyWindow(g_solverWindows.main);
        JoinRunThread();
        vh::ShutdownUi();
        std::filesystem::remove_all(folder_);
    }
    void Press(int button) {
        vh::SendMessage(g_solverWindows.panel, WM_COMMAND, static_cast<vh::WPARAM>(button));
    }
    bool WaitForRunEnd(unsigned long before) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (vh::RunEndCount() == before && std::chrono::steady_clock::now() < deadline) {
            vh::PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return vh::RunEndCount() > before;
    }
    std::string LastPanelLine() const {
        vh::Control* list = vh::GetDlgItem(g_solverWindows.panel, kFieldPanelList);
        return list && list->Count() > 0 ? list->RowText(list->Count() - 1) : std::string();
    }

    SkeletonProduct product_;
    std::string folder_, data_;
};

TEST_F(SkeletonFieldProduct, StartRunsTheEngineUnderTheLockAndKeepsItsGraphAndResults) {
    const unsigned long before = vh::RunEndCount();
    Press(kFieldPanelStart);
    ASSERT_TRUE(WaitForRunEnd(before));

    EXPECT_EQ(LastRunFailed(), 0);
    EXPECT_EQ(LastPanelLine(), vh::LoadResString(kStrDone));
    EXPECT_TRUE(product_.lockSeen);
    EXPECT_FALSE(std::filesystem::exists(product_.base + ".lks"));
    EXPECT_TRUE(product_.tablesForgotten);
    {
        std::lock_guard<std::mutex> lock(product_.GraphMutex());
        EXPECT_EQ(product_.Graph().step, product_.engine.steps);
    }
    // Two seconds of diffusion over a rod of length 1 leave the straight profile between the held ends.
    std::ifstream in(product_.base + ".t01");
    std::vector<double> u;
    for (double value; in >> value;) u.push_back(value);
    ASSERT_EQ(u.size(), static_cast<std::size_t>(Diffusion::kNodes));
    for (int i = 0; i < Diffusion::kNodes; ++i)
        EXPECT_NEAR(u[i], 1.0 - i / (Diffusion::kNodes - 1.0), 1e-6) << i;
}

TEST_F(SkeletonFieldProduct, StopEndsTheRunWithoutItsLockOrItsResults) {
    product_.engine.steps = 100000000;
    const unsigned long before = vh::RunEndCount();
    Press(kFieldPanelStart);
    EXPECT_TRUE(IsRunThreadAlive());
    Press(kFieldPanelStop);
    ASSERT_TRUE(WaitForRunEnd(before));
    EXPECT_EQ(LastRunFailed(), 1);
    EXPECT_FALSE(std::filesystem::exists(product_.base + ".lks"));
    EXPECT_FALSE(std::filesystem::exists(product_.base + ".t01"));
}

}  // namespace
}  // namespace skeleton_field_product_test
