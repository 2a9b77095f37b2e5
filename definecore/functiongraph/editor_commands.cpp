/*
 * Handles the input that function editors share: messages enter through one procedure, a product's
 * hook gets each command first, and what it declines is routed to the list, graph and fit-bar
 * actions. The functions work on the single state behind FunctionEditor(), which is reset before
 * the dialog runs and again after it. Confirming reads the point list and then calls a product
 * callback to store or remove the function; the dialog ends only if that callback succeeds.
 */
#include "definecore/functiongraph/editor_commands.h"

#include <string>
#include <utility>
#include <vector>

#include "definecore/functiongraph/editor_graph.h"
#include "definecore/functions/function_editor_state.h"
#include "definecore/functions/function_number_dialog.h"
#include "definecore/functions/function_point_list.h"
#include "definecore/functions/function_records.h"
#include "framework/app/help.h"
#include "framework/core/messages.h"
#include "framework/listoutput/list_output.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/ui_resources.h"

namespace vh::definecore {

namespace {

constexpr int kCmdEditorPrintList = 610;
constexpr int kCmdEditorSelectAll = 40014;
constexpr int kCmdEditorCopyAll = 40015;
constexpr int kMsgEditorNeedsTwoPoints = 1259;
constexpr int kMsgEditorPointsInvalid = 1030;
constexpr int kMsgEditorDeletingClosesGraph = 1270;

// Accepts the id of a bar or of the percentage field beside it; an id other than the two segment
// controls yields the fit weight bar.
FitBar& BarOf(int id) {
    FunctionEditorState& e = FunctionEditor();
    return id == IDC_CURVE_SEGMENTS_BAR || id == IDC_CURVE_SEGMENTS_PERCENT ? e.exponent : e.fitWeight;
}

int PercentFieldOf(const FitBar& bar) {
    return bar.bar == IDC_CURVE_SEGMENTS_BAR ? IDC_CURVE_SEGMENTS_PERCENT : IDC_FIT_CURVE_PERCENT;
}

// The bar and its percentage are shown even if the position did not change, which tidies the typed
// text. A new fit needs a real change and at least two working points.
void MoveFitBar(vh::Window* editor, FitBar& bar, int position) {
    const bool changed = bar.MoveTo(position);
    ShowFitBar(editor, bar, PercentFieldOf(bar));
    if (changed && FunctionEditor().points.size() > 1) RefitFunctionCurve(true);
}

// A percentage typed beside a bar moves it; anything else puts the field back.
void OnPercentLeft(vh::Window* editor, int field) {
    FitBar& bar = BarOf(field);
    bool ok = false;
    const int position = vh::GetDlgItemInt(editor, field, &ok);
    // Both ends are valid: 0 and 100 move the bar, while 101, a negative number or text brings the
    // stored percentage back.
    if (ok && position >= 0 && position <= 100)
        MoveFitBar(editor, bar, position);
    else
        ShowFitBar(editor, bar, field);
}

void DeleteRows(vh::Window* editor) {
    vh::Control* list = vh::GetDlgItem(editor, IDC_FUNCTION_POINT_LIST);
    const std::vector<int> rows = list ? list->SelectedRows() : std::vector<int>{};
    if (rows.empty()) return;
    // The question comes before the deletion: with 3 rows and 2 of them selected, 1 would remain,
    // so an open graph must close first or nothing is deleted.
    if (!FunctionGraphMayClose(editor, FunctionEditor().rows.size() - rows.size())) return;
    DeleteFunctionPointRows(rows);
}

void ViewGraph(vh::Window* editor) {
    if (ReadFunctionPointList() < 2) {
        // The read can also yield fewer than two points while two or more rows exist; the message
        // would then be misleading, so the graph just stays closed.
        if (FunctionEditor().rows.size() < 2)
            vh::framework::ShowResourceMessage(editor, kMsgEditorNeedsTwoPoints);
        return;
    }
    OpenFunctionGraph(editor);
}

}  // namespace

void ShowFitBar(vh::Window* editor, const FitBar& bar, int percentField) {
    if (vh::Control* scroll = vh::GetDlgItem(editor, bar.bar)) {
        // The range is set before the position so that the position is taken on the 0 to 100
        // scale.
        scroll->SetRange(0, 100);
        scroll->SetPos(bar.position);
    }
    vh::SetDlgItemText(editor, percentField, vh::Format("%u", static_cast<unsigned>(bar.position)));
}

void OnFitScroll(vh::Window* editor, vh::WPARAM wParam, vh::LPARAM lParam) {
    const vh::Control* scroll = vh::ControlFromLParam(lParam);
    // Without a control in lParam there is no bar to move.
    if (!scroll) return;
    FitBar& bar = BarOf(scroll->Id());
    const int target =
        FitScrollTarget(bar.position, vh::LOWORD(wParam), static_cast<int>(vh::HIWORD(wParam)));
    // A negative target or the current position causes no new fit, but the bar is shown again so
    // that the control agrees with the stored position.
    if (target < 0 || target == bar.position) {
        ShowFitBar(editor, bar, PercentFieldOf(bar));
        return;
    }
    MoveFitBar(editor, bar, target);
}

// When fewer than two rows will remain, a true result means the graph is already closed. On
// refusal the graph stays open and the caller must leave the rows alone.
bool FunctionGraphMayClose(vh::Window* editor, std::size_t rowsLeft) {
    if (rowsLeft >= 2 || !FunctionGraphOpen()) return true;
    if (vh::ShowMessageBox(editor, vh::LoadResString(kMsgEditorDeletingClosesGraph), FunctionGraphTitle(),
                           MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return false;
    CloseFunctionGraph();
    return true;
}

void EndFunctionEditor(vh::Dialog& editor, int result) {
    // The graph must close while the state still holds the editor: its teardown asks the host for
    // that window to enable the View button again. Only then is the pointer cleared.
    CloseFunctionGraph();
    FunctionEditor().editor = nullptr;
    vh::EndDialog(&editor, result);
}

void ShowFunctionEditorMenu(vh::Window* editor, vh::LPARAM lParam) {
    constexpr int kGraphMenu = 3132;
    const auto& menus = vh::ActiveUiResources().menus;
    const auto menu = menus.find(kGraphMenu);
    if (menu == menus.end() || menu->second.items.empty()) return;
    // The popup is the submenu of the resource's first top-level entry; a result of 0 means that
    // nothing was chosen.
    const int command = vh::TrackPopupMenu(editor, menu->second.items.front().items,
                                           vh::Point{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)});
    // Sent as a command rather than called directly, so the choice passes through the dialog
    // procedure and the product's hook sees it first.
    if (command != 0) vh::SendMessage(editor, WM_COMMAND, static_cast<vh::WPARAM>(command), 0);
}

// True means that the id belongs here, even if the notification code is of no interest: leaving
// the percentage field acts, while its other notifications are swallowed.
bool RouteFunctionEditorCommand(vh::Dialog& editor, int id, unsigned code) {
    switch (id) {
        case IDC_FUNCTION_POINT_LIST:
            if (code == LBN_SELCHANGE) TakeSelectionFromList();
            return true;
        case IDC_FUNCTION_DELETE:
            DeleteRows(&editor);
            return true;
        case IDC_FUNCTION_DELETE_ALL:
            if (FunctionGraphMayClose(&editor, 0)) DeleteAllFunctionPointRows();
            return true;
        case IDC_FUNCTION_VIEW:
            ViewGraph(&editor);
            return true;
        case IDC_FUNCTION_VALUE_AT_ZERO:
            if (code == EN_KILLFOCUS) ApplyFunctionValueAtZero();
            return true;
        case IDC_FIT_CURVE_PERCENT:
        case IDC_CURVE_SEGMENTS_PERCENT:
            if (code == EN_KILLFOCUS) OnPercentLeft(&editor, id);
            return true;
        case kCmdFunctionGraphSelection:
            ShowSelectionInList();
            return true;
        case kCmdEditorPrintList:
            PrintFunctionPoints(&editor);
            return true;
        case kCmdEditorCopyAll:
            vh::framework::CopyListToClipboard(&editor);
            return true;
        case kCmdEditorSelectAll:
            // Row -1 stands for all rows, as in LB_SETSEL. The selection is then read back
            // explicitly instead of waiting for a notification.
            if (vh::Control* list = vh::GetDlgItem(&editor, IDC_FUNCTION_POINT_LIST)) list->SetSel(-1, true);
            TakeSelectionFromList();
            return true;
        case IDCANCEL:
            EndFunctionEditor(editor, 0);
            return true;
        default:
            return false;
    }
}

// The init and command hooks are called without a null test, so a product must supply both;
// contextMenu may stay false.
vh::LRESULT FunctionEditorProcedure(const FunctionEditorHooks& hooks, vh::Dialog& editor, unsigned message,
                                    vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            hooks.init(editor);
            return 1;
        case WM_HSCROLL:
            OnFitScroll(&editor, wParam, lParam);
            return 1;
        case WM_CONTEXTMENU:
            if (!hooks.contextMenu) return 0;
            ShowFunctionEditorMenu(&editor, lParam);
            return 1;
        case WM_HELP:
            vh::framework::ShowHelpForCommand(GetFunctionDialogHelpContext(FunctionEditor().kind));
            return 1;
        case WM_COMMAND: {
            const int id = static_cast<int>(vh::LOWORD(wParam));
            const unsigned code = vh::HIWORD(wParam);
            // The shared routing runs only if the hook returns false, so a product can take over a
            // shared id.
            return hooks.command(editor, id, code) || RouteFunctionEditorCommand(editor, id, code) ? 1 : 0;
        }
        default:
            return 0;
    }
}

int RunFunctionEditorDialog(vh::Window* owner, int kind, int number, int dialogId, vh::DialogProc procedure) {
    // The state must hold the kind and number before the dialog starts, because its initialisation
    // shows them.
    ResetFunctionEditor(kind, number);
    const int result = vh::DialogBoxParam(dialogId, owner, std::move(procedure));
    ResetFunctionEditor(0, 0);
    // Cancel ends the dialog with 0; any result other than 1 counts as not stored.
    return result == 1 ? 1 : 0;
}

bool FunctionRecordOfEditor(vh::Dialog& editor, FunctionRecord& record) {
    const FunctionEditorState& e = FunctionEditor();
    for (const PointRow& r : e.rows) {
        double x = r.x, y = r.y;
        // The check receives copies, so an adjustment it makes does not reach the row. Passing
        // true lets it tell the user, where the graph passes false to clamp silently.
        if (e.checkPoint && !e.checkPoint(x, y, true)) return false;
    }
    if (!PointsOfRows(e.rows, record.points)) {
        vh::framework::ShowResourceMessage(&editor, kMsgEditorPointsInvalid);
        return false;
    }
    // The number is narrowed to eight bits and must therefore lie within 0 to 255.
    record.number = static_cast<std::uint8_t>(e.number);
    SetFunctionDescription(record, vh::GetDlgItemText(&editor, IDC_FUNCTION_DESCRIPTION));
    record.fitWeight = e.fitWeight.parameter;
    record.exponent = e.exponent.parameter;
    return true;
}

void ConfirmFunctionEditor(vh::Dialog& editor, bool (*store)(vh::Dialog& editor),
                           bool (*remove)(vh::Dialog& editor)) {
    const int n = ReadFunctionPointList();
    if (n < 0) return;
    // Removal needs an empty list as well as a count of 0. If rows exist but the count is 0,
    // control falls through to the two-point message.
    if (remove && n == 0 && FunctionEditor().rows.empty()) {
        if (remove(editor)) EndFunctionEditor(editor, 1);
        return;
    }
    if (n < 2) {
        vh::framework::ShowResourceMessage(&editor, kMsgEditorNeedsTwoPoints);
        return;
    }
    if (store(editor)) EndFunctionEditor(editor, 1);
}

}  // namespace vh::definecore
