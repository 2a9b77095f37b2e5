#pragma once
// Where a point of the slope geometry lies against a segment of a soil line, decided by the sign of a
// cross product so that a vertical segment or a point straight above an end never divides by zero.
#include "slope/files/slope_records.h"

namespace vh::slope {

// For x(s0) <= x(p) <= x(s1): p lies below both ends, or between their heights and under the segment. A
// vertical segment has nothing under it.
bool LiesBelowSegment(const SlopePointRecord& p, const SlopePointRecord& s0, const SlopePointRecord& s1);
// The same, mirrored upwards.
bool LiesAboveSegment(const SlopePointRecord& p, const SlopePointRecord& s0, const SlopePointRecord& s1);

}  // namespace vh::slope
