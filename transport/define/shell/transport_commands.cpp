/*
 * Turns command numbers from menus and tool bars into actions, and reports whether each item is
 * enabled and checked. The constant table kCommands gathers the program's own switch, the mode
 * lookup, the view toggles, the dialog list and the verify step. RouteTransportCommand hands that
 * table to the shared mesh router, and GetTransportCommandState consults the same table before its
 * own cases, so a change to a table touches both running and state. The handlers reach the
 * settings through g_problem when a command runs, not when the tables are built. The reader for
 * imported seepage files also lives here and reports plain success or failure.
 */
#include "transport/define/shell/transport_commands.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "definecore/app/define_view_flags.h"
#include "definecore/app/dialog_commands.h"
#include "definecore/attributetools/keyin_polyline_dialogs.h"
#include "definecore/attributetools/polyline_tools.h"
#include "definecore/meshproduct/mesh_define_commands.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/pagedialogs/page_dialog.h"
#include "definecore/pagedialogs/preferences_dialog.h"
#include "definecore/pagedialogs/scale_dialog.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/projectid/project_id_dialog.h"
#include "definecore/scalarfield/edge_boundary_list.h"
#include "definecore/scalarfield/field_convergence_dialog.h"
#include "definecore/timesteps/time_increments_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "framework/zoomdialogs/zoom_dialog.h"
#include "platform/base/string_table.h"
#include "transport/define/datafile/transport_data_reader.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/define/shell/transport_analysis_dialog.h"
#include "transport/define/shell/transport_condition_tools.h"
#include "transport/define/shell/transport_function_editor.h"
#include "transport/define/shell/transport_import_command.h"
#include "transport/define/shell/transport_material_dialog.h"
#include "transport/define/shell/transport_modes.h"
#include "transport/define/shell/transport_new_dialog.h"
#include "transport/define/shell/transport_node_boundary_list.h"
#include "transport/define/shell/transport_particles_dialog.h"
#include "transport/define/shell/transport_verify.h"
#include "transport/define/shell/transport_view_flags.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::transport {

