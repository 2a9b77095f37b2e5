#pragma once
// The trial surfaces a data file defines, in the order of the search: grid centres row by row with their
// radii innermost, or the fully specified or block surfaces in turn; and the chain that takes one of them
// to its slices and loads.
#include "slope/solve/ground_intersection.h"
#include "slope/solve/solver_messages.h"
#include "slope/solve/surface_work.h"
#include "slope/solve/trial_surface.h"

namespace vh::slope {

// The radii about a grid centre by the arrangement of the four radius corners (one point, two points, or
// radius lines between the top and bottom sides). Returns how many circles the centre has; an arrangement
// that is none of these leaves zero radii, so every circle of the centre is rejected.
int ComputeRadii(const RadiusLines& lines, const Point2& centre, std::vector<float>& radii);

// The block surfaces: every combination of a left-block point and angle with a right-block point and
// angle, projected to the ground at both ends (4 points each, in problem.blockBases).
void GenerateBlockSurfaces(SlopeSolverProblem& problem);

// Ground crossings, projections and crack, end checks, slice sides and slices and, for the limit-
// equilibrium methods, the anchor and pressure-boundary loads. 1, with surface.code 0 when the surface
// can be analysed or its rejection code; 0 after a message on failure.
int PrepareTrialSurface(const SlopeSolverProblem& problem, TrialSurface& surface, SurfaceWork& work,
                        SlopeMessageSink& messages);

// The grid centre of row i and column j (both from 1).
Point2 GridCentre(const SlipGrid& grid, int row, int column);

// Calls visit(surface) for each trial surface in the order of the search, with its kind, slip number,
// centre, radius and axis set. Stops when visit returns false; returns whether every surface was visited.
template <typename Visit>
bool ForEachTrialSurface(const SlopeSolverProblem& problem, SurfaceWork& work, Visit&& visit) {
    TrialSurface surface;
    int slip = 0;
    if (problem.slipOption == 1) {
        const SlipGrid& g = problem.grid;
        for (int row = 1; row <= g.yIncrements + 1; ++row) {
            for (int column = 1; column <= g.xIncrements + 1; ++column) {
                const Point2 centre = GridCentre(g, row, column);
                const int radii = ComputeRadii(problem.radius, centre, work.radii);
                for (int k = 0; k < radii; ++k) {
                    surface = TrialSurface{};
                    surface.kind = SurfaceKind::Circle;
                    surface.slipNumber = ++slip;
                    surface.centre = centre;
                    surface.radius = work.radii[static_cast<std::size_t>(k)];
                    surface.axis = problem.axisDefined ? problem.axis : centre;
                    if (!visit(surface)) return false;
                }
            }
        }
        return true;
    }
    const bool specified = problem.slipOption == 2;
    const auto& polylines = specified ? problem.slipSurfaces : problem.blockBases;
    for (const PolylineSlots& line : polylines) {
        surface = TrialSurface{};
        surface.kind = SurfaceKind::Polyline;
        surface.slipNumber = ++slip;
        surface.polyline = line.data();
        surface.polylineCount = specified ? kMostLinePoints : 4;
        surface.fullySpecified = specified;
        surface.axis = problem.axis;
        ComputeSurfaceCentre(problem, surface, work);
        if (!visit(surface)) return false;
    }
    return true;
}

}  // namespace vh::slope
