#pragma once
// The nodes' positions on the view, kept in the node records (pageX, pageY: page logical units in view
// form, rounded to whole device pixels of the screen) so that picking and the node tools need not
// transform every node again. They are trusted only while the drawing, the node table and the view's
// transform are what they were when the positions were computed; otherwise they are computed afresh,
// so a pick never depends on whether a paint has happened since the last change.
#include "platform/gdi/device_context.h"

namespace vh::framework {
class DrawingPass;
}  // namespace vh::framework

namespace vh::definecore {

// The view position of a world point on a context prepared as the view's (0.1 mm, page-top origin):
// WorldToPage in view form, then to device pixels and back.
vh::Point ViewPositionOnDevice(const vh::DeviceContext& dc, float x, float y);

// Recomputes the positions of every used node when they are not current for the view.
void RefreshNodePagePositions();

// For the view's paint on a context prepared as the view's: whether the records hold the positions that
// context would give; and, after the paint stored them itself, that they do.
bool NodePagePositionsCurrentFor(const vh::DeviceContext& dc);
void MarkNodePagePositionsStored(const vh::DeviceContext& dc);

// The problem's nodes placed for a drawing pass: on the view the positions kept in the records (stored
// afresh when they are not current), on other outputs their page positions.
void PlaceProblemNodes(vh::framework::DrawingPass& pass);

// 0-based slot of the used node nearest to the world point within the pick radius, or -1 (the cursor
// moves onto a node found), measured on current positions.
int PickNearestNode(double x, double y);

}  // namespace vh::definecore
