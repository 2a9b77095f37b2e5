#pragma once
// The infinite-element pole symbol, which only the programs with a mesh draw. Kept out of the shapes every
// drawing shares so that a program without a mesh links none of it.
#include "platform/gdi/device_context.h"

namespace vh::framework {

// Half the side of the pole symbol in page units: trunc(25 x zoom), held between 15 and 30.
int PoleSymbolHalfSize();

// The pole symbol at the world point: a white disc with a black outline whose upper-left and lower-right
// quarters are black. `viewForm` as for WorldToPage. `mapping` as for the shapes of shape_drawing.h.
void DrawInfinitePole(vh::DeviceContext& dc, const vh::DeviceContext& mapping, float poleX, float poleY,
                      int viewForm);

}  // namespace vh::framework
