/*
 * Runs the dialogs in which the stress functions are keyed in: a plain one for kinds 1-3 and one
 * with a boundary-kind combo for kind 4, both served by one dialog procedure. A menu command
 * reaches RunStressFunctionEditor, the shared procedure gets InitEditor and OnCommand as hooks,
 * and OK hands Store and Delete to ConfirmFunctionEditor. The helpers all work on the shared
 * FunctionEditor() state, which must hold the kind and number before they run. In this code the
 * problem's tables change only in Store and Delete.
 */
#include "stress/define/shell/stress_function_editor.h"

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
#include "framework/app/program_start.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/window.h"
#include "stress/define/functions/stress_function_rules.h"
#include "stress/files/stress_problem_codes.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::stress {

namespace stress_function_editor {

namespace {

constexpr int IDC_BOUNDARY_KIND = 451;
constexpr int IDC_BOUNDARY_GROUP = 3108;
constexpr int IDC_CYCLE = 1017;

constexpr int kMsgAnyReal = 1051;
constexpr int kMsgRealAboveZero = 1052;
constexpr int kMsgRealZeroOrAbove = 1053;
constexpr int kMsgIntegerAboveZero = 1055;
constexpr int kWarningCaption = 1128;
constexpr int kFirstBoundaryKindName =
    370;  // "Nodal X-Displacement vs Time" ... "Edge Fluid Elevation vs Time"
// The combo takes this many consecutive strings, so the last kind's name is 370 + 11 - 1 = 380.
constexpr int kBoundaryKinds = 11;
// Kinds count from 1, so the X captions in use are 340 to 350 and the Y captions 351 to 361;
// neither base id is loaded itself.
constexpr int kFirstXCaption = 339;  // + kind: "Time", "X-Displacement", ...
constexpr int kFirstYCaption = 350;  // + kind: "X-Displacement", ..., "Fluid Elevation"
constexpr int kXSpringLogCaption = 367;
constexpr int kYSpringLogCaption = 368;
constexpr int kNodeBoundaryGroup = 384;
constexpr int kEdgeBoundaryGroup = 385;
// Indexed by kind - 1 for kinds 1-3 only; a boundary function keeps the label of its dialog
// template.
constexpr int kValueAtZeroLabels[] = {1520, 1521, 1522};

// Columns, graph caption and title of kinds 1-3; boundary functions take theirs from the boundary kind.
constexpr FunctionKindTexts kKinds[4] = {
    {333, 334, 334, 1544, 1, 1},
    {335, 336, 336, 1545, 1, 1},
    {337, 338, 338, 1547, 1, 1},
    {340, 351, 351, 1546, 0, 1},
};

// A kind outside 1-4 falls back to the first row, which keeps the index inside the table.
const FunctionKindTexts& Texts() {
    const int kind = FunctionEditor().kind;
    return kKinds[kind >= 1 && kind <= 4 ? kind - 1 : 0];
}

bool IsBoundary() {
    return FunctionEditor().kind == kBoundaryFunction;
}

// The boundary kind the combo shows, 1 while nothing is chosen.
int ChosenKind(vh::Window* dialog) {
    const int kind = GetComboKindNumber(dialog);
    return kind >= 1 ? kind : kNodalXDisplacement;
}

// The group, the columns, the cycle and the graph follow the boundary kind; a spring's constants are
// fitted and drawn in log10, so the working points are built again when that changes.
void ShowBoundaryKind(vh::Window* dialog) {
    FunctionEditorState& e = FunctionEditor();
    const int kind = ChosenKind(dialog);
    const bool spring = IsSpringBoundaryKind(kind);
    vh::SetDlgItemText(dialog, IDC_BOUNDARY_GROUP,
                       vh::LoadResString(IsEdgeBoundaryKind(kind) ? kEdgeBoundaryGroup : kNodeBoundaryGroup));
    vh::EnableDlgItem(dialog, IDC_CYCLE, !spring);
    // Disabling alone would leave a tick behind, and it would count again once a kind that allows
    // cycles is chosen.
    if (spring) vh::CheckDlgButton(dialog, IDC_CYCLE, 0);
    e.xCaptionId = kFirstXCaption + kind;
    // Only the graph gets the log caption of a spring; the column headings below keep the plain
    // one, because the rows are typed as plain values.
    e.yCaptionId =
        spring ? (kind == kNodalXSpring ? kXSpringLogCaption : kYSpringLogCaption) : kFirstYCaption + kind;
    vh::SetDlgItemText(dialog, IDC_FUNCTION_X_HEADING, vh::LoadResString(kFirstXCaption + kind));
    vh::SetDlgItemText(dialog, IDC_FUNCTION_Y_HEADING, vh::LoadResString(kFirstYCaption + kind));
    const int axis = spring ? kLogAxis : kLinearAxis;
    // The axis kind is set before the list is read again, so the points are rebuilt on the new
    // scale. A change between two kinds on the same scale skips the rebuild.
    if (axis != e.yAxisKind) {
        e.yAxisKind = axis;
        if (e.rows.size() > 1) ReadFunctionPointList();
    }
    RetitleFunctionGraph();
}

void LoadFunction(vh::Dialog& dialog) {
    FunctionEditorState& e = FunctionEditor();
    // The test for a boundary function must come first: kind 4 would index one past the three
    // labels.
    ShowFunctionKind(dialog, Texts(), IsBoundary() ? kValueAtZeroAsTemplate : kValueAtZeroLabels[e.kind - 1]);
    const ProblemTable<FunctionRecord>* table = FunctionTable(e.kind);
    // No record means a new function: the combo and the cycle box take their defaults and no
    // stored points are shown.
    const FunctionRecord* f = table ? table->Find(e.number) : nullptr;
    if (IsBoundary()) {
        if (vh::Control* combo = vh::GetDlgItem(&dialog, IDC_BOUNDARY_KIND)) {
            combo->ResetContent();
            for (int kind = 1; kind <= kBoundaryKinds; ++kind)
                AddComboStringResource(combo, kFirstBoundaryKindName + kind - 1);
        }
        // A new boundary function starts as an X displacement.
        SelectComboKind(&dialog, f && f->boundaryType >= 1 ? static_cast<int>(f->boundaryType)
                                                           : static_cast<int>(kNodalXDisplacement));
        vh::CheckDlgButton(&dialog, IDC_CYCLE, f && f->cycle != 0 ? 1 : 0);
        // Set ahead of ShowBoundaryKind so that it finds no change of axis and does not read the
        // point list, which ShowStoredFunction has yet to fill.
        e.yAxisKind = IsSpringBoundaryKind(ChosenKind(&dialog)) ? kLogAxis : kLinearAxis;
        ShowBoundaryKind(&dialog);
    }
    if (f) ShowStoredFunction(dialog, *f);
    ShowFitBars(dialog);
    // One point makes no line, so the graph opens from two points on.
    if (e.points.size() > 1) OpenFunctionGraph(&dialog);
}

// The owner does two jobs: when it is not null the check reports, and it is the window the report
// belongs to. Kinds other than boundary functions pass 0 as their boundary kind.
int CheckPoint(vh::Window* dialog, double& x, double& y, vh::Window* owner) {
    const int kind = FunctionEditor().kind;
    return CheckStressFunctionPoint(kind, kind == kBoundaryFunction ? ChosenKind(dialog) : 0, x, y,
                                    owner != nullptr, owner);
}

void InitEditor(vh::Dialog& dialog) {
    FunctionEditorState& e = FunctionEditor();
    e.editor = &dialog;
    // The lambda holds a reference to this dialog, so it may be called only while the dialog
    // exists; each opening replaces it.
    e.checkPoint = [&dialog](double& x, double& y, bool report) {
        return CheckPoint(&dialog, x, y, report ? &dialog : nullptr);
    };
    PlaceDialogAtViewLeft(&dialog);
    dialog.SetText(vh::LoadResString(Texts().title));
    if (vh::Control* description = vh::GetDlgItem(&dialog, IDC_FUNCTION_DESCRIPTION))
        description->SetTextLimit(kDescriptionMaxChars);
    LoadFunction(dialog);
}

// The x and y a typed point must hold by kind: an H-Modulus's P.W.P. not above 0 and its modulus above 0;
// a spring's constant above 0; a time from 0.
void CopyRow(vh::Window* dialog) {
    // Each failed check returns at once, so a row is put in the list only after its number, x and
    // y have all passed.
    if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_NUMBER, IsValidInteger, kAboveZero,
                             kMsgIntegerAboveZero))
        return;
    const int kind = FunctionEditor().kind;
    const bool spring = IsBoundary() && IsSpringBoundaryKind(ChosenKind(dialog));
    const bool ofTime = IsBoundary() && !spring;
    if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_X, IsValidReal, ofTime ? kZeroOrAbove : kAnyValue,
                             ofTime ? kMsgRealZeroOrAbove : kMsgAnyReal))
        return;
    // The rule for x that depends on the function kind runs after the field is known to hold a
    // real number, and before y is looked at.
    if (!CheckTypedStressFunctionPoint(kind, GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_X), dialog)) return;
    const bool positive = spring || kind == kHModulusFunction;
    if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_Y, IsValidReal, positive ? kAboveZero : kAnyValue,
                             positive ? kMsgRealAboveZero : kMsgAnyReal))
        return;
    PutFunctionPointRow(vh::GetDlgItemInt(dialog, IDC_FUNCTION_ROW_NUMBER),
                        static_cast<float>(GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_X)),
                        static_cast<float>(GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_Y)));
}

