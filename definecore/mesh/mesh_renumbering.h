#pragma once
// Renumbering the mesh: the node and element tables sorted into coordinate order (so that the solver's
// equation band stays narrow) and compacted over their free slots, with every reference to a moved
// record (element node lists, edge ends, edge elements) carried along.
#include <vector>

namespace vh {
class Window;
}

namespace vh::definecore {

// Nodes by x then y (vertical: up each column, columns left to right) or by y then x (horizontal: along
// each row, rows bottom to top); free slots after every used one. 1, or 0 after "Not enough memory
// available." (owned by `owner`, the view when null) with the tables unchanged.
int SortNodes(vh::Window* owner, bool vertical);
// Elements by the centre of their corners' bounding box in the same order, then the edge list is put in
// order and its duplicate sides merged. 1, or 0 after a message.
int SortElements(vh::Window* owner, bool vertical);

// Moves the used records down over the free slots, keeping their order, and numbers them 1 to k. 1, or 0
// after a message (tables unchanged).
int CompactNodes(vh::Window* owner);
int CompactElements(vh::Window* owner);

// Replaces the node references of elements and edges through the map (old number -> new number, index
// by old number; 0 for a number outside the map or not mapped), keeping each edge's ends ascending.
void RenumberNodeReferences(const std::vector<int>& newNumberOf);

}  // namespace vh::definecore
