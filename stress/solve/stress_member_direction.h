#pragma once
// The direction of a structural member as its matrices and end forces use it: the cosine and sine of its
// angle, and the global end forces turned into the member's axial and shear forces.
namespace vh::stress {

struct MemberDirection {
    float c = 1;
    float s = 0;
};

// cos and sin of the angle (radians). A member within a thousandth of the axes lies on them exactly: both
// values are snapped together, so the rotation they make stays orthogonal (a cosine rounded to 1 beside
// a sine left at 0.04 would stretch every force turned by it).
MemberDirection MemberDirectionOf(float angle);

// The force (x, y) in global axes as the member's axial and shear force.
void ResolveMemberForce(const MemberDirection& d, float x, float y, float& axial, float& shear);

}  // namespace vh::stress
