#pragma once
// The small marks of the slip-surface results whose form the user reads: a factor-of-safety label and
// the size of the slip-surface limit flags.
#include <string>

#include "platform/gdi/device_context.h"

namespace vh::slope {

// A factor below 990 as "%3.3f"; 990 and above is a solver code with no value, shown as "E999" (999)
// down to "E990" (990), the program's texts 700 to 709.
std::string FactorOfSafetyText(float factor);

// The height of a limit flag's staff: trunc(60 x zoom) held between 30 and 100 logical units.
int SlipLimitMarkerSize(float zoom);

// The two limit flags at the world points (left x, left y, right x, right y): a staff standing S/3 above
// each point and a filled pennant halfway up it, the left one pointing left. S and the positions are
// rounded to device pixels of `mapping` unless `noRounding`.
void DrawSlipLimitMarkers(vh::DeviceContext& dc, const vh::DeviceContext& mapping, const float limits[4],
                          int pageFlag, bool noRounding);

}  // namespace vh::slope
