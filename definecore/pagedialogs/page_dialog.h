#pragma once
// Set/Page: the default printer's page beside the working area the drawing is made on, in inches or
// millimetres.
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int IDD_PAGE = 3073;
constexpr int IDC_PAGE_PRINTER_WIDTH = 250;
constexpr int IDC_PAGE_PRINTER_HEIGHT = 251;
constexpr int IDC_PAGE_WIDTH = 252;
constexpr int IDC_PAGE_HEIGHT = 253;
constexpr int IDC_PAGE_INCHES = 259;
constexpr int IDC_PAGE_MILLIMETRES = 260;
constexpr int IDC_PAGE_PRINTER = 272;

// The working-area sizes and origins go between the units with this factor, rounded to 0.001.
constexpr double kMillimetresPerInch = 25.4;
constexpr double kInchesPerMillimetre = 0.03937007874015748;

vh::LRESULT PageDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
int RunPageDialog(vh::Window* owner);

}  // namespace vh::definecore
