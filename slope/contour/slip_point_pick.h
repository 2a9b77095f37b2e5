#pragma once
// What a click in Draw Slip Surfaces does to the shown surfaces, without the window: the rotation centre
// or block point nearest the click on the page, and the surfaces every method slot shows after it. The
// view hands in its page mapping; moving the cursor and refreshing the dialog stay with the view.
#include <functional>
#include <vector>

#include "slope/contour/slip_surface_geometry.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

struct PagePoint {
    double x = 0;
    double y = 0;
};

// How the view measures a click: where a world point stands on its page (view logical units), and how
// near a point must lie to be picked, in those units.
struct SlipPointPick {
    std::function<PagePoint(double x, double y)> worldToPage;
    double tolerance = 0;
};

// 0-based index of the point nearest the click at world (x, y), measured on the page and strictly nearer
// than the tolerance; the first of equally near points; -1 for none.
int FindNearestSlipPoint(const std::vector<SlipCentre>& points, double x, double y,
                         const SlipPointPick& pick);

// What a click changed, for the view to follow.
struct SlipClickOutcome {
    bool changed = false;  // the shown surfaces were replaced (the view repaints)
    // A rotation centre clicked: its number (1-based) and the slip number its surfaces start with, for
    // the dialog's lists; 0 otherwise.
    int centre = 0;
    int firstSlip = 0;
    // Where the cursor snaps to: the picked point's page position.
    bool snapped = false;
    PagePoint snapTo;
};

// Each slot's shown surface gets its sliding mass and slices rebuilt; one the builder finds no mass for
// keeps none. `geometry` is the pick tolerance in world units.
void BuildShownSurfaces(SlopeResultProblem& problem, PickTolerance geometry);

// The click of Draw Slip Surfaces at world (x, y). Grid and radius: the nearest rotation centre's own
// critical surface in every slot (nothing with a single centre, as with fully specified surfaces). Block
// surfaces: the nearest left block point, else right block point, replaces that end of the viewed slot's
// surface, and every slot shows the pair's surface with the least factor of the viewed slot over all
// angles. The shown surfaces are built with `geometry`.
SlipClickOutcome SelectSlipSurfaceAtPoint(SlopeResultProblem& problem, double x, double y,
                                          const SlipPointPick& pick, PickTolerance geometry);

}  // namespace vh::slope
