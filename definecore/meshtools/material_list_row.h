#pragma once
// A row of the Material Properties list of the mesh products: the material's texts at the list's columns,
// then a box in its colour framed in black.
#include <span>
#include <string>

#include "platform/gdi/gdi_types.h"
#include "platform/ui/control.h"

namespace vh::definecore {

// Paints the row in the highlight colours when selected, text i at column i and the box between the two
// columns after the last text. The columns are in quarters of the dialog font's average character
// (`dialogBaseUnit`), as the list's tab stops place them; `columnQuarters` holds two more than `texts`.
void PaintMaterialListRow(const vh::DrawItemInfo& item, std::span<const std::string> texts,
                          std::span<const int> columnQuarters, vh::ColorRef swatch, int dialogBaseUnit);

}  // namespace vh::definecore