// A change between a node kind and an edge kind costs the boundaries of the nodes or the sides using the
// function: the user agrees first.
bool AgreeToKindChange(vh::Dialog& dialog, int oldKind, int newKind) {
    // A result of 0 means the change costs nothing, so the user is not asked.
    const int message = BoundaryKindChangeWarning(g_problem, FunctionEditor().number, oldKind, newKind);
    if (message == 0) return true;
    return vh::ShowMessageBox(&dialog, vh::LoadResString(message), vh::LoadResString(kWarningCaption),
                              MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

// OK with no points deletes the function unless something uses it.
bool Delete(vh::Dialog& dialog) {
    const FunctionEditorState& e = FunctionEditor();
    ProblemTable<FunctionRecord>* table = FunctionTable(e.kind);
    if (!table) return false;
    // Use is checked before existence, so a number still referred to is refused even when it has
    // no record.
    if (const int message = StressFunctionInUse(g_problem, e.kind, e.number)) {
        ShowResourceMessage(&dialog, message);
        return false;
    }
    // Nothing was stored, so this counts as success but leaves the problem unmarked as modified.
    if (!table->Find(e.number)) return true;
    DeleteFunctionRecord(*table, e.number);
    g_modified = 1;
    return true;
}

bool Store(vh::Dialog& dialog) {
    const FunctionEditorState& e = FunctionEditor();
    ProblemTable<FunctionRecord>* table = FunctionTable(e.kind);
    if (!table) return false;
    const FunctionRecord* old = table->Find(e.number);
    // The old kind is copied out now because PutFunctionRecord may overwrite the record that the
    // pointer leads to.
    const int oldKind = old ? old->boundaryType : 0;
    const int newKind = IsBoundary() ? ChosenKind(&dialog) : 0;
    // The question comes before anything is written, so Cancel leaves both the function and its
    // users as they were.
    if (IsBoundary() && oldKind != 0 && !AgreeToKindChange(dialog, oldKind, newKind)) return false;
    FunctionRecord record;
    if (!FunctionRecordOfEditor(dialog, record)) return false;
    if (IsBoundary()) {
        record.boundaryType = static_cast<std::uint8_t>(newKind);
        // A spring is stored without a cycle whatever the box says.
        record.cycle = IsSpringBoundaryKind(newKind) ? 0 : vh::IsDlgButtonChecked(&dialog, IDC_CYCLE);
    }
    if (!PutFunctionRecord(*table, std::move(record))) return false;
    // Runs only once the record is in the table: a refused record must not cost the nodes or sides
    // their boundaries.
    if (IsBoundary() && oldKind != 0 && oldKind != newKind)
        ApplyBoundaryKindChange(g_problem, e.number, newKind);
    g_modified = 1;
    return true;
}

bool OnCommand(vh::Dialog& dialog, int id, unsigned code) {
    switch (id) {
        case IDC_FUNCTION_COPY:
            CopyRow(&dialog);
            return true;
        case IDC_BOUNDARY_KIND:
            // The combo sends other notifications too; only a new selection changes the captions
            // and the axis.
            if (code == CBN_SELCHANGE) ShowBoundaryKind(&dialog);
            return true;
        case IDOK:
            ConfirmFunctionEditor(dialog, Store, Delete);
            return true;
        default:
            return false;
    }
}

// A node row gives a boundary function two digits.
constexpr FunctionMenuCommand kFunctionCommands[] = {
    {156, kBCoefficientFunction, 1540},
    {160, kACoefficientFunction, 1541},
    {163, kHModulusFunction, 1543},
    {161, kBoundaryFunction, 1542, kLargestNodeFunction},
};

vh::LRESULT EditorDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    // The hooks hold no dialog data, so one static object serves every opening; what belongs to an
    // opening is in FunctionEditor().
    static const FunctionEditorHooks hooks{InitEditor, OnCommand, false};
    return FunctionEditorProcedure(hooks, dialog, message, wParam, lParam);
}

}  // namespace

}  // namespace stress_function_editor

