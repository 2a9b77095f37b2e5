#pragma once
// The window a script's mouse and key steps go to, and where a script position lies in its client area.
// The program names the window (its drawing view, say) and how the positions a script gives — the
// world coordinates the user reads in the status bar — become client pixels.
#include <functional>

#include "platform/gdi/geometry.h"

namespace vh {

class Window;

using PointerStepMap = std::function<Point(double x, double y)>;

// Null window: no window takes pointer steps. A destroyed target takes none.
void SetPointerStepTarget(Window* window, PointerStepMap toClient);
Window* PointerStepTarget();
// The client point of a script position; the target must be set.
Point PointerStepPosition(double x, double y);

}  // namespace vh
