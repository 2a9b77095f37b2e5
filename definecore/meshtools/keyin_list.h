#pragma once
// The lists of the KeyIn Nodes and KeyIn Elements editors: each row holds a record number (as item data,
// and as "%5d" text so that a script or a search reads it) and is painted from the editor's working
// copy; rows stay in ascending order of their numbers.
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/ui/control.h"

namespace vh::definecore {

// The row of a number, or -1.
int FindNumberRow(const vh::Control& list, int number);
// Inserts the number's row at its place; the row.
int InsertNumberRow(vh::Control& list, int number);
// The numbers of the selected rows, in row order.
std::vector<int> SelectedNumbers(const vh::Control& list);
// Selects the row alone.
void SelectOnlyRow(vh::Control& list, int row);

// The horizontal dialog base unit the column positions are computed from.
int DialogBaseUnit();
// The base unit for a list's columns: the dialog's, or more when the font of the row's context needs it
// so that the widest cell fits into the narrowest column (`quarterUnits` of the base unit less 2, as the
// columns are placed) with a small gap.
int FittedColumnUnit(vh::DeviceContext& rowDc, const std::string& widestCell, int quarterUnits);
// The same in the dialog's font, before a row is painted (the dialog's base unit where the backend cannot
// measure).
int FittedColumnUnit(const std::string& widestCell, int quarterUnits);

// The frame around a row: dotted with the 8 x 8 pattern when it has the focus (`sparse` leaves every
// second pattern row empty), else in the row's own background colour.
void FrameListRow(const vh::DrawItemInfo& item, bool sparse);

// Column heads over a list: the static's tab stops put its tab-separated titles at the pixel columns.
void SetColumnHeadStops(vh::Control* heads, const std::vector<int>& pixelColumns);

// The pixel widths of the static's tab-separated heads in the dialog's font (by characters where the
// backend cannot measure). None without the static.
std::vector<int> ColumnHeadWidths(const vh::Control* heads);

// The pixel columns moved along where a head is wider than its column, so that every head stands over
// its own column: a column starts at least its head's width and `gap` after the start of the one before,
// and the columns after it keep their widths.
std::vector<int> ColumnsFittedToHeads(const std::vector<int>& pixelColumns,
                                      const std::vector<int>& headWidths, int gap);

}  // namespace vh::definecore
