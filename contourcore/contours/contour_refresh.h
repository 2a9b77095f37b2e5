#pragma once
// The contours of the drawing built again from the loaded step after what they are drawn from changed:
// the shown materials, or the contour lines or shading switched on before any were generated. The node
// values come from the running program (its product traits).
namespace vh::contourcore {

// The contours of the current quantity with the current levels. 1 when built (or nothing to build), 0
// when no node value could be computed or memory ran short.
int GenerateContoursOfCurrentQuantity();

// The node values of another quantity than the settings' (the Draw Contours dialog's working choice):
// 1 with their range, 0 when no node took a value. The settings keep their quantity.
int ComputeNodeValuesOfQuantity(int quantity, float& min, float& max);

// As above with the levels chosen afresh for the new data range; nothing while no levels are defined.
int RegenerateContoursWithDefaultLevels();

}  // namespace vh::contourcore
