#pragma once
// The fonts of the drawing: the view font (the face and style of new texts, also what the number labels
// are drawn with) and the point sizes of node numbers, element numbers and axis texts. Every new problem
// starts from the built-in values; the drawing file and the user's defaults replace them.
#include <string>

#include "platform/gdi/gdi_types.h"

namespace vh::framework {

constexpr int kNodeNumberFontSize = 0;
constexpr int kElementNumberFontSize = 1;
constexpr int kAxisFontSize = 2;
constexpr int kViewFontFaceMaxChars = 31;

struct ViewFonts {
    vh::LogFont textFont;
    float fontSizes[3] = {6, 6, 10};
};

extern ViewFonts g_viewFonts;
extern vh::LogFont& g_textFont;
extern float (&g_fontSizes)[3];

// Arial, height 50, weight 400, clip precision 16, proof quality.
vh::LogFont BuiltInTextFont();

// The built-in font and sizes 6, 6 and 10.
void ResetViewFonts();

// The style of a font as the settings store keeps it: weight, italic, character set, pitch and family,
// "%5d %3d %3d %3d".
std::string FormatFontStyleText(const vh::LogFont& font);
// Reads those four numbers into the font, which then draws rotated text (output precision 0, clip
// precision 16, proof quality). False, with the font unchanged, unless all four are there.
bool ParseFontStyleText(const std::string& text, vh::LogFont& font);

}  // namespace vh::framework
