#pragma once
// The probability results of a method shown: the classes of the trial factors with their frequencies and
// the fitted normal curve (the density), the cumulative normal curve (the distribution), the rows of
// statistics the Draw Probability dialog lists, and the graph data drawn from them.
#include <string>
#include <vector>

#include "slope/contour/slice_graph_data.h"
#include "slope/files/probability_file_reader.h"

namespace vh::slope {

// Widens [lower, upper] to n classes of a round width, a multiple of unit's tenth of a power of ten,
// starting at a round lower end and centring the range as it can. Equal ends are first widened by unit
// on both sides; a lower end of 0 rounds as a lower end below 1 does.
void ChooseClassRange(float& lower, float& upper, float& width, int n, float unit);

// What the user chose to see.
struct ProbabilityChoices {
    bool density = true;  // else the distribution
    int classes = 20;
    bool normalCurve = true;
    bool histogram = true;
    bool below = true;  // P (F of S < x)
    bool above = false;
    bool failure = true;
    bool dataShown = false;
};

constexpr int kDistributionPoints = 500;

struct ProbabilityCurves {
    // Density: the classes' lower edges, their frequencies (fractions of the trials counted) and the
    // normal curve's share of each class (its values sum to 1).
    double width = 0;
    std::vector<double> edges;
    std::vector<double> frequency;
    std::vector<double> normal;
    // Distribution: the abscissae and the cumulative normal curve's values (fractions) at them, and the
    // axis they are drawn on.
    std::vector<double> abscissae;
    std::vector<double> cumulative;
    double axisMinimum = 0;
    double axisMaximum = 0;
    int axisLabels = 0;  // marks of the axis
};

// The range the classes or the axis are chosen over: the trials' range when they do not spread, else as
// far each side of the mean as the farther of the least and greatest trial.
void ProbabilityRange(const ProbabilitySummary& summary, float& lower, float& upper);

// Density (n classes) or distribution. False for n below 1 or when memory runs out.
bool ComputeProbabilityCurves(const ProbabilitySummary& summary, int n, bool density,
                              ProbabilityCurves& curves);

// The seven statistics the dialog lists, each its label, a TAB and its value.
std::vector<std::string> ProbabilityListRows(const ProbabilitySummary& summary);

// What the graph window draws: the density's classes, each its frequency (0 without the histogram) and
// normal share in percent, or the frequency alone without the curve; or the distribution's
// P (F of S < x) and P (F of S > x) in percent at the abscissae, as chosen. And the class labels with
// their step.
struct ProbabilityGraph {
    SlopeGraphData data;
    std::vector<std::string> labels;
    int labelStep = 2;
    // The distribution's axis: from its first abscissa to the axis's end, with its marks.
    double axisMaximum = 0;
    int axisMarks = 0;
};
bool BuildProbabilityGraph(const ProbabilityCurves& curves, const ProbabilityChoices& choices,
                           ProbabilityGraph& graph);

}  // namespace vh::slope
