#pragma once
// File/Import of a mesh from another data file of the suite (seepage, stress or thermal): the nodes and
// elements come over through the rows every mesh product shares; what the product makes of the materials
// the elements name, of the analysis section and of the finished mesh it says through its hooks.
#include <functional>
#include <string>

#include "definecore/problem/problem_state.h"
#include "framework/core/mesh_file_rows.h"

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::definecore {

struct MeshImportHooks {
    // The largest material number an element may name (the product's material table is byte-counted).
    int largestMaterial = kMaxByteCountedSlots;
    // A material an element names, numbered `number` (> 0): the product makes it when it has none.
    std::function<void(ProblemState& problem, int number)> addMaterial;
    // The ANALYSIS section's first row; the section is passed over when the product takes nothing of it.
    std::function<void(ProblemState& problem, const vh::framework::MeshAnalysisHead& row)> analysis;
    // After the whole mesh was read and checked: the side list and the settings the import decides.
    // False refuses the import.
    std::function<bool(ProblemState& problem)> finish;
};

// Reads the NODE and ELEMENT sections of the open file into `problem`, which the caller has reset: node
// numbers and coordinates, element nodes, materials, integration orders and thicknesses (no infinity
// directions, so every element is finite); the title block and the function blocks are passed over by
// their lengths. 1, or 0 with the offending line in `line` and the problem as it
// was: a short row, a number out of its range or not finite, an element naming a node the file does not
// hold, a file without both sections or cut off. Running out of memory is reported and gives 0.
int ImportMeshFile(vh::framework::FileReader& file, std::string& line, ProblemState& problem,
                   const MeshImportHooks& hooks);

}  // namespace vh::definecore
