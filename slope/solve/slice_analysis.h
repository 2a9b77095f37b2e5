#pragma once
// The analysis of every slice of a trial surface: weight, base, pore pressure, strength and the
// coefficients of the methods, after the surface-wide water and point-load terms.
#include <vector>

#include "slope/solve/base_stress_source.h"
#include "slope/solve/pore_pressure_source.h"
#include "slope/solve/slice_base_geometry.h"
#include "slope/solve/slice_loads.h"
#include "slope/solve/slice_state.h"
#include "slope/solve/surface_work.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

// What the analysis of a surface leaves: one state per slice, the driving sums, and the copy of the sums
// taken after the surface-wide terms (from which later iterations rebuild them).
struct SurfaceAnalysis {
    std::vector<SliceState> slices;
    SurfaceSums sums, surfaceWideSums;
    EndWaterForces water;
    PointLoadSums pointLoads;
    SideBaseY side;  // the base y of the last slice's right side
};

struct SliceAnalysisInput {
    const SlopeSolverProblem& problem;
    const TrialSurface& surface;
    const SurfaceWork& work;
    PorePressureSource* source = nullptr;
    float headOffset = 0;  // a Monte Carlo trial's sampled head offset
    // The finite-element stress method: where a strength depends on the normal stress, the stress field's
    // normal force stands in for the Ordinary one.
    BaseStressSource* stresses = nullptr;
};

// The slice `index` of the layout: kSliceDone, or kSliceUnanalysable (the base angle, the modifier, the
// strength function or the moment axis make the slice impossible to analyse).
int AnalyseSlice(const SliceAnalysisInput& in, SurfaceAnalysis& out, std::size_t index);

// Every slice of the layout after the end water forces and (except for the finite-element stress method)
// the point loads over the surface. kSliceDone or kSliceUnanalysable; the slice tables take as many
// slices as the layout has.
int AnalyseSurfaceSlices(const SliceAnalysisInput& in, SurfaceAnalysis& out);

// A surface one of whose slices could not be analysed: it gets 995 like a surface without a solution, and
// is counted, and the search goes on.
void MarkUnanalysableSurface(SlopeSolverProblem& problem, TrialSurface& surface);

}  // namespace vh::slope
