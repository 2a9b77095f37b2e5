#pragma once
// The right-button menu over the frame's bars: one item per tool bar in the frame's order, the status bar
// and the Toolbars dialog; the chosen item runs as a command of the frame.
#include "platform/gdi/geometry.h"

namespace vh::framework {

void ShowBarsMenu(vh::Point screen);

}  // namespace vh::framework
