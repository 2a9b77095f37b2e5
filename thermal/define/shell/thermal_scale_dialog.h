#pragma once
// Set / Scale of the thermal program: the shared scale, units and extents, with the latent heat of water
// and the phase-change temperature in place of the unit weight of water.
#include "platform/ui/dialog.h"

namespace vh::thermal {

vh::LRESULT ThermalScaleDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
int RunThermalScaleDialog(vh::Window* owner);

}  // namespace vh::thermal
