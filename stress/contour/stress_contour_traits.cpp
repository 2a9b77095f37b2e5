/*
 * Supplies the shared contouring program with what is particular to stress results: quantities,
 * graphs, view flags, commands, dialogs and drawing. Most methods pass the one global result
 * problem and the loader's stress tables on to a stress function, and several go to
 * NodeFieldProductTraits for whatever stress does not change. Gauss point values go through one
 * block owned here, which the information rows and the Mohr circle tool share, so its element
 * range and the range noted in the problem have to be kept equal. RegisterProductModeTools hands
 * the tables and that block to the interactive tools, which go on using them afterwards.
 */
#include "stress/contour/stress_contour_traits.h"

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/help/result_help_contexts.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/timeincrements/time_increment_list.h"
#include "contourcore/vectors/draw_vectors_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_name.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "platform/base/string_table.h"
#include "stress/contour/mohr_circle_tool.h"
#include "stress/contour/stress_data_reading.h"
#include "stress/contour/stress_displacement_drawing.h"
#include "stress/contour/stress_drawing_extents.h"
#include "stress/contour/stress_drawing_sections.h"
#include "stress/contour/stress_edge_graph.h"
#include "stress/contour/stress_edge_information.h"
#include "stress/contour/stress_graph_axes.h"
#include "stress/contour/stress_graph_quantities.h"
#include "stress/contour/stress_information_rows.h"
#include "stress/contour/stress_node_conditions.h"
#include "stress/contour/stress_preferences.h"
#include "stress/contour/stress_quantities.h"
#include "stress/contour/stress_side_drawing.h"
#include "stress/contour/stress_time_steps.h"
#include "stress/contour/stress_yield_drawing.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_result_layouts.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

constexpr int kMsgPathStressQuantity = 4030;
constexpr int kMsgReferenceAfterFirst = 4020;  // "Initial increment cannot be greater than ..."
constexpr int kReferenceNoneString = 1282;     // "    (none)"

}  // namespace

int StressContourTraits::ContourQuantityCount() const {
    return kStressContourQuantityCount;
}

int StressContourTraits::GraphQuantityCount() const {
    return kStressGraphQuantityCount;
}

std::span<const GraphQuantitySource> StressContourTraits::GraphQuantities() const {
    return StressGraphQuantities();
}

int StressContourTraits::LoadGraphStep(int step, int files) {
    // Gives 1 when the step's files are loaded; otherwise 0, or whatever the failure message
    // returns.
    StepLoadOutcome outcome;
    if (!LoadStressStep(g_resultProblem, loader_.Tables(), step, files, vh::framework::g_horizontalScale,
                        vh::framework::g_verticalScale, outcome)) {
        // A step outside the chosen ones has no file to name.
        if (outcome.failedFile == 0) return 0;
        return ShowStressStepLoadFailure(outcome);
    }
    return 1;
}

// Decides whether the chosen quantity can be graphed as the dialog is set. An edge graph has its
// own quantities and passes at once; of the rest only path stresses are restricted.
bool StressContourTraits::AcceptGraphQuantity(vh::Window* owner) {
    const GraphSettings& graph = g_resultSettings.graph;
    if (StressEdgeGraph().kind == kEdgeGraph) return true;
    if (!IsPathStressQuantity(graph.quantity)) return true;
    // Path stresses need a path along the nodes. They pass only when graphed and not merely
    // listed, and against distance or a coordinate, the choices up to kVersusY.
    if (!graph.viewAllDataOnly && graph.versus <= kVersusY) return true;
    // Against time or listed node by node there is no path to give them a direction: a graph of them would
    // show zeros.
    vh::framework::ShowResourceMessage(owner, kMsgPathStressQuantity);
    return false;
}

int StressContourTraits::BuildGraphAlongNodes(vh::Window* owner) {
    // An edge graph takes its values from element edges, not from picked nodes, so the shared
    // builder is used only for the other graphs.
    if (StressEdgeGraph().kind == kEdgeGraph)
        return BuildStressEdgeGraph(owner, g_resultProblem, loader_.Tables(), StressEdgeGraph());
    return NodeFieldProductTraits::BuildGraphAlongNodes(owner);
}

int StressContourTraits::BuildGraphVsTime(vh::Window* owner) {
    return BuildStressGraphOverSteps(owner);
}

