#pragma once
// KeyIn Nodes: the node table edited as a list of numbered rows on a working copy that only OK writes
// back.
#include <vector>

#include "definecore/problem/records.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kKeyInNodesDialog = 3071;

// Paints one row of the list: the node of `number` from the working copy (record n in slot n - 1), at
// the columns of the dialog base unit. The product installs its own (with the boundary kinds it knows).
using NodeRowPainter = void (*)(const vh::DrawItemInfo& item, int number,
                                const std::vector<NodeRecord>& workingCopy, int dialogBaseUnit);
void SetNodeRowPainter(NodeRowPainter painter);

vh::LRESULT KeyInNodesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// The command: the dialog, then on OK the nodes switched on (the flag given) and the view repainted.
void RunKeyInNodes(int nodesFlag);

}  // namespace vh::definecore
