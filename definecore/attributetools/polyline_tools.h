#pragma once
// Draw Flux Sections (mode 104, dialog 3057) and Draw Initial Water Table (mode 109, dialog 3082): a
// modal dialog names the section or takes the pressure head, then every click adds a segment from the
// previous point.
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kModeFluxSections = 104;
constexpr int kModeWaterTable = 109;
constexpr int kDrawFluxSectionsDialog = 3057;
constexpr int kDrawWaterTableDialog = 3082;

// The commands: end the tool when it is active; otherwise run the dialog and, after OK, draw with the
// mouse (a section or line that has segments continues from its last point).
void ChooseFluxSectionsTool();
void ChooseWaterTableTool();

vh::LRESULT DrawFluxSectionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                    vh::LPARAM lParam);
vh::LRESULT DrawWaterTableDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// The pressure-head field (1057) rewritten as "%1.7g" of its number when it loses the focus.
void RewriteHeadField(vh::Window* dialog);

void RegisterPolylineTools();

}  // namespace vh::definecore
