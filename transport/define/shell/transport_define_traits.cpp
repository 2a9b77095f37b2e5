/*
 * Answers the shared define code for the transport program. Many of the methods only forward to
 * the router, the drawing or the help tables; the ones with work of their own reset the problem,
 * choose the field rules and move data in and out of files. Two stores must be kept in step here:
 * the settings inside g_problem and the shared pole values, which are copied into the settings
 * before a write and out of them after a successful read. The product class registers the modes
 * and hands over the hooks through which shared code calls back.
 */
#include "transport/define/shell/transport_define_traits.h"

#include "definecore/attributetools/polyline_tools.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtools/node_list_row.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/initial_condition_tool.h"
#include "definecore/scalarfield/scalar_field_rules.h"
#include "definecore/scalarfield/side_condition_tool.h"
#include "definecore/scalarfield/unit_flux_reconcile.h"
#include "framework/picturetools/drawing_copy_commands.h"
#include "framework/picturetools/picture_modes.h"
#include "platform/base/string_table.h"
#include "transport/define/datafile/transport_data_reader.h"
#include "transport/define/datafile/transport_data_writer.h"
#include "transport/define/datafile/transport_function_section.h"
#include "transport/define/problem/transport_edge_list.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/define/shell/transport_commands.h"
#include "transport/define/shell/transport_condition_tools.h"
#include "transport/define/shell/transport_drawing.h"
#include "transport/define/shell/transport_further_tables.h"
#include "transport/define/shell/transport_help_contexts.h"
#include "transport/define/shell/transport_import_command.h"
#include "transport/define/shell/transport_information_page.h"
#include "transport/define/shell/transport_labels.h"
#include "transport/define/shell/transport_modes.h"
#include "transport/define/shell/transport_view_flags.h"

using namespace vh::definecore;

