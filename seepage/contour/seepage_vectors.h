#pragma once
// The seepage drawing's element velocity vectors.
#include "platform/gdi/device_context.h"

namespace vh::seepage {

// An arrow at the centroid of every element whose material has a conductivity function and is not
// hidden, as long against the chosen length of the largest velocity as its speed is against the largest
// speed. clip in page units, pageFlag as for WorldToPage.
void DrawVelocityVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag);

}  // namespace vh::seepage
