#pragma once
// The geometry-shaped product's mouse tools: Draw Points puts a point where the user clicks, Draw
// Polylines runs a polyline through the points clicked one after another and ends it with the mode. A
// click within the picking tolerance of a point takes that point instead of making another.
namespace vh::geometryfixture {

constexpr int kModeDrawPoints = 2;
// A polyline tool: the view keeps the mouse capture between its clicks.
constexpr int kModeDrawPolyline = 101;

// The prompts of the two modes.
constexpr int kPromptDrawPoints = 1601;
constexpr int kPromptDrawPolyline = 1602;

// The point at (x, y): one in use within the picking tolerance, else a new one in the first free slot.
// Its number; 0 when the table holds no more.
int PointAt(float x, float y);

// Registers both tools over the product's mode table.
void RegisterGeometryTools();

}  // namespace vh::geometryfixture
