#pragma once
// Draw / Probability of Bravik CONTOUR after a probabilistic run: the statistics of the method viewed,
// and in the graph window the density of its trial factors (a histogram with the normal curve fitted to
// it) or their cumulative distribution with the probability of failure marked.
#include "slope/contour/probability_curves.h"
#include "slope/contour/slope_result_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

constexpr int kDrawProbabilityDialog = 31410;
constexpr int kCmdDrawProbability = 40007;
constexpr int kModeDrawProbability = 40;

// The command: the mode and the dialog beside the view; the command again, or another tool, ends both.
void RunDrawProbability(vh::Window* view, SlopeResultProblem& problem);
void RegisterDrawProbabilityMode();
// Another method viewed: the dialog computes for it.
void RefreshDrawProbabilityDialog();

vh::Window* DrawProbabilityDialog();
// The choices the dialog keeps from one opening to the next.
ProbabilityChoices& DrawProbabilityChoices();

// Plots g_graphData as the probability graph last built into the graph window's chart.
int PlotProbabilityGraph(vh::Window* owner, bool clearing);

}  // namespace vh::slope
