/*
 * Edits one seepage function in a dialog whose message handling is shared with other function
 * editors. RunFunctionEditor picks the dialog, the shared procedure calls InitEditor and
 * OnCommand, and OnOk stores the result. The kind, number, points and captions live in
 * FunctionEditor(), while the estimate settings and the boundary type at opening live in
 * SeepageFunctionEditor(). For boundary functions the Type combo and its option box together form
 * the stored type, and they also decide the captions and the range allowed for x.
 */
#include "seepage/define/function_editor_dialog.h"

#include <cstdio>
#include <string>
#include <vector>

#include "definecore/functiongraph/editor_commands.h"
#include "definecore/functiongraph/editor_graph.h"
#include "definecore/functiongraph/editor_loading.h"
#include "definecore/functions/function_number_dialog.h"
#include "definecore/functions/function_point_list.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/help.h"
#include "framework/app/mode_state.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/listoutput/list_output.h"
#include "framework/page/page_state.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "seepage/define/conductivity_estimate_dialog.h"
#include "seepage/define/functions/function_editing.h"
#include "seepage/define/functions/function_point_rules.h"
#include "seepage/define/functions/function_store.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::seepage {

namespace {

constexpr int IDC_TYPE_COMBO = 302;
constexpr int IDC_HEAD_OPTION = 450;    // "if H < elevation, Q = 0" of H vs Time
constexpr int IDC_VOLUME_OPTION = 451;  // the same of H vs Volume
constexpr int IDC_FLUX_OPTION = 452;    // "if q > Ksat, H = elev." of q vs Time
constexpr int IDC_CYCLE = 1017;
constexpr int IDC_ESTIMATE = 441;

constexpr int kMsgNotReal = 1051;
constexpr int kMsgNotRealAboveZero = 1052;
constexpr int kMsgNotRealZeroOrAbove = 1053;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNeedTwoPoints = 1259;
constexpr int kMsgPercentageOutside = 1442;
constexpr int kTimeString = 1155;
constexpr int kVolumeString = 1156;
constexpr int kHeadString = 350;
// Indexed by kind - 1, so only for kinds 1 and 2; the other two kinds must be sorted out before
// the lookup.
constexpr int kValueAtZeroLabels[] = {1520, 1521};  // conductivity, water content
constexpr int kFirstTypeString = 360;               // "H vs Time" .. "q vs Time"

// What differs between the kinds 1 to 4.
constexpr FunctionKindTexts kKinds[kFunctionKinds] = {
    {1150, 1151, 1152, 1544, 1, 1},
    {1153, 1154, 1154, 1545, 2, 2},
    {1155, 350, 350, 1546, 0, 1},
    {1440, 1441, 1441, 1547, 1, 1},
};

// The Type combo's rows, their base types and option boxes.
struct BaseKind {
    int baseType;
    int option;  // the check box of the option, 0 for none
};
// Row order is that of the strings from kFirstTypeString: row 1 shows string 361 and means
// kBoundaryHeadVolume. TypeRow indexes this table, so strings and rows must move together.
constexpr BaseKind kBaseKinds[] = {
    {kBoundaryHead, IDC_HEAD_OPTION},
    {kBoundaryHeadVolume, IDC_VOLUME_OPTION},
    {kBoundaryNodalFlux, 0},
    {kBoundaryUnitFlux, IDC_FLUX_OPTION},
};
constexpr int kOptionBoxes[] = {IDC_HEAD_OPTION, IDC_VOLUME_OPTION, IDC_FLUX_OPTION};

// The estimate settings of a new conductivity function by units; centimetres keep the last ones.
FunctionEstimateSettings g_lastEstimateDefaults{0, 13, -100, 20};

// A kind outside 1 to kFunctionKinds gets the first entry's texts rather than reading past the
// table.
const FunctionKindTexts& Texts() {
    const int kind = FunctionEditor().kind;
    return kKinds[kind >= 1 && kind <= kFunctionKinds ? kind - 1 : 0];
}

bool IsBoundary() {
    return FunctionEditor().kind == kBoundaryFunction;
}

// A missing combo or an empty selection counts as row 0, so the result can always index
// kBaseKinds.
int TypeRow(vh::Window* dialog) {
    vh::Control* combo = vh::GetDlgItem(dialog, IDC_TYPE_COMBO);
    const int row = combo ? combo->CurSel() : 0;
    return row >= 0 && row < 4 ? row : 0;
}

// Decides whether x is a volume instead of a time, and with it whether negative x is accepted in
// CopyRow.
bool AgainstVolume(vh::Window* dialog) {
    return IsBoundary() && kBaseKinds[TypeRow(dialog)].baseType == kBoundaryHeadVolume;
}

// The boundary type the Type combo and its option box stand for.
int ChosenBoundaryType(vh::Window* dialog) {
    const BaseKind& base = kBaseKinds[TypeRow(dialog)];
    // A base type without an option box joins with option 0, and no check box is read.
    const int option = base.option ? vh::IsDlgButtonChecked(dialog, base.option) : 0;
    return JoinBoundaryFunctionType(base.baseType, option);
}

// The way back from a stored type to its combo row: the option is split off first, so both
// variants of a base type land on one row. An unlisted base type gives row 0.
int RowOfType(int type) {
    const int baseType = SplitBoundaryFunctionTypeOf(type).baseType;
    for (int row = 0; row < 4; ++row)
        if (kBaseKinds[row].baseType == baseType) return row;
    return 0;
}

// The values are water content function, point count, lowest and highest pressure. In metres that
// is 13 points from -100 to 20, which would be 10 apart if spread evenly (120 over 12 intervals).
FunctionEstimateSettings DefaultEstimateSettings() {
    switch (g_engineeringUnits) {
        case kUnitsMetres:
            g_lastEstimateDefaults = {0, 13, -100, 20};
            break;
        case kUnitsMillimetres:
            g_lastEstimateDefaults = {0, 13, -0.1f, 0.02f};
            break;
        case kUnitsFeet:
            g_lastEstimateDefaults = {0, 13, -2000, 400};
            break;
        case kUnitsInches:
            g_lastEstimateDefaults = {0, 19, -15, 3};
            break;
        default:
            break;
    }
    FunctionEstimateSettings settings = g_lastEstimateDefaults;
    settings.waterContentFunction = 0;
    return settings;
}

// The option boxes take turns at one place beside the Type combo, the first box's.
void PlaceOptionBox(vh::Window* dialog, int box) {
    vh::Control* first = vh::GetDlgItem(dialog, kOptionBoxes[0]);
    vh::Control* option = vh::GetDlgItem(dialog, box);
    // The first box marks the place itself and needs no move.
    if (!first || !option || option == first) return;
    const vh::Rect at = first->WindowRect();
    const vh::Rect own = option->WindowRect();
    option->Move(vh::Rect{at.left, at.top, at.left + own.Width(), at.top + own.Height()});
}

// The labels and graph of a boundary function follow its base kind.
void ShowBaseKind(vh::Window* dialog, int row) {
    const BaseKind& base = kBaseKinds[row];
    // When base.option is 0 no box matches, so all three are hidden.
    for (int box : kOptionBoxes) vh::ShowDlgItem(dialog, box, box == base.option);
    const bool volume = base.baseType == kBoundaryHeadVolume;
    vh::EnableDlgItem(dialog, IDC_CYCLE, !volume);
    // Disabling alone would not do: OnOk reads the tick whether or not the box is enabled. Going
    // back to a time axis enables the box but does not restore the tick.
    if (volume) vh::CheckDlgButton(dialog, IDC_CYCLE, 0);
    FunctionEditorState& e = FunctionEditor();
    e.xCaptionId = volume ? kVolumeString : kTimeString;
    // Both head kinds share one caption; the two flux kinds take the name of their boundary kind.
    e.yCaptionId = base.baseType == kBoundaryHead || volume ? kHeadString : BoundaryKindNameId(base.baseType);
    e.startMarker = volume ? 1 : 0;
    e.endMarker = 1;
    vh::SetDlgItemText(dialog, IDC_FUNCTION_X_HEADING, vh::LoadResString(e.xCaptionId));
    vh::SetDlgItemText(dialog, IDC_FUNCTION_Y_HEADING, vh::LoadResString(e.yCaptionId));
}

// ShowBaseKind puts the new captions into the editor state first, so the graph is retitled after
// they have changed.
void OnTypeChanged(vh::Window* dialog) {
    ShowBaseKind(dialog, TypeRow(dialog));
    RetitleFunctionGraph();
}

// Fills the combo, sets the type from the stored function, or from defaults when f is null, and
// leaves the visible controls to ShowBaseKind. The combo must be filled before a row can be
// selected.
void LoadBoundaryKind(vh::Dialog& dialog, const FunctionRecord* f) {
    vh::Control* combo = vh::GetDlgItem(&dialog, IDC_TYPE_COMBO);
    if (combo) {
        combo->ResetContent();
        for (int row = 0; row < 4; ++row) AddComboStringResource(combo, kFirstTypeString + row);
    }
    for (int box : kOptionBoxes) {
        PlaceOptionBox(&dialog, box);
        vh::ShowDlgItem(&dialog, box, false);
    }
    SeepageFunctionEditing& e = SeepageFunctionEditor();
    if (!f) {
        if (combo) combo->SetCurSel(0);
        // Every box is ticked, including the hidden ones, so a new function has the option on
        // whichever type is picked later.
        for (int box : kOptionBoxes) vh::CheckDlgButton(&dialog, box, 1);
        // Read back from the controls, so the row and the ticks must be set before this; it gives
        // the head type joined with option 1.
        e.boundaryTypeAtOpening = ChosenBoundaryType(&dialog);
        ShowBaseKind(&dialog, 0);
        return;
    }
    e.boundaryTypeAtOpening = f->boundaryType;
    const int row = RowOfType(f->boundaryType);
    if (combo) combo->SetCurSel(row);
    if (kBaseKinds[row].option)
        vh::CheckDlgButton(&dialog, kBaseKinds[row].option,
                           SplitBoundaryFunctionTypeOf(f->boundaryType).option);
    vh::CheckDlgButton(&dialog, IDC_CYCLE, f->cycle != 0 ? 1 : 0);
    ShowBaseKind(&dialog, row);
}

// Order matters here: the kind's general texts come first, then the boundary type, whose captions
// replace them, then the stored points, and the graph last, when captions and points are in place.
void LoadFunctionIntoEditor(vh::Dialog& dialog) {
    SetViewCursor(IDC_WAIT);
    FunctionEditorState& e = FunctionEditor();
    // A logarithmic axis cannot show zero or negative values, which fits ValidY's demand that
    // conductivity be above zero.
    e.yAxisKind = e.kind == kConductivityFunction ? kLogAxis : kLinearAxis;
    ShowFunctionKind(dialog, Texts(),
                     e.kind == kModifierFunction   ? kValueAtZeroHidden
                     : e.kind == kBoundaryFunction ? kValueAtZeroAsTemplate
                                                   : kValueAtZeroLabels[e.kind - 1]);
    // Defaults go in first; the stored function's own estimate replaces them below only if it has
    // a point count above 0.
    if (e.kind == kConductivityFunction) SeepageFunctionEditor().estimate = DefaultEstimateSettings();
    const ProblemTable<FunctionRecord>* table = FunctionTable(e.kind);
    // Null when no function of this number is stored yet; the editor then starts with no stored
    // points to show.
    const FunctionRecord* f = table ? table->Find(e.number) : nullptr;
    if (e.kind == kBoundaryFunction) LoadBoundaryKind(dialog, f);
    if (f) {
        if (const FunctionEstimate estimate = EstimateOf(*f);
            e.kind == kConductivityFunction && estimate.pointCount > 0)
            SeepageFunctionEditor().estimate =
                FunctionEstimateSettings{estimate.waterContentFunction, estimate.pointCount,
                                         estimate.minPressure, estimate.maxPressure};
        ShowStoredFunction(dialog, *f);
    }
    ShowFitBars(dialog);
    SetViewCursor(IDC_ARROW);
    // A single point makes no curve, so the graph opens only from two points on.
    if (e.points.size() > 1) OpenFunctionGraph(&dialog);
}

void InitEditor(vh::Dialog& dialog) {
    FunctionEditorState& e = FunctionEditor();
    e.editor = &dialog;
    // The check reads the kind and the Type combo at each call, so it follows a type changed while
    // the editor is open. It holds a reference to the dialog and must not be called once that is
    // gone.
    e.checkPoint = [&dialog](double& x, double& y, bool report) {
        return CheckFunctionPoint(FunctionEditor().kind, AgainstVolume(&dialog), x, y, report, &dialog);
    };
    PlaceDialogAtViewLeft(&dialog);
    dialog.SetText(vh::LoadResString(Texts().title));
    vh::ShowDlgItem(&dialog, IDC_ESTIMATE, e.kind == kConductivityFunction);
    if (vh::Control* description = vh::GetDlgItem(&dialog, IDC_FUNCTION_DESCRIPTION))
        description->SetTextLimit(kDescriptionMaxChars);
    LoadFunctionIntoEditor(dialog);
}

// Conductivity must be above zero, a modifier must lie from 0 to 1 with both ends allowed, and the
// other kinds take any real number. A modifier of 1.2 passes the number check, then gets the range
// message, and the field is focused with its text selected for retyping.
bool ValidY(vh::Window* dialog) {
    const int kind = FunctionEditor().kind;
    if (kind == kConductivityFunction)
        return ValidateDialogField(dialog, IDC_FUNCTION_ROW_Y, IsValidReal, kAboveZero, kMsgNotRealAboveZero);
    if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_Y, IsValidReal, kAnyValue, kMsgNotReal)) return false;
    if (kind != kModifierFunction) return true;
    const double y = GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_Y);
    if (y >= 0 && y <= 1) return true;
    ShowResourceMessage(dialog, kMsgPercentageOutside);
    if (vh::Control* field = vh::GetDlgItem(dialog, IDC_FUNCTION_ROW_Y)) {
        vh::SetFocus(field);
        field->SetEditSelection(0, -1);
    }
    return false;
}