namespace {

constexpr int kCmdSetPage = 131;
constexpr int kCmdSetScale = 133;
constexpr int kCmdPreferences = 141;
constexpr int kCmdSetZoom = 142;
constexpr int kCmdSetGrid = 143;
constexpr int kCmdProjectId = 151;
constexpr int kCmdKeyInFluxSections = 162;
constexpr int kCmdViewEdgeBoundaries = 40006;
constexpr int kCmdViewNodeBoundaries = 159;
// Index into the rows of the shared Project ID content. It counts from 0, so 3 is the fourth row.
constexpr int kAnalysisTypeRow = 3;
constexpr int kAnalysisTypeCaption = 1803;
// The kind code is added to this number, so code 2 loads string 1852. The three names must keep
// consecutive numbers in the order of the codes.
constexpr int kKindNameFirst = 1850;  // "Advection-Dispersion", "Density-Dependent", "Particle Tracking"
constexpr int kCmdDrawFluxSections = 177;
constexpr int kCmdImportDataFile = 103;
constexpr int kCmdFileNew = 101;
constexpr int kCmdFileSave = 104;
constexpr int kCmdAnalysisControl = 152;
constexpr int kCmdMaterials = 155;
constexpr int kCmdKeyInParticles = 157;

constexpr int kImportFilterString = 1459;  // "Wendal Files (*.wnd)|*.wnd|"
// Runs parallel to the filter string: one name-and-pattern pair there, one type here. A pair added
// to the string needs its type at the same position.
constexpr int kImportTypeOfFilterEntry[] = {kImportSeepageMesh};

// The same rows serve the toggling in kCommands and the lookup in GetTransportCommandState. Just
// the two number rows name a second flag, that of the nodes or elements they label. The last
// braces hold mode numbers; 3 and 108, the two boundary modes, stand under both nodes and boundary
// conditions.
const ViewToggle kViewToggles[] = {
    {269, kViewNodes, false, 0, {3, 8, 35, 108}},
    {270, kViewNodeNumbers, true, kViewNodes, {}},
    {271, kViewElements, false, 0, {9, 11}},
    {272, kViewElementNumbers, true, kViewElements, {}},
    {273, kViewInfiniteElements, false, 0, {}},
    {274, kViewMaterialColours, false, 0, {}},
    {275, kViewFluxSections, false, 0, {104}},
    {276, kViewSketchObjects, false, 0, {5, 6, 105, 106, 107}},
    {277, kViewAxes, false, 0, {30}},
    {278, kViewInitialConditions, false, 0, {35}},
    {279, kViewParticles, false, 0, {}},
    {281, kViewBoundaryConditions, false, 0, {3, 108}},
    {282, kViewPictures, false, 0, {12, 13, 14, 110}},
};

int RunTransportConvergenceDialog(vh::Window* owner) {
    // The dialog receives the addresses of the two settings, so it works on the current problem's
    // own fields and not on a copy. The third slot is null because no transport setting is handed
    // over for it.
    TransportConvergence& c = TransportPart(g_problem).settings.convergence;
    return RunFieldConvergenceDialog(owner, {&c.maxIterations, &c.tolerancePercent, nullptr});
}

// Each entry pairs a command with a function that takes the owner window and returns the dialog's
// result. The lambdas capture nothing, so they can stand beside plain functions, and they look up
// g_problem at each run.
constexpr DialogCommand kDialogCommands[] = {
    {kCmdSetPage, RunPageDialog},
    {kCmdSetScale, RunScaleDialog},
    {kCmdPreferences, RunPreferencesDialog},
    {kCmdSetZoom, RunZoomDialog},
    {kCmdSetGrid, RunGridDialog},
    {kCmdAnalysisControl, RunTransportAnalysisControlDialog},
    {kCmdConvergence, RunTransportConvergenceDialog},
    {kCmdMaterials, RunTransportMaterialDialog},
    {kCmdKeyInParticles,
     [](vh::Window* owner) {
         const int result = RunParticlesDialog(owner);
         // The particles keyed in are shown.
         if (result == IDOK && !TransportShown(kViewParticles)) ToggleViewFlag(kViewParticles);
         return result;
     }},
    {kCmdTimeIncrements,
     [](vh::Window* owner) {
         return RunTimeIncrementsDialog(owner, TransportPart(g_problem).settings.timeStepGeneration);
     }},
};

// Handles the commands that don't fit the dialog table. True means the number was recognised, not
// that the work succeeded, since no handler's result is looked at; false leaves the number to the
// other routes in kCommands.
bool RouteOwnCommand(int commandId) {
    switch (commandId) {
        case kCmdFileNew:
            RunTransportNewCommand(g_frameWindow);
            return true;
        case kCmdImportDataFile:
            RunTransportImportCommand(g_frameWindow);
            return true;
        case kCmdFileSave:
            SaveTransportProblem(g_viewWindow);
            return true;
        case kCmdKeyInFluxSections:
            RunKeyInFluxSections();
            return true;
        case kCmdViewEdgeBoundaries:
            RunEdgeBoundaryList();
            return true;
        case kCmdViewNodeBoundaries:
            RunTransportNodeBoundaryList();
            return true;
        case kCmdDrawFluxSections:
            ChooseFluxSectionsTool();
            return true;
        case kCmdDrawBoundaryConditions:
            ChooseTransportBoundaryTool();
            return true;
        case kCmdDrawInitialConditions:
            ChooseTransportInitialConditionTool();
            return true;
        case kCmdProjectId: {
            PrepareForDialog();
            const TransportSettings& s = TransportPart(g_problem).settings;
            // The shared rows name the analysis kinds of the other products: the transport kind takes its
            // own name in its row.
            ProjectIdContent content = SharedProjectIdContent({kTransportDefaultSeepageKind, s.analysisView});
            // The whole row is replaced, so caption and value are both written, parted by a tab.
            // With kind code 1 the value is string 1851. The assignment relies on the shared
            // content having at least four rows.
            content.rows[kAnalysisTypeRow] =
                vh::LoadResString(kAnalysisTypeCaption) + "\t" +
                vh::LoadResString(kKindNameFirst + TransportKindCode(s.transportKind));
            OpenProjectIdDialogWith(g_frameWindow, std::move(content));
            return true;
        }
        default:
            return false;
    }
}

// Filled by a lambda called on the spot, so the finished table can be const. The toggle entry
// binds this program's rows to the shared function, which leaves the command number as its one
// argument.
const MeshDefineCommands kCommands = [] {
    MeshDefineCommands c;
    c.routeOwn = RouteOwnCommand;
    c.modeOfCommand = TransportModeOfCommand;
    c.chooseModeCommand = ChooseTransportModeCommand;
    c.toggleView = [](int commandId) { return ToggleViewOfCommand(kViewToggles, commandId); };
    c.routeFunctions = RouteTransportFunctionCommand;
    c.dialogs = kDialogCommands;
    c.verify = VerifyTransportProblem;
    c.importFilterString = kImportFilterString;
    c.importTypeOfFilterEntry = kImportTypeOfFilterEntry;
    return c;
}();

}  // namespace

