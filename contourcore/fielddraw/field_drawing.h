#pragma once
// The drawing of a field CONTOUR program's results: pictures, contour shading, elements, boundary edges,
// nodes with their boundary symbols, sketch objects, vectors, flow paths, contour lines and labels with
// the freeze-thaw line, flux sections and their labels, axes, the infinite-element pole, pictures in front
// and the selection feedback, in that order. The same drawing serves the view, printing and metafiles.
#include "contourcore/fieldtables/field_records.h"
#include "platform/gdi/device_context.h"

namespace vh::contourcore {

// clip is in page units; pageFlag 1 on the screen (the scroll position applied), 0 for printing and
// metafiles. Changes nothing but the nodes' cached page positions and the flux labels' boxes.
void DrawFieldResults(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag);

// The element vectors: an arrow at every shown element's centroid, as long against the largest vector's
// chosen length as its magnitude is against the largest magnitude. Nothing unless vectors are shown and
// loaded and the largest magnitude is above 0.
void DrawThermalVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag);

// One vector: its tail `offset` from the point along the angle (degrees), its shaft `length` long, its
// head a filled triangle of the tip and two points a third of the length back, 15 degrees either side.
void DrawVectorArrow(vh::DeviceContext& dc, vh::Point at, double degrees, int length, int offset);

// The cells of an element's integration regions (rule 3, 4 or 9; 0 cells for another), each as up to four
// points of its region outline (indices into IntegrationRegionOutline), in the order the information view
// numbers the regions from 1.
int RegionCells(int order, int cells[9][4], int& cornersPerCell);

}  // namespace vh::contourcore