std::string StressContourTraits::GraphQuantityTitle(bool shortName) const {
    const StressEdgeGraphState& edges = StressEdgeGraph();
    if (edges.kind != kEdgeGraph) return NodeFieldProductTraits::GraphQuantityTitle(shortName);
    // The names are consecutive strings from either base, so the edge quantity serves as the
    // offset; its numbering and the string table must change together.
    return vh::LoadResString((shortName ? kEdgeQuantityShortNames : kEdgeQuantityNames) + edges.quantity);
}

void StressContourTraits::GraphDialogOpened(vh::Dialog& dialog) {
    // The edge graph must have its tables before the dialog is opened on them.
    UseStressEdgeGraphTables(loader_.Tables());
    OpenStressGraphDialog(dialog);
}

bool StressContourTraits::GraphDialogCommand(vh::Dialog& dialog, int id, unsigned code) {
    return StressGraphDialogCommand(dialog, id, code);
}

void StressContourTraits::GraphDialogClosing(vh::Dialog& dialog) {
    CloseStressGraphDialog(dialog);
}

void StressContourTraits::ResetProductProblem() {
    // The edge graph's choices are kept outside the problem, so resetting the problem does not
    // reach them and they are cleared here.
    ResetStressEdgeGraph();
}

void StressContourTraits::CollectProductObjectsExtents(float box[4]) {
    // Only objects in view may widen the extents; hidden structural elements or conditions would
    // otherwise leave empty room around the drawing. The box is widened in place.
    StressExtentsShown shown;
    shown.conditions = IsResultViewShown(kResultViewBoundaryConditions);
    shown.structural = IsResultViewShown(static_cast<ResultViewFlag>(kStressViewStructural));
    WidenByStressObjects(g_resultProblem, loader_.Tables(), shown, box);
}

ResultProblemLoader* StressContourTraits::ProblemLoader() {
    return &loader_;
}

std::string StressContourTraits::HelpFolderName() const {
    return "strova";
}

// An in-situ run writes no convergence file: its one step's files tell it, the element-state file last of
// them. A load run that saves its first step rewrites that file too, so both are watched whatever the
// analysis shown (the user may change it before running again).
std::vector<std::string> StressContourTraits::NewRunFiles(const std::string& convergenceFile) const {
    // The final dot is put back because the step file's name is built on a stem that ends in one:
    // "slope.abc" gives "slope.".
    const std::string stem = vh::framework::PathWithoutExtension(convergenceFile) + ".";
    return {convergenceFile, StressStepFileName(stem, StressResultKind::ElementState, 1)};
}

int StressContourTraits::ComputeContourNodeValues(float& min, float& max) {
    // Without a loaded step there are no values to contour, and min and max are left untouched.
    if (FieldOf(g_resultProblem).loadedStep < 0) return 0;
    return ComputeStressNodeValues(g_resultProblem, loader_.Tables(), g_contours.settings.quantity,
                                   IsResultViewShown(kResultViewInfiniteContours), min, max);
}

bool StressContourTraits::IsLogContourQuantity(int) const {
    // Stresses and displacements can be zero or negative, where a logarithm does not exist, so no
    // quantity is offered on a log scale.
    return false;
}

vh::contourcore::TimeIncrementKinds StressContourTraits::OfferedTimeIncrementKinds() {
    // Starts from what the field programs offer and replaces only the text for no reference step
    // and the message for a reference after the first step.
    vh::contourcore::TimeIncrementKinds offered = NodeFieldProductTraits::OfferedTimeIncrementKinds();
    offered.referenceNoneString = kReferenceNoneString;
    offered.referenceAfterFirstMessage = kMsgReferenceAfterFirst;
    return offered;
}

int StressContourTraits::ReadTimeIncrementList(const std::string& dataPath, AnalysisTimeTable& table) {
    // A problem of its own: listing the steps of a file must not disturb the one that is open.
    ResultProblem read;
    StressTimeStepsOutcome outcome;
    if (!ReadStressTimeSteps(read, dataPath, outcome))
        return ShowTimeIncrementListFailure(dataPath, outcome.cannotOpen, outcome.failedLine);
    // A damaged data file is refused by the line it cannot be read at before any step is offered.
    ResultProblem data;
    // Filled only to prove that the whole data file can be read, then dropped. The steps and codes
    // below come from the first reading.
    StressResultTables tables;
    std::string failedLine;
    if (!ReadStressDataForDisplay(data, tables, dataPath, failedLine))
        return ShowTimeIncrementListFailure(dataPath, false, failedLine);
    // The table is written only after both readings have succeeded, so a refused file leaves it as
    // it was.
    table.analysisCode = read.analysisCode;
    table.analysisView = read.analysisView;
    table.unitWeightOfWater = read.unitWeightOfWater;
    // Moved out, as the scratch problem's steps are not used again; its analysis code is still
    // read below and is unaffected.
    table.timeSteps = std::move(FieldOf(read).timeSteps);
    // An in-situ problem of a file before the current codes: its steps are offered whatever time their
    // files hold.
    table.offerStepsOfAnyTime =
        read.analysisCode == kStressInsitu && outcome.version < kStressCurrentCodesSince;
    return 1;
}

