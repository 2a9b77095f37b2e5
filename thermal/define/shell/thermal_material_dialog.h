#pragma once
// KeyIn / Material Properties of the thermal problem (dialog 3070): an owner-drawn list of the materials
// with their colour swatches, edited row by row and stored whole by OK.
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/list_row.h"
#include "thermal/define/problem/thermal_tables.h"

namespace vh::thermal {

constexpr int kMaterialDialog = 3070;

// The list's columns in quarters of the dialog font's average character, as the column heads place them:
// number, conductivity function, unfrozen water content function, the three values, and the swatch from
// the last stop to 278.
inline constexpr int kMaterialColumnQuarters[] = {0, 25, 56, 88, 140, 192, 248, 278};

// "%5d\t%d\t%d\t%11.4e\t%11.4e\t%11.4e": number, the two functions, frozen and unfrozen heat capacity,
// water content.
std::string ThermalMaterialRowText(const ThermalMaterial& material);
// The swatch: the material's colour, or background grey without a conductivity function.
vh::ColorRef ThermalMaterialSwatchColour(const ThermalMaterial& material);
void DrawThermalMaterialRow(const vh::DrawItemInfo& item, const ThermalMaterial& material,
                            int dialogBaseUnit);

vh::LRESULT ThermalMaterialDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                   vh::LPARAM lParam);
int RunThermalMaterialDialog(vh::Window* owner);

}  // namespace vh::thermal