// Any reader result other than 1 becomes 0, so callers have just two outcomes to handle. The last
// parameter has no name because the import filter offers a single type and there is nothing to
// choose.
int ReadTransportImportedFile(FileReader& file, std::string& line, int) {
    TransportReadHooks hooks;
    // The reader puts its question through this hook and so needs no window of its own.
    // MessageOwner is called when the question comes up, not when the hook is set.
    hooks.useSeepageConcentrations = [](bool update) {
        return AskUseSeepageConcentrations(MessageOwner(), update);
    };
    return ReadTransportProblemData(file, line, g_problem, TransportOpenType::NewFromSeepage, hooks) == 1 ? 1
                                                                                                          : 0;
}

bool RouteTransportCommand(int commandId) {
    return RouteMeshDefineCommand(kCommands, commandId);
}

// The first step that knows the number decides: view toggles, shared mesh commands, the switch,
// mode commands, then the fixed list. A case in the switch therefore counts only when the shared
// step has declined. Both outputs are preset, so a later step that returns true without touching
// them reports enabled and unchecked.
bool GetTransportCommandState(int id, bool& enabled, bool& checked) {
    enabled = true;
    checked = false;
    if (const ViewToggle* t = FindViewToggle(kViewToggles, id)) {
        ViewToggleState(*t, enabled, checked);
        return true;
    }
    if (MeshDefineCommandState(kCommands, id, enabled, checked)) return true;
    switch (id) {
        case kCmdViewEdgeBoundaries:
            // The list needs sides to show: there must be edges, and unit fluxes must be held on
            // sides rather than on nodes.
            enabled = !g_edges.empty() && !TransportUnitFluxesOnNodes(TransportPart(g_problem).settings);
            return true;
        case kCmdTimeIncrements:
            enabled = true;
            return true;
        case kCmdDrawBoundaryConditions:
            enabled = g_nodes.Count() > 0;
            // One menu item stands for two modes, picking nodes (3) and picking sides (108), so
            // either of them checks it.
            checked = AnyModeActive({3, 108});
            return true;
        case kCmdDrawInitialConditions:
            enabled = g_nodes.Count() > 0;
            return true;
        default:
            break;
    }
    // Mode 0 means that the command starts no mode.
    if (TransportModeOfCommand(id) != 0) return true;
    // Membership is also what makes the function return true. A new command that no earlier step
    // answers has to be added here, or it is reported as unknown.
    static constexpr int kAlways[] = {101, 102, 103, 104, 105, 110, 113, 121, 131,   132,   133, 141, 142,
                                      143, 144, 151, 152, 153, 155, 162, 221, 40011, 40012, 251, 258, 264};
    return std::find(std::begin(kAlways), std::end(kAlways), id) != std::end(kAlways);
}

}  // namespace vh::transport
