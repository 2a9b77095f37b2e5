#pragma once
// The rows of View / Node Boundary Conditions: the list holds only node numbers, and each row is painted
// from the dialog's copy of the node table.
#include <string>
#include <vector>

#include "definecore/problem/records.h"
#include "platform/ui/control.h"

namespace vh::seepage {

// The texts of a node's row: number, type name, value, function, modifier, review name and, in
// density-dependent analyses, the concentration. Unit-flux kinds outside plan view carry their values on
// the element sides, so those columns show "---".
std::vector<std::string> NodeBoundaryCells(const definecore::NodeRecord& node, bool planView,
                                           bool densityDependent);

// The left edges of the columns in quarters of the dialog font's average character, shared by the
// dialog's column heads and the rows, wide enough for "H,v(Q=0)", "-1.2345e+006" and "max.pressure".
inline constexpr int kNodeBoundaryColumnQuarters[] = {0, 28, 67, 122, 155, 198, 250};
// The same in pixels for the dialog font's average character width.
std::vector<int> NodeBoundaryColumns(int dialogBaseUnit);

// Paints the row of node `number` (the row's item data) from the copy (record n in slot n - 1), in the
// highlight colours when selected; nothing for 0 or a number above the copy's count.
void DrawNodeBoundaryListItem(const vh::DrawItemInfo& item, int number,
                              const std::vector<definecore::NodeRecord>& copy, int dialogBaseUnit,
                              bool planView, bool densityDependent);

}  // namespace vh::seepage
