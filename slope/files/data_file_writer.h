#pragma once
// Writing a slope problem as the slope data file (.brv) that the solver and the CONTOUR program read.
#include "slope/files/slope_problem.h"

namespace vh::framework {
class FileWriter;
}

namespace vh::slope {

// Writes every section in the layout's order. 1 when every line was written, 0 after the first that
// failed (the line writer has reported it). The slip-surface limits written are the markers' current
// positions, which become the problem's stored limits; nothing else of the problem changes. Fully
// specified slip surfaces and anchors are numbered 1, 2, ... in the file; a piezometric line is written
// through the soils that use it. The caller releases the writer.
int WriteSlopeDataFile(vh::framework::FileWriter& file, SlopeProblem& problem);

}  // namespace vh::slope
