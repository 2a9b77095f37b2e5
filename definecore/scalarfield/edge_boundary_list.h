#pragma once
// View / Edge Boundary Conditions (dialog 1040): a read-only list of every element side that carries an
// edge boundary condition, in the order of the edge list.
#include <functional>
#include <string>
#include <vector>

#include "definecore/problem/edge_record.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kEdgeBoundaryListDialog = 1040;

// The row of a side: nodes, elements, value and functions separated by tabs (no modifier function for a
// product whose edge conditions have none).
std::string EdgeBoundaryRow(const EdgeRecord& edge, bool withModifier);
// The column starts in pixels for the dialog font's average character width u.
std::vector<int> EdgeBoundaryTabStops(int u);

vh::LRESULT EdgeBoundaryListDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                    vh::LPARAM lParam);

// The command: ends the current tool and shows the list.
void RunEdgeBoundaryList();

// A product whose sides carry other conditions than a field's value lists them with its own rows and
// columns in the same dialog.
struct EdgeBoundaryListProduct {
    // The column starts in quarters of the dialog font's average character, the first 0, for the heads
    // (controls 1001 and 1002) and the rows.
    std::vector<int> columnQuarters;
    // The rows of the sides the product lists, each a tab between its texts.
    std::function<std::vector<std::string>()> rows;
};
void RunEdgeBoundaryList(const EdgeBoundaryListProduct& product);

}  // namespace vh::definecore
