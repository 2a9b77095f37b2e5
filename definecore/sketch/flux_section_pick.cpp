/*
 * Passes the problem's flux sections to the framework's nearest-segment search, and answers -1
 * itself when there are no slots to search.
 */
#include "definecore/sketch/flux_section_pick.h"

#include "definecore/problem/problem_state.h"
#include "framework/sketch/nearest_segment.h"

namespace vh::definecore {

int FindNearestFluxSectionSegment(double* x, double* y, int* section, int* segment) {
    if (g_fluxSections.Count() == 0) return -1;
    return vh::framework::FindNearestSegment(g_fluxSections.Slots(), x, y, section, segment);
}

}  // namespace vh::definecore
