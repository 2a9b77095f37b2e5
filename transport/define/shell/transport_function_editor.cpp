/*
 * Runs the editors for the transport diffusion, adsorption and boundary functions, from menu
 * command to changed problem tables. A menu command opens a dialog on one function; InitEditor
 * fills it, OnCommand answers its controls, and OK goes through Store or Delete. The controls hold
 * the type, option and cycle until OK, while the points and captions sit in the shared
 * FunctionEditor() state. A boundary function also reaches the nodes and sides that name it, so
 * Store asks the user before a costly kind change, then saves the record, then updates those
 * users.
 */
#include "transport/define/shell/transport_function_editor.h"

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
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/unit_flux_reconcile.h"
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
#include "transport/define/problem/transport_edge_list.h"
#include "transport/define/problem/transport_function_users.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/files/transport_data_layout.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::transport {

namespace transport_function_editor {

namespace {

constexpr int IDC_BOUNDARY_TYPE = 302;
constexpr int IDC_CYCLE = 1017;
constexpr int IDC_NO_FLOW_OPTION = 1018;
constexpr int IDC_ESTIMATE = 441;

constexpr int kMsgAnyReal = 1051;
constexpr int kMsgRealAboveZero = 1052;
constexpr int kMsgRealZeroOrAbove = 1053;
constexpr int kMsgIntegerAboveZero = 1055;
constexpr int kMsgEdgeToNode = 1261;
constexpr int kMsgNodeToEdge = 1262;
constexpr int kMsgTimeNegative = 1490;
constexpr int kWarningCaption = 1128;
// The combo rows are strings 360 to 364 in this order, and the row number is what
// BoundaryKindOfTypeRow switches on, so strings, row count and cases must change together.
constexpr int kFirstTypeName = 360;  // "C vs Time", "C vs Mass", "Qm vs Time", "qm vs Time", "Cs vs Time"
constexpr int kTypeRows = 5;
constexpr int kTimeCaption = 1155;
constexpr int kMassCaption = 1156;
constexpr int kConcentrationCaption =
    350;  // then "Mass Flux (Qm)", "Mass Flux (qm)", "Concentration (source)"

constexpr FunctionKindTexts kKinds[3] = {
    {1150, 1151, 1152, 1544, 1, 1},
    {1153, 1154, 1154, 1545, 1, 1},
    {1155, 350, 350, 1546, 0, 1},
};

// Kinds count from 1 and the rows from 0, so kind 3 reads kKinds[2]; a kind outside 1 to 3 falls
// back to the first row instead of reading past the table.
const FunctionKindTexts& Texts() {
    const int kind = FunctionEditor().kind;
    return kKinds[kind >= 1 && kind <= 3 ? kind - 1 : 0];
}

bool IsBoundary() {
    return FunctionEditor().kind == kTransportBoundaryFunction;
}

// A missing combo, or one with nothing selected (-1), counts as row 0, so callers can use the
// result without a range check.
int ChosenTypeRow(vh::Window* dialog) {
    vh::Control* combo = vh::GetDlgItem(dialog, IDC_BOUNDARY_TYPE);
    const int row = combo ? combo->CurSel() : 0;
    return row >= 0 && row < kTypeRows ? row : 0;
}

int ChosenKind(vh::Window* dialog) {
    return BoundaryKindOfTypeRow(ChosenTypeRow(dialog), vh::IsDlgButtonChecked(dialog, IDC_NO_FLOW_OPTION));
}

// The option belongs to the C kinds, the cycle to the functions of time; the captions follow the kind.
void ShowBoundaryType(vh::Window* dialog) {
    const int row = ChosenTypeRow(dialog);
    const bool concentration = row <= 1;
    vh::ShowDlgItem(dialog, IDC_NO_FLOW_OPTION, concentration);
    // A hidden tick must not linger: going from a ticked C row to Qm and back shows the option
    // unticked.
    if (!concentration) vh::CheckDlgButton(dialog, IDC_NO_FLOW_OPTION, 0);
    const bool ofMass = row == 1;
    vh::EnableDlgItem(dialog, IDC_CYCLE, !ofMass);
    // A function of mass has no cycle, so the tick goes as the box is disabled; Store writes 0 for
    // this row as well.
    if (ofMass) vh::CheckDlgButton(dialog, IDC_CYCLE, 0);
    FunctionEditorState& e = FunctionEditor();
    const int kind = ChosenKind(dialog);
    e.xCaptionId = ofMass ? kMassCaption : kTimeCaption;
    // Kinds 1 to 4 take strings 350 to 353, so kind 3 gives 350 + 3 - 1 = 352. Higher kinds have
    // no caption of their own and show the concentration one.
    e.yCaptionId = kind <= 4 ? kConcentrationCaption + kind - 1 : kConcentrationCaption;
    vh::SetDlgItemText(dialog, IDC_FUNCTION_X_HEADING, vh::LoadResString(e.xCaptionId));
    vh::SetDlgItemText(dialog, IDC_FUNCTION_Y_HEADING, vh::LoadResString(e.yCaptionId));
    RetitleFunctionGraph();
}

// A null record means a function not stored yet, which gets the defaults below. The axis kind is
// set first, so that it is in place before the texts, points and graph are shown.
void LoadFunction(vh::Dialog& dialog) {
    FunctionEditorState& e = FunctionEditor();
    // Diffusion is fitted and drawn in log10; the list shows the diffusion itself.
    if (e.kind == kTransportDiffusionFunction) e.yAxisKind = kLogAxis;
    ShowFunctionKind(dialog, Texts(),
                     e.kind == kTransportDiffusionFunction ? 1520
                     : IsBoundary()                        ? kValueAtZeroAsTemplate
                                                           : kValueAtZeroHidden);
    const ProblemTable<FunctionRecord>* table = FunctionTable(e.kind);
    const FunctionRecord* f = table ? table->Find(e.number) : nullptr;
    if (IsBoundary()) {
        if (vh::Control* combo = vh::GetDlgItem(&dialog, IDC_BOUNDARY_TYPE)) {
            combo->ResetContent();
            for (int row = 0; row < kTypeRows; ++row) AddComboStringResource(combo, kFirstTypeName + row);
            combo->SetCurSel(f ? TypeRowOfBoundaryKind(f->boundaryType) : 0);
        }
        // A new boundary function starts as C vs Time with the option ticked.
        vh::CheckDlgButton(&dialog, IDC_NO_FLOW_OPTION, f ? NoFlowOptionOfBoundaryKind(f->boundaryType) : 1);
        vh::CheckDlgButton(&dialog, IDC_CYCLE, f && f->cycle != 0 ? 1 : 0);
        // Reads the combo and both check boxes, so it has to follow the lines that set them.
        ShowBoundaryType(&dialog);
    }
    if (f) ShowStoredFunction(dialog, *f);
    ShowFitBars(dialog);
    // One point makes no curve, so the graph opens only from two points up.
    if (e.points.size() > 1) OpenFunctionGraph(&dialog);
}

// A boundary function other than one of mass is a function of time, which starts at 0.
int CheckPoint(vh::Window* dialog, double& x, double&, vh::Window* owner) {
    if (!IsBoundary() || ChosenTypeRow(dialog) == 1 || x >= 0) return 1;
    // The caller's x is corrected even when the point is refused. With no owner, -5 silently
    // becomes 0 and passes; with an owner the user is told and the result is 0.
    x = 0;
    if (!owner) return 1;
    ShowResourceMessage(owner, kMsgTimeNegative);
    return 0;
}

void InitEditor(vh::Dialog& dialog) {
    FunctionEditorState& e = FunctionEditor();
    e.editor = &dialog;
    // The shared state keeps this function and the editor pointer, and both refer to the dialog
    // itself, so neither may be used once the dialog is gone.
    e.checkPoint = [&dialog](double& x, double& y, bool report) {
        return CheckPoint(&dialog, x, y, report ? &dialog : nullptr);
    };
    PlaceDialogAtViewLeft(&dialog);
    dialog.SetText(vh::LoadResString(Texts().title));
    vh::ShowDlgItem(&dialog, IDC_ESTIMATE, false);
    if (vh::Control* description = vh::GetDlgItem(&dialog, IDC_FUNCTION_DESCRIPTION))
        description->SetTextLimit(kDescriptionMaxChars);
    LoadFunction(dialog);
}

// Checks row number, x and y in turn and stops at the first bad field, so nothing reaches the
// point list unless all three pass.
void CopyRow(vh::Window* dialog) {
    if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_NUMBER, IsValidInteger, kAboveZero,
                             kMsgIntegerAboveZero))
        return;
    // Time starts at 0, so x may not be negative here. Functions of mass, diffusion and adsorption
    // take any real x.
    const bool ofTime = IsBoundary() && ChosenTypeRow(dialog) != 1;
    if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_X, IsValidReal, ofTime ? kZeroOrAbove : kAnyValue,
                             ofTime ? kMsgRealZeroOrAbove : kMsgAnyReal))
        return;
    // Diffusion is fitted in log10, which has no value at 0 or below, hence the stricter limit on
    // y.
    const bool diffusion = FunctionEditor().kind == kTransportDiffusionFunction;
    if (!ValidateDialogField(dialog, IDC_FUNCTION_ROW_Y, IsValidReal, diffusion ? kAboveZero : kAnyValue,
                             diffusion ? kMsgRealAboveZero : kMsgAnyReal))
        return;
    PutFunctionPointRow(vh::GetDlgItemInt(dialog, IDC_FUNCTION_ROW_NUMBER),
                        static_cast<float>(GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_X)),
                        static_cast<float>(GetDlgItemFloat(dialog, IDC_FUNCTION_ROW_Y)));
}

