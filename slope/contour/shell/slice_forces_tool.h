#pragma once
// View / Slice Forces: a click on a slice of the surface the slice forces belong to marks it in the view
// and shows its free-body diagram and force polygon in the "Slice" window, and its properties and forces
// in the modeless dialog "Free Body Diagram & Force Polygon", which copies the diagram or the list and
// prints both.
#include "platform/ui/dialog.h"
#include "slope/contour/draw/slice_force_diagram.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

constexpr int kCmdSliceForces = 156;
// Numbered apart from the shared CONTOUR modes this program uses (its contour labels take 2).
constexpr int kModeSliceForces = 15;
constexpr int IDD_SLICE_FORCES = 31408;
constexpr int kSliceListTitle = 640;
constexpr int kSliceList = 691;
constexpr int kSliceCopyDiagram = 805;
constexpr int kSliceCopyData = 806;
constexpr int kSlicePrint = 830;
constexpr int kSliceRefill = 833;

// Whether the command is offered: slice forces loaded, and a method other than the finite-element stress
// method.
bool SliceForcesOffered(const SlopeResultProblem& problem);

// The mode's tool over `problem`, which outlives it.
void RegisterSliceForcesMode(SlopeResultProblem& problem);

// The command: ends the mode when it is on; otherwise, when the viewed method has a critical surface,
// starts it with the slices shown, the forces' surface in the viewed slot and the dialog open.
void ChooseSliceForcesMode(SlopeResultProblem& problem);

// The chosen slice (1-based), 0 for none.
int SelectedSlice();

// Shows slice n, or the slice under (x, y) when n < 1: 1 when it is shown (already or now), 0 when there
// is no slice there or its diagram cannot be built (the slice shown before stays).
int SelectSliceForForces(SlopeResultProblem& problem, double x, double y, int n);

// After the viewed method changed while the tool is on: the forces' surface in the new slot and the same
// slice's diagram and list for the new method.
void FollowViewedMethod(SlopeResultProblem& problem);

// The open dialog, the "Slice" window and the diagram shown (for tests and the gallery).
vh::Dialog* SliceForcesDialog();
vh::Window* SliceWindow();
const SliceForceDiagram& ShownSliceDiagram();

}  // namespace vh::slope
