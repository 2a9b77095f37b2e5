/*
 * Connects the thermal program's menu command ids to their actions and menu states.
 * RouteThermalCommand hands the id to the shared mesh routing with kCommands, which holds the
 * thermal handlers, tables and ids; RouteOwnCommand is reached through it. GetThermalCommandState
 * answers separately, trying view toggles, shared commands, thermal rules, modes and a fixed list
 * in that order. Both sides use the same toggle table and command record, but a command with its
 * own condition needs a case in each.
 */
#include "thermal/define/shell/thermal_commands.h"

#include <algorithm>
#include <iterator>

#include "definecore/app/define_view_flags.h"
#include "definecore/app/dialog_commands.h"
#include "definecore/attributetools/keyin_polyline_dialogs.h"
#include "definecore/attributetools/polyline_tools.h"
#include "definecore/meshproduct/mesh_define_commands.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/opensave/import_command.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/pagedialogs/page_dialog.h"
#include "definecore/pagedialogs/preferences_dialog.h"
#include "definecore/pagedialogs/scale_dialog.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/projectid/project_id_dialog.h"
#include "definecore/scalarfield/edge_boundary_list.h"
#include "definecore/timesteps/time_increments_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_window.h"
#include "framework/page/page_state.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "framework/zoomdialogs/zoom_dialog.h"
#include "thermal/define/datafile/thermal_mesh_import.h"
#include "thermal/define/problem/thermal_tables.h"
#include "thermal/define/shell/thermal_analysis_dialogs.h"
#include "thermal/define/shell/thermal_condition_tools.h"
#include "thermal/define/shell/thermal_function_editor.h"
#include "thermal/define/shell/thermal_material_dialog.h"
#include "thermal/define/shell/thermal_modes.h"
#include "thermal/define/shell/thermal_node_boundary_list.h"
#include "thermal/define/shell/thermal_scale_dialog.h"
#include "thermal/define/shell/thermal_verify.h"
#include "thermal/define/shell/thermal_view_flags.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::thermal {

