// The seepage data file's analysis and time steps as the Time Increments dialog lists them, each failure
// told in Wendal CONTOUR's words.
#include <string>
#include <vector>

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

constexpr int kMsgCannotOpenFile = 1036;
constexpr int kMsgCannotReadFileLine = 1866;  // "Cannot read file.  Line:\n"
constexpr int kMsgCoupledStepsUnread = 1048;  // "Error reading time steps from "

}  // namespace

int SeepageContourTraits::ReadTimeIncrementList(const std::string& dataPath, AnalysisTimeTable& table) {
    ResultProblem read;
    TimeStepsOutcome outcome;
    const int result = ReadSeepageTimeSteps(read, dataPath, outcome);
    if (!outcome.coupledFailure.empty())
        ShowResourceMessageWithText(MessageOwner(), kMsgCoupledStepsUnread, outcome.coupledFailure);
    if (!result) {
        // The dialog may be about another problem than the one shown: the file is named.
        if (outcome.cannotOpen)
            ShowResourceMessageWithText(MessageOwner(), kMsgCannotOpenFile, "\n" + dataPath);
        else
            ShowResourceMessageWithText(MessageOwner(), kMsgCannotReadFileLine,
                                        outcome.failedLine + "\n" + dataPath);
        return 0;
    }
    // Only the analysis and the time steps are read above, and a file without them reads as a steady
    // state: an empty file, another program's or a damaged one would then be answered with its missing
    // head file. It is refused first, by the line it cannot be read at, as an open would refuse it; what
    // was read is kept for the open that follows.
    std::string failedLine;
    auto& loader = static_cast<SeepageProblemLoader&>(*ProblemLoader());
    if (!loader.CheckDataFileForOpen(dataPath, read, failedLine)) {
        ShowResourceMessageWithText(MessageOwner(), kMsgCannotReadFileLine, failedLine + "\n" + dataPath);
        return 0;
    }
    table.analysisCode = read.analysisCode;
    table.analysisView = read.analysisView;
    table.unitWeightOfWater = read.unitWeightOfWater;
    table.timeSteps = std::move(read.timeSteps);
    return 1;
}

}  // namespace vh::seepage
