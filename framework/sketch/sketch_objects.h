#pragma once
// The sketch lines, circles and arcs drawn on a problem's drawing: three numbered tables whose records
// lie in the slot of their number. Coordinates are world coordinates (engineering units). Radius and
// sweep are not stored: they follow from the points. An arc runs counter-clockwise from its first end
// to the direction of its second end.
#include <cstdint>

#include "framework/document/problem_table.h"

namespace vh::framework {

struct SketchLine {
    std::int32_t number = 0;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    std::uint8_t selected = 0;
};

struct SketchCircle {
    std::int32_t number = 0;
    float centreX = 0;
    float centreY = 0;
    float pointX = 0;  // the point on the circle that was clicked
    float pointY = 0;
    std::uint8_t selected = 0;
};

struct SketchArc {
    std::int32_t number = 0;
    float centreX = 0;
    float centreY = 0;
    float x1 = 0;  // first end: fixes the radius
    float y1 = 0;
    float x2 = 0;  // second end: only the direction where the arc stops
    float y2 = 0;
    std::uint8_t selected = 0;
};

struct SketchTables {
    ProblemTable<SketchLine> lines{kMaxDrawingRecordNumber};
    ProblemTable<SketchCircle> circles{kMaxDrawingRecordNumber};
    ProblemTable<SketchArc> arcs{kMaxDrawingRecordNumber};
};

extern SketchTables g_sketch;
extern ProblemTable<SketchLine>& g_sketchLines;
extern ProblemTable<SketchCircle>& g_sketchCircles;
extern ProblemTable<SketchArc>& g_sketchArcs;

// Empties the three tables.
void ResetSketchTables();

// The number of the highest record in use, 0 when none is: the count a file gives the table.
template <class Record>
int HighestNumberInUse(const ProblemTable<Record>& table) {
    for (int n = table.Count(); n >= 1; --n) {
        if (table.Slot(n).number != 0) return n;
    }
    return 0;
}

}  // namespace vh::framework
