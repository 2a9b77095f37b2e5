/*
 * Edits the thermal program's four kinds of function: conductivity, unfrozen water, boundary and
 * modifier. A menu command opens the shared editor dialog with thermal hooks, which load the
 * stored function, check each typed row and put the finished record into the table of its kind.
 * The shared editor state holds the kind, the number and the points, so the kind must be set
 * before any helper here runs. Typed rows and points checked through the editor's callback must
 * keep to the same limits, which are written once in ValidY and once in CheckThermalFunctionPoint.
 */
#include "thermal/define/shell/thermal_function_editor.h"

#include <string>
#include <vector>

#include "definecore/functiongraph/editor_commands.h"
#include "definecore/functiongraph/editor_graph.h"
#include "definecore/functiongraph/editor_loading.h"
#include "definecore/functions/fit_bars.h"
#include "definecore/functions/function_editor_state.h"
#include "definecore/functions/function_number_dialog.h"
#include "definecore/functions/function_point_list.h"
#include "definecore/functions/function_records.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/help.h"
#include "framework/app/program_start.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/listoutput/list_output.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/window.h"
#include "thermal/define/shell/thermal_q_reconcile.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::thermal {

// The editor's own names, apart from the other dialogs' of the program.
namespace function_editor {

namespace {

constexpr int IDC_BOUNDARY_TYPE = 302;
constexpr int IDC_CYCLE = 1017;
constexpr int IDC_ESTIMATE = 441;

constexpr int kMsgAnyReal = 1051;
constexpr int kMsgRealZeroOrAbove = 1053;
constexpr int kMsgIntegerAboveZero = 1055;
constexpr int kMsgModifierNegative = 1442;
constexpr int kMsgTimeNegative = 1490;
constexpr int kMsgConductivityNegative = 1491;
constexpr int kMsgPercentageOutside = 1492;
constexpr int kMsgUnfrozenOutside = 1692;
constexpr int kFirstBoundaryTypeName = 360;  // "T vs Time", "Q vs Time", "q vs Time"
constexpr int kFirstNodeTypeName = 321;      // "T", "Q", "q"
// Has entries only for kinds 1 and 2, indexed by kind - 1. LoadFunction deals with the modifier
// and boundary kinds first, so they never reach it.
constexpr int kValueAtZeroLabels[] = {1520, 1521};

// One row per kind, found by kind - 1, so the rows must stay in the order of the kind numbers.
constexpr FunctionKindTexts kKinds[4] = {
    {1150, 1151, 1152, 1544, 1, 1},
    {1153, 1154, 1154, 1545, 2, 2},
    {1155, 350, 350, 1546, 0, 1},
    {1440, 1441, 1441, 1547, 1, 1},
};

// A kind outside 1 to 4 gets the texts of the first row instead of reading past the table.
const FunctionKindTexts& Texts() {
    const int kind = FunctionEditor().kind;
    return kKinds[kind >= 1 && kind <= 4 ? kind - 1 : 0];
}

bool IsBoundary() {
    return FunctionEditor().kind == kThermalBoundaryFunction;
}

// The boundary type of the Type combo: 1 T, 2 Q, 3 q.
int ChosenBoundaryType(vh::Window* dialog) {
    vh::Control* combo = vh::GetDlgItem(dialog, IDC_BOUNDARY_TYPE);
    // No combo counts as row 0, and a combo without a selection fails the range test; both give
    // type 1, T.
    const int row = combo ? combo->CurSel() : 0;
    return row >= 0 && row < 3 ? row + 1 : 1;
}

// A boundary function's y column and graph follow its type.
void ShowBoundaryType(vh::Window* dialog) {
    FunctionEditorState& e = FunctionEditor();
    // The names follow each other in type order: type 3 gives 321 + 3 - 1 = 323, "q". The caption
    // is put in the editor state before the graph is retitled, so that heading and graph change
    // together.
    e.yCaptionId = kFirstNodeTypeName + ChosenBoundaryType(dialog) - 1;
    vh::SetDlgItemText(dialog, IDC_FUNCTION_Y_HEADING, vh::LoadResString(e.yCaptionId));
    RetitleFunctionGraph();
}

// Runs once the dialog is prepared. A number that isn't in the table yet leaves f null: a boundary
// function then starts as T without a cycle, and no stored points are shown.
void LoadFunction(vh::Dialog& dialog) {
    FunctionEditorState& e = FunctionEditor();
    ShowFunctionKind(dialog, Texts(),
                     e.kind == kThermalModifierFunction   ? kValueAtZeroHidden
                     : e.kind == kThermalBoundaryFunction ? kValueAtZeroAsTemplate
                                                          : kValueAtZeroLabels[e.kind - 1]);
    const ProblemTable<FunctionRecord>* table = FunctionTable(e.kind);
    const FunctionRecord* f = table ? table->Find(e.number) : nullptr;
    if (IsBoundary()) {
        if (vh::Control* combo = vh::GetDlgItem(&dialog, IDC_BOUNDARY_TYPE)) {
            combo->ResetContent();
            for (int row = 0; row < 3; ++row) AddComboStringResource(combo, kFirstBoundaryTypeName + row);
            // The stored type counts from 1 and the rows from 0, so type 2 selects row 1. Type 0
            // or one above 3 falls back to the first row.
            combo->SetCurSel(f && f->boundaryType >= 1 && f->boundaryType <= 3 ? f->boundaryType - 1 : 0);
        }
        vh::CheckDlgButton(&dialog, IDC_CYCLE, f && f->cycle != 0 ? 1 : 0);
        // Called directly because the heading must fit the row just selected, without waiting for
        // the user to change the combo.
        ShowBoundaryType(&dialog);
    }
    if (f) ShowStoredFunction(dialog, *f);
    ShowFitBars(dialog);
    // The graph opens at once only with two points or more, the fewest that make a line.
    if (e.points.size() > 1) OpenFunctionGraph(&dialog);
}

void InitEditor(vh::Dialog& dialog) {
    FunctionEditorState& e = FunctionEditor();
    e.editor = &dialog;
    // The callback holds a reference to the dialog, so it must not be called once the dialog is
    // gone. It reads the kind when it runs. Without report it passes no owner, and a bad point is
    // then corrected silently.
    e.checkPoint = [&dialog](double& x, double& y, bool report) {
        return CheckThermalFunctionPoint(FunctionEditor().kind, x, y, report ? &dialog : nullptr);
    };
    PlaceDialogAtViewLeft(&dialog);
    dialog.SetText(vh::LoadResString(Texts().title));
    vh::ShowDlgItem(&dialog, IDC_ESTIMATE, false);
    if (vh::Control* description = vh::GetDlgItem(&dialog, IDC_FUNCTION_DESCRIPTION))
        description->SetTextLimit(kDescriptionMaxChars);
    // Last, so that the check callback and the text limit are in place before stored values reach
    // the controls.
    LoadFunction(dialog);
}

void SelectField(vh::Window* dialog, int id) {
    if (vh::Control* field = vh::GetDlgItem(dialog, id)) {
        vh::SetFocus(field);
        // The range 0 to -1 selects the whole text, so that typing replaces the rejected value.
        field->SetEditSelection(0, -1);
    }
}

// Text that isn't a number is refused first, and only then is the value read and compared with the
// limits of its kind. On failure the row isn't copied.
bool ValidY(vh::Window* dialog) {
    switch (FunctionEditor().kind) {
        case kThermalConductivityFunction:
            return ValidateDialogField(dialog, IDC_FUNCTION_ROW_Y, IsValidReal, kZeroOrAbove,
                                       kMsgRealZeroOrAbove);
        case kThermalUnfrozenWaterFunction: {
            if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_Y, IsValidReal, kAnyValue, kMsgAnyReal))
                return false;
            const double y = GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_Y);
            // Both ends are allowed: 0 and 1 pass, while 1.01 brings the message and puts the
            // focus back in the field.
            if (y >= 0 && y <= 1) return true;
            ShowResourceMessage(dialog, kMsgUnfrozenOutside);
            SelectField(dialog, IDC_FUNCTION_ROW_Y);
            return false;
        }
        case kThermalModifierFunction: {
            if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_Y, IsValidReal, kAnyValue, kMsgAnyReal))
                return false;
            if (GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_Y) >= 0) return true;
            ShowResourceMessage(dialog, kMsgModifierNegative);
            SelectField(dialog, IDC_FUNCTION_ROW_Y);
            return false;
        }
        // Leaves the boundary functions, whose y may be any real number, negative ones included.
        default:
            return ValidateDialogField(dialog, IDC_FUNCTION_ROW_Y, IsValidReal, kAnyValue, kMsgAnyReal);
    }
}

