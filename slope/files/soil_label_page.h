#pragma once
// The soil label's settings page (the "Soil" tab of the Text dialog): the page of every label of fields,
// with the choice of showing standard deviations and the soil a click of Sketch Text chose.
#include "platform/ui/dialog.h"

namespace vh::slope {

constexpr int kSoilLabelDisplayDeviations = 2064;

vh::LRESULT SoilLabelPageProc(vh::Dialog& page, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::slope
