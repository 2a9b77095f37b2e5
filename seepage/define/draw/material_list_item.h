#pragma once
// The rows of KeyIn Material Properties: number, conductivity function, water-content function, K-ratio
// and K-direction at the list's columns, and a box in the material's colour.
#include <string>

#include "definecore/problem/records.h"
#include "platform/gdi/gdi_types.h"
#include "platform/ui/control.h"
#include "seepage/define/problem/seepage_records.h"

namespace vh::seepage {

// The left edges of the five texts and the colour box's two edges, in quarters of the dialog font's
// average character.
inline constexpr int kMaterialColumnQuarters[] = {0, 25, 58, 91, 152, 213, 243};

// "%5d<tab>%d<tab>%d<tab>%11.4e<tab>%11.4e".
std::string MaterialRowText(const seepage::MaterialRecord& material);

// The row's colour box shows the material's colour only when the material names a conductivity
// function (it takes part in the analysis); light grey otherwise. 0x00BBGGRR.
vh::ColorRef MaterialSwatchColour(const seepage::MaterialRecord& material);

// Paints the row in the highlight colours when selected, the texts at the columns and the framed box.
void DrawMaterialListItem(const vh::DrawItemInfo& item, const seepage::MaterialRecord& material,
                          int dialogBaseUnit);

}  // namespace vh::seepage
