#pragma once
// The sections of the stress CONTOUR drawing file that are the product's: the yield colour after VIEW,
// four label sizes (node and element numbers, contour labels, axes), CONTOUR and CONVALUES as the field
// programs write them, VECTOR as the displacement is drawn and MATERIAL; no water-table or flux labels
// and no flow paths.
#include <memory>

#include "contourcore/drawingfile/result_drawing_file.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

std::unique_ptr<vh::contourcore::ResultDrawingSections> MakeStressDrawingSections(StressResultTables& tables);

}  // namespace vh::stress
