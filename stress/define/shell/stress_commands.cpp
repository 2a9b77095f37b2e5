/*
 * Connects the stress program's command ids with its dialogs, drawing tools and view flags.
 * RouteStressCommand passes each command, together with the kCommands table, to the shared router,
 * which calls back here for what is the program's own. GetStressCommandState answers for the same
 * ids whether they are enabled and checked, so a new command needs both a route and a state. The
 * step combo works in two directions: SynchroniseStepCombo fits it to the problem's steps and the
 * shown step, and ChooseShownStep carries the user's choice back to the drawing.
 */
#include "stress/define/shell/stress_commands.h"

#include <algorithm>
#include <iterator>

#include "definecore/app/define_view_flags.h"
#include "definecore/app/dialog_commands.h"
#include "definecore/attributetools/boundary_pick_tool.h"
#include "definecore/attributetools/water_table_tools.h"
#include "definecore/meshproduct/mesh_define_commands.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/pagedialogs/page_dialog.h"
#include "definecore/pagedialogs/preferences_dialog.h"
#include "definecore/pagedialogs/scale_dialog.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/projectid/project_id_dialog.h"
#include "definecore/timesteps/time_increments_dialog.h"
#include "framework/about/about_dialogs.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/information/information_dialog.h"
#include "framework/information/information_state.h"
#include "framework/page/page_state.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "framework/zoomdialogs/zoom_dialog.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "stress/define/datafile/stress_mesh_import.h"
#include "stress/define/datafile/stress_old_text_file.h"
#include "stress/define/dialogs/stress_analysis_dialogs.h"
#include "stress/define/dialogs/stress_body_load_dialog.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/define/shell/stress_boundary_lists.h"
#include "stress/define/shell/stress_boundary_tools.h"
#include "stress/define/shell/stress_function_editor.h"
#include "stress/define/shell/stress_material_dialog.h"
#include "stress/define/shell/stress_modes.h"
#include "stress/define/shell/stress_verify.h"
#include "stress/define/shell/stress_view_flags.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::stress {

