#pragma once
// The rows of the KeyIn Nodes list: the list holds only node numbers, and each row is painted from the
// editor's working copy of the node table.
#include <vector>

#include "definecore/problem/records.h"
#include "platform/ui/control.h"

namespace vh::definecore {

// The left edges of the number, x, y and z columns in pixels for the horizontal dialog base unit u.
struct NodeListColumns {
    int number = 0;
    int x = 0;
    int y = 0;
    int z = 0;
};
NodeListColumns NodeListColumnsFor(int dialogBaseUnit);

// Paints the row of node `number` (the row's item data) from the working copy (record n in slot n - 1):
// the highlight colour behind a selected row, the window colour otherwise, then "%5d" and x and y (and z
// for a product whose nodes have one) with "%11.4e" single-line at the columns. Nothing for 0 or a number
// above the copy's count.
void DrawNodeListRow(const vh::DrawItemInfo& item, int number, const std::vector<NodeRecord>& workingCopy,
                     int dialogBaseUnit, bool withZ);

}  // namespace vh::definecore
