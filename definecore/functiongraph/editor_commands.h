#pragma once
// What every function editor does alike with its point list, its fit bars and its graph: the buttons and
// commands of the list and the graph, the bars and the percentages beside them, and its end. A product's
// editor handles its own controls (the point row's checks, the type, OK) and passes the rest here.
#include "definecore/functions/fit_bars.h"
#include "definecore/problem/records.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace vh::definecore {

// The bar at its position, the percentage beside it in `percentField`.
void ShowFitBar(vh::Window* editor, const FitBar& bar, int percentField);

// A fit bar scrolled (WM_HSCROLL): the curve is fitted again when the bar moved.
void OnFitScroll(vh::Window* editor, vh::WPARAM wParam, vh::LPARAM lParam);

// Fewer than two points left leave nothing to graph: the user agrees to the graph closing first.
bool FunctionGraphMayClose(vh::Window* editor, std::size_t rowsLeft);

// Closes the graph and ends the editor with `result`.
void EndFunctionEditor(vh::Dialog& editor, int result);

// The function the editor holds, as its table keeps it: the points (each checked again as the editor
// checks a typed one, the user told of one refused), the number, the description, the fit weight and the
// exponent; the product adds a boundary function's type and cycle. false after the message.
bool FunctionRecordOfEditor(vh::Dialog& editor, FunctionRecord& record);

// OK of an editor: the point list read; with no point left, `remove` deletes the function (a product
// without it refuses the empty list as too short); fewer than two points are refused with the message;
// else `store`. The editor ends when either succeeded.
void ConfirmFunctionEditor(vh::Dialog& editor, bool (*store)(vh::Dialog& editor),
                           bool (*remove)(vh::Dialog& editor) = nullptr);

// The editor's context menu (Print, Copy All, Delete, Select All) at the pointer; its choice is run as a
// command of the editor.
void ShowFunctionEditorMenu(vh::Window* editor, vh::LPARAM lParam);

// The command of a control or menu every editor has; false for another.
bool RouteFunctionEditorCommand(vh::Dialog& editor, int id, unsigned code);

// What a product's editor does itself: its initialisation, its own commands (false passes the command on
// to the shared ones), and whether it offers the context menu.
struct FunctionEditorHooks {
    void (*init)(vh::Dialog& editor) = nullptr;
    bool (*command)(vh::Dialog& editor, int id, unsigned code) = nullptr;
    bool contextMenu = false;
};

// The editor's procedure: the product's initialisation, the fit bars, help for the kind edited, the
// context menu where the product offers it, and the commands, the product's first.
vh::LRESULT FunctionEditorProcedure(const FunctionEditorHooks& hooks, vh::Dialog& editor, unsigned message,
                                    vh::WPARAM wParam, vh::LPARAM lParam);

// Edits function `number` of `kind` in the editor of template `dialogId` run by `procedure`. 1 when OK
// stored the function, else 0; the editor's state is reset before and after.
int RunFunctionEditorDialog(vh::Window* owner, int kind, int number, int dialogId, vh::DialogProc procedure);

}  // namespace vh::definecore
