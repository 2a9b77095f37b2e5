#pragma once
// Whether a world point lies along a segment within the picking tolerances in x and y: the band about the
// segment is as wide as a click's reach, whatever the page's scales in x and y.
namespace vh::framework {

bool LiesAlongSegment(double px, double py, double x1, double y1, double x2, double y2);

}  // namespace vh::framework
