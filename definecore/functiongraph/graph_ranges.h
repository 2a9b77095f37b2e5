#pragma once
// The axis ranges of the graph, rounded to nice increments around the function's points, and the axes
// built from them as graph objects of the plot-window layer.

namespace vh::definecore {

struct GraphExtents {
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
};

// The x and y range of the working points, the y range widened by the smoothed copy when there is one.
// False without points.
bool GetGraphPointExtents(GraphExtents& extents);

// New ranges around the extents (or, without them, around every point), the client size and the axes.
void ComputeGraphRanges(const GraphExtents* extents);

// Builds the four axes again for the current ranges and client size.
void BuildGraphAxes();

// Whether the built axes still stand for the current ranges and client size.
bool GraphAxesCurrent();

}  // namespace vh::definecore
