#pragma once
// The Mohr circle of a point's in-plane state (compression positive): its centre, radius and principal
// values, the angle the principal element is turned by, and its drawing on a page of 1500 x 1000 units
// (y upward) with the circle on equal-scale axes, the x-y element with its stresses and the principal
// element turned to the principal direction with its values.
#include <string>

#include "platform/gdi/device_context.h"

namespace vh::stress {

constexpr int kMohrPageWidth = 1500;
constexpr int kMohrPageHeight = 1000;

struct MohrState {
    double sx = 0;
    double sy = 0;
    double txy = 0;
    double centre = 0;
    double radius = 0;
    double s1 = 0;
    double s3 = 0;
    double angle = 0;  // degrees, counter-clockwise, of the principal element
};

// The state of (sx, sy, txy); false only for a point with no state at all (every component 0). Pure shear
// has a circle about 0.
bool ComputeMohrState(double sx, double sy, double txy, MohrState& state);

// The angle the principal element is turned by: half the angle of the circle's point X from the normal
// axis, placed by the signs of sy - sx and txy; 135 or 45 degrees when sx = sy, by the sign of txy.
double MohrPrincipalAngle(double sx, double sy, double txy);

// Draws the page: `title` above the diagram, `unitsNote` (what the values are measured in; none when
// empty) in its lower right corner, clear of the principal element; `colours` below 2 draws every line and
// text black.
void DrawMohrCircle(vh::DeviceContext& dc, const MohrState& state, const std::string& title,
                    const std::string& unitsNote, int colours);

// The page mapped into a window's client area of width x height pixels, centred, isotropic.
void MapMohrWindow(vh::DeviceContext& dc, int width, int height);
// The window's client area of width x height pixels painted: white, the page drawn in it as mapped above.
void PaintMohrClient(vh::DeviceContext& dc, int width, int height, const MohrState& state,
                     const std::string& title, const std::string& unitsNote);
// The page mapped onto a printer's page at the largest size of its 3:2 shape that fits.
void MapMohrPrintPage(vh::DeviceContext& dc);

}  // namespace vh::stress
