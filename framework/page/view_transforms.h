#pragma once
// Conversions that involve the drawing view's client area.
#include "platform/gdi/geometry.h"

namespace vh {
class Window;
}

namespace vh::framework {

// A device point of the view to world coordinates.
void DeviceToWorld(int x, int y, double* wx, double* wy);

// A world point to the device point of the view it shows at (the nearest pixel).
vh::Point WorldToDevice(double x, double y);

// A world point to the screen point where `view` (the drawing view's window) shows it, for placing a
// window beside or away from it.
vh::Point WorldToScreen(const vh::Window* view, double x, double y);

// The world point at the centre of the view's client area.
void GetViewCentreWorld(double* x, double* y);

// Scrolls, without repainting, so that the world point lies at the centre of the client area as far as
// the scroll range allows.
void CentreViewOn(double x, double y);

}  // namespace vh::framework