namespace vh::transport {

namespace {

constexpr int kPaneTwoDimensional = 1884;
constexpr int kPaneAxisymmetric = 1885;
constexpr int kPanePlanView = 1886;
constexpr int kPromptInitialConditions = 1251;

}  // namespace

// Besides the settings in g_problem this clears state kept outside it: the pole and the remembered
// choices of the two condition tools. If the pole were left, the new problem would take over the
// old one's infinite-element count, and WriteDataFile would store it.
void TransportDefineTraits::ResetProblemSettings(int engineeringUnits) {
    TransportPart(g_problem).settings = DefaultTransportSettings(engineeringUnits);
    SetPoleValues({});
    ResetBoundaryToolSettings();
    ResetInitialConditionSettings();
}

// The holder takes over the new tables and drops the ones it held. The result is 1 when it then
// holds tables and 0 when none were made.
int TransportDefineTraits::MakeProductTables(ClonedPart<ProductTables>& tables) {
    tables.reset(NewTransportTables(5));
    return tables ? 1 : 0;
}

const MeshFieldRules& TransportDefineTraits::FieldRules() const {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The second rule is a function and not a stored value, so it follows later changes of
    // the settings.
    static const ScalarFieldRules rules(
        {[](int kind) { return kind == kTransportUnitMassFlux; },
         [] { return TransportUnitFluxesOnNodes(TransportPart(g_problem).settings); }, false});
    return rules;
}

int TransportDefineTraits::EdgeBoundariesRemoved() {
    // The sides are collected at the time of the call, so they must already be gone from g_problem
    // when this runs.
    return ReconcileUnitFluxNodes(TransportUnitFluxSides(g_problem));
}

// The problem carries its unit weight of water from the seepage file.
double TransportDefineTraits::ScaleUnitWeight() const {
    return TransportPart(g_problem).settings.unitWeightOfWater;
}

void TransportDefineTraits::SetScaleUnitWeight(double weight) {
    // Stored as a float, so a weight can come back slightly changed: 9.807 reads back as about
    // 9.8070002.
    TransportPart(g_problem).settings.unitWeightOfWater = static_cast<float>(weight);
}

// The infinite-element tools keep the pole in the shared storage; the problem's settings carry it in and
// out of the data file.
int TransportDefineTraits::WriteDataFile(vh::framework::FileWriter& file) {
    const PoleValues pole = GetPoleValues();
    TransportSettings& s = TransportPart(g_problem).settings;
    // The copy has to come before the write. The writer is given g_problem alone and would
    // otherwise store the pole of the last read, write or reset.
    s.infiniteElementCount = pole.count;
    s.pole = {pole.x, pole.y};
    return WriteTransportDataFile(file, g_problem);
}

int TransportDefineTraits::ReadDataFile(vh::framework::FileReader& file, std::string& line) {
    // Noted before reading starts, so the open type is already in place if the read fails.
    NoteTransportOpenType(TransportOpenType::OwnFile);
    if (ReadTransportProblemData(file, line, g_problem, TransportOpenType::OwnFile) != 1) return 0;
    const TransportSettings& s = TransportPart(g_problem).settings;
    // Reached only after a good read; a failed one returns earlier and leaves the shared pole
    // values as they were.
    SetPoleValues({s.infiniteElementCount, s.pole.x, s.pole.y});
    return 1;
}

vh::framework::ViewFlagTable TransportDefineTraits::ViewFlags() {
    return TransportViewFlags();
}

DefineViewFlagNumbers TransportDefineTraits::ViewFlagNumbers() const {
    return TransportViewFlagNumbers();
}

vh::framework::DrawingViewFlags TransportDefineTraits::DrawingFileViewFlags() const {
    return TransportDrawingFileViewFlags();
}

vh::definecore::PreferenceControlIds TransportDefineTraits::PreferenceControls() const {
    // Element Numbers, Boundary Conditions, Initial Conditions, Pictures as this program's dialog has them.
    return {294, 287, 286, 288};
}

bool TransportDefineTraits::RouteViewCommand(int commandId) {
    return RouteTransportCommand(commandId);
}

bool TransportDefineTraits::GetCommandState(int commandId, bool& enabled, bool& checked) const {
    return GetTransportCommandState(commandId, enabled, checked);
}

std::string TransportDefineTraits::GetAnalysisPaneText() const {
    switch (TransportPart(g_problem).settings.analysisView) {
        case kTransportViewTwoDimensional:
            return vh::LoadResString(kPaneTwoDimensional);
        case kTransportViewAxisymmetric:
            return vh::LoadResString(kPaneAxisymmetric);
        case kTransportViewPlan:
            return vh::LoadResString(kPanePlanView);
        // A view outside the three known ones gives an empty text, which leaves the pane blank.
        default:
            return std::string();
    }
}

// Uses the same lookup as GetToolBarHelpContext, so a menu command and a button with the same
// number lead to the same help topic.
int TransportDefineTraits::GetCommandHelpContext(int commandId) const {
    return TransportToolBarHelpContext(commandId);
}

int TransportDefineTraits::GetDialogHelpContext(int helpId) const {
    return TransportDialogHelpContext(helpId);
}

int TransportDefineTraits::GetToolBarHelpContext(int id) const {
    return TransportToolBarHelpContext(id);
}

std::string TransportDefineTraits::HelpFolderName() const {
    return "mirren";
}

void TransportDefineTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) {
    // The last argument arrives as the view form of the drawing; it is not one of the flags that
    // TransportShown tests.
    DrawTransportProblem(dc, clip, viewFlag);
}

void TransportDefineProduct::RegisterModes() {
    RegisterTransportModes();
    RegisterPolylineTools();
    InstallTransportLabels(g_problem);
    vh::framework::RegisterPictureTools();
    vh::framework::InstallDrawingCopyActions();
    // Initial conditions are picked on nodes as well, but in a mode of their own with its own
    // prompt, so that mode is registered separately.
    RegisterFurtherNodePickMode(kModeInitialConditions, kPromptInitialConditions);
}

// The function sections and further tables are fetched now, while the import reader, the extents
// and the information page are passed as functions to be called later.
DefineProductHooks TransportDefineProduct::Hooks() {
    DefineProductHooks hooks;
    hooks.readImportedFile = ReadTransportImportedFile;
    hooks.functionSections = TransportFunctionSections();
    hooks.objectsExtents = CollectTransportObjectsExtents;
    hooks.informationPage = TransportInformationPage;
    hooks.furtherTables = TransportFurtherTables();
    return hooks;
}

MeshProductHooks TransportDefineProduct::MeshHooks() {
    MeshProductHooks hooks;
    // A transport node has its third coordinate.
    hooks.paintNodeRow = [](const vh::DrawItemInfo& item, int number, const std::vector<NodeRecord>& copy,
                            int dialogBaseUnit) {
        // The closing true is what asks for the third coordinate in the row.
        DrawNodeListRow(item, number, copy, dialogBaseUnit, true);
    };
    // The mesh is the seepage program's: no region is drawn here.
    hooks.regionComplete = [] {};
    // These hooks carry the start of a pick and the setters for marked nodes and sides.
    hooks.boundaryPick = TransportConditionPickHooks();
    return hooks;
}

}  // namespace vh::transport
