#include "seepage/solve/engine/engine_reporting.h"

#include "fe/run_channel.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/seepage_run_channel.h"

using vh::seepage::SeepageRun;

namespace vh::seepage {

void ReportSeepageMessage(int stringId, std::string_view extra) {
    vh::fe::ReportSolverMessage(stringId, extra);
}

void ReportSeepagePanelLine(std::string_view line) {
    SeepageRun().PanelLine(line);
}

void ReportSeepageGraphPoint(int step, int iteration, float vectorNorm, float percentChange) {
    SeepageRun().GraphPoint(step, iteration, vectorNorm, percentChange);
}

void ReportElementAreaError(int elementNumber, bool infinite) {
    const int trailingId = infinite ? 1197 : 1195;
    ReportSeepageMessage(infinite ? 1196 : 1194,
                         vh::Format("%d", elementNumber) + vh::LoadResString(trailingId));
}

}  // namespace vh::seepage
