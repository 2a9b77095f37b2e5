#pragma once
#include "fe/scalar_integration.h"
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// The 8 x 8 conductivity and storage matrices of one element, and the integration-point state they keep.

// K and M (8 x 8 each) of element slot e. Source 0 evaluates the material functions at the pressures of
// the current heads and updates the integration-point state; any other source uses the stored state.
// Returns 1, or 0 after a message (area error, missing water-content function).
int ComputeSeepageElementMatrices(const SeepageJob& job, int e, float* k, float* m, int source);
// The same without the area error's message, which ReportSeepageElementFailure gives. It writes only the
// element's own state, so several elements may be integrated at once; the material functions' own messages
// (a missing water-content function, in a run that changes in time) still come from inside.
vh::fe::IntegrationResult IntegrateSeepageElement(const SeepageJob& job, int e, float* k, float* m,
                                                  int source);
void ReportSeepageElementFailure(const SeepageJob& job, int e, vh::fe::IntegrationResult result);

// The conductivity tensor (2 x 2) of point g of element slot e from the conductivity function, with the
// change against the previous iteration bounded; stores the conductivity and pressure. Returns 1.
int UpdateGaussPointConductivity(const SeepageJob& job, float* tensor, const float* n, int e, int g);

// Unit weight of water times the slope of the water-content function at point g, storing the water
// content and slope; -1.0 after message 1156 when the material has no water-content function.
float UpdateGaussPointWaterContent(const SeepageJob& job, const float* n, int e, int g);

}  // namespace vh::seepage
