#pragma once
// The Draw Multiple Elements dialog of the region mesher: the pattern, the counts and size ratios of two
// sides and the element properties, with a preview (Apply) and a confirmation for large meshes.
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kRegionMeshDialog = 101;

vh::LRESULT RegionMeshDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// Runs the dialog for the region just closed by the corner clicks. 1 when the mesh was made.
int RunRegionMeshDialog();

}  // namespace vh::definecore
