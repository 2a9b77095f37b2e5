#pragma once
// Contour lines of equal factor of safety over the grid of slip centres, and the contour of one value
// (the zero pore-water pressure) over the mesh of an imported problem. Every cell is crossed edge by edge,
// its crossings paired in edge order, so a saddle and a level through a corner come out the same way
// every time.
#include <array>
#include <vector>

#include "contourcore/contours/contour_types.h"
#include "slope/files/slip_surface_results.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

struct ContourLevels {
    int count = 0;
    float first = 0;
    float increment = 0;
};

// A cell of the centre grid: four 1-based centre numbers around it.
using CentreCell = std::array<int, 4>;

// The nx × ny cells of a grid of (nx + 1) × (ny + 1) centres, row by row: corners a, a + 1, a + nx + 2,
// a + nx + 1. False when the cells would name a centre beyond `centres`: a factor file written for another
// grid.
bool BuildCentreGridCells(int nx, int ny, int centres, std::vector<CentreCell>& cells);

// The segments of every level (one line set per level) from the factor of each centre; corners of a
// code (990 or more) give no crossing. Two crossings closer than `tolerance` in x and y are one point and
// are both dropped. A level count of 0 leaves `levels` as it was.
void BuildFactorOfSafetyContours(const std::vector<SlipCentre>& centres, const std::vector<float>& factors,
                                 const std::vector<CentreCell>& cells, const ContourLevels& parameters,
                                 float tolerance, std::vector<vh::contourcore::ContourLineSet>& levels);

// The contour of `value` over the problem's mesh from one value per node (node n at n - 1), the 6- and
// 8-node elements cut into four sub-cells. Elements naming nodes the mesh lacks are passed over. Returns
// the number of sub-cells with an odd number of crossings, which are left out.
int ContourMeshValue(const SlopeProblem& problem, const std::vector<float>& nodeValues, float value,
                     float tolerance, vh::contourcore::ContourLineSet& segments);

}  // namespace vh::slope
