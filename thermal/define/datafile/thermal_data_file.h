#pragma once
// Saving and opening the thermal data file and importing a mesh, by path.
#include <string>

#include "definecore/problem/problem_state.h"

namespace vh::thermal {

constexpr int kThermalCannotOpenFileMessage = 1036;
constexpr int kThermalCannotWriteMessage = 1865;
constexpr int kThermalCannotReadFileMessage = 1866;  // "Cannot read file.  Line:\n", followed by the line

// Writes the problem to `path` through a temporary file beside it that replaces the old file only once
// every line is on disk. Clears the modified flag on success. 1, or 0 after a message.
int SaveThermalDataFile(const std::string& path, vh::definecore::ProblemState& problem);

// Reads `path` into the problem, which the caller has reset. 1, or 0 after "Cannot open file." or after
// "Cannot read file.  Line:" with the offending line; the problem is then as it was.
int LoadThermalDataFile(const std::string& path, vh::definecore::ProblemState& problem);

// Imports the mesh of the thermal, seepage or stress data file at `path` in the same way.
int ImportThermalMesh(const std::string& path, vh::definecore::ProblemState& problem, int engineeringUnits);

}  // namespace vh::thermal
