#pragma once
// The rows of Wendal DEFINE's KeyIn Nodes list: the shared rows, with the z of a plan view's nodes.
#include <vector>

#include "definecore/meshtools/node_list_row.h"

namespace vh::seepage {

using NodeListColumns = definecore::NodeListColumns;
using definecore::NodeListColumnsFor;

// Paints the row of node `number`: number, x, y and z (DrawNodeListRow).
void DrawNodeListItem(const vh::DrawItemInfo& item, int number,
                      const std::vector<definecore::NodeRecord>& workingCopy, int dialogBaseUnit);

}  // namespace vh::seepage
