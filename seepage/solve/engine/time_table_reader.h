#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::framework {
class LineInput;
}

namespace vh::seepage {
// Reading the analysis settings and the time table of the data file alone, for the panel, the dialogs and
// the convergence graph when the whole problem need not be loaded, and the time table's rows, which the
// whole-problem loader reads the same way.

// Fills analysisType, view, unitWeightOfWater, doublePrecision, timeStepCount and the time table of
// job.problem from its dataFilePath. Returns 1, or 0 after a reported failure.
int ReadAnalysisAndTimeTable(const SeepageJob& job);

enum class TimeRowsResult {
    kRead,        // every row read
    kFileEnded,   // the file ended before the last row (not reported)
    kReadFailed,  // the line reader failed (reported by it)
    kBadRow,      // a row gave fewer than three values (not reported; the row is the input's last line)
};

// Replaces job.problem's time table by the `count` rows that follow the TIME keyword line: step
// number (ignored), increment, elapsed time and, when present, the save flag. On success timeStepCount is
// `count` and at least one record is held. The table grows with the rows read, so a count the file
// cannot back claims no memory.
TimeRowsResult ReadTimeStepRows(const SeepageJob& job, vh::framework::LineInput& input, int count);

}  // namespace vh::seepage
