#pragma once
#include "seepage/solve/engine/seepage_job.h"

namespace vh::seepage {
// Integration-point numbering across the mesh, per-point material tensors, averaging onto nodes and the
// initial water table.

// Fills job.run.gaussOffsets (first point of every element) and gaussPointTotal.
void ComputeGaussPointOffsets(const SeepageJob& job);

// The conductivity tensor (2 x 2, row-major) of point p of element slot e from the stored conductivity.
// Returns 1.
int ComputeConductivityTensor(const SeepageJob& job, float* tensor, int e, int p);

// Unit weight of water times the stored slope of the water-content function (at least 1e-25).
float ComputeStorageCoefficient(const SeepageJob& job, int e, int p);

// Averages job.run.gaussPointValues over the active elements around each node into nodalValues
// (one per node); nodes that no active element reaches keep their value. Returns 1, or 0 after 1138.
int AverageGaussValuesToNodes(const SeepageJob& job, float* nodalValues);

// The elevation of the initial water table at x. Returns 1, or 0 after message 1083 when the points are
// not in ascending x or the segment at x is vertical.
int InterpolateWaterTable(const SeepageJob& job, float x, float& y);

}  // namespace vh::seepage
