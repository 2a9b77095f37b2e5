#pragma once
// File/Import of the mesh of another data file of the suite (stress .stv, seepage .wnd, thermal .kld) into
// a new stress problem: nodes and elements only, with the view of the file's analysis.
#include <string>

#include "definecore/problem/problem_state.h"

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::stress {

// Reads the mesh of the open file of import `type` (2 stress, 3 seepage, 5 thermal) into `problem`, which
// the caller has reset: node coordinates; element nodes, materials, integration orders and thicknesses,
// all finite and permanent; each material an element names made in its default colour when the problem
// has none of its number. The file's view becomes the problem's; a seepage consolidation file makes a
// consolidation problem. The side list is rebuilt and the unit weight of water follows the units. 1, or 0
// with the offending line in `line` and the problem as it was.
int ImportStressMeshFile(vh::framework::FileReader& file, std::string& line,
                         vh::definecore::ProblemState& problem, int type, int engineeringUnits);

}  // namespace vh::stress
