/*
 * Lets the user pick a function number and hands it to an editor or an import.
 * RouteFunctionMenuCommand turns a menu command into a request, RunFunctionNumberDialog runs the
 * dialog with it, and WM_INITDIALOG copies it into g_numberDialog, which the helpers read. Numbers
 * and descriptions come from the request when it has a `numbers` callback, otherwise from the
 * shared table of the kind. Editing and importing keep the dialog open and note what was stored;
 * IDCANCEL reports that as the result, on which the drawing is repainted.
 */
#include "definecore/functions/function_number_dialog.h"

#include <cstdlib>
#include <string>

#include "definecore/functions/function_editor_state.h"
#include "definecore/opensave/function_import.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/help.h"
#include "framework/app/program_start.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kFirstHelpContext = 11506;

// One instance serves the dialog procedure and its helpers, so two of these dialogs cannot be open
// at once. It is valid from WM_INITDIALOG to IDCANCEL.
struct NumberDialogState {
    FunctionNumberRequest request;
    int lastShown = 0;  // the number whose description shows, 0 for none
    bool stored = false;
} g_numberDialog;

ProblemTable<FunctionRecord>* Table() {
    return FunctionTable(g_numberDialog.request.kind);
}

bool OwnTables() {
    return static_cast<bool>(g_numberDialog.request.numbers);
}

std::optional<std::string> DescriptionOf(int number) {
    if (OwnTables())
        return g_numberDialog.request.description ? g_numberDialog.request.description(number) : std::nullopt;
    const FunctionRecord* f = Table() ? Table()->Find(number) : nullptr;
    return f ? std::optional<std::string>(f->description) : std::nullopt;
}

// A product may number a kind below what its table holds (a file row with two digits for the number).
int HighestNumber() {
    // With own tables the limit is taken as given, so leaving it 0 makes EditChosenFunction refuse
    // each number.
    if (OwnTables()) return g_numberDialog.request.maxNumber;
    const int slots = Table() ? Table()->MaxSlots() : 0;
    const int limit = g_numberDialog.request.maxNumber;
    // With 255 slots a limit of 99 gives 99, while 0 or 300 gives 255.
    return limit > 0 && limit < slots ? limit : slots;
}

void FillCombo(vh::Window* dialog, int number) {
    if (OwnTables())
        FillFunctionNumberCombo(dialog, g_numberDialog.request.numbers(), number);
    else if (Table())
        FillFunctionNumberCombo(dialog, *Table(), number);
}

// The padding matters for lookup: FindStringExact needs the same text as the row, so 7 must be
// searched as two blanks and a 7.
std::string NumberText(int number) {
    return vh::Format("%3d", number);
}

// The description of the number, when it changed since it was last shown.
void ShowDescriptionOf(vh::Window* dialog, int number) {
    if (number == g_numberDialog.lastShown) return;
    // Noted before the combo is touched, so that a notification for the same number raised by
    // SetCurSel below ends at the test above.
    g_numberDialog.lastShown = number;
    const std::optional<std::string> description = DescriptionOf(number);
    vh::SetDlgItemText(dialog, IDC_FUNCTION_DESCRIPTION, description.value_or(std::string()));
    // A number not in use may be one about to be created: the description goes blank and the typed
    // text stays.
    if (!description) return;
    vh::Control* combo = vh::GetDlgItem(dialog, IDC_FUNCTION_NUMBER_COMBO);
    if (!combo) return;
    const int row = combo->FindStringExact(NumberText(number));
    if (row >= 0 && row != combo->CurSel()) combo->SetCurSel(row);
}

void OnNumberChanged(vh::Window* dialog, unsigned code) {
    vh::Control* combo = vh::GetDlgItem(dialog, IDC_FUNCTION_NUMBER_COMBO);
    if (!combo) return;
    if (code == CBN_SELCHANGE) {
        // Read from the row, because the edit field need not hold the new choice yet at this
        // notification.
        if (combo->CurSel() >= 0)
            ShowDescriptionOf(dialog, std::atoi(combo->RowText(combo->CurSel()).c_str()));
        return;
    }
    if (code != CBN_EDITCHANGE) return;
    bool ok = false;
    const int number = vh::GetDlgItemInt(dialog, IDC_FUNCTION_NUMBER_COMBO, &ok);
    if (ok) {
        ShowDescriptionOf(dialog, number);
    } else {
        // Forgotten, so that typing the same number again brings its description back.
        g_numberDialog.lastShown = 0;
        vh::SetDlgItemText(dialog, IDC_FUNCTION_DESCRIPTION, "");
    }
}

void FocusNumber(vh::Window* dialog) {
    if (vh::Control* combo = vh::GetDlgItem(dialog, IDC_FUNCTION_NUMBER_COMBO)) {
        vh::SetFocus(combo);
        combo->SetEditSelection(0, -1);
    }
}

void AfterEditOrImport(vh::Dialog& dialog, int number) {
    FillCombo(&dialog, number);
    // FillCombo falls back to the first row when the number is not in use, for example after a
    // delete, so the number is put back here.
    vh::SetDlgItemText(&dialog, IDC_FUNCTION_NUMBER_COMBO, NumberText(number));
    // The editor may have changed the description of this very number, which ShowDescriptionOf
    // would otherwise skip.
    g_numberDialog.lastShown = 0;
    ShowDescriptionOf(&dialog, number);
    FocusNumber(&dialog);
}

