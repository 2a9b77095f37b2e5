#pragma once
// The slice-force file (<data file base>.frc): the slices of the critical surface with their geometry,
// loads and the forces of each method, as the slope CONTOUR program reads them for its free-body diagrams
// and slice graphs. One layout for the limit-equilibrium methods (1 to 7), one for the finite-element
// stress method (8).
#include <string>
#include <vector>

#include "slope/solve/slice_record.h"
#include "slope/solve/solver_messages.h"

namespace vh::slope {

// Both writers open the file the run created empty, append the tables and return 1, or 0 after a message
// (a failed heading line ends them without one). `slices` holds the records of slices 1..n in order.
int WriteSliceForceFile(const std::string& path, const SlopeSolverProblem& problem,
                        const SliceForceSummary& summary, const std::vector<SliceRecord>& slices,
                        SlopeMessageSink& messages, const std::string& shownPath = {});
int WriteSliceForceFileFem(const std::string& path, const SlopeSolverProblem& problem,
                           const SliceForceSummary& summary, const std::vector<SliceRecord>& slices,
                           SlopeMessageSink& messages, const std::string& shownPath = {});

}  // namespace vh::slope
