#pragma once
// The drawing font as every Preferences dialog edits it: a working copy that Font... changes, shown as
// its description, and on OK the question whether the text labels take it too.
#include "platform/gdi/gdi_types.h"

namespace vh {
class Window;
}

namespace vh::framework {

// The controls of the font's part of a Preferences dialog.
struct PreferenceFontControls {
    int fontName;      // the static that shows the working font's description
    int convertFonts;  // the check box "convert the texts to the font"
};

// The working copy starts as the drawing font and is shown; the convert check box is disabled while no
// text label is in use.
void InitPreferenceFont(vh::Window* dialog, const PreferenceFontControls& controls, vh::LogFont& working);

// Font...: the font dialog on the working copy; the description follows a choice.
void ChoosePreferenceFont(vh::Window* dialog, const PreferenceFontControls& controls, vh::LogFont& working);

// OK: with the convert box checked, asks (string `question` + the font's description + "?") whether every
// text label takes the font; Cancel keeps the dialog open and changes nothing (false). Otherwise the
// working copy becomes the drawing font, clipped for left-handed angles, and the labels take its face
// and style on Yes.
bool ApplyPreferenceFont(vh::Window* dialog, const PreferenceFontControls& controls,
                         const vh::LogFont& working, int question);

}  // namespace vh::framework
