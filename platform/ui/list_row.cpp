#include "platform/ui/list_row.h"

#include "platform/gdi/device_context.h"

namespace vh {

ColorRef FillListRow(const DrawItemInfo& item) {
    item.dc->FillRect(item.rect, Brush{BS_SOLID, ListRowBackground(item)});
    return item.selected ? kListHighlightText : kListWindowText;
}

}  // namespace vh