namespace {

constexpr int kCmdAbout = 107;
constexpr int kCmdSetPage = 131;
constexpr int kCmdSetScale = 133;
constexpr int kCmdPreferences = 141;
constexpr int kCmdSetZoom = 142;
constexpr int kCmdSetGrid = 143;
constexpr int kCmdProjectId = 151;
constexpr int kCmdMaterials = 155;
constexpr int kCmdKeyInNodes = 157;
constexpr int kCmdKeyInElements = 158;
constexpr int kCmdKeyInWaterTable = 40004;
constexpr int kCmdViewNodeBoundaries = 159;
constexpr int kCmdViewEdgeBoundaries = 40006;
constexpr int kCmdDrawNodes = 169;
constexpr int kCmdDrawSingleElements = 170;
constexpr int kCmdDrawMultipleElements = 171;
constexpr int kCmdDrawNodeBoundaries = 172;
constexpr int kCmdDrawElementProperties = 173;
constexpr int kCmdDrawFillExcavation = 174;
constexpr int kCmdDrawInfiniteElements = 175;
constexpr int kCmdDrawWaterTable = 176;
constexpr int kCmdDrawEdgeBoundaries = 177;
constexpr int kCmdDrawStructural = 178;
constexpr int kCmdSketchText = 183;
constexpr int kCmdSketchCircles = 184;
constexpr int kCmdSketchLines = 185;
constexpr int kCmdSketchArcs = 186;
constexpr int kCmdModifyText = 188;
constexpr int kCmdBFunctions = 156;
constexpr int kCmdAFunctions = 160;
constexpr int kCmdHFunctions = 163;
// The About box's template: the analysis settings have the framework's usual About id, and the About box
// the usual Scale id, so that Scale has one of its own.
constexpr int kStressAboutDialog = 3050;
constexpr int kStressScaleDialog = 3049;

constexpr int kImportFilterString = 1462;
// Import filter entries: stress, seepage and thermal meshes, the older text file.
constexpr int kImportTypeOfFilterEntry[] = {kImportStressMesh, kImportSeepageMesh, kImportThermalMesh,
                                            kImportOlderFile};

// Ties each view command to its flag. ToggleView and GetStressCommandState both look commands up
// here, so one row serves the switching as well as the enabled and checked state.
constexpr ViewToggle kViewToggles[] = {
    {269, kViewNodes, false, 0, {1, 3, 8, 108}},
    {270, kViewNodeNumbers, true, kViewNodes, {}},
    {271, kViewElements, false, 0, {4, 9, 11, 101}},
    {272, kViewElementNumbers, false, 0, {}},
    {273, kViewFillExcavation, false, 0, {kModeFillExcavation}},
    {274, kViewBoundaryConditions, false, 0, {3, 108}},
    {275, kViewStructuralElements, false, 0, {kModeStructuralElements}},
    {276, kViewInfiniteElements, false, 0, {7}},
    {277, kViewWaterTable, false, 0, {kModeWaterTable}},
    {278, kViewSketchObjects, false, 0, {5, 6, 105, 106}},
    {279, kViewAxes, false, 0, {30}},
    {280, kViewBodyLoad, false, 0, {}},
    {281, kViewMaterialColours, false, 0, {}},
    {284, kViewPictures, false, 0, {12, 13, 14, 110}},
};

// The elements' two labels exclude one another and go with the elements; the other flags switch as every
// DEFINE program's do.
bool ToggleView(int commandId) {
    const ViewToggle* t = FindViewToggle(kViewToggles, commandId);
    // False tells the caller that the command is no view toggle, so that it can be tried
    // elsewhere.
    if (!t) return false;
    if (t->flag != kViewElements && t->flag != kViewElementNumbers && t->flag != kViewFillExcavation)
        return ToggleViewOfCommand(kViewToggles, commandId);
    if (t->flag == kViewElements)
        ToggleStressElements();
    else
        ToggleStressElementLabels(t->flag);
    // The three element flags do not pass through ToggleViewOfCommand, so the notice of the change
    // has to be given here.
    NotifyViewToggle(commandId);
    return true;
}

// The dialog table takes functions of the owner window alone; this one adds the stress problem's
// own settings for generating time steps.
int RunStressTimeIncrements(vh::Window* owner) {
    return RunTimeIncrementsDialog(owner, StressPart(g_problem).settings.timeStepGeneration);
}

constexpr DialogCommand kDialogCommands[] = {
    {kCmdSetPage, RunPageDialog},
    {kCmdSetScale, [](vh::Window* owner) { return RunScaleDialogFrom(kStressScaleDialog, owner); }},
    {kCmdPreferences, RunPreferencesDialog},
    {kCmdPreferencesButton, RunPreferencesDialog},
    {kCmdSetZoom, RunZoomDialog},
    {kCmdSetGrid, RunGridDialog},
    {kCmdAnalysisControl, RunStressAnalysisControlDialog},
    {kCmdConvergence, RunStressConvergenceDialog},
    {kCmdTimeIncrements, RunStressTimeIncrements},
    {kCmdMaterials, RunStressMaterialDialog},
    {kCmdBodyLoad,
     [](vh::Window* owner) {
         const int result = RunStressBodyLoadDialog(owner);
         // After OK the body load is made visible if it was hidden, so that the user sees what was
         // entered. The test is needed because ToggleViewFlag would hide a load already shown.
         // Cancel leaves the view alone.
         if (result == IDOK && !StressShown(kViewBodyLoad)) ToggleViewFlag(kViewBodyLoad);
         return result;
     }},
};

// True means that the command was handled here, even if its dialog was cancelled; false leaves it
// to others.
bool RouteOwnTool(int commandId) {
    switch (commandId) {
        case kCmdAbout:
        case kCmdAppAbout:
            PrepareForDialog();
            vh::DialogBoxParam(kStressAboutDialog, g_viewWindow, AboutDlgProc);
            return true;
        case kCmdDefaultModeButton:
            EndModeAndReleaseCapture();
            return true;
        case kCmdViewEdgeBoundaries:
            RunStressEdgeBoundaryList();
            return true;
        case kCmdViewNodeBoundaries:
            RunStressNodeBoundaryList();
            return true;
        case kCmdDrawNodeBoundaries:
            ChooseStressNodeBoundaryTool();
            return true;
        case kCmdDrawEdgeBoundaries:
            ChooseStressEdgeBoundaryTool();
            return true;
        case kCmdDrawStructural:
            ChooseStructuralElementTool();
            return true;
        case kCmdDrawFillExcavation:
            ChooseFillExcavationTool();
            return true;
        case kCmdDrawWaterTable:
            ChooseWaterTableTool();
            return true;
        case kCmdKeyInWaterTable:
            RunKeyInWaterTable();
            return true;
        // The braces give the reference below a scope of its own; without them the jump to the
        // default label would cross its initialisation, which does not compile.
        case kCmdProjectId: {
            PrepareForDialog();
            const StressAnalysisSettings& a = StressPart(g_problem).settings.analysis;
            OpenProjectIdDialog(g_frameWindow, {a.type, a.view});
            return true;
        }
        default:
            return false;
    }
}

// The step combo of the View Preferences bar lists the steps 0 .. the problem's count; it is relisted
// whenever the count differs from the one it last listed.
struct StepComboState {
    // No real count is -1, so the first call fills the combo even for a problem without steps.
    int listedSteps = -1;
};

StepComboState& StepCombo() {
    static StepComboState state;
    return state;
}

vh::Control* StepComboControl() {
    vh::Window* w = g_frameWindow ? g_frameWindow->Child(kStepCombo) : nullptr;
    // Only a window that is not plain may be cast to a control. The callers get null for a plain
    // one, as they do when the frame or the combo does not exist, and then do nothing.
    return w && w->Kind() != vh::WindowKind::Plain ? static_cast<vh::Control*>(w) : nullptr;
}

}  // namespace

