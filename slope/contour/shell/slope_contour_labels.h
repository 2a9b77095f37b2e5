#pragma once
// The labels of the slope CONTOUR program: the captions a user may rename, the project label's eleven
// fields (the method the view shows), the soil-property label with its soil pick, and the probability label,
// with the tabs of Sketch Text that place them.
#include <vector>

#include "framework/labels/project_label.h"

namespace vh::slope {

class SlopeContourTraits;

void InstallSlopeContourLabels(SlopeContourTraits& traits);

// The project label's fields and separator of the program, installed again by every problem reset.
vh::framework::ProjectLabelFieldSource SlopeContourProjectFields();

// The ids of the captions a user may rename by their drawing-file positions: the DEFINE program's
// positions, each holding this program's caption of the same meaning, and the probability label's after.
const std::vector<unsigned>& SlopeContourCustomisableLabelIds();

}  // namespace vh::slope
