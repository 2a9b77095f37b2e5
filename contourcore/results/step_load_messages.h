#pragma once
// The messages a field CONTOUR program shows for a step load: the file of a kind that could not be
// opened, the line of it that could not be read, and the files a step was shown without. The kinds are the
// field products' step files in load-flag order (primary, vector, material, flux); each program's strings
// word them for its own files.
#include <string>

#include "contourcore/results/step_load_outcome.h"

namespace vh::contourcore {

// The field products' step files, as load flags.
inline constexpr int kPrimaryStepFile = 1;
inline constexpr int kVectorStepFile = 2;
inline constexpr int kMaterialStepFile = 4;
inline constexpr int kFluxStepFile = 8;

// "Cannot open ... file." of the kind, with the path.
void ShowCannotOpenStepFile(int file, const std::string& path);

// Tells the user of a step load's failure: the file that could not be opened, or the line of it that could
// not be read (without a line, memory ran out). 0.
int ShowStepLoadFailure(const StepLoadOutcome& outcome);

// The files the loaded step was shown without, when there are any.
void ShowMissingStepFiles(const StepLoadOutcome& outcome);

}  // namespace vh::contourcore
