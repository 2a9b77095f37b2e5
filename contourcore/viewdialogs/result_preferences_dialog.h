#pragma once
// View / Preferences of a CONTOUR program: which items the drawing shows (the View Preferences bar's
// flags), the drawing font with the choice to give it to every sketch text, and the five label sizes.
#include "platform/ui/dialog.h"

namespace vh::contourcore {

constexpr int IDD_RESULT_PREFERENCES = 2043;
constexpr int IDC_RPREF_NODES = 630;
constexpr int IDC_RPREF_ELEMENTS = 631;
constexpr int IDC_RPREF_NODE_NUMBERS = 632;
constexpr int IDC_RPREF_ELEMENT_NUMBERS = 633;
constexpr int IDC_RPREF_FLUX_SECTIONS = 634;
constexpr int IDC_RPREF_MATERIAL_COLOURS = 635;
constexpr int IDC_RPREF_CONTOUR_SHADING = 636;
constexpr int IDC_RPREF_CONTOUR_LINES = 637;
constexpr int IDC_RPREF_FREEZE_THAW_LINE = 638;
constexpr int IDC_RPREF_VECTORS = 639;
constexpr int IDC_RPREF_SKETCH_OBJECTS = 640;
constexpr int IDC_RPREF_AXES = 641;
constexpr int IDC_RPREF_FONT = 642;
constexpr int IDC_RPREF_FONT_NAME = 643;
constexpr int IDC_RPREF_INFINITE_SYMBOLS = 644;
constexpr int IDC_RPREF_BOUNDARY_CONDITIONS = 645;
constexpr int IDC_RPREF_NODE_NUMBER_SIZE = 646;
constexpr int IDC_RPREF_ELEMENT_NUMBER_SIZE = 647;
constexpr int IDC_RPREF_CONTOUR_SIZE = 648;
constexpr int IDC_RPREF_FLUX_SIZE = 649;
constexpr int IDC_RPREF_AXES_SIZE = 650;
constexpr int IDC_RPREF_CONVERT_FONTS = 651;
constexpr int IDC_RPREF_FLOW_PATHS = 652;
constexpr int IDC_RPREF_PICTURES = 653;

vh::LRESULT ResultPreferencesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                     vh::LPARAM lParam);

// OK (IDOK) with the settings taken, or 0.
int RunResultPreferencesDialog(vh::Window* owner);

}  // namespace vh::contourcore
