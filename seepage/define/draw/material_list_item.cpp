#include "seepage/define/draw/material_list_item.h"

#include "platform/base/format.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/list_row.h"
#include "seepage/define/problem/seepage_tables.h"

namespace vh::seepage {

namespace {

constexpr vh::ColorRef kNoMaterialColour = vh::Rgb(242, 242, 242);

// As the list's tab stops and the column heads over it place them.
int Column(int quarters, int dialogBaseUnit) {
    return quarters * dialogBaseUnit / 4;
}

}  // namespace

std::string MaterialRowText(const seepage::MaterialRecord& m) {
    return vh::Format("%5d%c%d%c%d%c%11.4e%c%11.4e", m.number, '\t', m.conductivityFunction, '\t',
                      m.waterContentFunction, '\t', m.conductivityRatio, '\t', m.conductivityDirection);
}

vh::ColorRef MaterialSwatchColour(const seepage::MaterialRecord& m) {
    return m.conductivityFunction != 0 ? vh::PlainColor(m.colour) : kNoMaterialColour;
}

void DrawMaterialListItem(const vh::DrawItemInfo& item, const seepage::MaterialRecord& m,
                          int dialogBaseUnit) {
    if (!item.dc) return;
    vh::DeviceContext& dc = *item.dc;
    const vh::ColorRef text = vh::FillListRow(item);
    const int saved = dc.SaveDC();
    dc.SetTextColor(text);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const int left = item.rect.left, top = item.rect.top;
    const std::string texts[] = {vh::Format("%5d", m.number), vh::Format("%d", m.conductivityFunction),
                                 vh::Format("%d", m.waterContentFunction),
                                 vh::Format("%11.4e", m.conductivityRatio),
                                 vh::Format("%11.4e", m.conductivityDirection)};
    for (int i = 0; i < 5; ++i)
        dc.TextOut(left + Column(kMaterialColumnQuarters[i], dialogBaseUnit), top, texts[i]);
    const vh::Rect box{left + Column(kMaterialColumnQuarters[5], dialogBaseUnit), top + 1,
                       left + Column(kMaterialColumnQuarters[6], dialogBaseUnit), item.rect.bottom - 1};
    dc.FillRect(box, vh::Brush{BS_SOLID, vh::Rgb(0, 0, 0), HS_HORIZONTAL, {}});
    dc.FillRect(vh::Rect{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                vh::Brush{BS_SOLID, MaterialSwatchColour(m), HS_HORIZONTAL, {}});
    dc.RestoreDC(saved);
}

}  // namespace vh::seepage
