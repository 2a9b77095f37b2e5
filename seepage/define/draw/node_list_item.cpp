/*
 * Passes one row of the node list on to the shared row painter, with that painter's last argument
 * fixed at true.
 */
#include "seepage/define/draw/node_list_item.h"

namespace vh::seepage {

void DrawNodeListItem(const vh::DrawItemInfo& item, int number,
                      const std::vector<definecore::NodeRecord>& workingCopy, int dialogBaseUnit) {
    definecore::DrawNodeListRow(item, number, workingCopy, dialogBaseUnit, true);
}

}  // namespace vh::seepage
