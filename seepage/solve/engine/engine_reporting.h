#pragma once
// How the seepage engine reports to whoever drives it, through the installed run channel
// (seepage_run_channel.h). The messages go through the channel of the finite-element numerics, so the
// engine and the equation solvers report alike.
#include <string_view>

namespace vh::seepage {

// "Invalid Data File Name.": a data or result file whose name has no extension.
constexpr int kMsgInvalidDataFileName = 1074;

void ReportSeepageMessage(int stringId, std::string_view extra = {});
void ReportSeepagePanelLine(std::string_view line);
void ReportSeepageGraphPoint(int step, int iteration, float vectorNorm, float percentChange);

// The "Error" box of an element whose Jacobian is zero or negative: string 1194 (finite) or 1196
// (infinite), the 1-based element number, then string 1195 or 1197.
void ReportElementAreaError(int elementNumber, bool infinite);

}  // namespace vh::seepage
