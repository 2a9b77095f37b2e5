#pragma once
// Set/Zoom: the zoom as 50, 100, 150 or 200 % or any percentage typed in, up to the page's maximum.
#include "platform/ui/dialog.h"

namespace vh::framework {

constexpr int IDD_ZOOM = 3083;
constexpr int IDC_ZOOM_50 = 221;
constexpr int IDC_ZOOM_100 = 222;
constexpr int IDC_ZOOM_150 = 223;
constexpr int IDC_ZOOM_200 = 224;
constexpr int IDC_ZOOM_SPECIFIED = 330;

constexpr int kMsgNotRealAboveZero = 1052;  // "Data value must be a valid floating point number > 0."
constexpr int kMsgMaximumZoom = 1277;       // "The maximum scaling factor for this page size is "

// The radio button whose percentage equals the value exactly, 0 for none.
int ZoomRadioForPercent(double percent);

// The modal dialog's procedure; the dialog always ends with IDOK.
vh::LRESULT ZoomDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// Runs the dialog over the owner.
int RunZoomDialog(vh::Window* owner);

}  // namespace vh::framework
