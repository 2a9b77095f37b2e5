#pragma once
// What View Soil Properties lists and finds: the soil under a point of the slope (below the nearest soil
// line above it), and the rows of one soil or of every soil in the soil table.
#include <string>
#include <vector>

#include "slope/files/slope_problem.h"

namespace vh::slope {

// The number of the soil whose region holds (x, y): that of the lowest soil line above the point at its
// x; -1 when no line lies above it or the line's soil is not in the table.
int FindSoilAt(const SlopeProblem& problem, double x, double y);

// The title and rows of soil `number` (1-based), or of every soil in the table for -1: each soil opened
// by its "Soil n" row and, after the first, an empty row before it.
std::string SoilInformationTitle(int number);
std::vector<std::string> SoilInformationList(const SlopeProblem& problem, int number);

}  // namespace vh::slope
