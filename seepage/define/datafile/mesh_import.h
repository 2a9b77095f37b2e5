#pragma once
// The mesh of another data file (seepage, stress or thermal) taken into a new seepage problem.
#include <string>

namespace vh::framework {
class FileReader;
}

namespace vh::seepage {

// Import types of the meshes, as the open chain names them.
constexpr int kStressMesh = 2;
constexpr int kSeepageMesh = 3;
constexpr int kThermalMesh = 5;

// Reads the nodes (x and y only), the elements (without their infinity directions, so they are finite)
// and the analysis view of the file into the problem just reset, and builds its sides; a stress file's
// consolidation analysis makes the seepage analysis one. Every other section is passed over. 1 at the
// end of the file; 0, the problem as it was, at the line that does not fit, which `line` then holds, or
// for a file cut off (definecore/mesh/mesh_file_import.h).
int ImportMeshFile(vh::framework::FileReader& file, std::string& line, int type);

}  // namespace vh::seepage
