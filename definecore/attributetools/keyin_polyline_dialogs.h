#pragma once
// KeyIn Flux Sections (number dialog 3064, coordinates dialog 3065) and KeyIn Initial Water Table
// (3072): the vertices of a polyline as a numbered list, edited row by row and stored as segments on OK.
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kKeyInFluxSectionNumberDialog = 3064;
constexpr int kKeyInFluxSectionPointsDialog = 3065;
constexpr int kKeyInWaterTableDialog = 3072;

vh::LRESULT FluxSectionNumberDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam);
// lParam of WM_INITDIALOG: the section number.
vh::LRESULT FluxSectionPointsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam);
vh::LRESULT KeyInWaterTableDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                   vh::LPARAM lParam);

// The commands: end the current tool, run the dialog; afterwards flux sections (always) or the water
// table (after OK) are shown and the view repainted.
void RunKeyInFluxSections();
void RunKeyInWaterTable();

}  // namespace vh::definecore
