#pragma once
// How the seepage engine reports to whoever drives it, through the job's run channel
// (seepage_run_channel.h), which the equation solvers are handed as their monitor too, so the engine and
// the equation solvers report alike.
#include <string_view>

#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {

// "Invalid Data File Name.": a data or result file whose name has no extension.
constexpr int kMsgInvalidDataFileName = 1074;
// "An old output file cannot be deleted; the run would leave it beside the new results:\n" and its name.
constexpr int kMsgCannotDeleteOldOutput = 4045;

void ReportSeepageMessage(const SeepageJob& job, int stringId, std::string_view extra = {});
void ReportSeepagePanelLine(const SeepageJob& job, std::string_view line);
void ReportSeepageGraphPoint(const SeepageJob& job, int step, int iteration, float vectorNorm,
                             float percentChange);

// The "Error" box of an element whose Jacobian is zero or negative: string 1194 (finite) or 1196
// (infinite), the 1-based element number, then string 1195 or 1197.
void ReportElementAreaError(const SeepageJob& job, int elementNumber, bool infinite);

}  // namespace vh::seepage
