/*
 * Fits the stress problem into the shared DEFINE code: small overrides pass settings, file, view,
 * command and help requests on to the stress functions, and the product class registers the
 * drawing modes and fills the hook tables. The settings belong to the stress part of g_problem;
 * getters that go through FindStressPart return a default when there is no part. The pole of the
 * infinite elements is the exception, since its working copy lies in shared storage: it is copied
 * into the settings just before a data file is written and back out after one is read or the
 * problem is reset.
 */
#include "stress/define/shell/stress_define_traits.h"

#include <cstdlib>

#include "definecore/attributes/water_table_lines.h"
#include "definecore/attributetools/element_tools.h"
#include "definecore/attributetools/water_table_objects.h"
#include "definecore/attributetools/water_table_tools.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/element_corner_tool.h"
#include "definecore/meshtools/node_list_row.h"
#include "definecore/meshtools/region_mesh_dialog.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_labels.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "framework/picturetools/drawing_copy_commands.h"
#include "framework/picturetools/picture_modes.h"
#include "platform/base/string_table.h"
#include "stress/define/datafile/stress_data_reader.h"
#include "stress/define/datafile/stress_data_writer.h"
#include "stress/define/datafile/stress_function_section.h"
#include "stress/define/problem/stress_field_rules.h"
#include "stress/define/problem/stress_fields.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/define/shell/stress_boundary_tools.h"
#include "stress/define/shell/stress_commands.h"
#include "stress/define/shell/stress_drawing.h"
#include "stress/define/shell/stress_help_contexts.h"
#include "stress/define/shell/stress_information_page.h"
#include "stress/define/shell/stress_modes.h"
#include "stress/define/shell/stress_preference_items.h"
#include "stress/define/shell/stress_view_flags.h"

using namespace vh::definecore;