// A change between qm, which lives on sides, and a node kind costs the boundaries of one or the other: the
// user agrees first.
bool AgreeToKindChange(vh::Dialog& dialog, int oldKind, int newKind) {
    // When nodes carry the unit fluxes no boundary has to move between nodes and sides, so there
    // is nothing to ask; the same holds for an unchanged kind.
    if (TransportUnitFluxesOnNodes(TransportPart(g_problem).settings) || oldKind == newKind) return true;
    const int number = FunctionEditor().number;
    int message = 0;
    // The kinds differ by now, so at most one of these two tests can set a message. A new function
    // comes with old kind 0 and can match only the second.
    if (oldKind == kTransportUnitMassFlux && BoundaryFunctionOnSides(number)) message = kMsgEdgeToNode;
    if (newKind == kTransportUnitMassFlux && BoundaryFunctionOnNodes(number)) message = kMsgNodeToEdge;
    if (message == 0) return true;
    return vh::ShowMessageBox(&dialog, vh::LoadResString(message), vh::LoadResString(kWarningCaption),
                              MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

bool Store(vh::Dialog& dialog) {
    const FunctionEditorState& e = FunctionEditor();
    ProblemTable<FunctionRecord>* table = FunctionTable(e.kind);
    if (!table) return false;
    const FunctionRecord* old = table->Find(e.number);
    // Copied out before the table is written, because storing replaces the record and the old kind
    // is still needed for the users afterwards.
    const int oldKind = old ? old->boundaryType : 0;
    const int newKind = IsBoundary() ? ChosenKind(&dialog) : 0;
    // Asked before anything is written, so a Cancel leaves the record, nodes and sides as they
    // were.
    if (IsBoundary() && !AgreeToKindChange(dialog, oldKind, newKind)) return false;
    FunctionRecord record;
    if (!FunctionRecordOfEditor(dialog, record)) return false;
    if (IsBoundary()) {
        record.boundaryType = static_cast<std::uint8_t>(newKind);
        record.cycle = ChosenTypeRow(&dialog) == 1 ? 0 : vh::IsDlgButtonChecked(&dialog, IDC_CYCLE);
    }
    if (!PutFunctionRecord(*table, std::move(record))) return false;
    // The users follow only once the record is in the table. The flux nodes are reconciled only if
    // a side really lost its boundary, which is what the result tells.
    if (IsBoundary() &&
        ApplyBoundaryKindToUsers(e.number, oldKind, newKind,
                                 TransportUnitFluxesOnNodes(TransportPart(g_problem).settings)))
        ReconcileUnitFluxNodes(TransportUnitFluxSides(g_problem));
    g_modified = 1;
    return true;
}

// OK with no points deletes the function, unless a material, a node or a side still names it.
bool Delete(vh::Dialog& dialog) {
    const FunctionEditorState& e = FunctionEditor();
    ProblemTable<FunctionRecord>* table = FunctionTable(e.kind);
    if (!table) return false;
    // The result is both the answer and the text to show: 0 means unused, any other value is the
    // message number.
    if (const int message = TransportFunctionInUse(g_problem, e.kind, e.number)) {
        ShowResourceMessage(&dialog, message);
        return false;
    }
    // A function that was never stored needs no deleting; this counts as success and leaves the
    // problem unmodified.
    if (!table->Find(e.number)) return true;
    DeleteFunctionRecord(*table, e.number);
    g_modified = 1;
    return true;
}

bool OnCommand(vh::Dialog& dialog, int id, unsigned code) {
    switch (id) {
        case IDC_FUNCTION_COPY:
            CopyRow(&dialog);
            return true;
        case IDC_BOUNDARY_TYPE:
            // A combo sends other notifications too; they are taken as handled but change nothing.
            if (code == CBN_SELCHANGE) ShowBoundaryType(&dialog);
            return true;
        case IDC_NO_FLOW_OPTION:
            // Ticking the option changes the boundary kind, and the captions are worked out from
            // the kind.
            ShowBoundaryType(&dialog);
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
    {156, kTransportDiffusionFunction, 1540},
    {160, kTransportAdsorptionFunction, 1541},
    {161, kTransportBoundaryFunction, 1542, kTransportLargestPackedFunction},
};

// Both dialog templates run through this one procedure; the kind in FunctionEditor() tells them
// apart. The hooks are static because they must outlast each single message.
vh::LRESULT EditorDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    static const FunctionEditorHooks hooks{InitEditor, OnCommand, false};
    return FunctionEditorProcedure(hooks, dialog, message, wParam, lParam);
}

}  // namespace

}  // namespace transport_function_editor

