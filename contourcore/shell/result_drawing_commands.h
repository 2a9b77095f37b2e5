#pragma once
// The drawing's own objects in a CONTOUR program: the Sketch menu's texts, lines, circles, arcs and axes,
// Modify Text, the imported pictures and Modify Objects, under the CONTOUR programs' command and mode
// numbers.

namespace vh::contourcore {

// Registers the tools of their mouse modes (with their prompts and cursors), the Modify Objects side that
// the CONTOUR programs give the shared code (no mesh of its own; its undo copy and dialog), and the axes
// commands' numbers. Every CONTOUR program registers them at start-up.
void RegisterResultDrawingTools();

// Routes a sketch, axes, picture or Modify Objects command; false for any other command.
bool RouteResultDrawingCommand(int commandId);

}  // namespace vh::contourcore