namespace vh::stress {

namespace {

constexpr int kPaneTwoDimensional = 1884;
constexpr int kPaneAxisymmetric = 1885;
constexpr int kPromptSingleElements = 1181;
constexpr int kPromptSharedSideError = 1863;
constexpr int kKeyInFillStepField = 382;
constexpr int kMsgStepNotDefined = 1580;
constexpr int kCmdViewWaterTable = 277;
constexpr int kPreferenceWaterTable = 1050;
// The names of the analysis types on the project label.
constexpr int kLoadDeformationName = 1840;
constexpr int kInsituName = 1841;
constexpr int kConsolidationName = 1845;

// Gives a reference into the current problem, so a write through it changes the problem at once.
// Fetch it again after anything that reads or resets the problem instead of keeping it.
StressSettings& Settings() {
    return StressPart(g_problem).settings;
}

// Only the analysis name and the view come from the stress settings; FieldProjectLabelField does
// the rest. Any type other than in-situ or consolidation is named as load-deformation.
bool StressProjectLabelField(int n, ProjectLabelField& out) {
    const StressAnalysisSettings& a = Settings().analysis;
    const int type = a.type == kInsituAnalysis          ? kInsituName
                     : a.type == kConsolidationAnalysis ? kConsolidationName
                                                        : kLoadDeformationName;
    return FieldProjectLabelField(n, out, type, a.view);
}

}  // namespace

void StressDefineTraits::ResetProblemSettings(int engineeringUnits) {
    // Must be read before the next line overwrites the settings, because the defaults are built
    // from the previous problem's unit weight of water.
    const float previous = static_cast<float>(ScaleUnitWeight());
    StressPart(g_problem).settings = DefaultStressSettings(engineeringUnits, previous);
    // A new problem holds the one load step its generation data describe: increment 1, ending at 1, saved.
    MeshOf(g_problem.tables).timeSteps = {{1.0f, 1.0f, 1}};
    // The pole is not held in the settings alone, so resetting those would leave the old pole in
    // shared storage, and the next WriteDataFile would save it with the new problem.
    SetPoleValues({});
}

int StressDefineTraits::MakeProductTables(ClonedPart<ProductTables>& tables) {
    tables.reset(NewStressTables(g_engineeringUnits));
    return tables ? 1 : 0;
}

const MeshFieldRules& StressDefineTraits::FieldRules() const {
    // One rules object is built on the first call and kept, so the returned reference stays valid
    // after the call ends.
    static const StressFieldRules rules;
    return rules;
}

double StressDefineTraits::ScaleUnitWeight() const {
    const StressTables* part = FindStressPart(g_problem);
    // With no stress part there is still a usable weight, 9.807, so the caller needs no test of
    // its own.
    return part ? part->settings.analysis.unitWeightOfWater : 9.807;
}

void StressDefineTraits::SetScaleUnitWeight(double weight) {
    // The weight is stored as a float, so reading it back gives the nearest float and not always
    // the exact double that was passed in.
    Settings().analysis.unitWeightOfWater = static_cast<float>(weight);
}

int StressDefineTraits::SortDirection() const {
    const StressTables* part = FindStressPart(g_problem);
    return part ? part->settings.analysis.sortDirection : 0;
}

void StressDefineTraits::SetSortDirection(int direction) {
    // Any non-zero direction is stored as 1, so 2 and -1 both come back as 1 from SortDirection.
    Settings().analysis.sortDirection = direction != 0 ? 1 : 0;
}

// The infinite-element tools keep the pole in the shared storage, where their undo finds it too; the
// problem's settings carry it in and out of the data file.
int StressDefineTraits::WriteDataFile(vh::framework::FileWriter& file) {
    // The tools change only the shared pole, so the settings may be out of date here. Without this
    // copy the file would get the count and position from the last read, write or reset.
    const PoleValues pole = GetPoleValues();
    StressSettings& s = Settings();
    s.infiniteElementCount = pole.count;
    s.pole = {pole.x, pole.y};
    return WriteStressDataFile(file, g_problem);
}

int StressDefineTraits::ReadDataFile(vh::framework::FileReader& file, std::string& line) {
    // A failed read returns before the shared pole is touched, so the pole keeps the values it
    // had.
    if (!ReadStressDataFile(file, line, g_problem)) return 0;
    // Taken after the read, so the pole set below is the one that came from the file.
    const StressSettings& s = Settings();
    SetPoleValues({s.infiniteElementCount, s.pole.x, s.pole.y});
    return 1;
}

vh::framework::ViewFlagTable StressDefineTraits::ViewFlags() {
    return StressViewFlags();
}

DefineViewFlagNumbers StressDefineTraits::ViewFlagNumbers() const {
    return StressViewFlagNumbers();
}

vh::framework::DrawingViewFlags StressDefineTraits::DrawingFileViewFlags() const {
    return StressDrawingFileViewFlags();
}

std::vector<vh::definecore::PreferenceCheck> StressDefineTraits::OwnPreferenceChecks() const {
    return StressPreferenceChecks();
}

vh::LRESULT StressDefineTraits::PreferencesDialogMessage(vh::Dialog& dialog, unsigned message,
                                                         vh::WPARAM wParam, vh::LPARAM) {
    return StressPreferencesMessage(dialog, message, wParam);
}

void StressDefineTraits::ApplyPreferences(vh::Dialog& dialog) {
    ApplyStressPreferences(dialog);
}

bool StressDefineTraits::RouteViewCommand(int commandId) {
    return RouteStressCommand(commandId);
}

void StressDefineTraits::UpdateToolBarButtons() {
    SynchroniseStepCombo();
}

bool StressDefineTraits::GetCommandState(int commandId, bool& enabled, bool& checked) const {
    return GetStressCommandState(commandId, enabled, checked);
}

std::string StressDefineTraits::GetAnalysisPaneText() const {
    const StressTables* part = FindStressPart(g_problem);
    // No stress part gives an empty pane text; any view that is not axisymmetric is named as
    // two-dimensional.
    if (!part) return std::string();
    return vh::LoadResString(part->settings.analysis.view == kStressViewAxisymmetric ? kPaneAxisymmetric
                                                                                     : kPaneTwoDimensional);
}

int StressDefineTraits::GetCommandHelpContext(int commandId) const {
    // Uses the same lookup as GetToolBarHelpContext, so a menu command and a button with the same
    // id open the same help.
    return StressToolBarHelpContext(commandId);
}

int StressDefineTraits::GetDialogHelpContext(int helpId) const {
    return StressDialogHelpContext(helpId);
}

int StressDefineTraits::GetToolBarHelpContext(int id) const {
    return StressToolBarHelpContext(id);
}

std::string StressDefineTraits::HelpFolderName() const {
    return "strova";
}

void StressDefineTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) {
    DrawStressProblem(dc, clip, viewFlag);
}

