#pragma once
// Values known at the integration points carried to the nodes: each active element extrapolates its
// points' values to its nodes, and every node takes the mean of what the elements around it give.
#include <cstdint>
#include <vector>

#include "fe/element_view.h"

namespace vh::fe {

// The elements of a product as the averaging sees them.
class IntegrationElements {
  public:
    IntegrationElements() = default;
    IntegrationElements(const IntegrationElements&) = delete;
    IntegrationElements& operator=(const IntegrationElements&) = delete;
    virtual ~IntegrationElements() = default;

    virtual int ElementCount() const = 0;
    // The eight node slots of element e (0-based), or nullptr when the element is inactive.
    virtual const int32_t* ActiveNodes(int e) const = 0;
    virtual int IntegrationOrder(int e) const = 0;
};

// Averages pointValues (the mesh-wide numbering of fe/gauss_point_offsets.h, `offsets` per element) into
// nodalValues (nodeCount values). Nodes that no active element reaches, and nodes whose code is
// NODE_UNUSED, keep their value. Triangles of 3 points take the nodes' coordinates from `nodes`. 1, or 0
// when the work space cannot be had (nodalValues untouched).
int AverageGaussValuesToNodes(const IntegrationElements& elements, const NodeTableView& nodes, int nodeCount,
                              const int32_t* codes, const std::vector<int>& offsets,
                              const std::vector<float>& pointValues, float* nodalValues);

}  // namespace vh::fe
