#pragma once
// The rows of the soil list in KeyIn Soil Properties: number, strength model and description at the
// list's tab stops, and a framed box in the soil's colour.
#include <string>

#include "platform/ui/control.h"
#include "slope/files/slope_records.h"

namespace vh::slope {

// The tab stops of the texts and the colour box's right edge, in quarters of the dialog font's average
// character.
inline constexpr int kSoilColumnQuarters[] = {26, 124, 252, 286};

// "%3d<tab>model<tab>description<tab>".
std::string SoilRowText(const SlopeSoilRecord& soil);

// The model's name as the model list shows it.
std::string SoilModelName(StrengthModel model);

// Paints the row in the highlight colours when selected, the texts at the columns and the framed box.
void DrawSoilListItem(const vh::DrawItemInfo& item, const SlopeSoilRecord& soil, int dialogBaseUnit);

}  // namespace vh::slope
