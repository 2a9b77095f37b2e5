/*
 * Connects the shared DEFINE program to the thermal problem. The traits answer questions about the
 * current problem and carry it to and from its data file, mostly by passing the call to a thermal
 * function or reading the thermal settings. The product class registers the modes and tools and
 * returns the tables of hooks through which shared code reaches thermal readers, drawing extents
 * and condition tools. The pole of the infinite elements lives in shared storage as well as in the
 * settings, and the two are brought together only when a file is read or written or the problem is
 * reset.
 */
#include "thermal/define/shell/thermal_define_traits.h"

#include "definecore/attributetools/element_tools.h"
#include "definecore/attributetools/polyline_tools.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtools/element_corner_tool.h"
#include "definecore/meshtools/node_list_row.h"
#include "definecore/meshtools/region_mesh_dialog.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_view_flags.h"
#include "definecore/scalarfield/initial_condition_tool.h"
#include "definecore/scalarfield/scalar_field_rules.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "framework/picturetools/drawing_copy_commands.h"
#include "framework/picturetools/picture_modes.h"
#include "platform/base/string_table.h"
#include "thermal/define/datafile/thermal_data_reader.h"
#include "thermal/define/datafile/thermal_data_writer.h"
#include "thermal/define/datafile/thermal_function_section.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/problem/thermal_tables.h"
#include "thermal/define/shell/thermal_commands.h"
#include "thermal/define/shell/thermal_condition_tools.h"
#include "thermal/define/shell/thermal_drawing.h"
#include "thermal/define/shell/thermal_help_contexts.h"
#include "thermal/define/shell/thermal_information_page.h"
#include "thermal/define/shell/thermal_labels.h"
#include "thermal/define/shell/thermal_modes.h"
#include "thermal/define/shell/thermal_q_reconcile.h"
#include "thermal/define/shell/thermal_view_flags.h"
#include "thermal/files/thermal_data_layout.h"
#include "thermal/files/thermal_units.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kPaneTwoDimensional = 1884;
constexpr int kPaneAxisymmetric = 1885;
constexpr int kPanePlanView = 1886;
constexpr int kPromptInitialConditions = 1251;
constexpr int kPromptSingleElements = 1181;
constexpr int kPromptSharedSideError = 1863;

}  // namespace

// The shared pole and the remembered tool choices lie outside the settings and must be reset with
// them. A pole left behind would be copied into the new problem by the next WriteDataFile.
void ThermalDefineTraits::ResetProblemSettings(int engineeringUnits) {
    ThermalPart(g_problem).settings = DefaultThermalSettings(engineeringUnits);
    SetPoleValues({});
    ResetBoundaryToolSettings();
    ResetInitialConditionSettings();
}

// The new tables replace those held by the caller's pointer; the result is 1 when there are tables
// and 0 when none were made.
int ThermalDefineTraits::MakeProductTables(ClonedPart<ProductTables>& tables) {
    tables.reset(NewThermalTables(1));
    return tables ? 1 : 0;
}

// The rules object is built once, on the first call, and shared by all later ones. Its second
// callback reads g_problem each time it runs, so a change of the settings takes effect without
// building the rules again.
const MeshFieldRules& ThermalDefineTraits::FieldRules() const {
    static const ScalarFieldRules rules(
        {[](int kind) { return kind == kThermalUnitFluxBoundary; },
         [] { return ThermalUnitFluxesOnNodes(ThermalPart(g_problem).settings); }, true});
    return rules;
}

// Once sides have lost their boundary conditions, nodes may still carry a q that came from them;
// the reconciling step brings the two back in line and its result is passed on.
int ThermalDefineTraits::EdgeBoundariesRemoved() {
    return ReconcileThermalQBoundaryNodes();
}

// The data file states no units; its phase change of water tells them. The units last set in the program
// may be another problem's.
double ThermalDefineTraits::ScaleUnitWeight() const {
    const ThermalSettings& s = ThermalPart(g_problem).settings;
    // The units are worked out from two stored values, the latent heat of water and the phase
    // change temperature, so editing either of them can change the weight returned here.
    switch (EngineeringUnitsOfPhaseChange(s.latentHeatOfWater, s.phaseChangeTemperature)) {
        case vh::framework::kUnitsMillimetres:
            return 9.807e-06;
        case vh::framework::kUnitsFeet:
            return 62.4;
        // The inch figure is the foot figure divided by 12 cubed: 62.4 / 1728 = 0.0361. The two
        // must be changed together.
        case vh::framework::kUnitsInches:
            return 0.03611;
        // Takes every unit system without a case of its own, so a result that matches none of the
        // three also gives 9.807.
        default:
            return 9.807;
    }
}

int ThermalDefineTraits::SortDirection() const {
    return ThermalPart(g_problem).settings.sortDirection;
}

// The setting holds only 0 or 1: a direction of 2 or -1 is stored as 1.
void ThermalDefineTraits::SetSortDirection(int direction) {
    ThermalPart(g_problem).settings.sortDirection = direction != 0 ? 1 : 0;
}

