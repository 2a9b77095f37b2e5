#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// Reading a seepage data file into the solver's tables.

// Reads job.problem.dataFilePath into the tables, which the caller has created empty
// (InitializeModelArrays mode 1). Returns 1, or 0 after a reported failure; on 0 the caller starts a new
// problem. Every number that becomes an index or a size is checked here, so the rest of the engine can
// trust the tables.
int LoadDataFile(const SeepageJob& job);

enum class RunDataLoad { Failed = 0, Reused, Read };

// As a run starts: keeps the tables read at Open when the data file is the one they were read from and is
// unchanged since (size, modification time and content), otherwise empties them and reads the file again.
// Either way the tables then belong to the run, and the next start reads the file.
RunDataLoad LoadDataFileForRun(const SeepageJob& job);

}  // namespace vh::seepage
