#pragma once
// Draw Multiple Elements: the corners of a quadrilateral or triangular region picked in the view. The
// node table is grown by four transient slots when the tool starts; each corner lands on a nearby node
// or on the (snapped) pointer and is stored in its slot, so that the drawing shows it. The fourth click
// closes the region (a triangle when it repeats the first corner) and hands it to the mesher.
#include <functional>

#include "platform/gdi/geometry.h"

namespace vh::definecore {

constexpr int kRegionTransientSlots = 4;

struct RegionPick {
    int baseNodeCount = 0;    // the node table's count before the transient slots
    int cornerCount = 0;      // corners picked so far (0-4)
    int cornerNodes[4] = {};  // node numbers of the corners (the transient slots)
    int regionCorners = 0;    // 3 or 4 once the region is closed
    bool active = false;      // the transient slots exist
    int highlightedSide = 0;  // the side the mesher's dialog points at: 0 none, 1 C1-C2, 2 C2-C3
};
extern RegionPick g_regionPick;

// The world position of a node slot (1-based number); false for a number outside the table.
bool GetNodePosition(int number, float* x, float* y);
// Writes a slot's number, coordinates and cached view position; false for a number outside the table.
bool SetNode(int number, int recordNumber, float x, float y);

// The tool's start: the four transient slots. False after "Not enough memory available.".
bool BeginRegionPick();
// One click at the raw pointer; the closing click runs the region-complete action.
void PickRegionCorner();
// The mode ends before the region is closed: the band and the transient slots go.
void AbandonRegionPick();

// What the fourth click hands the region to (the Draw Multiple Elements dialog).
void SetRegionCompleteAction(std::function<void()> action);

// Registers the tool for the mode with its prompt.
void RegisterRegionPickTool(int mode, int promptId);

}  // namespace vh::definecore
