#pragma once
// The displacements of the loaded step drawn over the mesh: the deformed mesh, each element's outline
// through its nodes moved by their displacements times the magnification, in red, or an arrow at every
// node of a drawn element from its place to where it moved.
#include "contourcore/problem/result_problem.h"
#include "platform/gdi/device_context.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

// At the magnification of the vectors' settings (Draw Displacement's). Nothing unless the displacement is
// shown, exactly one step is loaded and the magnification is above 0.
void DrawStressDisplacement(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag,
                            const vh::contourcore::ResultProblem& problem, const StressResultTables& tables);

// Displacement Color shading: each drawn element's deformed outline filled with its material's colour
// (light grey without a model), under the rest of the drawing. Nothing unless the shading is chosen with
// the deformed mesh, exactly one step is loaded and the magnification is above 0.
void DrawStressDisplacementShading(vh::DeviceContext& dc, int pageFlag,
                                   const vh::contourcore::ResultProblem& problem,
                                   const StressResultTables& tables, bool shadingShown);

// Widens the world box (x min, y min, x max, y max) by the deformed positions of the drawn elements' nodes.
void WidenByStressDisplacement(const vh::contourcore::ResultProblem& problem,
                               const StressResultTables& tables, float box[4]);

}  // namespace vh::stress
