#pragma once
// The Scale Picture dialog (template 4502), the tool dialog of modes 13 and 14: two reference points
// clicked on the picture, their true coordinates typed, Apply scales the picture.

namespace vh::framework {

constexpr int kScalePictureDialog = 4502;

// Opens the dialog as the tool dialog for the picture g_pictureScale.picture and starts mode 13; false
// when it cannot be made.
bool OpenScalePictureDialog();

// A click in mode 13 at the world point: point A, then point B.
void ScalePictureClick(double x, double y);

// The dialog's Close: back to Modify Pictures (mode 110 and its dialog). True when that dialog took over.
bool CloseScalePicture();

}  // namespace vh::framework
