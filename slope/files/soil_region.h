#pragma once
// Which soil a point of the drawing lies in, for View Soil Properties and soil labels in both slope
// programs: soil n lies below its line n down to the next line, so the soil is that of the last line, in
// table order, that passes at or above the point, unless that is the last line. A point below the last
// line, or in a region no line covers, takes the soil of a line within the picking radius of it.
#include "slope/files/slope_problem.h"

namespace vh::slope {

// The 0-based index of the soil (its line's slot), or -1: the soil below the nearest line above the point,
// else, within the view's picking radius, the soil of the line the point lies closest to. Lines are
// compared in page units. When the soil was found by a line close to the point and moveOnto is set, x and
// y become the nearest point of that line (world units) and the pointer moves there.
int FindSoilRegionAt(const SlopeProblem& problem, double& x, double& y, bool moveOnto);

// Marks the soil of the 0-based index for a soil label being placed: its line is highlighted, which the
// drawings show by hatching the soil, every other line not; -1 marks none. The view is drawn again.
void MarkLabelSoil(SlopeProblem& problem, int index);

}  // namespace vh::slope
