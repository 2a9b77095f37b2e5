#pragma once
// The region mesher: a three- or four-cornered region filled with a structured mesh in one operation.
// GenerateRegionMesh appends the region's nodes, elements and sides to the tables (the preview);
// CommitRegionMesh merges them with the mesh and renumbers the whole mesh.
#include <cstdint>

#include "definecore/mesh/region_layout.h"

namespace vh::definecore {

constexpr int kPatternQuadrilateral = 310;
constexpr int kPatternTransitional = 311;
// Element counts from here on are generated only after the user confirmed them.
constexpr std::int64_t kConfirmElementCount = 10000;

// Remembered while the program runs; a new problem resets them.
struct RegionMeshSettings {
    int pattern = kPatternQuadrilateral;  // of a four-cornered region; a triangle is always Quad. / Tri.
    bool secondaryNodes = false;          // mid-side nodes on every element side
    std::uint8_t material = 1;
    std::uint8_t quadOrder = 4;
    std::uint8_t triangleOrder = 3;
    float thickness = 1.0f;
    int side1Count = 10;  // u
    int side2Count = 10;  // v
    float side1Ratio = 1.0f;
    float side2Ratio = 1.0f;
};
extern RegionMeshSettings g_regionMeshSettings;
void ResetRegionMeshSettings();

// The clicked region: corner node numbers C1 to C4 (C4 is 0 for a triangle), and the node count
// before the region's nodes, which already includes the provisional corner slots.
struct MeshRegion {
    int cornerCount = 0;  // 3 or 4
    int cornerNodes[4] = {};
};

RegionPattern PatternOf(int cornerCount, int pattern);
// The element count the settings ask for, in 64 bits.
std::int64_t RegionElementCountOf(int cornerCount, const RegionMeshSettings& settings);

// The table counts the last generation started from; CommitRegionMesh and the dialog cut back to them.
struct RegionTableCounts {
    int nodes = 0;
    int elements = 0;
    int edges = 0;
};
extern RegionTableCounts g_regionGenerationBase;

// Cuts the three tables back to the counts (the counts never grow a table).
void CutTablesBackTo(const RegionTableCounts& counts);

// Appends the region's nodes, elements and sides (and, with secondary nodes, a node on every side), all
// numbered by their slots. 1, or 0 after its message ("Not enough memory available." when the tables
// cannot grow that far, the parallel-lines message for a degenerate region) with the tables as before.
int GenerateRegionMesh(const MeshRegion& region, const RegionMeshSettings& settings);

// Rounds the generated nodes and the clicked corners to six significant digits, then sorts, merges
// coincident nodes, compacts and renumbers the whole mesh with its edge list. 1, or 0 after a message
// with the tables cut back to the counts before the corner slots (`provisionalSlots` fewer nodes than the
// generation's base).
int CommitRegionMesh(int provisionalSlots);

}  // namespace vh::definecore
