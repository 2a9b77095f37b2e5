#pragma once
// The sheets a printed area takes: rows from the bottom of the area upward, each from left to right,
// every sheet the printable area of the paper, in page logical units (0.1 mm on paper, y up).
#include <vector>

#include "platform/gdi/geometry.h"

namespace vh::framework {

struct PrintSheet {
    vh::Rect clip;     // the part of the area on the sheet, normalised (the smaller y in top)
    vh::Point origin;  // the window origin: the logical point at the printable area's upper-left corner
    bool endsRow = false;
};

// ⌈max(width / sheet width, 1)⌉ × ⌈max(height / sheet height, 1)⌉ for lengths of either sign; 0 for a
// sheet of no size.
int CountPrintSheets(double width, double height, double sheetWidth, double sheetHeight);

// The sheets of the area between two page points (any two opposite corners) for sheets of width sw and
// height sh (sh < 0: logical units grow upwards). An area narrower or lower than a sheet is centred on it.
std::vector<PrintSheet> TilePrintArea(vh::Point p1, vh::Point p2, int sw, int sh);

}  // namespace vh::framework
