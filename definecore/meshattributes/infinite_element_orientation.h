#pragma once
// Infinite elements of the mesh: a quadrilateral with an x- or y-infinity direction is brought into the node
// order the solvers expect (the infinite sides meet at corner 1) and given all four mid-side nodes, and the
// pole (definecore/attributes) is made with the first infinite element and removed with the last.
namespace vh::definecore {

// Element index: 0-based slot of the element table.
// A quadrilateral takes the chosen directions and is oriented and completed: 1 when it became an
// oriented infinite element; 0 for a triangle (unchanged) or when it could not be oriented (directions
// cleared).
int SetElementInfinity(int elementIndex);
// Rotates the corners (and the mid-side nodes with them) so that the infinite sides meet at corner 1.
// 1 for a quadrilateral with a direction (also when no rotation was needed), 0 otherwise.
int OrientInfiniteElement(int elementIndex);
// Fills every empty mid-side slot of an infinite quadrilateral with the node at the side's midpoint, an
// existing one or a new one; a node between two corners of one boundary type takes that boundary. 1 when
// all four are present, 0 for another element or when a node could not be added.
int AddInfiniteElementMidsideNodes(int elementIndex);
// Creates the pole at the centre of the nodes' extents with the first infinite element and removes it
// with the last; otherwise an existing pole stays where it is.
void UpdateInfiniteElementPole();

}  // namespace vh::definecore
