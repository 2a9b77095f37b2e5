#pragma once
// What every function editor does alike with its point list, its fit bars and its graph: the buttons and
// commands of the list and the graph, the bars and the percentages beside them, and its end. A product's
// editor handles its own controls (the point row's checks, the type, OK) and passes the rest here.
#include "definecore/functions/fit_bars.h"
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

// The editor's context menu (Print, Copy All, Delete, Select All) at the pointer; its choice is run as a
// command of the editor.
void ShowFunctionEditorMenu(vh::Window* editor, vh::LPARAM lParam);

// The command of a control or menu every editor has; false for another.
bool RouteFunctionEditorCommand(vh::Dialog& editor, int id, unsigned code);

}  // namespace vh::definecore
