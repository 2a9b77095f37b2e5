#pragma once
// A page fitted to a problem that has no drawing of its own: the engineering units its unit weight of
// water suggests and the one scale that puts the mesh on the page.

namespace vh::framework {

// The engineering units of a unit weight of water: exactly one of the four values, else the nearest
// (metres, inches, millimetres, feet on a tie).
int UnitsOfUnitWeight(double unitWeight);

// Sets the engineering units and the one scale that fits the extents on the page within its margins,
// and the page origin that puts their lower-left corner on the margins. 1.
int FitPageToMesh(int units, double xMin, double yMin, double xMax, double yMax);

}  // namespace vh::framework
