#pragma once
// The Flux Labels tool of the CONTOUR programs with node fields: a click beside a flux section shows the
// section's total flux on the segment at the point nearest the click; a click on a shown label hides it, a
// click elsewhere on a labelled segment moves its label there.
namespace vh::contourcore {

// The pick of the flux sections of the results: -1 when no section is in use (section and segment
// untouched); 0 when no segment's perpendicular foot lies on it within 20 page units of the point; 1 when
// one does: (x, y) moves onto that foot and the cursor with it. section and segment are 0-based slots.
int FindNearestFluxSectionSegment(double* x, double* y, int* section, int* segment);

// The click of the Flux Labels mode at a world point: 0 when there are no flux sections (the caller ends
// the mode); else 1, with the label shown, moved or hidden and its old and new areas repainted, or
// nothing changed when no section is near.
int ToggleFluxLabelAtPoint(double x, double y);

// The mode's tool, and Draw / Flux Labels choosing it with the flux sections shown.
void RegisterFluxLabelTool();
void ChooseFluxLabelsMode();

}  // namespace vh::contourcore
