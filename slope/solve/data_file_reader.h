#pragma once
// Reading a slope data file into the solver's problem tables.
#include "slope/solve/solver_messages.h"
#include "slope/solve/solver_problem.h"

namespace vh::slope {

// What a read takes: the analysis options only (the shell, when a file is opened), or the whole problem
// (the analysis driver, at the start of every run).
constexpr int kReadOptions = 1;
constexpr int kReadProblem = 2;

// Reads problem.dataFilePath into `problem`, which the caller has reset. Returns 1, or 0 after one
// message to `messages`; a malformed line is named in its message. Every number that becomes an index,
// a count or a size is checked here, so the rest of the solver can trust the tables.
int ReadSlopeDataFile(SlopeSolverProblem& problem, int mode, SlopeMessageSink& messages);

}  // namespace vh::slope