// Checks the row number, x and y in that order and stops at the first bad one, so the point list
// changes only when all three are good. A boundary function's x is a time and may not be below
// zero.
void CopyRow(vh::Window* dialog) {
    if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_NUMBER, IsValidInteger, kAboveZero,
                             kMsgIntegerAboveZero))
        return;
    if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_X, IsValidReal, IsBoundary() ? kZeroOrAbove : kAnyValue,
                             IsBoundary() ? kMsgRealZeroOrAbove : kMsgAnyReal))
        return;
    if (!ValidY(dialog)) return;
    // The fields are read as double but the points are kept as float, so digits beyond float
    // precision are lost here.
    PutFunctionPointRow(vh::GetDlgItemInt(dialog, IDC_FUNCTION_ROW_NUMBER),
                        static_cast<float>(GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_X)),
                        static_cast<float>(GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_Y)));
}

// The function goes into its table with every point checked; a boundary function that became or stopped
// being q brings the q nodes back in line with the sides.
bool Store(vh::Dialog& dialog) {
    const FunctionEditorState& e = FunctionEditor();
    ProblemTable<FunctionRecord>* table = FunctionTable(e.kind);
    if (!table) return false;
    // The record is completed in a local variable first; if the editor can't supply one, neither
    // the table nor the modified flag changes.
    FunctionRecord record;
    if (!FunctionRecordOfEditor(dialog, record)) return false;
    if (IsBoundary()) {
        record.boundaryType = static_cast<std::uint8_t>(ChosenBoundaryType(&dialog));
        record.cycle = vh::IsDlgButtonChecked(&dialog, IDC_CYCLE);
    }
    // The record is moved from here on and must not be used again below. The problem is marked as
    // modified only after the table has accepted it.
    if (!PutFunctionRecord(*table, std::move(record))) return false;
    g_modified = 1;
    // Must follow the change of the table, because the type of a condition given by a function
    // comes from the function's record. It runs for every kind of function, not just for boundary
    // functions.
    ReconcileThermalQBoundaryNodes();
    return true;
}

