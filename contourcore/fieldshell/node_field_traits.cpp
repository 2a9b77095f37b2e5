/*
 * Answers the shared shell's calls for products with node fields, mostly by forwarding them to the
 * result router, command states, help contexts, drawing and graph builders. The methods share one
 * state, the program's g_resultProblem, whose loadedStep says which step's values are in memory.
 * Contour generation and the reload go through the product's own loader, and the reload clears
 * loadedStep until both of its reads succeed.
 */
#include "contourcore/fieldshell/node_field_traits.h"

#include "contourcore/fielddraw/field_drawing.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/flowpaths/flow_paths.h"
#include "contourcore/help/result_help_contexts.h"
#include "contourcore/nodegraph/graph_data_builders.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/results/loaded_step_reuse.h"
#include "contourcore/shell/result_analysis_pane.h"
#include "contourcore/shell/result_command_router.h"
#include "contourcore/shell/result_command_state.h"

namespace vh::contourcore {

void NodeFieldProductTraits::GenerateCurrentContours() {
    ResultProblem& problem = g_resultProblem;
    // A problem without field tables gets empty ones from FieldOf, whose loadedStep is -1, so it
    // also returns here.
    if (FieldOf(problem).loadedStep < 0 || problem.steps.size() != 1) return;
    ProblemLoader()->GenerateStepContours(problem);
}

// The picture prompts are the DEFINE programs' (their help topics follow them).
PicturePromptIds NodeFieldProductTraits::PicturePrompts() const {
    return PicturePromptIds{1479, 1477, 1478, 1476};
}

bool NodeFieldProductTraits::RouteViewCommand(int commandId) {
    return RouteResultCommand(commandId);
}

bool NodeFieldProductTraits::GetCommandState(int commandId, bool& enabled, bool& checked) const {
    return GetResultCommandState(commandId, enabled, checked);
}

std::string NodeFieldProductTraits::GetAnalysisPaneText() const {
    return ResultAnalysisPaneText();
}

int NodeFieldProductTraits::GetCommandHelpContext(int commandId) const {
    return GetResultCommandHelpContext(commandId);
}

int NodeFieldProductTraits::GetDialogHelpContext(int helpId) const {
    return GetResultDialogHelpContext(helpId);
}

int NodeFieldProductTraits::GetToolBarHelpContext(int id) const {
    return GetResultToolBarHelpContext(id, {});
}

void NodeFieldProductTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) {
    DrawFieldResults(dc, clip, viewFlag);
}

int NodeFieldProductTraits::ReloadStepsAfterRegionChange() {
    // Their node values are averaged over the shown materials only.
    ResultProblem& problem = g_resultProblem;
    // Copied before the field is overwritten below: with step 2 loaded it goes 2, -1, then back to
    // 2 on success.
    const int step = FieldOf(problem).loadedStep;
    if (step < 0) return 1;
    // Until both are read again, what is in memory is no step's whole result.
    FieldOf(problem).loadedStep = -1;
    // The step's files are unchanged, so a kept record could let LoadStep reuse values averaged
    // over the old materials.
    ForgetLoadedStep(problem);
    ResultProblemLoader& loader = *ProblemLoader();
    // LoadStep runs only if the selected steps loaded; either failure leaves loadedStep at -1, so
    // a later call returns 1 at once.
    if (!loader.LoadSelectedSteps(problem) || !loader.LoadStep(problem, step)) return 0;
    FieldOf(problem).loadedStep = step;
    return 1;
}

void NodeFieldProductTraits::RetraceFlowPathsAfterRegionChange() {
    RefreshFlowPathsAfterRegionChange();
}

int NodeFieldProductTraits::BuildGraphVsTime(vh::Window* owner) {
    return BuildFieldGraphVsTime(owner);
}

int NodeFieldProductTraits::BuildGraphAllData(vh::Window* owner) {
    return BuildFieldGraphAllData(owner);
}

int NodeFieldProductTraits::BuildGraphAlongNodes(vh::Window* owner) {
    return BuildGraphVsDistance(owner);
}

}  // namespace vh::contourcore