using namespace stress_function_editor;

// Rows count from 0 and kinds from 1, so row 0 gives 1 and row 10 gives 11. A missing combo or an
// empty selection (-1) gives 0, which ChosenKind turns into its default.
int GetComboKindNumber(vh::Window* dialog) {
    vh::Control* combo = vh::GetDlgItem(dialog, IDC_BOUNDARY_KIND);
    const int row = combo ? combo->CurSel() : -1;
    return row >= 0 && row < kBoundaryKinds ? row + 1 : 0;
}

// The inverse of GetComboKindNumber: kind 5 selects row 4, while a kind outside the range, such as
// 0 or 12, selects the first row.
void SelectComboKind(vh::Window* dialog, int kind) {
    if (vh::Control* combo = vh::GetDlgItem(dialog, IDC_BOUNDARY_KIND))
        combo->SetCurSel(kind >= 1 && kind <= kBoundaryKinds ? kind - 1 : 0);
}

// The kind picks the dialog template, but both templates share EditorDlgProc, so its helpers must
// test IsBoundary() before they rely on the boundary controls.
int RunStressFunctionEditor(vh::Window* owner, int kind, int number) {
    return RunFunctionEditorDialog(
        owner, kind, number,
        kind == kBoundaryFunction ? kStressBoundaryFunctionEditorDialog : kStressFunctionEditorDialog,
        EditorDlgProc);
}

// Each entry of the table gives a command its function kind; only the boundary entry carries a
// limit on the number.
bool RouteStressFunctionCommand(int commandId) {
    return RouteFunctionMenuCommand(kFunctionCommands, commandId, RunStressFunctionEditor);
}

}  // namespace vh::stress
