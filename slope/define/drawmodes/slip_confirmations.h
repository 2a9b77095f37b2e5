#pragma once
// The questions the slip-definition drawing asks before it makes what may not be meant: a grid or block
// of one point, and a radius region of many divisions.
namespace vh::slope {

// Mode 102 (the slip grid) asks about the grid, any other mode about the block. True on OK.
bool ConfirmSinglePointGridOrBlock(int currentMode);
// The number of divisions being entered, and the radius lines they make. True on OK.
bool ConfirmRadiusDivisions(int divisions);

}  // namespace vh::slope
