#pragma once
// Draw Single Elements with the mouse: each click picks a corner (a node near the pointer, else a new
// node at the snapped pointer); the last corner makes the element. A rubber line runs from the last corner
// to the pointer.
#include "platform/gdi/geometry.h"

namespace vh::definecore {

struct ElementInProgress {
    int cornerCount = 1;  // the corner the next accepted click fills (0 right after an element was made)
    int nodes[4] = {};
    bool sharedEdgeError = false;  // the last element would have put a third element on a side
};
extern ElementInProgress g_elementInProgress;

// Clears the picked corners: the next click fills corner 1.
void StartElementInProgress();

// One click at the world point. 1 when accepted, 0 when ignored (the pick repeats a corner of this
// element, or no node could be added). `anchor` receives the corner node's cached view position and,
// when the click completed an element (made or rejected), `repaint` the page area of its corners.
int AddElementCorner(double x, double y, vh::Point* anchor, vh::Rect* repaint);

// Registers the tool for the mode; its prompt reads `errorPromptId` while the shared-side error stands.
void RegisterElementCornerTool(int mode, int promptId, int errorPromptId);

}  // namespace vh::definecore
