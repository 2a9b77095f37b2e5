#pragma once
// Editing the function in its graph: adding points with the mouse, selecting them by clicking or by a
// rectangle, and moving the selection by dragging or with the keys. Positions are page units of the
// graph window; every change goes to the editor, which keeps its list in step.
#include <vector>

#include "platform/gdi/geometry.h"

namespace vh::definecore {

// The Add Node and Select Node tools.
void StartAddingPoints();
void StartSelectingPoints();

void GraphLeftButtonDown(vh::Point page);
void GraphMouseMove(vh::Point page);
void GraphLeftButtonUp(vh::Point page);
// The right or middle button: back to selecting, or the selection cleared.
void GraphOtherButtonDown();
// Page keys move the selection by 10 mm, arrow keys by 2 mm, per repeat; Delete deletes it.
void GraphKeyDown(unsigned key, int repeat);

// The index of the point nearest to the page point and closer than 2 mm, or -1; with moveCursor the mouse
// pointer goes onto it.
int FindGraphPointNear(vh::Point page, bool moveCursor);

// The inverted markers follow the editor's selection: erased where they were, drawn where it is.
void ShowGraphSelectionMarkers();
// Erases the markers on screen and leaves the selection as it is.
void HideGraphSelectionMarkers();
// Where the markers of the editor's selection stand on the graph's client area.
std::vector<vh::Point> SelectedPointPositions(int width, int height);

}  // namespace vh::definecore
