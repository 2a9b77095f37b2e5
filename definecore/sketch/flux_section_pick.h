#pragma once
// Picking a flux section by the segment that passes nearest the pointer.

namespace vh::definecore {

// -1 when the problem has no flux-section slots (section and segment untouched); 0 when no segment's
// perpendicular foot lies on it within 20 page units of the point; 1 when one does: (x, y) moves onto
// that foot and the cursor with it. section and segment (0-based) name the nearest candidate found, -1
// when there was none; the first of equally near ones wins.
int FindNearestFluxSectionSegment(double* x, double* y, int* section, int* segment);

}  // namespace vh::definecore
