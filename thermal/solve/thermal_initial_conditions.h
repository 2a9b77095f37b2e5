#pragma once
// Where a transient thermal run begins: the start step, the files of a saved step it starts from (the
// temperatures and, optionally, the conductivities of its last iteration), the defaults found beside the
// data file for a start step, and their reading at Start.
#include <string>

#include "thermal/solve/thermal_job.h"

namespace vh::thermal {

// A problem just loaded starts at step 1 (transient) or 0 (steady state), from no initial files.
void SetDefaultStartStep(const ThermalJob& job);

// The start step and its default initial files: the temperature and material files of the step before it
// beside the data file (none for step 1). 1 when the files the step needs were found, 0 when one of them
// is missing (the caller says so).
int SetThermalStartStep(const ThermalJob& job, int step);
int FindThermalInitialFiles(const ThermalJob& job);

// The initial-files state from the two paths: 0 without a temperature file, 2 with a material file as
// well, else 1. Whether a material file is used.
bool UpdateInitialFilesState(ThermalRunState& run);

// The check of a temperature file picked in Open Initial Conditions against the data file, the time table
// and the start step: 0 when it may be taken, else the message that refuses it (a bad extension, a step
// other than the one before the start step, results of another elapsed time).
int ThermalInitialFileRefusal(const ThermalJob& job, const std::string& temperatureFile);

// A temperature file picked in Open Initial Conditions: it becomes the initial temperature file, and the
// material file of its step when it is this problem's own and that file exists (none for another
// problem's file).
void ChooseThermalInitialFile(const ThermalJob& job, const std::string& temperatureFile);

// Whether the run may start from what it was given: a start beyond step 1 needs the temperature file of
// the step before it. 1, or 0 after "File does not exist." naming the file.
int CheckThermalStartFiles(const ThermalJob& job);

// Reads the initial files into the temperatures, the nodal heat flux held and, with a material file, the
// conductivities of the first iteration, then writes the temperature file of the step before the start
// step from them. Every row is matched to its node or point by its number; a file of another mesh, a
// row that cannot be read or holds a number that is not finite, and a file cut off inside a row are
// refused. 1, or 0 after a message.
int ReadThermalInitialConditions(const ThermalJob& job);

}  // namespace vh::thermal
