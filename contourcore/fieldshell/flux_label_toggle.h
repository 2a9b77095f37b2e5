#pragma once
// The labels of the flux sections' total fluxes: their text, and the boxes they cover where the drawing
// places them (the Flux Labels tool of the field layer moves, shows and hides them).
#include <string>

#include "platform/gdi/device_context.h"

namespace vh::contourcore {

// The label text of a section's total flux: "  %1.4e  ".
std::string FluxLabelText(float totalFlux);

// The world box (x min, y min, x max, y max) of the label of a segment at its label position, as the
// drawing places it centred there and turned with the segment: the reach of half its width along the
// segment and half its height across. False for a slot the table does not have.
bool GetFluxLabelBox(int section, int segment, float box[4]);

// The device rectangle covering the label of the segment (0-based slots) at its current position and at
// an old one. False for a slot the table does not have.
bool GetFluxLabelRect(int section, int segment, float oldX, float oldY, vh::Rect* rect);

}  // namespace vh::contourcore
