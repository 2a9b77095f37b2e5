/*
 * Paints one material row: its texts at their columns, then a bordered box in the material's
 * colour.
 */
#include "definecore/meshtools/material_list_row.h"

#include "platform/gdi/device_context.h"
#include "platform/ui/list_row.h"

namespace vh::definecore {

void PaintMaterialListRow(const vh::DrawItemInfo& item, std::span<const std::string> texts,
                          std::span<const int> columnQuarters, vh::ColorRef swatch, int dialogBaseUnit) {
    // The two columns after the texts are the left and right edges of the swatch, so three texts
    // need five entries.
    if (!item.dc || columnQuarters.size() < texts.size() + 2) return;
    const auto column = [&](std::size_t i) { return columnQuarters[i] * dialogBaseUnit / 4; };
    vh::DeviceContext& dc = *item.dc;
    const int saved = vh::BeginListRowText(item);
    const int left = item.rect.left, top = item.rect.top;
    for (std::size_t i = 0; i < texts.size(); ++i) dc.TextOut(left + column(i), top, texts[i]);
    const vh::Rect box{left + column(texts.size()), top + 1, left + column(texts.size() + 1),
                       item.rect.bottom - 1};
    // The black box is filled first and the colour one pixel inside it, which leaves a one-pixel
    // border.
    dc.FillRect(box, vh::Brush{BS_SOLID, vh::Rgb(0, 0, 0), HS_HORIZONTAL, {}});
    dc.FillRect(vh::Rect{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                vh::Brush{BS_SOLID, swatch, HS_HORIZONTAL, {}});
    dc.RestoreDC(saved);
}

}  // namespace vh::definecore