namespace {

// The field programs' toggles, then the yield shading's, which hides the contour shading.
constexpr int kCmdViewYieldShading = 293;
std::vector<ResultViewToggle> StressViewToggles(std::span<const ResultViewToggle> field) {
    // The shared list is copied, as a span cannot grow. The added entry names contour shading as
    // the view it excludes, since both fill the same elements.
    std::vector<ResultViewToggle> toggles(field.begin(), field.end());
    toggles.push_back({kCmdViewYieldShading, static_cast<ResultViewFlag>(kStressViewYieldShading),
                       ToggleRule::MaterialColours, kResultViewContourShading});
    return toggles;
}

}  // namespace

std::span<const ResultViewToggle> StressContourTraits::ViewToggles() const {
    // Built once and kept, because the returned span only points at the entries; a vector local to
    // the call would be gone by the time the caller reads them.
    static const std::vector<ResultViewToggle> toggles =
        StressViewToggles(NodeFieldProductTraits::ViewToggles());
    return toggles;
}

int StressContourTraits::ViewFlagCount() const {
    return kStressViewFlagCount;
}

ResultDrawingViewFlags StressContourTraits::DrawingFileViewFlags() const {
    ResultDrawingViewFlags flags;
    // An entry's place here is the flag's place in a drawing file's line. Moving one or inserting
    // one in the middle would read the flags of existing files into the wrong views.
    flags.order = {kResultViewNodes,
                   kResultViewElements,
                   kResultViewMaterialColours,
                   kResultViewBoundaryConditions,
                   kResultViewContourLines,
                   kResultViewContourShading,
                   kResultViewVectors,
                   kResultViewSketchObjects,
                   kResultViewAxes,
                   kResultViewNodeNumbers,
                   kResultViewElementNumbers,
                   kResultViewInfiniteSymbols,
                   kResultViewInfiniteContours,
                   kStressViewDisplacementShading,
                   kStressViewYieldShading,
                   kStressViewBodyLoad,
                   kStressViewFillSteps,
                   kStressViewStructural,
                   kResultViewPictures};
    // A shorter line of an older file shows the infinite elements and the structural elements, and
    // neither the shadings those files did not know, nor the body load or the fill steps.
    flags.shownByOlderFiles = {kResultViewInfiniteSymbols, kResultViewInfiniteContours,
                               kStressViewStructural};
    flags.hiddenByOlderFiles = {kStressViewDisplacementShading, kStressViewYieldShading, kStressViewBodyLoad,
                                kStressViewFillSteps};
    flags.width = 1;
    return flags;
}

void StressContourTraits::ResetViewFlags(const std::int32_t* before, std::int32_t* flags) const {
    // The three lists in this method together name each of the 19 flags that a drawing file
    // stores, once each. A flag added to the file's order needs a place in one of them too, or a
    // reset leaves it at whatever value it had.
    for (const int shown : std::initializer_list<int>{
             kResultViewNodes, kResultViewElements, kResultViewBoundaryConditions, kResultViewContourLines,
             kResultViewContourShading, kResultViewVectors, kResultViewSketchObjects, kResultViewAxes,
             kStressViewBodyLoad, kStressViewStructural, kResultViewPictures})
        flags[shown] = 1;
    // Material colours and yield shading start hidden while contour shading starts shown, since
    // they would compete with it for the same element areas.
    for (const int hidden : std::initializer_list<int>{
             kResultViewNodeNumbers, kResultViewElementNumbers, kResultViewMaterialColours,
             kStressViewDisplacementShading, kStressViewYieldShading, kStressViewFillSteps})
        flags[hidden] = 0;
    // Element Regions' choices stay with the program, not with a problem.
    for (const int kept : std::initializer_list<int>{kResultViewInfiniteSymbols, kResultViewInfiniteContours})
        flags[kept] = before[kept];
}

std::unique_ptr<ResultDrawingSections> StressContourTraits::DrawingSections() {
    return MakeStressDrawingSections(loader_.Tables());
}

