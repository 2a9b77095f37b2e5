#pragma once
// Which line-like object of a slope problem lies under the pointer, tested in page units on the point
// positions the last paint left in the point records, so that what is drawn is what is picked. On a hit
// the pointer moves onto the object; the list tests also move the caller's world point onto it.
#include "platform/gdi/geometry.h"

namespace vh::slope {

struct SlopeProblem;
struct SlipBlockDefinition;

// Kinds of HitTestSlipGridAndBlocks, as Modify Objects selects them.
constexpr int kHitSlipGrid = 0x8000;
constexpr int kHitLeftBlock = 0x20000;
constexpr int kHitRightBlock = 0x40000;

// The foot of the perpendicular from p onto the line through a and b, when it lies within the segment's
// box (ends included) and, truncated to whole units, nearer p than `pickDistance` (strictly). True with
// the truncated foot in *foot.
bool HitTestSegment(vh::Point a, vh::Point b, vh::Point p, int pickDistance, vh::Point* foot);

// The list tests: the 0-based slot of the object hit (the last hit in table and point order), -1 for
// none; the tables other than the soil lines give -2 when they have no slots.
int HitTestSoilLines(const SlopeProblem& problem, double& x, double& y);
int HitTestPiezometricLines(const SlopeProblem& problem, double& x, double& y);
int HitTestPressureContours(const SlopeProblem& problem, double& x, double& y);
int HitTestSpecifiedSlipSurfaces(const SlopeProblem& problem, double& x, double& y);
// 1 on a hit of the tension-crack line, else 0.
int HitTestTensionCrackLine(const SlopeProblem& problem, double& x, double& y);
// The first pressure line hit (the caller's point stays), -1 for none.
int HitTestPressureLines(const SlopeProblem& problem, double x, double y);

// The lattice of a grid or block: its lines parallel to the left and to the bottom edge. A lattice
// without increments along an edge that spans a distance has only its edges there. 1 on a hit.
int HitTestSlipLattice(const SlopeProblem& problem, double x, double y, const SlipBlockDefinition& lattice);
// kHitSlipGrid, kHitLeftBlock or kHitRightBlock by the slip-surface option, or -1.
int HitTestSlipGridAndBlocks(const SlopeProblem& problem, double x, double y);
// The radius lines, the side edges and the two projection rays. 1 on a hit.
int HitTestSlipRadius(const SlopeProblem& problem, double x, double y);

}  // namespace vh::slope
