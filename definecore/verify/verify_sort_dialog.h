#pragma once
// The Verify/Sort Data dialog: the mesh sorted in the chosen direction and then verified by the
// product, line by line into a log the user can stop at any point. The dialog may be resized; the log
// grows with it.
#include "definecore/verify/verify_run.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int IDD_VERIFY_SORT = 3079;
constexpr int IDC_VERIFY_SORT_DIRECTION = 1060;
constexpr int IDC_VERIFY_SORT_LABEL = 3132;
constexpr int IDC_VERIFY_LOG = 240;
constexpr int IDC_VERIFY_START = 580;
constexpr int IDC_VERIFY_STOP = 583;
constexpr int IDC_VERIFY_DONE = 1;

// What the dialog is opened with: its initialisation parameter points to it.
struct VerifySortRequest {
    ProblemVerifier verifier = nullptr;
};

// Runs the dialog modally over the owner with the product's verification.
int RunVerifySortDialog(vh::Window* owner, ProblemVerifier verifier);

vh::LRESULT VerifySortDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::definecore
