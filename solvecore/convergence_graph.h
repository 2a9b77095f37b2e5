#pragma once
// The data of a solver's convergence graph: the norms of one step's iterations (one series, or two of
// which one is plotted), the range and step shown, how often it is redrawn during a run, and its look;
// the points stored from the run thread, and the chart drawn of them. The calculation thread appends
// points and the window thread draws; every field is changed under the graph's mutex, and nobody holds it
// while sending to a window.
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "solvecore/convergence_reader.h"

namespace vh {
class LineChart;
}

namespace vh::solvecore {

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
    ConvergenceSeriesValues norms;   // the norm of each series at each point
    int plottedSeries = 0;           // the series drawn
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

// The string ids of the graph's texts.
struct ConvergenceGraphTexts {
    int steadyState = 1180;  // "Steady-State Analysis", the title of a steady-state graph
    int stepNumber = 1214;   // "Step Number", followed by the step
    int iteration = 1102;    // "Iteration #"
    // The left title of each series ("Vector Norm"); 0: the graph has no such series.
    int seriesTitles[kConvergenceSeries] = {1103, 0};
    int fontFace = 1213;  // the default face, "Arial"
};

// The defaults of a newly loaded problem (the window stays open or closed).
void SetGraphDefaults(ConvergenceGraphState& state, const ConvergenceGraphTexts& texts);

// How many series the texts name a title for (at least one).
int GraphSeriesCount(const ConvergenceGraphTexts& texts);

// Stores the point of `iteration` (1-based) of `step` with the norm of each series: the data grow or
// shrink to the step's iteration count. Call with the graph's mutex held. True when the open graph should
// be redrawn now (automatic update, within the range, at the chosen interval).
bool StoreGraphPoint(ConvergenceGraphState& state, int step, int iteration,
                     std::initializer_list<double> norms);
// Empties the points, as a run starts.
void ClearGraphPoints(ConvergenceGraphState& state);

// Defines and asks for the graph of the state; nothing is drawn when the range holds no point. The caller
// holds the graph's mutex and has cleared the chart's data. Returns 1.
int PlotConvergenceGraph(vh::LineChart& chart, const ConvergenceGraphState& state, bool steadyState,
                         const ConvergenceGraphTexts& texts);

}  // namespace vh::solvecore