void SynchroniseStepCombo() {
    vh::Control* combo = StepComboControl();
    if (!combo) return;
    const int steps = static_cast<int>(g_timeSteps.size());
    // Relisting only on a changed count spares the combo from being emptied and refilled at every
    // call.
    if (StepCombo().listedSteps != steps) {
        StepCombo().listedSteps = steps;
        combo->ResetContent();
        // Row and step number agree because the list starts at step 0: 10 steps give 11 rows, from
        // "  0" to " 10". ChooseShownStep relies on this when it takes the selected row as the
        // step.
        for (int s = 0; s <= steps; ++s) combo->AddString(vh::Format("%3d", s));
    }
    SetShownLoadStep(ShownLoadStep());
    // Emptying the list dropped the selection, so it is put back here; a combo that already shows
    // the step is not touched.
    if (combo->CurSel() != ShownLoadStep()) combo->SetCurSel(ShownLoadStep());
}

namespace {

// A step chosen in the combo becomes the shown step; the drawing and an open Node or Edge Information
// follow it.
void ChooseShownStep() {
    vh::Control* combo = StepComboControl();
    // No selection, or the step already shown, needs no work and causes no repaint.
    if (!combo || combo->CurSel() < 0 || combo->CurSel() == ShownLoadStep()) return;
    SetShownLoadStep(combo->CurSel());
    RepaintView();
    // A node's or side's values may be given by functions of time: the open page is listed again.
    for (const int kind : {kNodeInformation, kEdgeInformation}) {
        const int mode = kind == kNodeInformation ? kModeNodeInformation : kModeEdgeInformation;
        // The page is listed again only if the dialog is in this mode and has an item on show; a
        // negative entry means none.
        if (g_information.dialogMode == mode && g_information.shown[kind] >= 0)
            ShowInInformationDialog(kind, g_information.shown[kind]);
    }
}

// The step combo, then the program's own tools.
bool RouteOwnCommand(int commandId) {
    // The combo's id arrives as a command too. It counts as handled even when the choice changed
    // nothing, so it goes no further.
    if (commandId == kStepCombo) {
        ChooseShownStep();
        return true;
    }
    return RouteOwnTool(commandId);
}

// Built once by a lambda called on the spot, which lets the filled table be const. Members not set
// here keep the defaults of MeshDefineCommands.
const MeshDefineCommands kCommands = [] {
    MeshDefineCommands c;
    c.routeOwn = RouteOwnCommand;
    c.modeOfCommand = StressModeOfCommand;
    c.chooseModeCommand = ChooseStressModeCommand;
    c.toggleView = ToggleView;
    c.routeFunctions = RouteStressFunctionCommand;
    c.dialogs = kDialogCommands;
    c.verify = VerifyStressProblem;
    // The entries of this filter string and those of kImportTypeOfFilterEntry must stand in the
    // same order, because the position of the chosen entry selects the import type.
    c.importFilterString = kImportFilterString;
    c.importTypeOfFilterEntry = kImportTypeOfFilterEntry;
    c.sketchText = kCmdSketchText;
    c.sketchCircles = kCmdSketchCircles;
    c.sketchLines = kCmdSketchLines;
    c.sketchArcs = kCmdSketchArcs;
    c.modifyText = kCmdModifyText;
    c.keyInNodes = kCmdKeyInNodes;
    c.keyInElements = kCmdKeyInElements;
    c.drawSingleElements = kCmdDrawSingleElements;
    c.drawElementProperties = kCmdDrawElementProperties;
    c.drawInfiniteElements = kCmdDrawInfiniteElements;
    c.nodesFlag = kViewNodes;
    c.elementsFlag = kViewElements;
    c.singleElementsMode = kModeSingleElements;
    return c;
}();

}  // namespace