using namespace transport_function_editor;

// The option matters for rows 0 and 1 only and is ignored for the rest. An unknown row gives plain
// concentration against time.
int BoundaryKindOfTypeRow(int row, bool noFlowOption) {
    switch (row) {
        case 0:
            return noFlowOption ? kTransportConcentrationNoFlowTime : kTransportConcentration;
        case 1:
            return noFlowOption ? kTransportConcentrationNoFlowMass : kTransportConcentrationMass;
        case 2:
            return kTransportNodalMassFlux;
        case 3:
            return kTransportUnitMassFlux;
        case 4:
            return kTransportSourceConcentration;
        default:
            return kTransportConcentration;
    }
}

// Gives back the row alone; NoFlowOptionOfBoundaryKind gives the other half.
// kTransportConcentrationNoFlowMass yields row 1 and a ticked option, which together lead back to
// the same kind. Row 0 also takes unknown kinds and 0.
int TypeRowOfBoundaryKind(int kind) {
    switch (kind) {
        case kTransportConcentrationMass:
        case kTransportConcentrationNoFlowMass:
            return 1;
        case kTransportNodalMassFlux:
            return 2;
        case kTransportUnitMassFlux:
            return 3;
        case kTransportSourceConcentration:
            return 4;
        default:
            return 0;
    }
}

