#pragma once
// Set/Grid: the grid spacing in engineering units (y follows x through the scales), whether the grid is
// shown and whether points snap to it.
#include "platform/ui/dialog.h"

namespace vh::framework {

constexpr int IDD_GRID = 3058;
constexpr int IDC_GRID_X = 254;
constexpr int IDC_GRID_Y = 255;
constexpr int IDC_GRID_DISPLAY = 340;
constexpr int IDC_GRID_SNAP = 341;
constexpr int IDC_GRID_PAPER_CAPTION = 342;
constexpr int IDC_GRID_UNITS = 343;
constexpr int IDC_GRID_PAPER_X = 504;
constexpr int IDC_GRID_PAPER_Y = 505;

// Posted to the frame window when the grid changed. A command of its own: the CONTOUR programs' 230
// reloads the problem.
constexpr int kCmdGridChanged = 233;

// The grid spacing on paper as the screen shows it at the current zoom, in millimetres or inches by the
// page units, written "%1.5g" into 504 and 505.
void ShowGridSpacingOnPaper(vh::Window* dialog, double x, double y);

// The string naming an engineering unit, and the caption of the paper spacing by page units.
int EngineeringUnitsNameId(int engineeringUnits);
int PaperSpacingCaptionId(int pageUnits);

// The modal dialog's procedure: IDOK after OK, 0 after Cancel.
vh::LRESULT GridDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

int RunGridDialog(vh::Window* owner);

}  // namespace vh::framework
