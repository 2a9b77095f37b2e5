#pragma once
// The Flux Labels tool: a click beside a flux section shows the section's total flux on the segment at
// the point nearest the click; a click on a shown label hides it, a click elsewhere on a labelled segment
// moves its label there.
#include <string>

#include "platform/gdi/device_context.h"

namespace vh::contourcore {

// The pick of the flux sections of the results: -1 when no section is in use (section and segment
// untouched); 0 when no segment's perpendicular foot lies on it within 20 page units of the point; 1 when
// one does: (x, y) moves onto that foot and the cursor with it. section and segment are 0-based slots.
int FindNearestFluxSectionSegment(double* x, double* y, int* section, int* segment);

// The label text of a section's total flux: "  %1.4e  ".
std::string FluxLabelText(float totalFlux);

// The world box (x min, y min, x max, y max) of the label of a segment at its label position, as the
// drawing places it centred there and turned with the segment: the reach of half its width along the
// segment and half its height across. False for a slot the table does not have.
bool GetFluxLabelBox(int section, int segment, float box[4]);

// The device rectangle covering the label of the segment (0-based slots) at its current position and at
// an old one. False for a slot the table does not have.
bool GetFluxLabelRect(int section, int segment, float oldX, float oldY, vh::Rect* rect);

// The click of the Flux Labels mode at a world point: 0 when there are no flux sections (the caller ends
// the mode); else 1, with the label shown, moved or hidden and its old and new areas repainted, or
// nothing changed when no section is near.
int ToggleFluxLabelAtPoint(double x, double y);

}  // namespace vh::contourcore
