#pragma once
// Values known at the integration points of the elements, carried to the nodes and averaged over the
// elements that meet there: how every CONTOUR program turns a step's vector and material files into node
// values. The rows of such a file come element by element (ReadElementPointGroups); each element's
// points are extrapolated to its nodes and summed per node with a count of the elements that gave them.
#include <cstddef>
#include <vector>

#include "contourcore/problem/result_records.h"

namespace vh::contourcore {

constexpr int kMaxElementPoints = 9;
constexpr int kMaxPointQuantities = 8;

// A logarithm that could not be taken (a value not above 0).
constexpr float kLogMarker = -30.0f;

// log10 of the value, or the marker when it is not above 0.
float LogOrMarker(float value);

// One element's integration-point values, quantity by quantity.
struct ElementPointValues {
    int pointCount = 0;
    float values[kMaxPointQuantities][kMaxElementPoints] = {};
};

// A point value that is the marker does not drag the nodes towards it: it takes the mean of the element's
// other points, when there are any.
void ReplaceLogMarkers(float* values, int count);

// The point values of one quantity extrapolated to the element's eight node slots (absent slots 0).
// Elements of 1 or 3 points through the plane of their values at the nodes' positions, 4 or 9 through
// the shape functions. Node numbers must name slots of `nodes`.
void ExtrapolateElementPoints(const ResultElement& element, const std::vector<ResultNode>& nodes,
                              const float* pointValues, int pointCount, float nodal[8]);

// Whether every node number of the element is 0 or names a slot of a table of `nodeCount` nodes.
bool ElementNodesInTable(const ResultElement& element, std::size_t nodeCount);

class NodeValueAverager {
  public:
    // Sums of `quantities` values for each node slot. False when the memory cannot be had.
    bool Start(std::size_t nodeSlots, int quantities);
    // Adds the element's values, extrapolated, to each of its nodes and counts the element there. The
    // element's node numbers must be in the table (ElementNodesInTable).
    void AddElement(const ResultElement& element, const std::vector<ResultNode>& nodes,
                    const ElementPointValues& points);
    // The mean of quantity q at the node slot; false when no element gave it a value.
    bool Mean(std::size_t slot, int q, float& mean) const;

  private:
    int quantities_ = 0;
    std::vector<float> sums_;
    std::vector<int> counts_;
};

}  // namespace vh::contourcore
