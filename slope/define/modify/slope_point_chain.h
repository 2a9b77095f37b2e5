#pragma once
// Chains of points in Modify Objects: a Shift press on a point starts a chain there, and each further
// Shift press on a point selects every point on the straight run from the chain's last point to it, so
// the points along a soil line or a slope face are taken without catching those beside it. Without Ctrl
// each press starts the selection afresh, so the last run alone stays selected; with Ctrl the runs add up.
namespace vh::slope {

struct SlopeProblem;

// A Shift press on the point (0-based slot; -1 for none, which ends a pending chain); keys are the mouse
// message's key flags.
void ExtendPointChainSelection(SlopeProblem& problem, int slot, unsigned keys);

}  // namespace vh::slope
