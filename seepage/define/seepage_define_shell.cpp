/*
 * Connects the shared DEFINE shell to the seepage program. A command runs down a chain of routers
 * until one claims it, while state, help, drawing and data-file requests are passed straight to
 * the seepage functions that answer them. View commands change flags that the shared tools reach
 * through the flag table returned here. The product class supplies the other half: it registers
 * the mouse modes and tools, and fills the hook structures through which shared code calls back
 * into seepage code. Mode registration has to come before the tools that replace the plain
 * handlers.
 */
#include "seepage/define/seepage_define_shell.h"

#include "definecore/app/define_view_flags.h"
#include "definecore/app/dialog_commands.h"
#include "definecore/meshtools/region_mesh_dialog.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_view_flags.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/page/zoom.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "framework/zoomdialogs/zoom_dialog.h"
#include "platform/base/string_table.h"
#include "platform/ui/window.h"
#include "seepage/define/analysis_commands.h"
#include "seepage/define/attribute_commands.h"
#include "seepage/define/boundary_conditions_dialog.h"
#include "seepage/define/datafile/seepage_data_reader.h"
#include "seepage/define/datafile/seepage_data_writer.h"
#include "seepage/define/draw/node_list_item.h"
#include "seepage/define/draw/seepage_drawing.h"
#include "seepage/define/draw/seepage_extents.h"
#include "seepage/define/drawing_sheet_commands.h"
#include "seepage/define/file_commands.h"
#include "seepage/define/function_commands.h"
#include "seepage/define/mesh_commands.h"
#include "seepage/define/modify_commands.h"
#include "seepage/define/picture_commands.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/seepage_command_state.h"
#include "seepage/define/seepage_commands.h"
#include "seepage/define/seepage_further_tables.h"
#include "seepage/define/seepage_help_contexts.h"
#include "seepage/define/seepage_information_page.h"
#include "seepage/define/seepage_labels.h"
#include "seepage/define/seepage_modes.h"
#include "seepage/define/sketch_commands.h"
#include "seepage/define/unbuilt_commands.h"
#include "seepage/define/verify_commands.h"
#include "seepage/define/view/seepage_view_flags.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

// String resource numbers of the pane texts, one for each analysis view that GetAnalysisPaneText
// recognises.
constexpr int kPaneTwoDimensional = 1884;
constexpr int kPaneAxisymmetric = 1885;
constexpr int kPanePlanView = 1886;

// Flips the view flag behind a View command and reports the change. It claims just the commands
// listed here, so a new view layer needs its case here as well as its flag.
bool ToggleView(int commandId) {
    switch (commandId) {
        case kCmdViewNodes:
            // Nodes and elements are each tied to a numbers flag, so both flags go to the call.
            // The order is objects first and numbers second, for the numbers command too; the
            // function called tells which of the two was chosen.
            ToggleObjectsFlag(kViewNodes, kViewNodeNumbers);
            break;
        case kCmdViewNodeNumbers:
            ToggleNumbersFlag(kViewNodes, kViewNodeNumbers);
            break;
        case kCmdViewElements:
            ToggleObjectsFlag(kViewElements, kViewElementNumbers);
            break;
        case kCmdViewElementNumbers:
            ToggleNumbersFlag(kViewElements, kViewElementNumbers);
            break;
        case kCmdViewInfiniteElements:
            ToggleViewFlag(kViewInfiniteElements);
            break;
        case kCmdViewMaterialColours:
            ToggleViewFlag(kViewMaterialColours);
            break;
        case kCmdViewFluxSections:
            ToggleViewFlag(kViewFluxSections);
            break;
        case kCmdViewSketchObjects:
            ToggleViewFlag(kViewSketchObjects);
            break;
        case kCmdViewAxes:
            ToggleViewFlag(kViewAxes);
            break;
        case kCmdViewWaterTable:
            ToggleViewFlag(kViewWaterTable);
            break;
        case kCmdViewBoundaryConditions:
            ToggleViewFlag(kViewBoundaryConditions);
            break;
        case kCmdViewPictures:
            ToggleViewFlag(kViewPictures);
            break;
        default:
            // Leaves before the notification, so a command that is no view toggle changes no flag
            // and stays free for the next router.
            return false;
    }
    // Sent after the flag has changed, so whoever is told reads the new setting.
    NotifyViewToggle(commandId);
    return true;
}

// Commands that do nothing but run a dialog. RouteViewCommand searches this table last, so a row
// takes effect only if no earlier router claims its number.
constexpr DialogCommand kDialogCommands[] = {
    {kCmdSetZoom, RunZoomDialog},
    {kCmdSetGrid, RunGridDialog},
};

}  // namespace

