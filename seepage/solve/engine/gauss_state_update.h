#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// Bringing the integration-point state to the final heads of a solved step.

// After a steady-state analysis: water content and slope at the stored pressure of every point.
// Returns 1.
int ComputeSteadyGaussPointWaterContents(const SeepageJob& job);

// After a written transient or coupled step: conductivity, pressure, water content and slope of every
// point from the current heads. Returns 1, or 0 after a message.
int RefreshGaussPointState(const SeepageJob& job);

// Water content and slope of point g of element slot e at the current pressure (a chord to the previous
// pressure when they differ by more than 1 %). Returns unit weight of water times the slope, or -1.0
// after message 1156.
float RefreshGaussPointWaterContent(const SeepageJob& job, const float* n, int e, int g);

}  // namespace vh::seepage
