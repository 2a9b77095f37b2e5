#pragma once
// The node-field parts of a CONTOUR program's open, over the one open sequence
// (contourcore/opensequence): the data file read by the product's loader, a page fitted to the mesh when no
// DEFINE drawing file gives it, then the integration-point areas, the chosen steps' results, the contours of
// a single step and the labels the drawing file kept for them.
namespace vh::contourcore {

struct ResultProblem;
class ResultProblemLoader;

// A reset after a failed step of an open: the problem emptied, with the user's defaults, but still named
// by its data file and keeping the chosen steps, the analysis read with them and the shell's flags. 1, or
// -1 when the reset failed.
int ResetResultProblemKeepingSelection(ResultProblem& problem);

// The drawing of a problem that has no DEFINE drawing file: the built-in view font and label sizes, and a
// page fitted to the used nodes in the engineering units the product reads from the problem (for the
// seepage product those its unit weight of water suggests). 0 when the
// problem has no node (nothing fitted), else 1.
int GenerateResultDrawingSettings(const ResultProblem& problem);

// Opens the problem of the data-file path (g_dataFilePath) with the steps chosen in `problem.steps`.
// `problem` is the program's problem, the one ResetResultProblem resets; readOwnDrawingFile is the Open
// dialog's check box. 1 when the problem is shown; 0 after the message of a failure (the problem emptied,
// or filled as far as a step's loader got); -1 when a reset failed.
int OpenResultProblem(ResultProblem& problem, ResultProblemLoader& loader, bool readOwnDrawingFile);

// What the open sequence does with the flow paths the drawing file kept, once the results are loaded:
// traced again from their start points. Until a program installs the tracing, they stay untraced.
void SetStoredFlowPathsRetrace(void (*retrace)(ResultProblem& problem));

}  // namespace vh::contourcore
