#pragma once
// Measuring a multi-line text block in the font selected into a context, and the test whether a font has
// widths per character (is scalable).
#include <string_view>

#include "platform/gdi/device_context.h"

namespace vh::framework {

// The block's size into size (width across the lines, height along them; turned by angle, tenths of a
// degree, when the font is scalable) and, as the result, the largest distance by which a line's first
// character reaches back over the line's start. Lines break at CR LF, LF CR, a lone CR or LF.
// A null context measures nothing and gives 0.
int MeasureTextBlock(vh::DeviceContext* dc, std::string_view text, vh::Size* size, int angle);

// Whether the font has widths per character on the view's screen.
bool FontHasAbcWidths(const vh::LogFont& font);

}  // namespace vh::framework
