#pragma once
// File/Import of a mesh from another data file: a thermal (.kld), seepage (.wnd) or stress (.stv) file
// gives its nodes and elements, through the rows every mesh product shares.
#include <string>

#include "definecore/problem/problem_state.h"

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::thermal {

// Reads the NODE and ELEMENT sections of the open file into `problem`, which the caller has reset: node
// numbers and coordinates, element nodes, materials, integration orders and thicknesses (no infinite
// elements); a material an element names is made with its default colour. Then the side list is rebuilt
// and the latent heat of water and the phase-change temperature are set by the engineering units. 1, or
// 0 with the offending line in `line` and the problem as it was: a short row, a number out of its range,
// a file without both sections or cut off.
int ImportThermalMeshFile(vh::framework::FileReader& file, std::string& line,
                          vh::definecore::ProblemState& problem, int engineeringUnits);

}  // namespace vh::thermal
