#pragma once
// View / Node Boundary Conditions (dialog 3061): every node in use, read-only, each row painted from the
// dialog's copy of the node table with the product's columns and texts.
#include <functional>
#include <string>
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
    // The texts of a node's row, one a column; the list paints them at the columns' left edges.
    std::function<std::vector<std::string>(const NodeRecord& node)> cells;
    // What the product shows or hides of the dialog before it opens; may be unset.
    std::function<void(vh::Dialog& dialog)> prepare;
};

// The command: ends the current tool and shows the list.
void RunNodeBoundaryList(const NodeBoundaryListProduct& product);

}  // namespace vh::definecore