bool NoFlowOptionOfBoundaryKind(int kind) {
    return kind == kTransportConcentrationNoFlowTime || kind == kTransportConcentrationNoFlowMass;
}

// Slots numbered 0 are empty and skipped. The function number must not be 0, since that is what a
// node without a function holds.
bool BoundaryFunctionOnNodes(int number) {
    for (const NodeRecord& n : g_nodes.Slots()) {
        if (n.number != 0 && ScalarFields(n).boundaryFunction == number) return true;
    }
    return false;
}

// A side counts only while hasBoundary is set, whatever function number its fields hold.
bool BoundaryFunctionOnSides(int number) {
    for (const EdgeRecord& e : g_edges) {
        if (ScalarFields(e).hasBoundary != 0 && ScalarFields(e).boundaryFunction == number) return true;
    }
    return false;
}

// Say qm becomes Qm outside a plan view: nodes naming the function take the new kind, sides naming
// it are cleared, and the result is true. With Qm becoming qm the nodes are cleared instead and
// the result is false.
bool ApplyBoundaryKindToUsers(int number, int oldKind, int newKind, bool planView) {
    const bool onSides = !planView && newKind == kTransportUnitMassFlux;
    for (NodeRecord& n : g_nodes.Slots()) {
        ScalarNodeFields& f = ScalarFields(n);
        if (n.number == 0 || f.boundaryFunction != number) continue;
        if (onSides) {
            f.boundaryType = kTransportNoBoundary;
            f.boundaryFunction = 0;
            f.boundaryValue = 0.0f;
        } else {
            f.boundaryType = static_cast<std::uint8_t>(newKind);
        }
    }
    // Sides are touched only when the function stops being qm outside a plan view; in all other
    // cases the work ends with the nodes.
    if (planView || oldKind != kTransportUnitMassFlux || newKind == kTransportUnitMassFlux) return false;
    bool removed = false;
    for (EdgeRecord& e : g_edges) {
        ScalarEdgeFields& q = ScalarFields(e);
        if (q.hasBoundary == 0 || q.boundaryFunction != number) continue;
        // Resets all the scalar fields of the side, not just its function number; the edge record
        // itself stays in the list.
        q = ScalarEdgeFields{};
        removed = true;
    }
    return removed;
}

// Boundary functions need the template with the Type, option and cycle controls; the other two
// kinds share the plain one.
int RunTransportFunctionEditor(vh::Window* owner, int kind, int number) {
    return RunFunctionEditorDialog(
        owner, kind, number,
        kind == kTransportBoundaryFunction ? kBoundaryFunctionEditorDialog : kFunctionEditorDialog,
        EditorDlgProc);
}

// The table turns the command into a function kind, and the editor above is handed over as the
// routine to open for it.
bool RouteTransportFunctionCommand(int commandId) {
    return RouteFunctionMenuCommand(kFunctionCommands, commandId, RunTransportFunctionEditor);
}

}  // namespace vh::transport
