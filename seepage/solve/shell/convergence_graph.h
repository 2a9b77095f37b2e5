#pragma once
// The data of the convergence graph: the vector norms of one step's iterations, the range and step
// shown, how often it is redrawn during a run, and its look. The calculation thread appends points and
// the window thread draws; every field is changed under GraphDataMutex, and nobody holds it while
// sending to a window.
#include <mutex>
#include <string>
#include <vector>

namespace vh {
class LineChart;
}

namespace vh::seepage {

constexpr int kGraphUpdateAutomatically = 150;
constexpr int kGraphUpdateManually = 187;
constexpr int kGraphSymbols = 1;
constexpr int kGraphColor = 2;
constexpr int kGraphThickLines = 8;
constexpr int kGraphBold = 1;
constexpr int kGraphItalic = 2;

struct ConvergenceGraphState {
    bool windowOpen = false;  // a graph window exists
    int pointCount = 0;
    std::vector<double> iterations;  // the iteration number of each point
    std::vector<double> norms;       // the vector norm of each point
    int startIteration = 1;
    int endIteration = 10;
    int updateMode = kGraphUpdateAutomatically;
    int updateEvery = 1;
    int step = 0;                     // the time step shown; 0 for steady state
    std::vector<int> steps;           // the steps found in the convergence file
    std::vector<int> stepIterations;  // the iterations recorded for each of them
    int options = kGraphSymbols | kGraphColor | kGraphThickLines;
    int fontStyle = 0;
    float textSize = 125;  // percent of the standard text height
    std::string fontFace = "Arial";
};

extern std::mutex GraphDataMutex;
extern ConvergenceGraphState g_convergenceGraph;

// The defaults of a newly loaded problem (the window and its handle stay).
void SetGraphDefaults();

// Stores the point of `iteration` (1-based) of `step`: the data grow or shrink to the step's iteration
// count. Call with GraphDataMutex held. True when the open graph should be redrawn now (automatic
// update, within the range, at the chosen interval).
bool StoreGraphPoint(int step, int iteration, float norm);

// Defines and asks for the graph of the state; nothing is drawn when the range holds no point. The caller
// holds GraphDataMutex and has cleared the chart's data. Returns 1.
int PlotConvergenceGraph(vh::LineChart& chart, const ConvergenceGraphState& state, int analysisType);

}  // namespace vh::seepage
