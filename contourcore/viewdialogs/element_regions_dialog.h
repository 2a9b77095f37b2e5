#pragma once
// View / Element Regions: the materials whose elements are contoured and drawn with results, and whether
// infinite elements take part. OK reads the loaded step again and rebuilds the contours.
#include "platform/ui/dialog.h"

namespace vh::contourcore {

constexpr int IDD_ELEMENT_REGIONS = 2037;
constexpr int IDC_REGIONS_INFINITE = 645;
constexpr int IDC_REGIONS_MATERIALS = 691;

vh::LRESULT ElementRegionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// OK (IDOK) when the choice was taken and the results read again; 0 after Cancel or a failed load (the
// loader has shown its message).
int RunElementRegionsDialog(vh::Window* owner);

}  // namespace vh::contourcore
