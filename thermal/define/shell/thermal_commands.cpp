#include "thermal/define/shell/thermal_commands.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "definecore/app/define_view_flags.h"
#include "definecore/app/dialog_commands.h"
#include "definecore/app/visible_objects.h"
#include "definecore/attributetools/element_tools.h"
#include "definecore/attributetools/keyin_polyline_dialogs.h"
#include "definecore/attributetools/polyline_tools.h"
#include "definecore/meshedit/mesh_modify_hooks.h"
#include "definecore/meshtools/element_corner_tool.h"
#include "definecore/meshtools/keyin_elements_dialog.h"
#include "definecore/meshtools/keyin_nodes_dialog.h"
#include "definecore/meshtools/single_element_dialog.h"
#include "definecore/opensave/define_file_commands.h"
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
#include "definecore/verify/verify_sort_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/frame_window.h"
#include "framework/app/mode_state.h"
#include "framework/app/sketch_mode_tools.h"
#include "framework/app/text_dialog.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/sketch_axes.h"
#include "framework/information/information_dialog.h"
#include "framework/modify/mesh_hooks.h"
#include "framework/modify/selection_kinds.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketchtext/text_label.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "framework/zoomdialogs/zoom_dialog.h"
#include "thermal/define/datafile/thermal_mesh_import.h"
#include "thermal/define/problem/thermal_current_problem.h"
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

constexpr int kCmdImportPicture = 114;
constexpr int kCmdSetPage = 131;
constexpr int kCmdSetScale = 133;
constexpr int kCmdPreferences = 141;
constexpr int kCmdSetZoom = 142;
constexpr int kCmdSetGrid = 143;
constexpr int kCmdNodeInformation = 148;
constexpr int kCmdElementInformation = 149;
constexpr int kCmdEdgeInformation = 40013;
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
constexpr int kCmdSketchText = 181;
constexpr int kCmdSketchCircles = 182;
constexpr int kCmdSketchLines = 183;
constexpr int kCmdSketchArcs = 184;
constexpr int kCmdModifyText = 186;
constexpr int kCmdPrint = 200;
constexpr int kCmdModifyObjects = 210;
constexpr int kCmdVerifySort = 221;
constexpr int kCmdModifyPictures = 40032;

constexpr int kImportFilterString = 1462;
// Import filter entries: thermal, stress and seepage meshes.
constexpr int kImportTypeOfFilterEntry[] = {kImportThermalMesh, kImportStressMesh, kImportSeepageMesh};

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
         return RunTimeIncrementsDialog(owner, CurrentThermalSettings().timeStepGeneration);
     }},
};

bool RouteFileCommand(int commandId) {
    DefineFileCommandSteps steps;
    steps.beforeNewFromBar = EndModeAndReleaseCapture;
    steps.beforeSaveAsOrExport = EndModeAndReleaseCapture;
    steps.importFilterString = kImportFilterString;
    steps.importTypeOfFilterEntry = kImportTypeOfFilterEntry;
    return RouteDefineFileCommand(commandId, steps);
}

// Chosen again, an information tool ends; otherwise it starts with its dialog.
bool ChooseInformationTool(int commandId) {
    if (commandId != kCmdNodeInformation && commandId != kCmdElementInformation &&
        commandId != kCmdEdgeInformation)
        return false;
    const int mode = ThermalModeOfCommand(commandId);
    ChooseThermalModeCommand(commandId);
    if (g_currentMode == mode) OpenInformationDialog(g_viewWindow, mode);
    return true;
}

