#pragma once

namespace vh::seepage {
// Reading a seepage data file into the solver's tables.

// Reads g_solverProblem.dataFilePath into the tables, which the caller has created empty
// (InitializeModelArrays mode 1). Returns 1, or 0 after a reported failure; on 0 the caller starts a new
// problem. Every number that becomes an index or a size is checked here, so the rest of the engine can
// trust the tables.
int LoadDataFile();

}  // namespace vh::seepage
