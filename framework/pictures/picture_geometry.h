#pragma once
// A picture's size on the drawing and its placing with the mouse.
#include "framework/pictures/picture_list.h"

namespace vh::framework {

// The picture's size in world units at the drawing's scales: its size on paper (a metafile's box at its
// units per inch, an enhanced metafile's frame, a bitmap's pixels at its resolution, or at 0.3058104 mm a
// pixel when it gives none) times the engineering scales, in the engineering units. False, with zero
// sizes, when the picture's data gives no size.
bool GetPictureNaturalSize(PictureObject& picture, double* width, double* height);

// Gives the picture its natural size with its lower-left corner at the world point (snapped to the grid
// when snapping is on) and marks it placed.
void PlacePictureAt(PictureObject& picture, double x, double y);

}  // namespace vh::framework
