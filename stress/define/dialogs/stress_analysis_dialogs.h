#pragma once
// KeyIn / Analysis Control and KeyIn / Convergence of the stress problem the program holds.
#include "platform/ui/dialog.h"

namespace vh::stress {

constexpr int kAnalysisControlDialog = 3051;
constexpr int kConvergenceDialog = 3055;

// Controls of the Analysis Control dialog: the type and view radio buttons are their ids (360-364).
constexpr int IDC_FILL_GROUP = 272;
constexpr int IDC_ADJUST_FILL = 1071;
// Controls of the Convergence dialog.
constexpr int IDC_MAX_ITERATIONS = 370;
constexpr int IDC_DISPLACEMENT_NORM = 1071;
constexpr int IDC_UNBALANCED_LOAD_NORM = 1072;
constexpr int IDC_DISPLACEMENT_TOLERANCE = 3110;
constexpr int IDC_UNBALANCED_LOAD_TOLERANCE = 3111;

constexpr int kNoToleranceMessage = 61208;

// The type, the view and the adjust-fill flag; a type changed brings the materials in line with it
// (message 61210 when one changed). Fill is adjusted in load/deformation only: another type unchecks
// and greys it.
vh::LRESULT StressAnalysisControlDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                         vh::LPARAM lParam);
int RunStressAnalysisControlDialog(vh::Window* owner);

// The iteration limit (an integer above 0) and the two tests, at least one on, each with its tolerance in
// percent (a real from 0) while it is on.
vh::LRESULT StressConvergenceDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam);
int RunStressConvergenceDialog(vh::Window* owner);

}  // namespace vh::stress
