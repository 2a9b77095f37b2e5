#pragma once
// What moving, scaling and deleting the selected points does to the rest of a slope problem: anchors on a
// moved point find their bonded end again, the slip limits go with soil line 1 when all of it moves, a
// mirrored list is turned to run left to right again, the slip corners are put back in their order, and
// deleted points leave every list that named them.
namespace vh::framework {
struct PointMap;
}

namespace vh::slope {

struct SlopeProblem;

void MoveSelectedPoints(SlopeProblem& problem, float dx, float dy);
void ScaleSelectedPoints(SlopeProblem& problem, const vh::framework::PointMap& map);
// True when any point went.
bool DeleteSelectedPoints(SlopeProblem& problem);
// The radius corners in their order with their top corners, and the blocks' top corners.
void RefreshSlipCorners(SlopeProblem& problem);

}  // namespace vh::slope
