#pragma once
// Scaling a picture by two reference points: the user clicks two points A and B on the picture, then
// types the coordinates they truly have; the picture is moved and stretched so that they fall there.
#include "platform/gdi/geometry.h"

namespace vh::framework {

struct PictureScaleState {
    int picture = -1;  // index in the picture list of the picture to scale, -1 none
    int clicks = 0;    // reference points clicked, 0 to 2
    double clickedA[2] = {0, 0};
    double clickedB[2] = {0, 0};
};

extern PictureScaleState g_pictureScale;

// Forgets the clicked points (the marks go with the next paint).
void ClearPictureScalePoints();

// Moves the picture g_pictureScale.picture so that the clicked A lies on typedA, then stretches it about
// typedA so that the clicked B lies on typedB; the clicked points become the typed ones, so that a second
// scaling with the same values changes nothing. The clicked points must differ in x and in y. False (and
// nothing changed) when there is no picture to scale.
bool ScalePictureByPoints(const double typedA[2], const double typedB[2]);

}  // namespace vh::framework
