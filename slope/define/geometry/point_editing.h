#pragma once
// The point operations the slope tools, dialogs and Verify share: adding a point, finding the mesh node
// under the pointer, merging coincident points and keeping every reference to a point right when points
// merge or go.
namespace vh::slope {

struct SlopeProblem;

// A new point at the world position in the first free slot (the table grows when none is free), its page
// position cached; the problem is marked modified. The 0-based slot, or -1 after "Not enough memory
// available.".
int AddPoint(SlopeProblem& problem, double x, double y);

// The 0-based slot of the corner node of the imported mesh nearest the world position on the page,
// strictly within the pick distance (of equal distances the first met, element by element), or -1. The
// pointer moves onto it.
int FindNearestMeshNode(const SlopeProblem& problem, double x, double y);

// The point whose page position is nearest the world position, strictly within the pick distance; 0 for
// none.
int FindPointNear(const SlopeProblem& problem, double x, double y);

// Merges coincident points (within the point tolerances, inclusive): each used point of slots first..last
// (0-based) against those of first2..last2; of two coincident points the one in the later slot goes and
// its references name the earlier one, which keeps its own coordinates. Free slots at the end are
// dropped. 1.
int RemoveDuplicatePoints(SlopeProblem& problem, int first, int last, int first2, int last2);

// Every reference to point `from` (lists, anchors, slip corners with the radius's two top corners, the
// axis point) names `to` instead. 1.
int RenumberPointReferences(SlopeProblem& problem, int from, int to);

// Every reference to a point that is not there is taken out: lists close up, and a holder left without
// the points it needs goes (a soil line stays with an empty list; slip definitions lose all their corners
// and increments; a piezometric line that goes is no soil's any more). 1.
int PurgeMissingPointReferences(SlopeProblem& problem);

}  // namespace vh::slope
