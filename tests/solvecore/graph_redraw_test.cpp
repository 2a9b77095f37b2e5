// The run thread's request to redraw the convergence graph reaches the interface thread later than it was
// sent: when the window has closed meanwhile, the request finds nothing to draw on and does nothing.
#include <gtest/gtest.h>

#include <mutex>

#include "solvecore/convergence_graph_source.h"
#include "solvecore/convergence_graph_window.h"
#include "solvecore/solver_shell.h"

namespace {

using vh::solvecore::ConvergenceGraphState;

// A graph of three points that counts every look at its data.
class CountingSource : public vh::solvecore::ConvergenceGraphSource {
  public:
    CountingSource() {
        graph_.pointCount = 3;
        graph_.iterations = {1, 2, 3};
        graph_.norms[0] = {5, 4, 3};
    }
    std::mutex& GraphMutex() override { return mutex_; }
    ConvergenceGraphState& Graph() override {
        ++looks;
        return graph_;
    }
    bool SteadyState() const override { return true; }
    int MaxIterations() const override { return 10; }
    int TimeStepCount() const override { return 0; }
    float ElapsedTimeOf(int) const override { return 0; }
    std::string ConvergenceFilePath() const override { return {}; }
    vh::solvecore::ConvergenceFileKind FileKind() const override {
        return vh::solvecore::ConvergenceFileKind::SteadyState;
    }
    bool RunActive() const override { return true; }
    int RunStep() const override { return 0; }
    bool LoadTablesForGraph() override { return true; }
    void ForgetTablesLoadedForGraph() override {}

    int looks = 0;

  private:
    std::mutex mutex_;
    ConvergenceGraphState graph_;
};

TEST(ConvergenceGraphRedraw, ARequestAfterTheWindowClosedDoesNothing) {
    ASSERT_EQ(vh::solvecore::g_solverWindows.graph, nullptr);
    CountingSource source;
    vh::solvecore::RedrawConvergenceGraph(source);
    EXPECT_EQ(source.looks, 0);
}

}  // namespace
