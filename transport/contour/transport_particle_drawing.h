#pragma once
// The particle display's own layers: the bands shaded between two particles' paths, under the shared
// drawing, and the paths with their first and current points over it. The same drawing serves the view,
// printing and metafiles.
#include "platform/gdi/device_context.h"
#include "transport/contour/transport_display.h"

namespace vh::transport {

// The symbol size of the drawing at zoom `zoom`: 7 page units times the zoom, 5 to 15.
int TransportSymbolSize(float zoom);

// Each band as one polygon: the first particle's points in order, then the second's in reverse; a solid
// fill of the shading colour without an outline (hatched on a two-colour device). clip in page units;
// pageFlag as for WorldToPage. Nothing unless particle shading is shown.
void DrawParticleShading(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag,
                         const TransportDisplay& display, bool shown);

// Each path joined point to point, its first and last points (start and current position) marked by an
// ellipse of the symbol size; the path of particle `highlighted` (from 1; 0 none), the one Draw Particle
// Shading picked first, in a wide pen of the selection colour. Nothing unless particle paths are shown.
void DrawParticlePaths(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag,
                       const TransportDisplay& display, bool shown, int highlighted = 0);

}  // namespace vh::transport