int ReadStressImportedFile(FileReader& file, std::string& line, int type) {
    // The older text file has a reader of its own, which takes neither a type nor units. The three
    // mesh imports share the other reader and are told apart by the type.
    if (type == kImportOlderFile) return ImportOldStressFile(file, line, g_problem);
    return ImportStressMeshFile(file, line, g_problem, type, vh::framework::g_engineeringUnits);
}

bool RouteStressCommand(int commandId) {
    return RouteMeshDefineCommand(kCommands, commandId);
}

// The result says whether the id is known here; enabled and checked say how to show it. The tests
// run from the view toggles through the shared commands to the program's own, and the first that
// knows the id answers. Each starts from enabled and unchecked, so a branch sets only what
// differs.
bool GetStressCommandState(int id, bool& enabled, bool& checked) {
    enabled = true;
    checked = false;
    if (const ViewToggle* t = FindViewToggle(kViewToggles, id)) {
        ViewToggleState(*t, enabled, checked);
        return true;
    }
    if (id == kStepCombo) return true;
    if (MeshDefineCommandState(kCommands, id, enabled, checked)) return true;
    const int type = StressPart(g_problem).settings.analysis.type;
    switch (id) {
        // These function kinds belong to one analysis type each, so the B and A functions are
        // never enabled together with the H functions; any other type disables all three.
        case kCmdBFunctions:
        case kCmdAFunctions:
            enabled = type == kLoadDeformationAnalysis;
            return true;
        case kCmdHFunctions:
            enabled = type == kConsolidationAnalysis;
            return true;
        case kCmdViewEdgeBoundaries:
            enabled = !g_edges.empty();
            return true;
        case kCmdDrawFillExcavation:
            enabled = g_elements.Count() > 0;
            return true;
        case kCmdDrawNodeBoundaries:
            enabled = g_nodes.Count() > 0;
            return true;
        // Sides run between nodes of elements, so these tools need both, whereas the node tool is
        // enabled as soon as there is a node.
        case kCmdDrawEdgeBoundaries:
        case kCmdDrawStructural:
            enabled = g_nodes.Count() > 0 && g_elements.Count() > 0;
            return true;
        default:
            break;
    }
    // Commands that choose a mode and were not settled above have no condition and stay enabled.
    if (StressModeOfCommand(id) != 0) return true;
    // Commands that do not depend on the problem's contents. A new one without a condition must be
    // added here, or the function will report it as unknown.
    static constexpr int kAlways[] = {101, 102, 103, 104, 105, 107, 110, 113,   121,   131,   132,  133,
                                      141, 142, 143, 144, 151, 152, 153, 154,   155,   157,   158,  161,
                                      162, 221, 251, 258, 264, 282, 283, 40004, 40011, 40012, 57664};
    // For an unknown id enabled is still true, so a caller has to look at the result before it
    // uses the two flags.
    return std::find(std::begin(kAlways), std::end(kAlways), id) != std::end(kAlways);
}

}  // namespace vh::stress
