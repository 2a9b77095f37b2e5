#pragma once
// What the shell's convergence graph window shows of the seepage solver: its graph and mutex, the loaded
// problem's time table and .cnv file, and the state of its run. Between runs the graph loads the
// problem's tables itself and gives them back when it closes.
#include <mutex>
#include <string>

#include "seepage/solve/engine/seepage_job.h"
#include "solvecore/convergence_graph.h"
#include "solvecore/convergence_graph_source.h"

namespace vh::seepage {

class SeepageGraphSource : public vh::solvecore::ConvergenceGraphSource {
  public:
    // The run whose problem and progress the graph shows, the graph with its mutex, and the path of the
    // problem's convergence file, which the traits keep.
    SeepageGraphSource(const SeepageJob& job, std::mutex& mutex, vh::solvecore::ConvergenceGraphState& graph,
                       const std::string& convergenceFilePath)
        : job_(job), mutex_(mutex), graph_(graph), convergenceFilePath_(convergenceFilePath) {}

    const vh::solvecore::ConvergenceGraphTexts& GraphTexts() const override;
    std::mutex& GraphMutex() override;
    vh::solvecore::ConvergenceGraphState& Graph() override;
    bool SteadyState() const override;
    int MaxIterations() const override;
    int TimeStepCount() const override;
    float ElapsedTimeOf(int step) const override;
    std::string ConvergenceFilePath() const override;
    vh::solvecore::ConvergenceFileKind FileKind() const override;
    bool RunActive() const override;
    int RunStep() const override;
    bool LoadTablesForGraph() override;
    void ForgetTablesLoadedForGraph() override;
    void ConvergenceFileScanned() override;

    bool loadedForGraph = false;  // the tables hold a problem loaded only for the graph

  private:
    SeepageJob job_;
    std::mutex& mutex_;
    vh::solvecore::ConvergenceGraphState& graph_;
    const std::string& convergenceFilePath_;
};

}  // namespace vh::seepage
