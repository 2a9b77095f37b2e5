#pragma once
// One element made from its picked corner nodes, with the mid-side nodes its settings ask for.
#include <cstdint>

namespace vh::definecore {

constexpr int kElementTypeQuadrilateral = 310;
constexpr int kElementTypeTriangular = 311;

// Remembered while the program runs; a new problem resets them.
struct SingleElementSettings {
    int type = kElementTypeQuadrilateral;
    bool midSide[4] = {};  // nodes 5 to 8: on the side from corner k to corner k + 1 (the last closes)
    std::uint8_t material = 1;
    std::uint8_t integrationOrder = 4;
    float thickness = 1.0f;

    int CornerCount() const { return type == kElementTypeQuadrilateral ? 4 : 3; }
};
extern SingleElementSettings g_singleElementSettings;
void ResetSingleElementSettings();

enum class SingleElementResult {
    Made,
    Failed,    // memory: reported, the element tables unchanged
    Rejected,  // a side already borders two elements: the element and edge tables as they were
};

// Makes the element of the corner nodes (numbers of used nodes; as many as the settings' type has) in the
// first free element slot, with a node at the middle of every side whose mid-side box is on (an existing
// node there within the picking tolerance, else a new one; such nodes stay even when the element is
// rejected), and adds its sides to the edge list. `made` receives the element's number.
SingleElementResult MakeSingleElement(const int* corners, const SingleElementSettings& settings, int* made);

}  // namespace vh::definecore
