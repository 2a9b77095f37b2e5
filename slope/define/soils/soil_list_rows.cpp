/*
 * Builds a soil's row both as tabbed text and as an owner-drawn item; the two share the number
 * format and SoilModelName, so they read alike.
 */
#include "slope/define/soils/soil_list_rows.h"

#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/list_row.h"

namespace vh::slope {

namespace {

constexpr int kStrFirstModelName = 5530;

// Multiplies before dividing to keep the fraction: 26 quarters at a base unit of 7 give 45, where
// 26 / 4 * 7 would give 42.
int Column(int quarters, int dialogBaseUnit) {
    return quarters * dialogBaseUnit / 4;
}

}  // namespace

std::string SoilModelName(StrengthModel model) {
    // Models count from 1, so model 1 reads string 5530 and model 3 reads 5532.
    return vh::LoadResString(kStrFirstModelName + static_cast<int>(model) - 1);
}

std::string SoilRowText(const SlopeSoilRecord& soil) {
    return vh::Format("%3d%c%s%c%s%c", soil.number, '\t', SoilModelName(soil.model).c_str(), '\t',
                      soil.name.c_str(), '\t');
}

void DrawSoilListItem(const vh::DrawItemInfo& item, const SlopeSoilRecord& soil, int dialogBaseUnit) {
    if (!item.dc) return;
    vh::DeviceContext& dc = *item.dc;
    const int saved = vh::BeginListRowText(item);
    const int left = item.rect.left, top = item.rect.top;
    const std::string texts[] = {vh::Format("%3d", soil.number), SoilModelName(soil.model), soil.name};
    dc.TextOut(left + 2, top, texts[0]);
    dc.TextOut(left + Column(kSoilColumnQuarters[0], dialogBaseUnit), top, texts[1]);
    dc.TextOut(left + Column(kSoilColumnQuarters[1], dialogBaseUnit), top, texts[2]);
    const vh::Rect box{left + Column(kSoilColumnQuarters[2], dialogBaseUnit), top + 2,
                       left + Column(kSoilColumnQuarters[3], dialogBaseUnit), item.rect.bottom - 2};
    // The black box is painted first and the colour one pixel inside it, which leaves the frame.
    dc.FillRect(box, vh::Brush{BS_SOLID, vh::Rgb(0, 0, 0), HS_HORIZONTAL, {}});
    dc.FillRect(vh::Rect{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                vh::Brush{BS_SOLID, vh::PlainColor(soil.colour), HS_HORIZONTAL, {}});
    dc.RestoreDC(saved);
}

}  // namespace vh::slope
