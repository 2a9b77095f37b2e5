#pragma once
// Entering sketch lines, circles and arcs with the mouse. Each tool counts its clicks: lines chain from
// the second click on (every click adds a line from the previous point), a circle takes its centre and
// a point on it, an arc its centre, its first end and the direction of its second end.
#include <cstdint>

#include "platform/gdi/geometry.h"

namespace vh::framework {

struct SketchToolState {
    std::int32_t lineClicks = 0;
    float line[4] = {};  // start x, y; end x, y
    std::int32_t circleClicks = 0;
    float circle[4] = {};  // centre; point on the circle
    std::int32_t arcClicks = 0;
    float arc[6] = {};           // centre; first end; second end
    std::int32_t lastAdded = 0;  // number of the object the last click added
};

extern SketchToolState g_sketchTools;

// The start of each tool's command: its clicks are forgotten (the line tool's points too).
void StartSketchLines();
void StartSketchCircles();
void StartSketchArcs();

// A click at the world point; page receives its page point (view form). 1 when taken, 0 after "Not
// enough memory available." when the table cannot grow (the mode then ends). The line and circle tools
// snap every point to the grid when snapping is on, the arc tool its centre and first end only: the
// second end gives a direction and is taken as clicked.
int AddSketchLinePoint(double x, double y, vh::Point* page);
int AddSketchCirclePoint(double x, double y, vh::Point* page);
int AddSketchArcPoint(double x, double y, vh::Point* page);

}  // namespace vh::framework
