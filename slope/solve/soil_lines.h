#pragma once
// The polyline steps after a read: point numbers become coordinates, empty slots repeat the last point,
// each soil line is completed along the line above it, and every line is extended beyond the ground
// line's ends.
#include <vector>

#include "slope/solve/solver_problem.h"

namespace vh::slope {

// Slots 1..50 hold point numbers (as read) on entry and the points' coordinates on return.
void LookUpLinePoints(const SlopeSolverProblem& problem, PolylineSlots& line);

// Fills the empty slots 2..50 with the point before them.
void RepeatLastLinePoint(PolylineSlots& line);

// Completes soil lines 2..n against the line above each (line 1 is the ground line, already complete).
void CompleteSoilLines(std::vector<PolylineSlots>& soilLines);

// Slot 0 = (slot 1 x - width, slot 1 y), slot 51 = (slot 50 x + width, slot 50 y).
void ExtendLine(PolylineSlots& line, float width);

// Runs every step on the soil lines, piezometric lines, pressure contours and the tension crack line.
void PrepareProblemPolylines(SlopeSolverProblem& problem);

}  // namespace vh::slope