namespace {

constexpr int kCmdSetPage = 131;
constexpr int kCmdSetScale = 133;
constexpr int kCmdPreferences = 141;
constexpr int kCmdSetZoom = 142;
constexpr int kCmdSetGrid = 143;
constexpr int kCmdProjectId = 151;
constexpr int kCmdMaterials = 155;
constexpr int kCmdKeyInNodes = 157;
constexpr int kCmdKeyInElements = 158;
constexpr int kCmdKeyInFluxSections = 162;
constexpr int kCmdViewNodeBoundaries = 159;
constexpr int kCmdViewEdgeBoundaries = 40006;
constexpr int kCmdDrawSingleElements = 173;
constexpr int kCmdDrawElementProperties = 176;
constexpr int kCmdDrawFluxSections = 177;
constexpr int kCmdDrawInfiniteElements = 178;

constexpr int kImportFilterString = 1462;
// Import filter entries: thermal, stress and seepage meshes.
constexpr int kImportTypeOfFilterEntry[] = {kImportThermalMesh, kImportStressMesh, kImportSeepageMesh};

// Serves both the switching of a view flag and the menu state of its command, so one row covers
// both. The rows for node and element numbers also name the flag of the nodes or elements they
// belong to.
const ViewToggle kViewToggles[] = {
    {269, kViewNodes, false, 0, {1, 3, 8, 35, 108}},
    {270, kViewNodeNumbers, true, kViewNodes, {}},
    {271, kViewElements, false, 0, {4, 7, 9, 11, 101, 102}},
    {272, kViewElementNumbers, true, kViewElements, {}},
    {273, kViewInfiniteElements, false, 0, {7}},
    {274, kViewMaterialColours, false, 0, {}},
    {275, kViewFluxSections, false, 0, {104}},
    {276, kViewSketchObjects, false, 0, {5, 6, 105, 106, 107}},
    {277, kViewAxes, false, 0, {30}},
    {kCmdViewInitialConditions, kViewInitialConditions, false, 0, {35}},
    {281, kViewBoundaryConditions, false, 0, {3, 108}},
    {282, kViewPictures, false, 0, {12, 13, 14, 110}},
};

// Commands that only run a dialog need a row here instead of a case in RouteOwnCommand. An entry
// takes the owner window alone.
constexpr DialogCommand kDialogCommands[] = {
    {kCmdSetPage, RunPageDialog},
    {kCmdSetScale, RunThermalScaleDialog},
    {kCmdPreferences, RunPreferencesDialog},
    {kCmdSetZoom, RunZoomDialog},
    {kCmdSetGrid, RunGridDialog},
    {kCmdAnalysisControl, RunThermalAnalysisControlDialog},
    {kCmdConvergence, RunThermalConvergenceDialog},
    {kCmdMaterials, RunThermalMaterialDialog},
    {kCmdTimeIncrements,
     [](vh::Window* owner) {
         // The dialog also needs the time-step settings, so a lambda without captures fits it to
         // the table's signature. The thermal part is fetched when the command runs, not when the
         // table is built.
         return RunTimeIncrementsDialog(owner, ThermalPart(g_problem).settings.timeStepGeneration);
     }},
};

// Handles the commands that fit neither the dialog table nor the other handlers in kCommands. True
// means the id was used up here; false leaves it to the rest of the routing.
bool RouteOwnCommand(int commandId) {
    switch (commandId) {
        case kCmdKeyInFluxSections:
            RunKeyInFluxSections();
            return true;
        case kCmdViewEdgeBoundaries:
            RunEdgeBoundaryList();
            return true;
        case kCmdViewNodeBoundaries:
            RunThermalNodeBoundaryList();
            return true;
        case kCmdDrawFluxSections:
            ChooseFluxSectionsTool();
            return true;
        case kCmdDrawBoundaryConditions:
            ChooseThermalBoundaryTool();
            return true;
        case kCmdDrawInitialConditions:
            ChooseThermalInitialConditionTool();
            return true;
        case kCmdProjectId: {
            // PrepareForDialog comes before the settings are read and the dialog opens. The kind
            // and view go along as their control ids, 360 and 363 for a problem with default
            // settings.
            PrepareForDialog();
            const ThermalSettings& s = ThermalPart(g_problem).settings;
            OpenProjectIdDialog(g_frameWindow, {s.analysisKind, s.analysisView});
            return true;
        }
        default:
            return false;
    }
}

// The lambda is called at once, so the record is filled member by member during static
// initialisation and is const from then on.
const MeshDefineCommands kCommands = [] {
    MeshDefineCommands c;
    c.routeOwn = RouteOwnCommand;
    c.modeOfCommand = ThermalModeOfCommand;
    c.chooseModeCommand = ChooseThermalModeCommand;
    // Binds the thermal toggle table, since the handler is given only the command id.
    c.toggleView = [](int commandId) { return ToggleViewOfCommand(kViewToggles, commandId); };
    c.routeFunctions = RouteThermalFunctionCommand;
    c.dialogs = kDialogCommands;
    c.verify = VerifyThermalProblem;
    c.importFilterString = kImportFilterString;
    c.importTypeOfFilterEntry = kImportTypeOfFilterEntry;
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

// The last argument is ignored: whatever its value, the same mesh reader is used. The rows go
// straight into the current problem, which must have been reset before.
int ReadThermalImportedFile(FileReader& file, std::string& line, int) {
    return ImportThermalMeshFile(file, line, g_problem, g_engineeringUnits);
}

bool RouteThermalCommand(int commandId) {
    return RouteMeshDefineCommand(kCommands, commandId);
}

// The return value says whether the id is known here, not whether the command is enabled: a known
// command can return true with `enabled` false.
bool GetThermalCommandState(int id, bool& enabled, bool& checked) {
    // These defaults stand for the later branches that return true without setting a state of
    // their own.
    enabled = true;
    checked = false;
    if (const ViewToggle* t = FindViewToggle(kViewToggles, id)) {
        ViewToggleState(*t, enabled, checked);
        return true;
    }
    if (MeshDefineCommandState(kCommands, id, enabled, checked)) return true;
    // Read afresh at each query, so the menu follows a change of the analysis kind without further
    // notice.
    const bool transient = ThermalPart(g_problem).settings.analysisKind == kThermalTransient;
    switch (id) {
        case kCmdViewEdgeBoundaries:
            // The list shows boundaries of sides, so it needs sides and a view in which q lies on
            // them. In the plan view (365) it is disabled even when sides exist.
            enabled = !g_edges.empty() && !ThermalUnitFluxesOnNodes(ThermalPart(g_problem).settings);
            return true;
        case kCmdTimeIncrements:
        case 161:
        case 163:
            // In a steady-state analysis (360) these commands stay known but disabled; only
            // transient (361) enables them.
            enabled = transient;
            return true;
        case kCmdDrawBoundaryConditions:
            enabled = g_nodes.Count() > 0;
            // The item is checked while either of the modes 3 and 108 is active. Drawing
            // conditions needs at least one node to put them on.
            checked = AnyModeActive({3, 108});
            return true;
        case kCmdDrawInitialConditions:
            enabled = g_nodes.Count() > 0;
            return true;
        default:
            break;
    }
    // A result of 0 means the command starts no mode. Mode commands with a condition of their own
    // have returned from the switch above, so those arriving here are simply enabled.
    if (ThermalModeOfCommand(id) != 0) return true;
    // Ids that no earlier step recognised but that are available at all times, such as 155 for the
    // materials. For an id outside the list the function returns false while `enabled` is still
    // true, so the caller must look at the return value first.
    static constexpr int kAlways[] = {101, 102, 103, 104, 105, 107,   110,   113, 121, 131,
                                      132, 133, 141, 142, 143, 144,   151,   152, 153, 155,
                                      156, 157, 158, 160, 162, 40011, 40012, 221, 251, 258};
    return std::find(std::begin(kAlways), std::end(kAlways), id) != std::end(kAlways);
}

}  // namespace vh::thermal
