#include "seepage/contour/seepage_contour_traits.h"

#include "contourcore/contours/contour_generation.h"
#include "contourcore/draw/field_drawing.h"
#include "contourcore/flowpaths/flow_paths.h"
#include "contourcore/graph/graph_data_builders.h"
#include "contourcore/help/result_help_contexts.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/results/loaded_step_reuse.h"
#include "contourcore/shell/result_analysis_pane.h"
#include "contourcore/shell/result_command_router.h"
#include "contourcore/shell/result_command_state.h"
#include "framework/core/messages.h"
#include "seepage/contour/seepage_graph_builders.h"
#include "seepage/contour/seepage_information_rows.h"
#include "seepage/contour/seepage_problem_loader.h"
#include "seepage/contour/seepage_step_results.h"
#include "seepage/contour/seepage_vectors.h"

using namespace vh::contourcore;

namespace vh::seepage {

namespace {

// The field programs' toggles, each id 5 higher; 292 (infinite-element contours) has no button.
constexpr ResultViewToggle kSeepageViewToggles[] = {
    {280, kResultViewNodes, ToggleRule::Objects, kResultViewNodeNumbers},
    {281, kResultViewNodeNumbers, ToggleRule::Numbers, kResultViewNodes},
    {282, kResultViewElements, ToggleRule::Objects, kResultViewElementNumbers},
    {283, kResultViewElementNumbers, ToggleRule::Numbers, kResultViewElements},
    {284, kResultViewInfiniteSymbols, ToggleRule::Plain, kResultViewInfiniteSymbols},
    {285, kResultViewMaterialColours, ToggleRule::MaterialColours, kResultViewContourShading},
    {286, kResultViewFluxSections, ToggleRule::Plain, kResultViewFluxSections},
    {287, kResultViewSketchObjects, ToggleRule::Plain, kResultViewSketchObjects},
    {288, kResultViewAxes, ToggleRule::Plain, kResultViewAxes},
    {289, kResultViewFreezeThawLine, ToggleRule::Plain, kResultViewFreezeThawLine},  // the water table
    {291, kResultViewBoundaryConditions, ToggleRule::Plain, kResultViewBoundaryConditions},
    {293, kResultViewFlowPaths, ToggleRule::Plain, kResultViewFlowPaths},
    {294, kResultViewContourLines, ToggleRule::ContourLines, kResultViewContourLines},
    {295, kResultViewContourShading, ToggleRule::ContourShading, kResultViewMaterialColours},
    {296, kResultViewVectors, ToggleRule::Plain, kResultViewVectors},
    {297, kResultViewPictures, ToggleRule::Plain, kResultViewPictures},
};

// Where the seepage program's help topics differ from the field programs'.
constexpr HelpContextRange kToolBarDifferences[] = {
    {2011, 2011, 32200}, {280, 289, 32300},   {291, 291, 32300},
    {293, 297, 32300},   {1476, 1478, 11803}, {1479, 1479, 11114},
};

}  // namespace

const int kSeepageViewPreferencesBar[19] = {280, 281, 282, 283, 0,   291, 284, 285, 295, 294,
                                            289, 296, 293, 286, 287, 288, 297, 0,   131};

int SeepageContourTraits::ContourQuantityCount() const {
    return kSeepageContourQuantityCount;
}

int SeepageContourTraits::GraphQuantityCount() const {
    return kSeepageGraphQuantityCount;
}

std::span<const ResultViewToggle> SeepageContourTraits::ViewToggles() const {
    return kSeepageViewToggles;
}

void SeepageContourTraits::GenerateCurrentContours() {
    ResultProblem& problem = g_resultProblem;
    if (problem.loadedStep < 0 || problem.steps.size() != 1) return;
    ProblemLoader()->GenerateStepContours(problem);
}

ResultProblemLoader* SeepageContourTraits::ProblemLoader() {
    static SeepageProblemLoader loader;
    return &loader;
}

bool SeepageContourTraits::RouteViewCommand(int commandId) {
    return RouteResultCommand(commandId);
}

bool SeepageContourTraits::GetCommandState(int commandId, bool& enabled, bool& checked) const {
    return GetResultCommandState(commandId, enabled, checked);
}

std::string SeepageContourTraits::GetAnalysisPaneText() const {
    return ResultAnalysisPaneText();
}

int SeepageContourTraits::GetCommandHelpContext(int commandId) const {
    return GetResultCommandHelpContext(commandId);
}

int SeepageContourTraits::GetDialogHelpContext(int helpId) const {
    return GetResultDialogHelpContext(helpId);
}

int SeepageContourTraits::GetToolBarHelpContext(int id) const {
    return GetResultToolBarHelpContext(id, kToolBarDifferences);
}

// The picture prompts are the DEFINE programs' (their help topics follow them).
vh::contourcore::PicturePromptIds SeepageContourTraits::PicturePrompts() const {
    return vh::contourcore::PicturePromptIds{1479, 1477, 1478, 1476};
}

std::string SeepageContourTraits::HelpFolderName() const {
    return "wendal";
}

int SeepageContourTraits::ComputeContourNodeValues(float& min, float& max) {
    if (g_resultProblem.loadedStep < 0) return 0;
    return ComputeSeepageNodeValues(g_resultProblem, g_contours.settings.quantity,
                                    IsResultViewShown(kResultViewInfiniteContours), min, max);
}

std::span<const GraphQuantitySource> SeepageContourTraits::GraphQuantities() const {
    return SeepageGraphQuantities();
}

int SeepageContourTraits::LoadGraphStep(int step, int files) {
    return LoadSeepageGraphStep(step, files);
}

int SeepageContourTraits::BuildGraphVsTime(vh::Window* owner) {
    return BuildFieldGraphVsTime(owner);
}

int SeepageContourTraits::BuildGraphAllData(vh::Window* owner) {
    return BuildFieldGraphAllData(owner);
}

bool SeepageContourTraits::IsLogContourQuantity(int index) const {
    return IsSeepageLogQuantity(index);
}

void SeepageContourTraits::DrawElementVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag) {
    DrawVelocityVectors(dc, clip, pageFlag);
}

void SeepageContourTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) {
    vh::contourcore::DrawFieldResults(dc, clip, viewFlag);
}

int SeepageContourTraits::ReloadStepsAfterRegionChange() {
    // The water tables and the loaded step are read again in full: their node values are averaged over
    // the shown materials only.
    ResultProblem& problem = g_resultProblem;
    const int step = problem.loadedStep;
    if (step < 0) return 1;
    // Until both are read again, what is in memory is no step's whole result.
    problem.loadedStep = -1;
    ForgetLoadedStep(problem);
    ResultProblemLoader& loader = *ProblemLoader();
    if (!loader.LoadSelectedSteps(problem) || !loader.LoadStep(problem, step)) return 0;
    problem.loadedStep = step;
    return 1;
}

void SeepageContourTraits::RetraceFlowPathsAfterRegionChange() {
    RefreshFlowPathsAfterRegionChange();
}

FlowPathSlots SeepageContourTraits::FlowPathValueSlots() const {
    // The signed velocities averaged at the nodes; the nodal flux is 0 along a no-flow boundary.
    return FlowPathSlots{kWordXVelocitySigned, kWordYVelocitySigned, kWordNodalFlux};
}

}  // namespace vh::seepage

namespace vh::seepage {

std::vector<std::string> SeepageContourTraits::NodeInformationRows(int node) {
    return SeepageNodeInformationRows(g_resultProblem, node);
}

int SeepageContourTraits::LoadInformationPointValues(int element) {
    ResultProblem& problem = g_resultProblem;
    // A problem opened since the block was read has forgotten its bounds: what the block holds is not its.
    if (problem.gaussBlockFirst != informationBlock_.First() ||
        problem.gaussBlockLast != informationBlock_.Last())
        informationBlock_.Clear();
    StepLoadOutcome outcome;
    const int read = LoadSeepageGaussPointBlock(problem, informationBlock_, element, outcome);
    problem.gaussBlockFirst = informationBlock_.First();
    problem.gaussBlockLast = informationBlock_.Last();
    return read ? 1 : ShowSeepageStepFailure(outcome);
}

std::vector<std::string> SeepageContourTraits::ElementInformationRows(int element, int point) {
    return SeepageElementInformationRows(informationBlock_, element, point);
}

}  // namespace vh::seepage
