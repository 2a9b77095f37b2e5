// The seepage data file's analysis and time steps as the Time Increments dialog lists them, each failure
// told in Wendal CONTOUR's words.
#include <string>
#include <vector>

#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/timeincrements/time_increment_list.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "seepage/contour/seepage_contour_traits.h"
#include "seepage/contour/seepage_problem_loader.h"
#include "seepage/contour/seepage_problem_loading.h"
#include "seepage/contour/seepage_time_steps.h"

using namespace vh::contourcore;
using namespace vh::framework;

namespace vh::seepage {

namespace {

constexpr int kMsgCoupledStepsUnread = 1048;  // "Error reading time steps from "

}  // namespace

int SeepageContourTraits::ReadTimeIncrementList(const std::string& dataPath, AnalysisTimeTable& table) {
    ResultProblem read;
    TimeStepsOutcome outcome;
    const int result = ReadSeepageTimeSteps(read, dataPath, outcome);
    if (!outcome.coupledFailure.empty())
        ShowResourceMessageWithText(MessageOwner(), kMsgCoupledStepsUnread, outcome.coupledFailure);
    if (!result) return ShowTimeIncrementListFailure(dataPath, outcome.cannotOpen, outcome.failedLine);
    // Only the analysis and the time steps are read above, and a file without them reads as a steady
    // state: an empty file, another program's or a damaged one would then be answered with its missing
    // head file. It is refused first, by the line it cannot be read at, as an open would refuse it; what
    // was read is kept for the open that follows.
    std::string failedLine;
    auto& loader = static_cast<SeepageProblemLoader&>(*ProblemLoader());
    if (!loader.CheckDataFileForOpen(dataPath, read, failedLine))
        return ShowTimeIncrementListFailure(dataPath, false, failedLine);
    table.analysisCode = read.analysisCode;
    table.analysisView = read.analysisView;
    table.unitWeightOfWater = read.unitWeightOfWater;
    table.timeSteps = std::move(FieldOf(read).timeSteps);
    return 1;
}

}  // namespace vh::seepage