// True means the command is dealt with; false leaves it to the shared editor procedure. Other
// notifications of the type combo also return true, but only a changed selection renews the
// headings.
bool OnCommand(vh::Dialog& dialog, int id, unsigned code) {
    switch (id) {
        case IDC_FUNCTION_COPY:
            CopyRow(&dialog);
            return true;
        case IDC_BOUNDARY_TYPE:
            if (code == CBN_SELCHANGE) ShowBoundaryType(&dialog);
            return true;
        case IDOK:
            ConfirmFunctionEditor(dialog, Store);
            return true;
        default:
            return false;
    }
}

// Each row ties a menu command to the kind of function it edits; RouteThermalFunctionCommand
// searches this table, so a new kind needs a row here.
constexpr FunctionMenuCommand kFunctionCommands[] = {
    {156, kThermalConductivityFunction, 1540},
    {160, kThermalUnfrozenWaterFunction, 1541},
    {161, kThermalBoundaryFunction, 1542},
    {163, kThermalModifierFunction, 1543},
};

}  // namespace

}  // namespace function_editor

using namespace function_editor;

// Corrects the point in place and then reports on it. An unfrozen water y of 1.2 becomes 1: with
// an owner the message appears and the result is 0, without one the result is 1. The caller's
// value has changed in both cases, so 0 doesn't mean that the point was left alone.
int CheckThermalFunctionPoint(int kind, double& x, double& y, vh::Window* owner) {
    int message = 0;
    if (kind == kThermalBoundaryFunction && x < 0) {
        x = 0;
        message = kMsgTimeNegative;
    } else if (kind == kThermalConductivityFunction && y < 0) {
        y = 0;
        message = kMsgConductivityNegative;
    } else if (kind == kThermalModifierFunction && y < 0) {
        y = 0;
        message = kMsgPercentageOutside;
    } else if (kind == kThermalUnfrozenWaterFunction && (y < 0 || y > 1)) {
        y = y < 0 ? 0 : 1;
        message = kMsgUnfrozenOutside;
    }
    if (message == 0) return 1;
    if (!owner) return 1;
    ShowResourceMessage(owner, message);
    return 0;
}

vh::LRESULT ThermalFunctionEditorDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                         vh::LPARAM lParam) {
    // The hooks hold no data of a particular dialog, so one static copy serves every call; what
    // belongs to the open function is in the shared editor state.
    static const FunctionEditorHooks hooks{InitEditor, OnCommand, false};
    return FunctionEditorProcedure(hooks, dialog, message, wParam, lParam);
}

// Boundary functions need a dialog template of their own, with the type combo and the cycle box
// that LoadFunction and Store use; the other three kinds share one.
int RunThermalFunctionEditor(vh::Window* owner, int kind, int number) {
    return RunFunctionEditorDialog(
        owner, kind, number,
        kind == kThermalBoundaryFunction ? kBoundaryFunctionEditorDialog : kFunctionEditorDialog,
        ThermalFunctionEditorDlgProc);
}

// The shared router is given the thermal table and the function that opens the editor, and its
// answer is returned unchanged.
bool RouteThermalFunctionCommand(int commandId) {
    return RouteFunctionMenuCommand(kFunctionCommands, commandId, RunThermalFunctionEditor);
}

}  // namespace vh::thermal
