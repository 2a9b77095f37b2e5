#pragma once
// The records of the field layer's tables in a CONTOUR program's problem: the node values of the loaded
// step, the analysis's time steps, the flux sections, the flow paths and the integration-region outlines.
#include <cstdint>
#include <vector>

namespace vh::contourcore {

// As many as the transport display derives at a node, the most of any product.
constexpr int kNodeValueSlots = 22;

// The per-node results of the loaded step beside the node table; what each slot holds is the product's.
struct ResultNodeValues {
    float values[kNodeValueSlots] = {};
};

// A row of the data file's time-step table.
struct TimeStepRecord {
    float increment = 0;
    float elapsedTime = 0;
    std::int32_t save = 0;  // 1 when the solver saves the step's results
};

struct FluxSegment {
    float ends[4] = {};       // x1, y1, x2, y2
    float labelAt[2] = {};    // x, y of the label
    float savedEnds[4] = {};  // a second copy of the ends
    std::int32_t labelShown = 0;
    float labelBox[4] = {};  // x min, y min, x max, y max (world) of the label as last drawn
};

struct FluxSectionRecord {
    std::int32_t number = 0;
    float totalFlux = 0;  // of the loaded step
    std::vector<FluxSegment> segments;
};

struct FlowPathRecord {
    std::int32_t number = 0;  // the slot's number (from 1) while in use; 0 a free slot
    float startX = 0;         // the clicked point, traced again when the problem opens
    float startY = 0;
    std::vector<float> points;  // x, y pairs of the traced path, upstream end first; empty until traced
    // Per segment (points k to k + 1): the element it runs through (0 none) and whether it is drawn (1),
    // 0 where Element Regions hides the element.
    std::vector<std::int32_t> segmentElements;
    std::vector<std::uint8_t> segmentShown;
};

// Points of one element's outline, by its number of integration points:
//   3 (triangle): 0-2 the corners, 3 the centroid, 4-6 the mid-sides of sides 1-2, 2-3, 3-1;
//   4 (quadrilateral): a 3 x 3 grid, row by row (corner 1, mid 1-2, corner 2), (mid 4-1, centroid, mid 2-3),
//     (corner 4, mid 3-4, corner 3); a mid-side is the mid-side node, else the middle of the side;
//   9 (quadrilateral): a 4 x 4 grid at thirds of the straight sides, mid-side nodes ignored;
//   any other count (and a 1-point triangle, whose cell is the element itself): all zero.
struct IntegrationRegionOutline {
    float x[16] = {};
    float y[16] = {};
};

// Set while the element information view highlights region r (from 1) of the element.
struct ElementHighlightRecord {
    std::uint8_t regionHighlighted[9] = {};
};

}  // namespace vh::contourcore
