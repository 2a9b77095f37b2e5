#pragma once
// What of a slope problem the view shows: whether anything shown exists, and the world rectangle it
// covers, each by the view flags (a kind not shown neither counts nor extends the rectangle).
namespace vh::slope {

struct SlopeProblem;

// True when a shown kind of object has something to draw.
bool HasSlopeModelObjects(const SlopeProblem& problem);

// 1 with out (x min, y min, x max, y max) holding everything shown, grown on each side by 20 logical
// units' worth except for the sketched axes, which stand at their own extent; 0 when nothing shown
// contributes (out untouched).
int GetSlopeModelExtents(const SlopeProblem& problem, float out[4]);

// The shared view's collector: widens box so that its own 20-unit margin lands on the rectangle
// GetSlopeModelExtents gives.
void WidenBySlopeModelExtents(const SlopeProblem& problem, float box[4]);

}  // namespace vh::slope
