#pragma once
// Font helpers of the text dialogs.
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace vh::framework {

// The style words of a font: "Bold", "Italic", "Bold Italic" or "Regular" (strings 1711, 1712, 1710).
// Every face is drawn from a regular outline here, so a weight above normal reads as bold.
std::string GetFontStyleName(const vh::LogFont& font);

// Gives every used text label the font, each keeping its own height, width, escapement and
// orientation. Labels have members number (0 = free slot) and font (a LogFont).
template <class Label>
void SetFontOfAllTexts(std::vector<Label>& labels, const vh::LogFont& font) {
    for (Label& label : labels) {
        if (label.number == 0) continue;
        vh::LogFont kept = label.font;
        label.font = font;
        label.font.height = kept.height;
        label.font.width = kept.width;
        label.font.escapement = kept.escapement;
        label.font.orientation = kept.orientation;
    }
}

}  // namespace vh::framework
