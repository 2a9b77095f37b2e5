#pragma once
// The reading of one step's files that every field product's CONTOUR program does alike: the nodal file
// and the files beside it, each by the product's reader, and the flux sections' totals.
#include <span>
#include <string>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "contourcore/results/step_load_outcome.h"
#include "framework/core/step_result_input.h"

namespace vh::contourcore {

// A file of a step beside its nodal file: its bit of the product's file kinds, the first letter of its
// extension and the reader that takes it into the tables (1, or 0 with the failure in the outcome).
struct StepFileKind {
    int file;
    char letter;
    int (*read)(ResultProblem&, const std::string&, StepLoadOutcome&);
    // The reader only reads the mesh and the materials and writes only its own words of the node values:
    // it may run on a thread of its own beside the other such readers.
    bool alongside = false;
};

// Reads the nodal file of a step (the nodes' primary values; bit `nodalFile`).
using NodalFileReader = int (*)(ResultProblem& problem, int step, const std::string& path,
                                StepLoadOutcome& outcome);

// Clears every node's result words and primary value, then reads the step's files of `flags`: its nodal
// file, then each of `besides` in turn (those read alongside at once). A file that does not exist is listed
// in the outcome and its bit stays clear in stepFilesRead; 1 when every file found was read, 0 on the
// first failure in the order of `besides` (outcome).
int ReadStepFiles(ResultProblem& problem, int step, int flags, int nodalFile, NodalFileReader readNodal,
                  std::span<const StepFileKind> besides, StepLoadOutcome& outcome);

// Opens a step's point file (a vector or material file) and reads through its header's rule; 1, or 0
// with the failure in the outcome (as file `file`).
int OpenStepPointFile(vh::framework::StepResultInput& in, const std::string& path, int file,
                      StepLoadOutcome& outcome);

// The flux file's section totals by the product's reader into the flux sections; 1, or 0 with the
// failure in the outcome (as file `file`).
using FluxTotalsReader = vh::framework::ResultFileRead (*)(const std::string& path, std::span<float> totals,
                                                           std::string& failedLine);
int ReadFluxTotalsToSections(ResultProblem& problem, const std::string& path, int file,
                             FluxTotalsReader readTotals, StepLoadOutcome& outcome);

}  // namespace vh::contourcore