// Checks row number, x and y in that order and stops at the first bad field, so the point list
// changes only when all three are valid. On a time axis x must be zero or above; for volume and
// for the other kinds of function it may be negative.
void CopyRow(vh::Window* dialog) {
    if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_NUMBER, IsValidInteger, kAboveZero,
                             kMsgNotIntegerAboveZero))
        return;
    const bool timeAxis = IsBoundary() && !AgainstVolume(dialog);
    if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_X, IsValidReal, timeAxis ? kZeroOrAbove : kAnyValue,
                             timeAxis ? kMsgNotRealZeroOrAbove : kMsgNotReal))
        return;
    if (!ValidY(dialog)) return;
    PutFunctionPointRow(vh::GetDlgItemInt(dialog, IDC_FUNCTION_ROW_NUMBER),
                        static_cast<float>(GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_X)),
                        static_cast<float>(GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_Y)));
}

void Estimate(vh::Window* dialog) {
    RunConductivityEstimateDialog(dialog);
}

// A negative count leaves the editor open with nothing stored. One point is refused, but zero goes
// through, since an emptied list is how a function is deleted.
void OnOk(vh::Dialog& dialog) {
    const int n = ReadFunctionPointList();
    if (n < 0) return;
    if (n == 1) {
        ShowResourceMessage(&dialog, kMsgNeedTwoPoints);
        return;
    }
    EditedFunctionFields fields;
    fields.description = vh::GetDlgItemText(&dialog, IDC_FUNCTION_DESCRIPTION);
    // Only boundary functions have these controls; for the other kinds both fields keep their
    // initial values.
    if (IsBoundary()) {
        fields.boundaryType = ChosenBoundaryType(&dialog);
        fields.cycle = vh::IsDlgButtonChecked(&dialog, IDC_CYCLE);
    }
    // Any result other than 1 keeps the dialog open with the user's entries still in it.
    if (StoreEditedFunction(n, fields) == 1) EndFunctionEditor(dialog, 1);
}

