#pragma once
// The element of the stress problem under a point: what the element tools and information views pick.
#include "definecore/problem/problem_state.h"

namespace vh::stress {

// 1 when the point lies inside the element's corner polygon or on one of its sides.
int PointInStressElement(const vh::definecore::ProblemState& problem, float x, float y,
                         const vh::definecore::ElementRecord& element);

// The slot (from 0) of the element holding the point, the point rounded to six significant digits; of
// two elements sharing the side it lies on, the later one. -1 when none holds it.
int FindStressElementAtPoint(const vh::definecore::ProblemState& problem, float x, float y);

}  // namespace vh::stress
