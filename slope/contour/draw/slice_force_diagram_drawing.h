#pragma once
// The free-body diagram and force polygon drawn: into any context already mapped onto the diagram's
// 1500 x 1200 space (y up), the "Slice" window's client area, a printer page and a clipboard metafile.
#include "platform/gdi/device_context.h"
#include "slope/contour/draw/slice_force_diagram.h"

namespace vh::slope {

// The colour of the diagram's palette index, as the screen shows it.
vh::ColorRef DiagramColourOf(int colour);

// Draws the diagram. A device of more than two colours (or a metafile, which has none of its own) gets
// the pens and colours; any other draws black. With `withTitle` the title stands centred at the top.
// `restore` puts the text alignment, colour and font back as the screen's drawing expects them.
void DrawSliceForceDiagram(vh::DeviceContext& dc, const SliceForceDiagram& diagram, bool withTitle,
                           bool metafile = false, bool restore = true);

// The mapping of a client area `width` x `height` pixels onto the diagram: isotropic, centred, the
// diagram's bottom left at the bottom left of the centred area.
void MapSliceWindow(vh::DeviceContext& dc, int width, int height);

// The diagram on a page of `pageWidthMm` x `pageHeightMm` (the device's size), as large as the window
// of `windowWidthMm` x `windowHeightMm` that shows it on the screen, in its proportion and never larger
// than the page; centred. The mapping is set on dc.
void MapSliceForcePage(vh::DeviceContext& dc, double windowWidthMm, double windowHeightMm);

}  // namespace vh::slope
