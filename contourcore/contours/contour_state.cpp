/*
 * Holds the one contour state and resets it by replacing it.
 */
#include "contourcore/contours/contour_state.h"

namespace vh::contourcore {

ContourState g_contours;

void ResetContourState() {
    g_contours = ContourState{};
}

}  // namespace vh::contourcore
