/*
 * Builds the pane's text afresh from g_resultProblem on each call: the steady-state answer first,
 * then the empty case, then the reference step and the step range.
 */
#include "contourcore/shell/result_analysis_pane.h"

#include "contourcore/problem/result_problem.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::contourcore {

namespace {

constexpr int kSteadyStateText = 1300;  // "Steady-State"

}  // namespace

std::string ResultAnalysisPaneText() {
    const ResultProblem& p = g_resultProblem;
    if (HasResultDataFile() && p.analysisCode == kAnalysisSteadyState)
        return vh::LoadResString(kSteadyStateText);
    std::string text = "Step: ";
    if (p.steps.empty() || !HasResultDataFile()) return text + "(none)";
    // A product that shows the steps relative to a reference names it first.
    if (p.referenceStep == kStepInitialState)
        text = "Init: (init);  " + text;
    else if (p.referenceStep > 0)
        text = vh::Format("Init: %d;  ", p.referenceStep) + text;
    // The return above guarantees a front element. Steps 3, 4 and 7 give "Step: 3...7", and with
    // reference step 2 the text becomes "Init: 2;  Step: 3...7".
    const std::int32_t first = p.steps.front().stepNumber;
    text += first <= 0 ? std::string("(init)") : vh::Format("%d", first);
    if (p.steps.size() > 1) vh::AppendFormat(text, "...%d", p.steps.back().stepNumber);
    return text;
}

}  // namespace vh::contourcore
