#pragma once
// The contours of the drawing built again from the loaded step after what they are drawn from changed:
// the shown materials, or the contour lines or shading switched on before any were generated. The node
// values come from the running program (its product traits).
namespace vh::contourcore {

struct ContourSettings;
struct ResultProblem;

// A product's node values of contour quantity `index` of the problem's loaded step, with their range; 0
// when no node takes one.
using StepNodeValues = int (*)(ResultProblem& problem, int index, bool infiniteElementsShown, float& min,
                               float& max);

// The contours of the problem's loaded step for the settings' quantity and levels. A quantity no node
// takes leaves no lines or bands of another behind and counts as built: 1, or 0 when memory ran short.
int GenerateStepContours(ResultProblem& problem, StepNodeValues nodeValues);

// The contours of the current quantity with the current levels. 1 when built (or nothing to build), 0
// when no node value could be computed or memory ran short.
int GenerateContoursOfCurrentQuantity();

// The node values of another quantity than the settings' (the Draw Contours dialog's working choice):
// 1 with their range, 0 when no node took a value. The settings keep their quantity.
int ComputeNodeValuesOfQuantity(int quantity, float& min, float& max);

// As above with the levels chosen afresh for the new data range; nothing while no levels are defined.
int RegenerateContoursWithDefaultLevels();
// The levels (count, first, increment, shades) chosen afresh for the data range the last generation
// found; nothing is generated.
void ChooseLevelsForDataRange();
// The same for settings of one's own (a dialog's working copy) from their data range.
void ChooseLevelsForDataRange(ContourSettings& settings);

}  // namespace vh::contourcore
