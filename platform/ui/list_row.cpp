/*
 * Paints the background of an owner-drawn row and prepares its device context for the text,
 * BeginListRowText building on FillListRow.
 */
#include "platform/ui/list_row.h"

#include "platform/gdi/device_context.h"

namespace vh {

ColorRef FillListRow(const DrawItemInfo& item) {
    item.dc->FillRect(item.rect, Brush{BS_SOLID, ListRowBackground(item)});
    return item.selected ? kListHighlightText : kListWindowText;
}

int BeginListRowText(const DrawItemInfo& item) {
    const ColorRef text = FillListRow(item);
    DeviceContext& dc = *item.dc;
    // Saved before the changes below, so restoring it undoes all three.
    const int saved = dc.SaveDC();
    dc.SetTextColor(text);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    return saved;
}

}  // namespace vh
