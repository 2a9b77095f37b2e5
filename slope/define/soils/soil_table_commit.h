#pragma once
// What OK of KeyIn Soil Properties does to the problem: the soils kept, renumbered 1..n in number order,
// and the soil lines carried along, so that every soil keeps the line above it.
#include <vector>

#include "slope/files/slope_records.h"

namespace vh::slope {

struct SlopeProblem;

// The soil dialog's numbers run to Verify's limit.
constexpr int kMaxSoilNumber = 50;

// `working` holds soil n in slot n - 1 (number 0: free), each with the number it had when the dialog
// opened in formerNumber (0: none, so no line). Both tables are built first and then take the places of
// the problem's: 1, or 0 after "Not enough memory available." with the soils and lines as they were.
int CommitSoilTable(SlopeProblem& problem, const std::vector<SlopeSoilRecord>& working);

}  // namespace vh::slope
