#pragma once
// A problem of the older slope product, read from its settings file (*.set) into a new slope problem:
// title and analysis settings, side function and lambdas, soils, points and lines, the slip-surface
// search, pore pressures, loads and the tension crack; the analysis method is inferred from the lambdas
// and the side function.
#include <string>

#include "slope/files/slope_options.h"

namespace vh::framework {
class FileReader;
}

namespace vh::slope {

struct SlopeProblem;
struct SlopeSoilRecord;

// The unit weight, the parameters and all their deviations, the correlations and the function numbers
// of a soil set to 0.
void ClearSoilStrengthData(SlopeSoilRecord& soil);

// The method the older file's lambda values and side function stand for.
AnalysisMethod InferAnalysisMethod(const float (&lambda)[6], SideFunctionOption side);

// Reads the open settings file into the problem, which the caller has reset. 1; 0 with the offending
// line in `line` (the caller then starts a new problem).
int ImportOrbeckFile(vh::framework::FileReader& file, SlopeProblem& problem, std::string& line);

}  // namespace vh::slope
