/*
 * Snaps a member that lies almost on an axis onto it, and projects global forces on the member:
 * with c = 0 and s = 1, the force (3, 5) gives axial 5 and shear -3.
 */
#include "stress/solve/stress_member_direction.h"

#include <cmath>

namespace vh::stress {

namespace {
constexpr float kOnAxis = 0.001f;
}

MemberDirection MemberDirectionOf(float angle) {
    MemberDirection d{std::cos(angle), std::sin(angle)};
    if (std::fabs(d.s) <= kOnAxis) {
        d.c = d.c < 0 ? -1.0f : 1.0f;
        d.s = 0.0f;
    } else if (std::fabs(d.c) <= kOnAxis) {
        d.s = d.s < 0 ? -1.0f : 1.0f;
        d.c = 0.0f;
    }
    return d;
}

void ResolveMemberForce(const MemberDirection& d, float x, float y, float& axial, float& shear) {
    axial = x * d.c + y * d.s;
    shear = y * d.c - x * d.s;
}

}  // namespace vh::stress
