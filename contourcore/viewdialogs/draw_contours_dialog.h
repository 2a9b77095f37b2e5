#pragma once
// Draw / Contours: the modeless tool dialog beside the view in which the engineer chooses the contoured
// quantity, its levels and their shading and applies them to the drawing. It keeps the settings it found
// when it opened: Cancel puts them back (and rebuilds the contours when Apply had changed them).
#include <functional>

#include "contourcore/shell/result_label_modes.h"
#include "platform/ui/dialog.h"

namespace vh::contourcore {

constexpr int IDC_CONTOUR_SHADES = 2020;
constexpr int IDC_CONTOUR_QUANTITY = 2021;
constexpr int IDC_CONTOUR_INCREMENT = 2022;
constexpr int IDC_CONTOUR_START = 2023;
constexpr int IDC_CONTOUR_COUNT = 2024;
constexpr int IDC_CONTOUR_END = 2025;
constexpr int IDC_CONTOUR_MINIMUM = 2026;
constexpr int IDC_CONTOUR_MAXIMUM = 2027;
constexpr int IDC_CONTOUR_DATA_GROUP = 2050;
constexpr int IDC_CONTOUR_RANGE_GROUP = 2051;
constexpr int IDC_CONTOUR_SHADING_GROUP = 2045;
constexpr int IDC_CONTOUR_METHOD = 1016;
constexpr int IDC_CONTOUR_START_COLOUR = 1011;
constexpr int IDC_CONTOUR_END_COLOUR = 1012;
constexpr int IDC_CONTOUR_SET_START = 1013;
constexpr int IDC_CONTOUR_SET_END = 1014;
constexpr int IDC_CONTOUR_METHOD_PICTURE = 1055;
constexpr int IDC_CONTOUR_APPLY = 1019;
// The labels of the fields, enabled with them.
constexpr int IDC_CONTOUR_START_LABEL = 2029;
constexpr int IDC_CONTOUR_INCREMENT_LABEL = 2030;
constexpr int IDC_CONTOUR_COUNT_LABEL = 2031;
constexpr int IDC_CONTOUR_END_LABEL = 2032;
constexpr int IDC_CONTOUR_START_COLOUR_LABEL = 2033;
constexpr int IDC_CONTOUR_END_COLOUR_LABEL = 2034;
constexpr int IDC_CONTOUR_SHADES_LABEL = 2035;
constexpr int IDC_CONTOUR_METHOD_LABEL = 2036;

// The grey a colour box shows while its colour does not apply.
constexpr unsigned kUnusedColourBox = 0x02C0C0C0;

vh::LRESULT DrawContoursDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// Opens the dialog as the tool dialog of the view; onClosed runs once when it closes (it ends the mode
// the dialog belongs to). Null when it could not open or closed at once because no material is contoured.
vh::Dialog* OpenDrawContoursDialog(std::function<void()> onClosed);

// Draw / Contours: the mode starts and the dialog opens beside the view (contour lines and shading shown
// when neither was); closing the dialog ends the mode.
void DrawContoursCommand();

// Destroys the dialog, forgets it as the tool dialog and tells whoever opened it.
void CloseDrawContoursDialog(vh::Dialog& dialog);

// 1 to go on; 0 when the number of levels and shades is excessive for the mesh and the user answered No
// (a Yes is remembered while the dialog stays open).
int ConfirmExcessiveContours(vh::Dialog& dialog);

}  // namespace vh::contourcore
