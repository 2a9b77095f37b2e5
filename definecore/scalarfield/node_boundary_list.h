#pragma once
// View / Node Boundary Conditions (dialog 3061): every node in use, read-only, each row painted by the
// product from the dialog's copy of the node table with the product's columns.
#include <functional>
#include <vector>

#include "definecore/problem/records.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kNodeBoundaryListDialog = 3061;

struct NodeBoundaryListProduct {
    // The left edges of the columns and the end of the last, in quarters of the dialog font's average
    // character, for the column heads (control 1001).
    std::vector<int> columnQuarters;
    // Paints the row of node `number` from the copy (record n in slot n - 1).
    std::function<void(const vh::DrawItemInfo& item, int number, const std::vector<NodeRecord>& copy,
                       int dialogBaseUnit)>
        drawRow;
    // What the product shows or hides of the dialog before it opens; may be unset.
    std::function<void(vh::Dialog& dialog)> prepare;
};

// The command: ends the current tool and shows the list.
void RunNodeBoundaryList(const NodeBoundaryListProduct& product);

}  // namespace vh::definecore
