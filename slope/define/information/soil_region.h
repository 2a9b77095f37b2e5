#pragma once
// Which soil lies under a point of the drawing: the soil whose upper line is the nearest line above the
// point, else the soil of a line the point lies close to.
namespace vh::slope {

struct SlopeProblem;

// The 0-based index of the soil (its line's slot), or -1. When the soil was found by a line close to the
// point and moveOnto is set, x and y become the nearest point of that line (world units) and the pointer
// moves there.
int FindSoilRegionAt(const SlopeProblem& problem, double& x, double& y, bool moveOnto);

}  // namespace vh::slope