void EditChosenFunction(vh::Dialog& dialog) {
    if (!ValidateDialogField(&dialog, IDC_FUNCTION_NUMBER_COMBO, IsValidInteger, kAboveZero,
                             kMsgNotIntegerAboveZero))
        return;
    const int number = vh::GetDlgItemInt(&dialog, IDC_FUNCTION_NUMBER_COMBO);
    // The number is the function's slot in a table of at most 255.
    if (number > HighestNumber()) {
        ReportNotEnoughMemory();
        FocusNumber(&dialog);
        return;
    }
    if (!g_numberDialog.request.openEditor) return;
    // Keeps the dialog from taking input while the editor is open. It is enabled again before
    // AfterEditOrImport, since a disabled window cannot take the focus.
    vh::EnableWindow(&dialog, false);
    const int stored = g_numberDialog.request.openEditor(&dialog, g_numberDialog.request.kind, number);
    vh::EnableWindow(&dialog, true);
    // Stays set once a function was stored, even when a later edit stores nothing.
    if (stored == 1) g_numberDialog.stored = true;
    AfterEditOrImport(dialog, number);
}

void ImportIntoKind(vh::Dialog& dialog) {
    // The product's import goes first; with own tables and no import callback the result is 0 and
    // nothing happens.
    const int first = g_numberDialog.request.import
                          ? g_numberDialog.request.import(&dialog, g_numberDialog.request.kind)
                      : OwnTables() ? 0
                                    : ImportFunctions(&dialog, g_numberDialog.request.kind);
    if (first >= 1) {
        g_numberDialog.stored = true;
        AfterEditOrImport(dialog, first);
    }
}

}  // namespace

void FillFunctionNumberCombo(vh::Window* dialog, const ProblemTable<FunctionRecord>& table, int number) {
    std::vector<int> numbers;
    for (const FunctionRecord& f : table.Slots())
        if (f.number != 0) numbers.push_back(f.number);
    FillFunctionNumberCombo(dialog, numbers, number);
}

void FillFunctionNumberCombo(vh::Window* dialog, const std::vector<int>& numbers, int number) {
    vh::Control* combo = vh::GetDlgItem(dialog, IDC_FUNCTION_NUMBER_COMBO);
    if (!combo) return;
    combo->ResetContent();
    for (int n : numbers) combo->AddString(NumberText(n));
    if (combo->Count() == 0) {
        vh::SetDlgItemText(dialog, IDC_FUNCTION_NUMBER_COMBO, NumberText(1));
    } else {
        const int row = combo->FindStringExact(NumberText(number));
        combo->SetCurSel(row >= 0 ? row : 0);
    }
    combo->SetEditSelection(0, -1);
    // Selecting a row from code sends no notification, so this one makes the dialog show the
    // description.
    vh::NotifyParent(*combo, CBN_EDITCHANGE);
    vh::SetFocus(combo);
}

int GetFunctionDialogHelpContext(int kind) {
    // Kinds count from 1: kind 1 gives 11506, kind 3 gives 11508.
    return kFirstHelpContext + kind - 1;
}

vh::LRESULT FunctionNumberDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                  vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            g_numberDialog = NumberDialogState{};
            if (lParam) g_numberDialog.request = *reinterpret_cast<const FunctionNumberRequest*>(lParam);
            CentreDialogOverView(&dialog);
            dialog.SetText(vh::LoadResString(g_numberDialog.request.titleId));
            g_numberDialog.lastShown = 0;
            FillCombo(&dialog, 0);
            // 0 keeps the focus FillCombo set; 1 would let the dialog manager choose.
            return 0;
        case WM_HELP:
            ShowHelpForCommand(GetFunctionDialogHelpContext(g_numberDialog.request.kind));
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    switch (vh::LOWORD(wParam)) {
        case IDC_FUNCTION_NUMBER_COMBO:
            OnNumberChanged(&dialog, vh::HIWORD(wParam));
            return 1;
        case IDOK:
            EditChosenFunction(dialog);
            return 1;
        case IDC_FUNCTION_IMPORT:
            ImportIntoKind(dialog);
            return 1;
        case IDCANCEL:
            // The flag is read before the state is cleared. Clearing also releases the request's
            // callbacks.
            vh::EndDialog(&dialog, g_numberDialog.stored ? 1 : 0);
            g_numberDialog = NumberDialogState{};
            return 1;
        default:
            return 0;
    }
}

void RunFunctionNumberDialog(vh::Window* owner, const FunctionNumberRequest& request) {
    if (vh::DialogBoxParam(kFunctionNumberDialog, owner, FunctionNumberDlgProc,
                           reinterpret_cast<vh::LPARAM>(&request)) == 1)
        RepaintView();
}

bool RouteFunctionMenuCommand(std::span<const FunctionMenuCommand> commands, int commandId,
                              const std::function<int(vh::Window* owner, int kind, int number)>& openEditor) {
    for (const FunctionMenuCommand& c : commands) {
        if (c.command != commandId) continue;
        vh::framework::EndModeAndReleaseCapture();
        vh::framework::RunIdleUpdates();
        // No `numbers` callback is set, so commands routed here work on the shared tables.
        FunctionNumberRequest request{c.kind, c.titleId, openEditor};
        request.maxNumber = c.maxNumber;
        RunFunctionNumberDialog(vh::framework::g_viewWindow, request);
        return true;
    }
    return false;
}

}  // namespace vh::definecore
