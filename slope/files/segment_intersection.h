#pragma once
// Where two segments of the slope geometry cross, as Verify and the CONTOUR program's slip-surface
// geometry both need it.
namespace vh::slope {

// Segment A from (x1, y1) to (x2, y2), B from (x3, y3) to (x4, y4), each given left end first. A shared
// end point is the answer as it stands; parallel lines (two vertical ones too) never cross. Unless taken
// as a whole line, the point must lie on the segment. 1 with the point in x, y; 0 otherwise.
int IntersectSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      float& x, float& y, bool aAsLine, bool bAsLine);

}  // namespace vh::slope