bool RouteToolCommand(int commandId) {
    switch (commandId) {
        case kCmdKeyInNodes:
            PrepareForDialog();
            RunKeyInNodes(kViewNodes);
            return true;
        case kCmdKeyInElements:
            PrepareForDialog();
            RunKeyInElements(kViewElements);
            return true;
        case kCmdKeyInFluxSections:
            RunKeyInFluxSections();
            return true;
        case kCmdViewEdgeBoundaries:
            RunEdgeBoundaryList();
            return true;
        case kCmdViewNodeBoundaries:
            RunThermalNodeBoundaryList();
            return true;
        case kCmdDrawSingleElements:
            ChooseSingleElementTool(kModeSingleElements, kViewElements);
            return true;
        case kCmdDrawElementProperties:
            ChooseElementPropertiesTool();
            return true;
        case kCmdDrawInfiniteElements:
            ChooseInfiniteElementsTool();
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
        case kCmdSketchText:
            // The text tool keeps its dialog open beside the drawing while it lasts.
            ChooseThermalModeCommand(commandId);
            if (g_currentMode == 5 && !OpenSketchTextDialog()) EndModeAndReleaseCapture();
            return true;
        case kCmdSketchCircles:
        case kCmdSketchLines:
        case kCmdSketchArcs:
            // Choosing the tool again only ends it; a new start forgets the clicks of the last one.
            ChooseThermalModeCommand(commandId);
            if (g_currentMode == ThermalModeOfCommand(commandId)) StartSketchShapeTool(g_currentMode);
            return true;
        case kCmdModifyObjects: {
            ChooseThermalModeCommand(commandId);
            if (g_currentMode != kModeModifyObjects) return true;
            const auto& open = GetMeshModifyHooks().openDialog;
            if (open && !open()) EndModeAndReleaseCapture();
            return true;
        }
        case kCmdVerifySort:
            PrepareForDialog();
            RunVerifySortDialog(g_viewWindow, VerifyThermalProblem);
            return true;
        case kCmdProjectId: {
            PrepareForDialog();
            const ThermalSettings& s = CurrentThermalSettings();
            OpenProjectIdDialog(g_frameWindow, {s.analysisKind, s.analysisView});
            return true;
        }
        default:
            return false;
    }
}

bool AnyActive(std::initializer_list<int> modes) {
    return std::any_of(modes.begin(), modes.end(), [](int m) { return IsModeActive(m); });
}

}  // namespace

int ReadThermalImportedFile(FileReader& file, std::string& line, int) {
    return ImportThermalMeshFile(file, line, g_problem, g_engineeringUnits);
}

bool RouteThermalCommand(int commandId) {
    if (RouteFileCommand(commandId)) return true;
    if (RouteToolCommand(commandId)) return true;
    if (ChooseInformationTool(commandId)) return true;
    if (RunDialogOfCommand(commandId, kDialogCommands)) return true;
    if (RouteThermalFunctionCommand(commandId)) return true;
    if (RouteAxesCommand(commandId)) return true;
    if (ToggleViewOfCommand(kViewToggles, commandId)) return true;
    return ChooseThermalModeCommand(commandId);
}

bool GetThermalCommandState(int id, bool& enabled, bool& checked) {
    enabled = true;
    checked = false;
    if (const ViewToggle* t = FindViewToggle(kViewToggles, id)) {
        ViewToggleState(*t, enabled, checked);
        return true;
    }
    if (const int mode = ThermalModeOfCommand(id); mode != 0) checked = IsModeActive(mode);
    const bool transient = CurrentThermalSettings().analysisKind == kThermalTransient;
    switch (id) {
        case kCmdImportPicture:
            enabled = !AnyActive({13, 14, 110});
            return true;
        case kCmdModifyPictures:
            enabled = g_pictures.size() > 1;
            checked = AnyActive({12, 13, 14, 110});
            return true;
        case kCmdNodeInformation:
        case kCmdViewNodeBoundaries:
            enabled = g_nodes.Count() > 0;
            return true;
        case kCmdElementInformation:
        case kCmdDrawElementProperties:
        case kCmdDrawInfiniteElements:
            enabled = g_elements.Count() > 0;
            return true;
        case kCmdEdgeInformation:
            enabled = !g_edges.empty();
            return true;
        case kCmdViewEdgeBoundaries:
            enabled = !g_edges.empty() && !ThermalUnitFluxesOnNodes();
            return true;
        case kCmdTimeIncrements:
        case 161:
        case 163:
            enabled = transient;
            return true;
        case kCmdDrawBoundaryConditions:
            enabled = g_nodes.Count() > 0;
            checked = AnyActive({3, 108});
            return true;
        case kCmdDrawInitialConditions:
            enabled = g_nodes.Count() > 0;
            return true;
        case kCmdModifyText:
            enabled = g_textLabels.Count() > 0;
            return true;
        case kCmdModifyObjects:
        case kCmdPrint:
            enabled = AnyVisibleObjects();
            return true;
        default:
            break;
    }
    if (ThermalModeOfCommand(id) != 0) return true;
    static constexpr int kAlways[] = {101, 102, 103, 104, 105, 107,   110,   113, 121, 131,
                                      132, 133, 141, 142, 143, 144,   151,   152, 153, 155,
                                      156, 157, 158, 160, 162, 40011, 40012, 221, 251, 258};
    return std::find(std::begin(kAlways), std::end(kAlways), id) != std::end(kAlways);
}

}  // namespace vh::thermal
