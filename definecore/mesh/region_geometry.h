#pragma once
// The geometry of the region mesher: points along a graded side and the crossing of a row line with a
// column line.

namespace vh::definecore {

struct MeshPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The point a fraction t of the way from `from` to `to`, each coordinate start + (end - start) x t in
// single precision.
MeshPoint InterpolatePoint(MeshPoint from, MeshPoint to, float t);

// The fraction of the way along a side of `divisions` elements at which node k lies, for r = 1 / the size
// ratio of the side: the element lengths grow in arithmetic progression from the side's start, the last
// being 1 / r times the first. 0 at k = 0, 1 at k = divisions.
float SpacingFractionOf(int divisions, int k, float r);

// The point of node k on the side from `from` to `to`.
MeshPoint SpacingFraction(MeshPoint from, MeshPoint to, int divisions, int k, float r);

// The crossing of line 1 (start1 to end1) with line 2 (start2 to end2), in double precision from the
// parametric form of both lines, so that steep and far-off lines keep their digits. False when the lines
// are parallel within the precision of their single-precision ends (or one has no length).
bool IntersectLines(MeshPoint start1, MeshPoint end1, MeshPoint start2, MeshPoint end2, MeshPoint* crossing);

}  // namespace vh::definecore
