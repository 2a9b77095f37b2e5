#pragma once
// Set/Scale: the engineering units, the horizontal and vertical scales, the problem extents the page then
// covers (typing extents gives the scales and the page origin) and the unit weight of water.
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int IDD_SCALE = 3050;
constexpr int IDC_SCALE_HORIZONTAL = 257;
constexpr int IDC_SCALE_VERTICAL = 258;
constexpr int IDC_SCALE_INCHES = 259;
constexpr int IDC_SCALE_MILLIMETRES = 260;
constexpr int IDC_SCALE_FEET = 261;
constexpr int IDC_SCALE_METRES = 262;
constexpr int IDC_SCALE_UNIT_WEIGHT = 263;
constexpr int IDC_SCALE_X_MIN = 264;
constexpr int IDC_SCALE_X_MAX = 265;
constexpr int IDC_SCALE_Y_MAX = 266;
constexpr int IDC_SCALE_Y_MIN = 267;

// The extents from the scales: from the working page origin (fromOrigin 1) or from the typed minima,
// which then give the origin (0).
void ComputeScaleExtents(vh::Window* dialog, int fromOrigin);
// The scales and the working origin from the four typed extents.
void ScaleFromExtents(vh::Window* dialog);
// The extents shown again for other engineering units.
void RecomputeScaleExtentsForUnits(vh::Window* dialog, int units);

vh::LRESULT ScaleDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
int RunScaleDialog(vh::Window* owner);
// The same dialog from a program's own template of it (one whose About box holds the usual number).
int RunScaleDialogFrom(int templateId, vh::Window* owner);

}  // namespace vh::definecore
