#pragma once
// The objects of a slope problem that Modify Objects selects beside the drawing's own: points and every
// object made of points (soil lines, loads, pore-pressure lines, the slip-surface definitions, the
// tension-crack line). Such an object is selected by selecting its points, so every object that shares
// a point follows it when it moves or goes.
#include <cstdint>
#include <vector>

#include "framework/modify/object_kinds.h"

namespace vh::slope {

struct SlopeProblem;

// One bit a kind, clear of the bits of the drawing's own kinds.
constexpr int kKindPoint = 0x1;
constexpr int kKindSoilLine = 0x800;
constexpr int kKindPiezometricLine = 0x4000;
constexpr int kKindSlipGrid = 0x8000;
constexpr int kKindSlipRadius = 0x10000;
constexpr int kKindLeftBlock = 0x20000;
constexpr int kKindRightBlock = 0x40000;
constexpr int kKindPressureLine = 0x80000;
constexpr int kKindLineLoad = 0x200000;
constexpr int kKindPressureContour = 0x400000;
constexpr int kKindSpecifiedSlip = 0x800000;
constexpr int kKindAxisPoint = 0x1000000;
constexpr int kKindCrackLine = 0x2000000;
constexpr int kKindAnchor = 0x4000000;

// The points an object is made of (index 0-based, 0 for the kinds of which there is one); empty when it
// is not there.
std::vector<std::int32_t> ObjectPoints(const SlopeProblem& problem, int kind, int index);

// Whether the view shows a kind (its view flag and, for some, the problem's option).
bool SlopeKindShown(const SlopeProblem& problem, int kind);

// Whether the view shows any object of the problem's kinds.
bool AnySlopeObjectShown(const SlopeProblem& problem);

// The hooks through which Modify Objects selects, picks and marks the problem's objects.
vh::framework::ModifyObjectKinds SlopeModifyObjectKinds(SlopeProblem& problem);

}  // namespace vh::slope
