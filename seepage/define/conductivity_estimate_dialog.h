#pragma once
// Estimate Conductivity Function (dialog 3063), opened by the conductivity editor's Estimate...: the
// water-content function, the saturated conductivity and the pressure range and point count of the
// estimate, which replaces the editor's points (stored only by the editor's OK).
#include "platform/ui/dialog.h"

namespace vh::seepage {

constexpr int kConductivityEstimateDialog = 3063;

// 1 when the editor's points were replaced.
int RunConductivityEstimateDialog(vh::Window* editor);
vh::LRESULT ConductivityEstimateDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                        vh::LPARAM lParam);

}  // namespace vh::seepage
