#pragma once
// What the slope CONTOUR program adds to the one open sequence (contourcore/opensequence): the data file
// with the factor-of-safety, slice-force and probability files beside it, a page fitted to the problem's
// points, the method viewed first, and its own messages and their order.
#include "contourcore/problem/result_problem.h"
#include "slope/contour/shell/slope_drawing_sections.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

// Empties the shared display state (page, zoom, sketch, texts, pictures, axes, view flags, with the user's
// defaults) before a problem is opened into it, the data-file path and the shell's open and watch flags
// kept. 1, or -1 when the reset failed.
int ResetBeforeSlopeOpen(vh::contourcore::ResultProblem& shared);

// Opens the problem of the data-file path (g_dataFilePath) into `problem` and the shared display state
// `shared` (the program's, the one ResetResultProblem resets) through the one open sequence; the factor
// contours the drawing file kept wait in `stored` until the results are loaded. readOwnDrawingFile is the
// Open dialog's check box. 1 when the problem is shown; 0 after the message of a failure (the caller empties
// the problem); -1 when a reset failed.
int OpenSlopeResultProblem(vh::contourcore::ResultProblem& shared, SlopeResultProblem& problem,
                           StoredFactorContours& stored, bool readOwnDrawingFile);

}  // namespace vh::slope
