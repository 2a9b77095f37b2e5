#pragma once
// What the zoom bar's percentage box and the grid bar's spacing fields do with the text typed into
// them. The bars' controls call these; the texts they show come from here too.
#include <string>

namespace vh::framework {

// "Whole Page" and "All Objects" (exactly, case-sensitive) run Zoom Page and Zoom Objects; any other text
// is a percentage read as far as it is a number ("150", "150%"). A percentage whose nearest whole number
// differs from the current one zooms about the centre of the view; one that is not above 0 changes
// nothing. Returns the box's new text.
std::string ApplyZoomText(const std::string& text);
// The current zoom as the box shows it ("150%").
std::string ZoomBarText();

// A spacing typed into the X or Y field: the other follows through the scales so that the grid cells
// stay square on paper. A value equal to the current one, or not above 0, changes nothing.
void SetGridSpacingX(double x);
void SetGridSpacingY(double y);
// The spin buttons: a negative step (the upper arrow) doubles both spacings, any other halves them.
void StepGridSpacing(int step);
// A spacing as its field shows it ("%1.5g").
std::string GridSpacingText(int axis);

}  // namespace vh::framework