// False hands the command back to the shared procedure, so ids not listed here are not swallowed.
bool OnCommand(vh::Dialog& dialog, int id, unsigned code) {
    switch (id) {
        case IDC_FUNCTION_COPY:
            CopyRow(&dialog);
            return true;
        case IDC_TYPE_COMBO:
            // The combo sends other notifications too, and only a changed selection may relabel
            // the dialog.
            if (code == CBN_SELCHANGE) OnTypeChanged(&dialog);
            return true;
        case IDC_ESTIMATE:
            Estimate(&dialog);
            return true;
        case IDOK:
            OnOk(dialog);
            return true;
        default:
            return false;
    }
}

}  // namespace

vh::LRESULT FunctionEditorDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                  vh::LPARAM lParam) {
    // Built once and reused by every editor opened; it can be static because it holds nothing
    // about a particular dialog or function.
    static const FunctionEditorHooks hooks{InitEditor, OnCommand, true};
    return FunctionEditorProcedure(hooks, dialog, message, wParam, lParam);
}

int RunFunctionEditor(vh::Window* owner, int kind, int number) {
    return RunFunctionEditorDialog(
        owner, kind, number,
        kind == kBoundaryFunction ? kBoundaryFunctionEditorDialog : kFunctionEditorDialog,
        FunctionEditorDlgProc);
}

}  // namespace vh::seepage
