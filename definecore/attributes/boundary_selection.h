#pragma once
// The Draw Boundary Conditions tool works on marked nodes: a click, a rectangle or a straight run of
// nodes marks them (NodeRecord::mark), and the product's node condition or the edge condition is then
// written into what is marked. The settings are the tool's last ones, kept across its uses.
#include <cstdint>

namespace vh::definecore {

struct BoundaryToolSettings {
    float value = 0.0f;  // "Action"
    float concentration = 0.0f;
    std::uint8_t type = 1;  // "H"
    std::uint8_t function = 0;
    std::uint8_t modifier = 0;
    std::uint8_t review = 0;
    std::int32_t valid = 0;  // the dialog's values were read without fault
};
extern BoundaryToolSettings g_lastBoundarySettings;

// A new problem: value and concentration 0, type "H", function and review 0, not valid; the modifier
// function stays.
void ResetBoundaryToolSettings();

// Marks every node in use whose distance from the segment is within the picking tolerances (measured
// across the segment, so steep runs are found as well as flat ones) and clears the mark of every other
// node in use. The number marked.
int SelectNodesAlongSegment(float x1, float y1, float x2, float y2);
// Marks every node in use inside the rectangle (bounds included, no tolerance), clears the others.
int SelectNodesInRectangle(float x1, float y1, float x2, float y2);
// Clears every node's mark.
void ClearNodeMarks();
// 1 when the node (0-based slot) is one of the corners of an element in use; 0 otherwise and for a slot
// outside the table.
int IsCornerNodeOfAnyElement(int nodeIndex);

// Writes the settings into every element side whose two corners are marked, of every element whose
// material has a conductivity function: the side takes value, functions and the boundary flag; its end
// nodes and its mid-side node take the type and review with value and functions 0. The marks are cleared.
// 1 (also when no side was set); marks the problem modified when one was.
int ApplyEdgeBoundaryCondition();

}  // namespace vh::definecore
