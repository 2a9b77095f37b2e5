#include "seepage/solve/engine/engine_reporting.h"

#include "fe/solver_callbacks.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "seepage/solve/engine/solver_problem.h"

using namespace vh::fe;

namespace {
SeepageProgressSink g_progress;
}

void ConnectSeepageEngine(SeepageMessageSink sink) {
    SolverCallbacks callbacks;
    callbacks.showMessage = sink;
    callbacks.isRunActive = &IsSeepageRunActive;
    SetSolverCallbacks(callbacks);
}

void SetSeepageProgressSink(SeepageProgressSink sink) {
    g_progress = std::move(sink);
}

void ReportSeepageMessage(int stringId, std::string_view extra) {
    ReportSolverMessage(stringId, extra);
}

void ReportSeepagePanelLine(std::string_view line) {
    if (g_progress.panelLine) g_progress.panelLine(line);
}

void ReportSeepageGraphPoint(int step, int iteration, float vectorNorm, float percentChange) {
    if (g_progress.graphPoint) g_progress.graphPoint(step, iteration, vectorNorm, percentChange);
}

void ReportElementAreaError(int elementNumber, bool infinite) {
    const int trailingId = infinite ? 1197 : 1195;
    ReportSeepageMessage(infinite ? 1196 : 1194,
                         vh::Format("%d", elementNumber) + vh::LoadResString(trailingId));
}
