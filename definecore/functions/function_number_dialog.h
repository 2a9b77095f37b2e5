#pragma once
// KeyIn Functions: the numbers of the functions of one kind, the description of the chosen one, and Edit,
// Import and Done. Edit opens the product's editor for the number.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/records.h"
#include "framework/document/problem_table.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kFunctionNumberDialog = 3067;
constexpr int IDC_FUNCTION_NUMBER_COMBO = 420;
constexpr int IDC_FUNCTION_IMPORT = 421;

// What the product's command gives the dialog.
struct FunctionNumberRequest {
    int kind = 0;
    int titleId = 0;  // the dialog's title by kind
    // Opens the product's editor for the number over the dialog; 1 when it stored or deleted the function.
    std::function<int(vh::Window* owner, int kind, int number)> openEditor;
    // A product that keeps its functions in tables of its own hands in the numbers in use, a function's
    // description (none for a number not in use), its import (the first number imported, below 1 for
    // none) and the highest number its table takes. Unset: the kind's table of the shared problem.
    std::function<std::vector<int>()> numbers = nullptr;
    std::function<std::optional<std::string>(int number)> description = nullptr;
    std::function<int(vh::Window* owner, int kind)> import = nullptr;
    // With the shared tables, a highest number below the table's own (0: the table's).
    int maxNumber = 0;
};

// A menu command that opens KeyIn Functions for a kind, with the highest number it takes (0: the table's).
struct FunctionMenuCommand {
    int command = 0;
    int kind = 0;
    int titleId = 0;
    int maxNumber = 0;
};

// KeyIn Functions over the view for the command, the drawing mode ended first, `openEditor` the product's
// editor; false for a command not in the list.
bool RouteFunctionMenuCommand(std::span<const FunctionMenuCommand> commands, int commandId,
                              const std::function<int(vh::Window* owner, int kind, int number)>& openEditor);

// Runs the dialog; afterwards the drawing is repainted when a function was stored.
void RunFunctionNumberDialog(vh::Window* owner, const FunctionNumberRequest& request);
// lParam of WM_INITDIALOG: the FunctionNumberRequest. The dialog ends with 1 when a function was stored.
vh::LRESULT FunctionNumberDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// The combo filled with the numbers in use ("%3d"), the number's row selected (the first row when it is
// absent); with no function at all the field reads "  1".
void FillFunctionNumberCombo(vh::Window* dialog, const ProblemTable<FunctionRecord>& table, int number);
void FillFunctionNumberCombo(vh::Window* dialog, const std::vector<int>& numbers, int number);

// The help id of the function dialogs of a kind.
int GetFunctionDialogHelpContext(int kind);

}  // namespace vh::definecore