// Offers the command to one router after another and stops at the first that returns true. True
// means claimed, not that something changed: an unbuilt command is swallowed here, and a sketch
// tool that could not open its dialog also counts as handled.
bool SeepageDefineShellTraits::RouteViewCommand(int commandId) {
    // A command whose work is not in the program is never routed, whatever sent it.
    if (IsUnbuiltCommand(commandId)) return true;
    if (vh::seepage::RouteFileCommand(commandId)) return true;
    if (vh::seepage::RouteAttributeCommand(commandId)) return true;
    // Must come before ChooseSeepageModeCommand, because the sketch commands are in the mode table
    // too. Command 181, for example, has to choose mode 5 and then open the text dialog; if the
    // mode table saw it first, the mode would be chosen and the dialog would never open.
    if (RouteSketchCommand(commandId)) return true;
    if (RouteModifyCommand(commandId)) return true;
    if (vh::seepage::RouteMeshCommand(commandId)) return true;
    if (vh::seepage::RouteAnalysisCommand(commandId)) return true;
    if (vh::seepage::RouteFunctionCommand(commandId)) return true;
    if (vh::seepage::RouteVerifyCommand(commandId)) return true;
    if (RouteDrawingSheetCommand(commandId)) return true;
    // Takes the tool commands that need nothing beyond their mode being chosen or ended.
    if (ChooseSeepageModeCommand(commandId)) return true;
    if (ToggleView(commandId)) return true;
    // The last stop, so its result is the answer for a command that none of the routers above
    // wanted.
    return RunDialogOfCommand(commandId, kDialogCommands);
}

// Asks for the state and not for GetSeepageCommandRule, so a command whose work is still to come
// is shown disabled whatever its rule says.
bool SeepageDefineShellTraits::GetCommandState(int commandId, bool& enabled, bool& checked) const {
    return GetSeepageCommandState(commandId, enabled, checked);
}

// Reads the current analysis view at each call, so the text follows a change of view without being
// stored.
std::string SeepageDefineShellTraits::GetAnalysisPaneText() const {
    switch (g_analysisView) {
        case kViewTwoDimensional:
            return vh::LoadResString(kPaneTwoDimensional);
        case kViewAxisymmetric:
            return vh::LoadResString(kPaneAxisymmetric);
        case kViewPlan:
            return vh::LoadResString(kPanePlanView);
        default:
            // A view outside the three known ones gives an empty pane text instead of a wrong one.
            return std::string();
    }
}

int SeepageDefineShellTraits::GetCommandHelpContext(int commandId) const {
    return SeepageCommandHelpContext(commandId);
}

int SeepageDefineShellTraits::GetDialogHelpContext(int helpId) const {
    return SeepageDialogHelpContext(helpId);
}

int SeepageDefineShellTraits::GetToolBarHelpContext(int id) const {
    return SeepageToolBarHelpContext(id);
}

std::string SeepageDefineShellTraits::HelpFolderName() const {
    return "wendal";
}

// The view flag is handed on unchanged; choosing what to draw from it is left to the seepage
// drawing code.
void SeepageDefineShellTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) {
    vh::seepage::DrawSeepageProblem(dc, clip, viewFlag);
}

int SeepageDefineShellTraits::WriteDataFile(FileWriter& file) {
    return WriteSeepageDataFile(file);
}

vh::framework::ViewFlagTable SeepageDefineShellTraits::ViewFlags() {
    return SeepageViewFlags();
}

// The shared field numbering serves here because the water table has no number of its own:
// kViewWaterTable is the product layer of that numbering.
vh::definecore::DefineViewFlagNumbers SeepageDefineShellTraits::ViewFlagNumbers() const {
    return vh::definecore::FieldViewFlagNumbers();
}

vh::framework::DrawingViewFlags SeepageDefineShellTraits::DrawingFileViewFlags() const {
    return SeepageDrawingFileViewFlags();
}

// The line is passed by reference, so the caller sees whatever text the reader leaves in it.
int SeepageDefineShellTraits::ReadDataFile(FileReader& file, std::string& line) {
    return ReadSeepageDataFile(file, line);
}

// RegisterSeepageModes goes first because it gives every mode in its table a plain handler. The
// attribute and mesh tools registered afterwards replace that handler for their own modes; in the
// opposite order the plain one would replace them.
void SeepageDefineProduct::RegisterModes() {
    RegisterSeepageModes();
    vh::seepage::InstallPictureCommands();
    vh::seepage::RegisterAttributeTools();
    vh::seepage::RegisterMeshTools();
    vh::seepage::InstallSeepageLabels();
}

// Filling these hooks has a side effect: SeepageFurtherTables also binds the water-table lines for
// the shared tools, so those tools depend on this call having been made.
vh::definecore::DefineProductHooks SeepageDefineProduct::Hooks() {
    vh::definecore::DefineProductHooks hooks;
    hooks.readImportedFile = vh::seepage::ReadImportedFile;
    hooks.functionSections = SeepageFunctionSections();
    hooks.objectsExtents = vh::seepage::CollectSeepageObjectsExtents;
    hooks.informationPage = SeepageInformationPage;
    hooks.furtherTables = SeepageFurtherTables();
    return hooks;
}

// Callbacks for the shared mesh tools: painting a row of the node list, the dialog that follows a
// completed region, and the picking of boundary conditions.
vh::definecore::MeshProductHooks SeepageDefineProduct::MeshHooks() {
    vh::definecore::MeshProductHooks hooks;
    hooks.paintNodeRow = DrawNodeListItem;
    hooks.regionComplete = [] { vh::definecore::RunRegionMeshDialog(); };
    hooks.boundaryPick = BoundaryConditionPickHooks();
    return hooks;
}

}  // namespace vh::seepage
