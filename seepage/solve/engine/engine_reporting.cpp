/*
 * Passes the engine's messages, panel lines and graph points to the job's run channel, and puts
 * together the two-part text of an element area error, which goes out as an ordinary message.
 */
#include "seepage/solve/engine/engine_reporting.h"

#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/seepage_run_channel.h"

namespace vh::seepage {

void ReportSeepageMessage(const SeepageJob& job, int stringId, std::string_view extra) {
    job.channel.ShowMessage(stringId, extra);
}

void ReportSeepagePanelLine(const SeepageJob& job, std::string_view line) {
    job.channel.PanelLine(line);
}

void ReportSeepageGraphPoint(const SeepageJob& job, int step, int iteration, float vectorNorm,
                             float percentChange) {
    job.channel.GraphPoint(step, iteration, vectorNorm, percentChange);
}

void ReportElementAreaError(const SeepageJob& job, int elementNumber, bool infinite) {
    // Head and tail strings are chosen as a pair: finite element 7 gives string 1194 with "7" and
    // string 1195 as its extra text.
    const int trailingId = infinite ? 1197 : 1195;
    ReportSeepageMessage(job, infinite ? 1196 : 1194,
                         vh::Format("%d", elementNumber) + vh::LoadResString(trailingId));
}

}  // namespace vh::seepage
