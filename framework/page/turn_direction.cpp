/*
 * Compares the two products of a cross product taken from a, widening each operand before
 * subtracting.
 */
#include "framework/page/turn_direction.h"

#include <cstdint>

namespace vh::framework {

int GetTurnDirection(vh::Point a, vh::Point b, vh::Point p) {
    // With a (0,0), b (10,0) and p (0,5), left is 0 and right is 50, so the result is -1.
    const std::int64_t left = (std::int64_t{b.y} - a.y) * (std::int64_t{p.x} - a.x);
    const std::int64_t right = (std::int64_t{p.y} - a.y) * (std::int64_t{b.x} - a.x);
    return left < right ? -1 : left > right ? 1 : 0;
}

}  // namespace vh::framework
