// The seepage program's part in choosing the steps to view and loading them: the data file's analysis
// and time steps, then its mesh and the chosen steps' results, each failure told in Wendal CONTOUR's words.
#include <vector>

#include "contourcore/edgelist/edge_record.h"
#include "contourcore/timeincrements/time_increment_list.h"
#include "framework/app/app_windows.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "seepage/contour/seepage_contour_traits.h"
#include "seepage/contour/seepage_problem_loading.h"
#include "seepage/contour/seepage_step_results.h"
#include "seepage/contour/seepage_time_steps.h"

using namespace vh::contourcore;
using namespace vh::framework;

namespace vh::seepage {

namespace {

constexpr int kMsgCannotOpenFile = 1036;
constexpr int kMsgCannotReadFileLine = 1866;  // "Cannot read file.  Line:\n"
constexpr int kMsgCannotOpenHeadFile = 1043;
constexpr int kMsgCannotReadHeadFileLine = 1105;
constexpr int kMsgCoupledStepsUnread = 1048;  // "Error reading time steps from "

}  // namespace

// Reads into a local problem and fills the table only after success, so on a return of 0 the
// caller's table is unchanged.
int SeepageContourTraits::ReadTimeIncrementList(const std::string& dataPath, AnalysisTimeTable& table) {
    ResultProblem read;
    TimeStepsOutcome outcome;
    const int result = ReadSeepageTimeSteps(read, dataPath, outcome);
    // Tested apart from the result: a failure in the coupled steps is reported even when the list
    // itself was read, and can be followed by a second message when it was not.
    if (!outcome.coupledFailure.empty())
        ShowResourceMessageWithText(MessageOwner(), kMsgCoupledStepsUnread, outcome.coupledFailure);
    if (!result) {
        if (outcome.cannotOpen)
            ShowResourceMessage(MessageOwner(), kMsgCannotOpenFile);
        else
            ShowResourceMessageWithText(MessageOwner(), kMsgCannotReadFileLine, outcome.failedLine);
        return 0;
    }
    table.analysisCode = read.analysisCode;
    table.analysisView = read.analysisView;
    table.unitWeightOfWater = read.unitWeightOfWater;
    table.timeSteps = std::move(read.timeSteps);
    return 1;
}

// Fills the displayed problem in place, the mesh data first and then one step's results. Returns 1
// only when both were read.
int SeepageContourTraits::OpenChosenSteps() {
    ResultProblem& p = g_resultProblem;
    std::vector<EdgeRecord> edges;
    std::string failedLine;
    if (!ReadSeepageDataForDisplay(p, edges, g_dataFilePath, failedLine)) {
        ShowResourceMessageWithText(MessageOwner(), kMsgCannotReadFileLine, failedLine);
        return 0;
    }
    // Returns without a message. It also keeps the index below from becoming -1.
    if (p.steps.empty()) return 0;
    StepLoadOutcome outcome;
    // Of the chosen steps the last one is loaded: with 5 steps that is index 4.
    const int last = static_cast<int>(p.steps.size()) - 1;
    if (!LoadSeepageStep(p, last, kStepHeadFile | kStepVelocityFile | kStepMaterialFile | kStepFluxFile,
                         outcome)) {
        // The head file has its own pair of messages and the other three files share one. A head
        // file that cannot be opened gives 1043, a velocity file 1036; a line that cannot be read
        // gives 1105 or 1866.
        const bool head = outcome.failedFile == kStepHeadFile;
        if (outcome.cannotOpen)
            ShowResourceMessage(MessageOwner(), head ? kMsgCannotOpenHeadFile : kMsgCannotOpenFile);
        else
            ShowResourceMessageWithText(MessageOwner(),
                                        head ? kMsgCannotReadHeadFileLine : kMsgCannotReadFileLine,
                                        outcome.failedLine);
        return 0;
    }
    // Set after the load has succeeded, so a step whose files failed is not marked as loaded.
    p.loadedStep = last;
    return 1;
}

}  // namespace vh::seepage