void StressDefineProduct::RegisterModes() {
    RegisterStressModes();
    RegisterElementTools();
    RegisterStressConditionTools();
    RegisterElementCornerTool(kModeSingleElements, kPromptSingleElements, kPromptSharedSideError);
    RegisterWaterTableTool(kModeWaterTable, kViewWaterTable);
    // The label asks StressProjectLabelField for its text, which reads the settings at each call,
    // so a changed analysis type or view needs no new registration.
    InstallFieldLabels({}, StressProjectLabelField);
    vh::framework::RegisterPictureTools();
    vh::framework::InstallDrawingCopyActions();
}

// Besides returning the table, this call binds the water table lines, so it has an effect even if
// the result is dropped.
DefineProductHooks StressDefineProduct::Hooks() {
    DefineProductHooks hooks;
    hooks.readImportedFile = ReadStressImportedFile;
    hooks.functionSections = StressFunctionSections();
    hooks.objectsExtents = CollectStressObjectsExtents;
    hooks.informationPage = StressInformationPage;
    // The initial water table's lines are in the problem's stress part; a problem being freed holds none.
    BindWaterTableLines([]() -> WaterTableLines* {
        // The part is looked up at each call and no pointer is kept, so the binding still holds
        // after the problem's tables are replaced. The caller must accept null.
        StressTables* part = FindStressPart(g_problem);
        return part ? &part->waterTableLines : nullptr;
    });
    hooks.furtherTables = WaterTableObjectTables(kViewWaterTable, kCmdViewWaterTable, kPreferenceWaterTable);
    return hooks;
}

MeshProductHooks StressDefineProduct::MeshHooks() {
    MeshProductHooks hooks;
    // A stress node has no third coordinate.
    hooks.paintNodeRow = [](const vh::DrawItemInfo& item, int number, const std::vector<NodeRecord>& copy,
                            int dialogBaseUnit) {
        DrawNodeListRow(item, number, copy, dialogBaseUnit, false);
    };
    // The dialog's result is not passed on; the hook only starts it.
    hooks.regionComplete = [] { RunRegionMeshDialog(); };
    hooks.boundaryPick = StressBoundaryPickHooks();
    // KeyIn Elements keys in the fill/excavation step: +n added at step n, -n removed, 0 permanent.
    hooks.keyInElementValue.field = kKeyInFillStepField;
    hooks.keyInElementValue.get = [](const ElementRecord& e) { return static_cast<int>(Stress(e).fillStep); };
    hooks.keyInElementValue.set = [](ElementRecord& e, int step) { Stress(e).fillStep = step; };
    hooks.keyInElementValue.refusal = [](int step) {
        // Returns 0 to accept or the id of the message to show. The sign is ignored, so removal is
        // checked like adding: with 3 load steps, 3 and -3 pass while 4 and -4 are refused. Step 0
        // passes even when no steps are defined.
        return std::abs(step) > static_cast<int>(g_timeSteps.size()) ? kMsgStepNotDefined : 0;
    };
    return hooks;
}

}  // namespace vh::stress
