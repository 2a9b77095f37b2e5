#pragma once
// The mouse modes of the imported pictures: placing a new picture (12), the Scale Picture tool before
// and after its two reference points are clicked (13, 14) and Modify Pictures (110), with the two
// commands that start them.

namespace vh::framework {

constexpr int kModePlacePicture = 12;
constexpr int kModeScalePicture = 13;
constexpr int kModeScalePictureReady = 14;
constexpr int kModeModifyPictures = 110;

// Registers the four modes' tools with their prompts.
void RegisterPictureTools();

// File/Import/Picture...: the chosen file becomes a picture behind everything, placed by the next click.
void ImportPictureCommand();

// Modify/Pictures...: ends a picture mode that is on; otherwise starts Modify Pictures with its dialog.
void ModifyPicturesCommand();

// Mode 12 for the picture just linked at the back of the list; the mode it interrupts comes back after
// the click (Modify Pictures shows its dialog again).
void StartPlacingPicture();

// Widens the page to the picture (and every shown object) after it was placed or scaled.
void FitPageAfterPictureChange(int index);

}  // namespace vh::framework
