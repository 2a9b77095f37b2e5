#pragma once
// The sections of the transport CONTOUR drawing file that are the product's: those of the field programs
// (contour, labels, vectors, materials) without their flow paths, and the particle shading: the bands'
// particle pairs and their colour.
#include <memory>

#include "contourcore/drawingfile/result_drawing_file.h"
#include "transport/contour/transport_display.h"

namespace vh::transport {

std::unique_ptr<vh::contourcore::ResultDrawingSections> MakeTransportDrawingSections(
    TransportDisplay& display);

}  // namespace vh::transport
