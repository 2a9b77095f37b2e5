#pragma once
// Menus of a frame tell its window procedure which item is highlighted (WM_MENUSELECT), and F1 pressed
// in an open menu runs the frame's F1 command while that item is still the highlighted one.
#include <QMenu>

#include "platform/ui/window.h"

namespace vh {

void TrackMenuHighlight(Window& window, QMenu* menu);

}  // namespace vh