// The infinite-element tools keep the pole in the shared storage, where their undo finds it too; the
// problem's settings carry it in and out of the data file.
int ThermalDefineTraits::WriteDataFile(vh::framework::FileWriter& file) {
    // The pole is copied into the settings before the writer runs, because the writer is given
    // only the problem and would otherwise save the pole of the last read or write. Saving
    // therefore changes the settings of g_problem.
    const PoleValues pole = GetPoleValues();
    ThermalSettings& s = ThermalPart(g_problem).settings;
    s.infiniteElementCount = pole.count;
    s.pole = {pole.x, pole.y};
    return WriteThermalDataFile(file, g_problem);
}

// A failed read returns 0 before the shared pole is touched. After a successful one the pole must
// be handed over, or the next WriteDataFile would put the old shared pole over the one just read.
int ThermalDefineTraits::ReadDataFile(vh::framework::FileReader& file, std::string& line) {
    if (!ReadThermalDataFile(file, line, g_problem)) return 0;
    const ThermalSettings& s = ThermalPart(g_problem).settings;
    SetPoleValues({s.infiniteElementCount, s.pole.x, s.pole.y});
    return 1;
}

vh::framework::ViewFlagTable ThermalDefineTraits::ViewFlags() {
    return ThermalViewFlags();
}

DefineViewFlagNumbers ThermalDefineTraits::ViewFlagNumbers() const {
    return vh::definecore::FieldViewFlagNumbers();
}

vh::framework::DrawingViewFlags ThermalDefineTraits::DrawingFileViewFlags() const {
    return ThermalDrawingFileViewFlags();
}

// True means that the command was the thermal program's and has already run, so the caller must
// not run it again.
bool ThermalDefineTraits::RouteViewCommand(int commandId) {
    return RouteThermalCommand(commandId);
}

bool ThermalDefineTraits::GetCommandState(int commandId, bool& enabled, bool& checked) const {
    return GetThermalCommandState(commandId, enabled, checked);
}

// An analysis view without a case gives an empty text rather than the name of another view.
std::string ThermalDefineTraits::GetAnalysisPaneText() const {
    switch (ThermalPart(g_problem).settings.analysisView) {
        case kThermalViewTwoDimensional:
            return vh::LoadResString(kPaneTwoDimensional);
        case kThermalViewAxisymmetric:
            return vh::LoadResString(kPaneAxisymmetric);
        case kThermalViewPlan:
            return vh::LoadResString(kPanePlanView);
        default:
            return std::string();
    }
}

// Menu commands and tool-bar buttons are looked up by the same function, so an id gives the same
// help context from either place; dialogs have a lookup of their own.
int ThermalDefineTraits::GetCommandHelpContext(int commandId) const {
    return ThermalToolBarHelpContext(commandId);
}

int ThermalDefineTraits::GetDialogHelpContext(int helpId) const {
    return ThermalDialogHelpContext(helpId);
}

int ThermalDefineTraits::GetToolBarHelpContext(int id) const {
    return ThermalToolBarHelpContext(id);
}

std::string ThermalDefineTraits::HelpFolderName() const {
    return "kaldor";
}

void ThermalDefineTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) {
    DrawThermalProblem(dc, clip, viewFlag);
}

// Modes and tools are registered here, apart from the hooks below. The element corner tool and the
// initial-condition mode are shared tools, so their thermal mode numbers and prompt string ids are
// passed in.
void ThermalDefineProduct::RegisterModes() {
    RegisterThermalModes();
    RegisterElementTools();
    RegisterPolylineTools();
    RegisterElementCornerTool(kModeSingleElements, kPromptSingleElements, kPromptSharedSideError);
    InstallThermalLabels(g_problem);
    vh::framework::RegisterPictureTools();
    vh::framework::InstallDrawingCopyActions();
    RegisterFurtherNodePickMode(kModeInitialConditions, kPromptInitialConditions);
}

// Gives the shared file, extents and information-page code its thermal functions. A hook not set
// here keeps the default of DefineProductHooks.
DefineProductHooks ThermalDefineProduct::Hooks() {
    DefineProductHooks hooks;
    hooks.readImportedFile = ReadThermalImportedFile;
    // One reader serves all four function sections; a new kind of function section needs its
    // keyword in this list and support in that reader.
    hooks.functionSections = {ReadThermalFunctionSection,
                              {"KFUNCTION", "SFUNCTION", "BFUNCTION", "MFUNCTION"}};
    hooks.objectsExtents = CollectThermalObjectsExtents;
    hooks.informationPage = ThermalInformationPage;
    hooks.furtherTables = NoFurtherObjectTables();
    return hooks;
}

MeshProductHooks ThermalDefineProduct::MeshHooks() {
    MeshProductHooks hooks;
    // A thermal node has no third coordinate.
    hooks.paintNodeRow = [](const vh::DrawItemInfo& item, int number, const std::vector<NodeRecord>& copy,
                            int dialogBaseUnit) {
        DrawNodeListRow(item, number, copy, dialogBaseUnit, false);
    };
    // The lambda takes no arguments and returns nothing, so any result of the region dialog is
    // dropped here.
    hooks.regionComplete = [] { RunRegionMeshDialog(); };
    // The same hooks serve the node, side and initial-condition modes, so their presses all go
    // through the thermal condition tools.
    hooks.boundaryPick = ThermalConditionPickHooks();
    return hooks;
}

}  // namespace vh::thermal
