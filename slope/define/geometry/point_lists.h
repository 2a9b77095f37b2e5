#pragma once
// The editing of point lists that the drawing modes share: a point put into a segment of every list
// that runs along it, the segment of a list nearest a click, the marks that tell which points a list or a
// soil boundary holds, and the removal of the marked points that a cancelled drawing created.
#include <vector>

#include "platform/gdi/geometry.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

// Puts `number` between the first adjacent `first`, `second` of the list. False, with the list as it was,
// for a list of fewer than two or of 50 points, or without that pair in that order.
bool InsertPointBetween(PointList& list, int first, int second, int number);

// Inserts `number` into every list of the table that has the segment first-second in that direction.
template <class Table>
void InsertPointIntoEveryList(Table& table, int first, int second, int number) {
    for (auto& record : table.Slots())
        if (record.number != 0) InsertPointBetween(record.points, first, second, number);
}

// The index k of the list's segment (points k, k+1) whose perpendicular foot lies on it nearest the
// world point, within the square of the pick radius halved; the point and the pointer move onto the foot.
// -1 for none (the point stays). The list ends at its first 0 or at a point that is not there.
int SnapToNearestSegment(const SlopeProblem& problem, double& x, double& y, const PointList& list);

// Sets the mark of each listed point that is there and returns the page box the points cover.
vh::Rect HighlightPoints(SlopeProblem& problem, const std::int32_t* numbers, int count, std::uint8_t value);

// The points of soil n's boundary (line n, then line n + 1 when the table has that slot); mode 1 marks
// line n's points, 0 clears them, other modes leave them.
std::vector<int> MarkSoilBoundaryPoints(SlopeProblem& problem, int soil, int mode);

// Frees every marked point and takes the references to it out of every list; the free slots at the end
// of the table go. 1.
int DeleteMarkedPoints(SlopeProblem& problem);

}  // namespace vh::slope