namespace {

constexpr int kCmdDrawDisplacement = 153;
constexpr int IDC_DEFORMED_MESH = 742;
constexpr int IDC_DISPLACEMENT_VECTORS = 743;

// Draw Displacement: the shared vector dialog with the choice of a deformed mesh or vectors.
struct DisplacementChoice {
    std::int32_t drawing = kDrawDeformedMesh;
};

int RunDrawDisplacementDialog(StressResultTables& tables) {
    // The dialog works on a copy, so cancelling leaves the stored drawing choice alone. The
    // procedure below holds this copy by reference, which is sound because the dialog has ended
    // before this function returns.
    DisplacementChoice choice{tables.displacement.drawing};
    const auto proc = [&choice](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            // The shared procedure sets up its own controls first; the two radio buttons this
            // dialog adds are set afterwards.
            const vh::LRESULT result = vh::contourcore::DrawVectorsDlgProc(dialog, message, wParam, lParam);
            vh::CheckRadioButton(
                &dialog, IDC_DEFORMED_MESH, IDC_DISPLACEMENT_VECTORS,
                choice.drawing == kDrawDisplacementVectors ? IDC_DISPLACEMENT_VECTORS : IDC_DEFORMED_MESH);
            return result;
        }
        // The button is read before the message goes on, because the shared procedure handles OK
        // and may end the dialog. Should it keep the dialog open, the next OK simply reads the
        // button again.
        if (message == WM_COMMAND && vh::LOWORD(wParam) == IDOK)
            choice.drawing = vh::IsDlgButtonChecked(&dialog, IDC_DISPLACEMENT_VECTORS)
                                 ? kDrawDisplacementVectors
                                 : kDrawDeformedMesh;
        return vh::contourcore::DrawVectorsDlgProc(dialog, message, wParam, lParam);
    };
    const int result = vh::contourcore::RunDrawVectorsDialog(vh::framework::g_viewWindow, proc);
    // Stored only on OK; the result is passed on so that the caller can tell whether to show and
    // redraw.
    if (result == IDOK) tables.displacement.drawing = choice.drawing;
    return result;
}

}  // namespace

bool StressContourTraits::RouteViewCommand(int commandId) {
    // True means the command was dealt with here, which holds for a cancelled dialog too. Commands
    // not known here go on to the field programs' routing.
    if (commandId == kCmdDrawDisplacement) {
        // Any mode in progress is ended before the dialog opens, so that it no longer holds the
        // mouse.
        vh::framework::EndModeAndReleaseCapture();
        // A displacement given a scale is shown, also when the user had hidden it.
        if (RunDrawDisplacementDialog(loader_.Tables()) == IDOK) {
            g_resultSettings.viewFlags[kResultViewVectors] = 1;
            // Vectors have no outline to fill.
            if (loader_.Tables().displacement.drawing == kDrawDisplacementVectors)
                g_resultSettings.viewFlags[kStressViewDisplacementShading] = 0;
            // The scale, the drawing choice and the view flags belong to the document, so it
            // counts as changed and needs saving.
            g_resultProblem.document.modified = 1;
            vh::framework::RepaintView();
        }
        return true;
    }
    if (commandId == kCmdMohrCircles) {
        ChooseMohrCircleMode();
        return true;
    }
    if (commandId == kCmdEdgeInformation) {
        EdgeInformationCommand();
        return true;
    }
    return NodeFieldProductTraits::RouteViewCommand(commandId);
}

bool StressContourTraits::GetCommandState(int commandId, bool& enabled, bool& checked) const {
    if (commandId == kCmdMohrCircles) {
        // A circle describes one state at one step, so exactly one step must be chosen and its
        // results loaded.
        enabled = g_resultProblem.steps.size() == 1 && FieldOf(g_resultProblem).loadedStep >= 0;
        checked = vh::framework::IsModeActive(kModeMohrCircles);
        return true;
    }
    if (commandId == kCmdEdgeInformation) {
        // Needs edges to pick from and a single chosen step; with several steps the values would
        // be ambiguous.
        enabled = !loader_.Tables().edges.empty() && g_resultProblem.steps.size() == 1;
        checked = vh::framework::IsModeActive(kModeEdgeInformation);
        return true;
    }
    return NodeFieldProductTraits::GetCommandState(commandId, enabled, checked);
}

void StressContourTraits::RegisterProductModeTools() {
    NodeFieldProductTraits::RegisterProductModeTools();
    // The tool gets the very block the element information uses and keeps its address, as it does
    // those of the problem and the tables. They must therefore outlive the mode.
    RegisterMohrCircleMode(g_resultProblem, loader_.Tables(), informationBlock_);
    RegisterStressEdgeInformation(loader_.Tables());
    // Given here as well as when the graph dialog opens, so that the edge graph has its tables
    // even if the dialog was never opened.
    UseStressEdgeGraphTables(loader_.Tables());
    RegisterStressGraphPickingTool();
}

