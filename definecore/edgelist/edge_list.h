#pragma once
// The problem's list of element sides (g_edges): built from the element table, kept sorted by node pair
// (searched and grown with the framework's FindEdgeByNodes and InsertEdgeRecord), carrying the edge
// boundary conditions. Failures are reported over the message owner.
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/edge_record.h"
#include "definecore/problem/framework_names.h"
#include "framework/edgelist/edge_search.h"

namespace vh::definecore {

struct ElementRecord;
struct NodeRecord;

// Adds the sides of the given elements (nullptr: every element of the table); free slots are skipped.
// With reset the list is emptied first. With takeNodeFluxes a new side between two nodes whose condition
// belongs on sides (the product's rules: unit fluxes outside a plan view) takes their condition, and
// afterwards such nodes keep only their kind.
// -1 failure, 1 when a side met already had two elements, else 0.
int BuildEdgeList(bool reset, bool takeNodeFluxes, const ElementRecord* elements, int count);

// The framework's sorted search over the problem's records (a list that may be given as no records at all).
inline int FindEdgeByNodes(int nodeA, int nodeB, const EdgeRecord* records, int count, int& position) {
    return vh::framework::FindEdgeByNodes<EdgeRecord>(nodeA, nodeB, records, count, position);
}

// Sorts by node pair (stable: equal pairs keep their order) and merges duplicates.
// Number of elements removed by the merge, or -1 (the list is then unchanged).
int SortEdgeList();

// Folds runs of records with one node pair into their first record. Number of elements removed, or -1.
int MergeDuplicateEdges();

// The kept elements (corner sets not seen before) followed by the repeats; keptCount is the first group's
// size. 1, or 0 after a message.
int SeparateDuplicateElements(const int* elementNumbers, int count, std::vector<int>& ordered,
                              int& keptCount);

// True when the four corner node numbers are the same multiset.
bool SameFourNodes(const ElementRecord& a, const ElementRecord& b);

// Takes the elements in the given slot indices (from 0) off their sides; a side left without an element
// is deleted. 1, or 0 after a message.
int RemoveEdgesOfElement(int elementSlotIndex);
int RemoveEdgesOfElements(const int* elementSlotIndices, int count);

// Deletes the records at the positions (duplicates count once). Reconciles the product's node boundary
// kinds when a removed record carried a boundary. 1, or 0 after a message.
int DeleteEdgeRecords(const int* positions, int count);

// Restores node1 < node2 and element order on every record after renumbering.
int NormalizeEdgeOrder();

// Rebuilds the list from the element table; boundary conditions stay on the sides that still exist and
// nodes whose kind belongs on sides and that no longer end such a side lose their kind. The result of
// the build.
int RebuildEdgeListKeepingBoundaries();

// 1 when some side carrying a boundary condition ends at the node.
int NodeHasEdgeBoundary(int nodeNumber);

}  // namespace vh::definecore
