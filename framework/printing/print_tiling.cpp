/*
 * Cuts a print area into sheets. The count takes lengths of either sign, the tiling two page
 * points that it sorts first; in both, a sheet partly used counts as a whole one.
 */
#include "framework/printing/print_tiling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vh::framework {

int CountPrintSheets(double width, double height, double sheetWidth, double sheetHeight) {
    if (sheetWidth == 0 || sheetHeight == 0) return 0;
    // An area of 2500 by 1000 on sheets of 1900 by 2700 gives 2 across and, through the minimum of
    // 1, 1 up: 2 sheets.
    const double across = std::ceil(std::max(std::abs(width) / std::abs(sheetWidth), 1.0));
    const double up = std::ceil(std::max(std::abs(height) / std::abs(sheetHeight), 1.0));
    return static_cast<int>(across * up);
}

std::vector<PrintSheet> TilePrintArea(vh::Point p1, vh::Point p2, int sw, int sh) {
    std::vector<PrintSheet> sheets;
    if (sw <= 0 || sh >= 0 || p1.x == p2.x || p1.y == p2.y) return sheets;
    const int left = std::min(p1.x, p2.x), right = std::max(p1.x, p2.x);
    const int bottom = std::min(p1.y, p2.y), top = std::max(p1.y, p2.y);
    const int w = right - left, h = top - bottom;
    // sh is negative, so subtracting it moves the row up.
    for (int row = bottom; row < top; row -= sh) {
        for (int x = left; x < right; x += sw) {
            PrintSheet sheet;
            // The sheet (x, row) to (x + sw, row - sh) cut to the area, normalised as the paint's
            // rectangles are (the smaller y in top).
            sheet.clip = vh::Rect{std::max(x, left), std::max(row, bottom), std::min(x + sw, right),
                                  std::min(row - sh, top)};
            sheet.origin = vh::Point{x, row - sh};
            // Narrower than a sheet means a single column: 1000 on 1900 moves the origin 450 left,
            // for equal margins.
            if (w < sw) sheet.origin.x -= (sw - w) / 2;
            if (h < -sh) sheet.origin.y = row - sh - (-sh - h) / 2;
            sheets.push_back(sheet);
        }
        // left < right gives each row at least one sheet, so back() is its last.
        sheets.back().endsRow = true;
    }
    return sheets;
}

}  // namespace vh::framework
