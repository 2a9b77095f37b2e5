/*
 * Gives a material's list row in two forms, a single tab-separated string and a painted row with a
 * colour box. Both use the same number formats, so a change to one belongs in the other as well.
 */
#include "seepage/define/draw/material_list_item.h"

#include "definecore/meshtools/material_list_row.h"
#include "platform/base/format.h"
#include "seepage/define/problem/seepage_tables.h"

namespace vh::seepage {

namespace {

constexpr vh::ColorRef kNoMaterialColour = vh::Rgb(242, 242, 242);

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
    // The texts follow the order of the first five entries of kMaterialColumnQuarters. The last
    // two entries are the edges of the colour box, so a further text needs a column put in before
    // them.
    const std::string texts[] = {vh::Format("%5d", m.number), vh::Format("%d", m.conductivityFunction),
                                 vh::Format("%d", m.waterContentFunction),
                                 vh::Format("%11.4e", m.conductivityRatio),
                                 vh::Format("%11.4e", m.conductivityDirection)};
    vh::definecore::PaintMaterialListRow(item, texts, kMaterialColumnQuarters, MaterialSwatchColour(m),
                                         dialogBaseUnit);
}

}  // namespace vh::seepage
