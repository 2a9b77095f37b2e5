/*
 * Keeps the three sketch tables in one object, so a single assignment empties them together while
 * the references stay bound.
 */
#include "framework/sketch/sketch_objects.h"

namespace vh::framework {

SketchTables g_sketch;
ProblemTable<SketchLine>& g_sketchLines = g_sketch.lines;
ProblemTable<SketchCircle>& g_sketchCircles = g_sketch.circles;
ProblemTable<SketchArc>& g_sketchArcs = g_sketch.arcs;

void ResetSketchTables() {
    g_sketch = SketchTables{};
}

}  // namespace vh::framework