vh::LRESULT StressContourTraits::PreferencesDialogMessage(vh::Dialog& dialog, unsigned message,
                                                          vh::WPARAM wParam, vh::LPARAM lParam) {
    return StressPreferencesMessage(dialog, message, wParam, lParam, loader_.Tables());
}

void StressContourTraits::ApplyPreferences(vh::Dialog& dialog) {
    ApplyStressPreferences(dialog, loader_.Tables());
}

int StressContourTraits::GetCommandHelpContext(int commandId) const {
    // Only the exceptions to the shared help contexts: Edge Information leads to 31408, and 31408
    // stands for itself.
    static constexpr HelpContextRange kDifferences[] = {
        {kCmdEdgeInformation, kCmdEdgeInformation, 31408},
        {31408, 31408, 31408},
    };
    return GetResultCommandHelpContext(commandId, kDifferences);
}

void StressContourTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) {
    // Drawn before the shared drawing, so that the mesh, contours and labels come out on top of
    // the fill.
    DrawStressDisplacementShading(
        dc, viewFlag, g_resultProblem, loader_.Tables(),
        IsResultViewShown(static_cast<ResultViewFlag>(kStressViewDisplacementShading)));
    NodeFieldProductTraits::DrawProblem(dc, clip, viewFlag);
}

void StressContourTraits::DrawElementVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag) {
    // What is drawn later covers what came before, so the filled yield shading goes first, then
    // sides, conditions and structural elements, then the displacement, and the edge marks last.
    // Each function receives the page flag and its own view switch.
    DrawStressYieldShading(dc, pageFlag, g_resultProblem, loader_.Tables(),
                           IsResultViewShown(static_cast<ResultViewFlag>(kStressViewYieldShading)));
    // A device with two colours is monochrome; the flag tells the drawing so, here and in the two
    // calls that follow.
    DrawStressPressureSides(dc, pageFlag, g_resultProblem, loader_.Tables(),
                            IsResultViewShown(kResultViewBoundaryConditions), dc.Device().numColors == 2);
    DrawStressNodeConditions(dc, pageFlag, g_resultProblem, loader_.Tables(),
                             IsResultViewShown(kResultViewBoundaryConditions), dc.Device().numColors == 2);
    DrawStressStructuralElements(dc, pageFlag, g_resultProblem, loader_.Tables(),
                                 IsResultViewShown(static_cast<ResultViewFlag>(kStressViewStructural)),
                                 dc.Device().numColors == 2);
    DrawStressDisplacement(dc, clip, pageFlag, g_resultProblem, loader_.Tables());
    DrawStressEdgeInformationMark(dc, pageFlag, g_resultProblem, loader_.Tables());
    DrawStressEdgePathMarks(dc, pageFlag, g_resultProblem, loader_.Tables());
}

std::vector<std::string> StressContourTraits::NodeInformationRows(int node) {
    return StressNodeInformationRows(g_resultProblem, node);
}

int StressContourTraits::LoadInformationPointValues(int element) {
    ResultProblem& problem = g_resultProblem;
    // A range in the problem that differs from the block's means the held values no longer belong
    // to what is loaded. The block is emptied so that the load below reads afresh instead of
    // reusing them. The Mohr tool writes the same two fields after its own loads, which keeps the
    // shared block valid here.
    if (FieldOf(problem).gaussBlockFirst != informationBlock_.First() ||
        FieldOf(problem).gaussBlockLast != informationBlock_.Last())
        informationBlock_.Clear();
    StepLoadOutcome outcome;
    const int read =
        LoadStressGaussPointBlock(problem, loader_.Tables(), informationBlock_, element, outcome);
    // Noted after a failed load too, so the problem's record always matches what the block then
    // holds.
    FieldOf(problem).gaussBlockFirst = informationBlock_.First();
    FieldOf(problem).gaussBlockLast = informationBlock_.Last();
    if (read) return 1;
    // A failure without a file to name is passed on silently as 0; any other shows its message.
    return outcome.failedFile == 0 ? 0 : ShowStressStepLoadFailure(outcome);
}

std::vector<std::string> StressContourTraits::ElementInformationRows(int element, int point) {
    // Takes the point's values from the shared block, which LoadInformationPointValues fills for
    // the element beforehand.
    return StressPointInformationRows(g_resultProblem, loader_.Tables(), informationBlock_, element, point);
}

}  // namespace vh::stress
