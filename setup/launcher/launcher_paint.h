#pragma once
// The launcher's picture: the banner, the headings, every item's label and, for the item under the
// pointer, its highlight, a red marker at its left and its description.
#include "setup/launcher/launcher_layout.h"

namespace vh {
class DeviceContext;
}

namespace vh::setup {

// The colours of a label: normally, and while the pointer is over it.
constexpr ColorRef kLabelColor = Rgb(0, 0, 0);
constexpr ColorRef kHoveredLabelColor = Rgb(0, 0, 128);
constexpr ColorRef kHighlightColor = Rgb(192, 192, 192);
constexpr ColorRef kMarkerColor = Rgb(255, 0, 0);

// Paints the whole client area; hovered is the index of the item under the pointer, -1 for none.
void PaintLauncher(DeviceContext& dc, const LauncherLayout& layout, int hovered);

}  // namespace vh::setup
