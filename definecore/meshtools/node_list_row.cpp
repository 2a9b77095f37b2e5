/*
 * Paints one node's number and coordinates as text in a list row, at columns scaled from the
 * dialog font's base unit.
 */
#include "definecore/meshtools/node_list_row.h"

#include "platform/base/format.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/list_row.h"

namespace vh::definecore {

NodeListColumns NodeListColumnsFor(int dialogBaseUnit) {
    const int u = dialogBaseUnit - 2;
    // Multiplying before dividing keeps the quarters: a base unit of 8 gives u = 6 and columns at
    // 0, 37, 127 and 217.
    return NodeListColumns{0, u * 25 / 4, u * 85 / 4, u * 145 / 4};
}

void DrawNodeListRow(const vh::DrawItemInfo& item, int number, const std::vector<NodeRecord>& workingCopy,
                     int dialogBaseUnit, bool withZ) {
    if (!item.dc || number < 1 || number > static_cast<int>(workingCopy.size())) return;
    const NodeRecord& node = workingCopy[static_cast<std::size_t>(number - 1)];
    vh::DeviceContext& dc = *item.dc;
    // The returned state is handed to RestoreDC at the end, so the row's colours do not leak into
    // later drawing.
    const int saved = vh::BeginListRowText(item);
    const NodeListColumns columns = NodeListColumnsFor(dialogBaseUnit);
    const int left = item.rect.left, top = item.rect.top;
    dc.TextOut(left + columns.number, top, vh::Format("%5d", number));
    dc.TextOut(left + columns.x, top, vh::Format("%11.4e", node.x));
    dc.TextOut(left + columns.y, top, vh::Format("%11.4e", node.y));
    if (withZ) dc.TextOut(left + columns.z, top, vh::Format("%11.4e", node.z));
    dc.RestoreDC(saved);
}

}  // namespace vh::definecore
