#pragma once
// The element sides of the loaded results, built from the result elements right after the data file is
// read and kept sorted by node pair (searched and grown with the framework's FindEdgeByNodes and
// InsertEdgeRecord). The drawing finds the edge boundary conditions and the outer sides of infinite
// elements in it; flow paths cross from one element to its neighbour through it.
#include <vector>

#include "contourcore/fieldtables/edge_record.h"
#include "contourcore/problem/result_records.h"
#include "framework/edgelist/edge_search.h"

namespace vh::contourcore {

struct ResultEdgeBuildOptions {
    bool rebuild = false;  // empty the list first
    // Outside plan view a new side between two nodes of boundary type 3 takes their edge boundary, and
    // afterwards those nodes keep only their type: the condition lives on the sides.
    bool takeBoundaries = false;
    bool append = false;  // add every side at the end, then sort and merge once
    bool planView = false;
};

// Adds the sides of the given elements (nullptr: every slot of the element table); free slots are
// skipped, and so is an element that a damaged file left with a number outside the element table or with
// a node number outside the node table or naming a free node slot, so every number in the list names a
// used record. -1 after a message, 1 when some side met a third element, else 0.
int BuildResultEdgeList(std::vector<EdgeRecord>& edges, std::vector<ResultNode>& nodes,
                        const std::vector<ResultElement>& elements, const ResultEdgeBuildOptions& options,
                        const ResultElement* list = nullptr, int count = 0);

// The edge boundary of a side whose two end nodes carry one: that of its mid-side node when it has one,
// else the mean of the end nodes' values with the first end node's function numbers.
EdgeRecord SetThermalEdgeBoundaryFromNodes(EdgeRecord edge, const ResultNode& first, const ResultNode& second,
                                           const ResultNode* midSide);

// The framework's sorted search over the result edge list: 1 found (position of the record), 0 not found
// (position where the pair belongs). Nodes in any order.
inline int FindEdgeByNodes(int nodeA, int nodeB, const std::vector<EdgeRecord>& edges, int& position) {
    return framework::FindEdgeByNodes<EdgeRecord>(nodeA, nodeB, edges.data(), static_cast<int>(edges.size()),
                                                  position);
}

}  // namespace vh::contourcore
