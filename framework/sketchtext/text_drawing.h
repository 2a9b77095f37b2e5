#pragma once
// Drawing the text labels and the boxes they take on the page. Every box and every line position is
// measured on the view's screen (the measuring context), whatever the output, so a text takes the same
// place on the screen, in print and in a metafile, and picking, extents and repaints agree with it.
#include <cstdint>

#include "framework/sketchtext/text_label.h"
#include "platform/gdi/device_context.h"

namespace vh::framework {

// 1, or -1 while a metafile is recorded for a platform that turns text the other way: scalable texts
// multiply their escapement and orientation by it while their font is made.
extern std::int32_t g_textAngleSign;

// The text a label shows: its object's built text, or its own.
const std::string& TextLabelText(TextLabel& label);

// Measures the label's block in its font (whose height the caller has set for the zoom) on the view's
// screen: the extent into extent, the reach back of its first characters as the result.
int MeasureTextLabel(TextLabel& label, vh::Size* extent);

// The page box of a label at the zoom, with its anchor at `anchor` (page units): horizontal texts from
// the anchor less the reach back to the right and up, vertical ones to the left and up from the anchor
// less the reach back. Its font height is set for the zoom; a height of 0 gives an empty box at the
// anchor.
vh::Rect TextLabelPageBox(TextLabel& label, vh::Point anchor);

// Every used label in slot order, on a context in 0.1 mm units, placement as for WorldToPage. A label is
// drawn when its box meets clip (logical, normalised) or has no width or height.
void DrawTextLabels(vh::DeviceContext& dc, const vh::Rect& clip, int placement);

// Label boxes: kind 1 device pixels of the view, 2 view page units (into rect), 3 a world box (x min,
// y min, x max, y max into world). number is 1-based; nothing for a number not in use.
void GetTextLabelRect(int number, int kind, float world[4], vh::Rect* rect);
// The device box grown by one pixel, as a repaint needs it; empty for a number not in use.
vh::Rect GetTextLabelDeviceRect(int number);
// 0-based slot of the first label whose box holds the world point, or -1.
int FindTextLabelAt(double x, double y);

}  // namespace vh::framework
