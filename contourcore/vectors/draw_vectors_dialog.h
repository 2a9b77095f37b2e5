#pragma once
// Draw / Vectors: the largest vector of the loaded step and the length it is drawn on paper, in inches or
// millimetres, or the magnification of its natural length that gives that length.
#include "platform/ui/dialog.h"

namespace vh::contourcore {

constexpr int IDD_DRAW_VECTORS = 2041;
constexpr int IDC_VECTORS_MAXIMUM = 640;
constexpr int IDC_VECTORS_INCHES = 676;
constexpr int IDC_VECTORS_MILLIMETRES = 677;
constexpr int IDC_VECTORS_LENGTH = 740;
constexpr int IDC_VECTORS_MAGNIFICATION = 741;

vh::LRESULT DrawVectorsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// OK (IDOK) with the vector settings changed, or 0 (also when no material is contoured). A product whose
// dialog has controls of its own runs it by its own procedure, which passes the shared messages on to
// DrawVectorsDlgProc.
int RunDrawVectorsDialog(vh::Window* owner, vh::DialogProc proc = DrawVectorsDlgProc);

}  // namespace vh::contourcore
