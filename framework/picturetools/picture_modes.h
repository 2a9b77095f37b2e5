#pragma once
// The mouse modes of the imported pictures: placing a new picture, the Scale Picture tool before and
// after its two reference points are clicked and Modify Pictures, with the two commands that start them.

namespace vh::framework {

// The four modes under a program's numbers, with the prompt of each. The built-in numbers are those of
// the DEFINE programs.
struct PictureModeNumbers {
    int place = 12;
    int scale = 13;
    int scaleReady = 14;
    int modify = 110;
    int placePrompt = 1479;
    int scalePrompt = 1477;
    int scaleReadyPrompt = 1478;
    int modifyPrompt = 1476;
};

// The numbers the running program registered (the built-in ones until it does).
const PictureModeNumbers& PictureModes();

// Registers the four modes' tools with their prompts under the program's numbers.
void RegisterPictureTools(const PictureModeNumbers& modes = PictureModeNumbers{});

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
