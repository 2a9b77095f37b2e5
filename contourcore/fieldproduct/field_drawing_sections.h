#pragma once
// The drawing-file sections of the CONTOUR programs with node fields: CONTOUR with its quantity and step
// and, from version 4.0, its colours and contour labels; the water-table and flux labels, VECTOR, MATERIAL,
// FLOWPATH; five label sizes. A product with node fields keeps them (FieldResultProductTraits) or wraps
// its own around them; the stored labels they read are put on the lines and sections once these are
// loaded.
#include <memory>

#include "contourcore/drawingfile/result_drawing_file.h"

namespace vh::framework {
class DrawingOutput;
}  // namespace vh::framework

namespace vh::contourcore {

std::unique_ptr<ResultDrawingSections> MakeFieldDrawingSections();

// The CONTOUR section (levels, quantity, step, colours) and CONVALUES (the labelled contour segments), for
// a product whose file has them without the others.
bool WriteContourSection(vh::framework::DrawingOutput& out);
bool WriteContourLabelSection(vh::framework::DrawingOutput& out);

// The stored labels put on what has been loaded, each list emptied once applied: contour labels on the
// contour lines, water-table labels on the lines of the selected steps (the file names a line by its
// step's number; a step not selected has no line), flux labels on the flux sections. Entries naming a
// level, step, section or segment that does not exist are passed over.
void ApplyStoredContourLabels();
void ApplyStoredWaterTableLabels();
void ApplyStoredFluxLabels();

}  // namespace vh::contourcore
