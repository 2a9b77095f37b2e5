#pragma once
// The contours on the page: the shading polygons of every band, the lines of every level and the
// freeze-thaw lines of the selected steps, with their labels along the segments.
#include <string>

#include "contourcore/contours/contour_types.h"
#include "platform/gdi/device_context.h"

namespace vh::contourcore {

// clip in page units (normalised: left < right, top < bottom); pageFlag as for WorldToPage. Polygons and
// segments whose page box misses the clip rectangle are left out, so a small repaint stays small.
void DrawContourShading(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag);

// The levels' lines and labels when Contour Lines is shown, then the freeze-thaw lines when they are;
// monochrome draws them all in black. The text is measured in `measuring`.
void DrawContourLines(vh::DeviceContext& dc, vh::DeviceContext& measuring, const vh::Rect& clip, int pageFlag,
                      bool monochrome);

// The label text at every segment of the set whose label flag is set, in the current text colour.
void DrawContourLabels(vh::DeviceContext& dc, vh::DeviceContext& measuring, const vh::Rect& clip,
                       const ContourLineSet& segments, const std::string& text, int pageFlag);

// A label (contour or flux) turned along its page segment a-b, centred on `centre`, in the label font.
// The unturned extent of the text into extent when asked.
void DrawSegmentLabel(vh::DeviceContext& dc, vh::DeviceContext& measuring, const vh::LogFont& font,
                      vh::Point a, vh::Point b, vh::Point centre, const std::string& text,
                      vh::Size* extent = nullptr);

}  // namespace vh::contourcore
