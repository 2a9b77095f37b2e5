#pragma once
// KeyIn Flux Sections (number dialog 3064, coordinates dialog 3065): the vertices of a polyline as a
// numbered list, edited row by row and stored as segments on OK. The list and its row buttons serve a
// product's own polyline dialogs too.
#include <vector>

#include "definecore/attributes/polyline_tables.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kKeyInFluxSectionNumberDialog = 3064;
constexpr int kKeyInFluxSectionPointsDialog = 3065;

vh::LRESULT FluxSectionNumberDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam);
// lParam of WM_INITDIALOG: the section number.
vh::LRESULT FluxSectionPointsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam);

// The command: end the current tool, run the dialog; afterwards flux sections are shown and the view
// repainted.
void RunKeyInFluxSections();

// The vertex list of a coordinates dialog (list 240 under heading 1001, row fields 273, 500 and 501,
// buttons Copy 241, Delete 242, Delete All 243 and Insert 244).
void FillVertexList(vh::Window* dialog, const std::vector<Vertex>& vertices);
std::vector<Vertex> ListedVertices(vh::Window* dialog);
// The row buttons and the list. True when the command was theirs.
bool OnVertexListCommand(vh::Window* dialog, int id, unsigned code);
// Selects the whole text of a field and gives it the focus.
void SelectFieldText(vh::Window* dialog, int id);

}  // namespace vh::definecore
