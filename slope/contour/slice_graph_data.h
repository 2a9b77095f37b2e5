#pragma once
// The graphs of the critical slip surface: one quantity of its slices, for the method viewed, against
// the distance along the surface, x or the slice number; and the names the graph and its listing give
// each quantity, axis and series.
#include <cstdint>
#include <vector>

#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

// The quantities a limit-equilibrium method graphs; the finite-element stress method has the first eight
// and four of its own in place of the rest.
enum SliceGraphType : int {
    kGraphStrength = 0,
    kGraphShearResistance = 1,
    kGraphCohesion = 2,
    kGraphFrictionAngle = 3,
    kGraphPhiB = 4,
    kGraphNormalStress = 5,
    kGraphPoreWater = 6,
    kGraphPoreAir = 7,
    kGraphForceFunction = 8,  // the finite-element method's stability factor
    kGraphInterslice = 9,     // its sigma x
    kGraphWeight = 10,        // its sigma y
    kGraphSeismic = 11,       // its tau xy
    kGraphMAlpha = 12,
};
constexpr int kSliceGraphTypes = 13;
constexpr int kStressGraphTypes = 12;

enum SliceGraphAxis : int { kAxisDistance = 0, kAxisX = 1, kAxisSliceNumber = 2 };
constexpr int kSliceGraphAxes = 3;

// The numbers of a graph: rows points of every series, row by row, each series with the same x.
struct SlopeGraphData {
    int rows = 0;
    int series = 0;
    std::vector<double> x;
    std::vector<double> y;
    double XAt(int row, int s) const { return x[static_cast<std::size_t>(row) * series + s]; }
    double YAt(int row, int s) const { return y[static_cast<std::size_t>(row) * series + s]; }
};

// The string ids of the names, which depend on the method and, for the axis, on the quantity.
struct SliceGraphNames {
    int typeCount = kSliceGraphTypes;
    int typeBase = 380;       // the quantities' full names
    int shortTypeBase = 515;  // the quantities' short names (the listing's first series)
    int axisBase = 410;       // the axes' full names
    int shortAxisBase = 570;  // the axes' short names (the titles)
};
SliceGraphNames SliceGraphNamesOf(AnalysisMethod method, int type);

bool IsStressMethod(AnalysisMethod method);
// Whether the quantity is graphed at the slice sides, a point more than there are slices.
bool GraphsAtSliceSides(AnalysisMethod method, int type);

// The string id of a further series' name (series 1 and up): the legend's and the listing's.
int SliceSeriesNameId(AnalysisMethod method, int type, int series);

// Fills `data` for the quantity and axis from the slices of the viewed slot. False when the type or axis
// is not one of the method's, or memory runs out; the data are then empty.
bool BuildSliceGraphData(const SlopeResultProblem& problem, int type, int axis, SlopeGraphData& data);

}  // namespace vh::slope
