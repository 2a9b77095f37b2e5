#pragma once
// What View Soil Properties lists: the rows of one soil or of every soil in the soil table.
#include <string>
#include <vector>

#include "slope/files/slope_problem.h"

namespace vh::slope {

// The title and rows of soil `number` (1-based), or of every soil in the table for -1: each soil opened
// by its "Soil n" row and, after the first, an empty row before it.
std::string SoilInformationTitle(int number);
std::vector<std::string> SoilInformationList(const SlopeProblem& problem, int number);

}  // namespace vh::slope
