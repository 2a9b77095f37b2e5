#pragma once
// The box around everything selected and the eight grab handles placed on it. Handles are numbered from
// the lower left: 0 lower left, 1 bottom middle, 2 lower right, 3 left middle, 4 right middle, 5 upper
// left, 6 top middle, 7 upper right; each sits 20 logical units outside the box.
#include <cstdint>

#include "platform/gdi/geometry.h"

namespace vh::framework {

constexpr int kSelectionHandleCount = 8;
constexpr int kHandleOffset = 20;    // logical units outside the box
constexpr int kHandleHalfSize = 10;  // a handle is 20 logical units square, and so is its hit area

// Recomputes the selection's world box and whether anything is selected. With drawHandles the handles of
// the old box are erased first and those of the new one drawn.
void ComputeSelectionBounds(bool drawHandles);

// The world box's corners through WorldToPage (view form): left, bottom, right, top.
void WorldRectToPage(const float world[4], std::int32_t page[4]);

// The handle under the world point, -1 when none is or nothing is selected.
int HitSelectionHandle(double x, double y);
// A handle's view position; false (nothing written) when nothing is selected or the number is not 0-7.
bool GetSelectionHandlePosition(int handle, vh::Point* page);

// The world box of the selected objects (x min, y min, x max, y max); false when nothing is selected.
bool SelectedObjectsBox(float box[4]);

// Widens a world box (x min, y min, x max, y max) to take in a point, or another such box.
void WidenBoxToPoint(float box[4], float x, float y);
void WidenBoxToBox(float box[4], const float other[4]);

}  // namespace vh::framework
