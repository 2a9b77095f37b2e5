#pragma once
// View/Preferences: which kinds of objects the drawing shows, the point sizes of node numbers, element
// numbers and axis texts, and the font of new texts (optionally given to every text already drawn).
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int IDD_PREFERENCES = 3081;
constexpr int IDC_PREF_NODES = 270;
constexpr int IDC_PREF_NODE_NUMBERS = 273;
constexpr int IDC_PREF_ELEMENTS = 271;
// The shared layout's numbers of four boxes that a product's layout may number otherwise
// (DefineTraits::PreferenceControls).
constexpr int IDC_PREF_ELEMENT_NUMBERS = 220;
constexpr int IDC_PREF_BOUNDARY_CONDITIONS = 221;
constexpr int IDC_PREF_INFINITE_SYMBOLS = 281;
constexpr int IDC_PREF_MATERIAL_COLOURS = 274;
constexpr int IDC_PREF_FLUX_SECTIONS = 278;
constexpr int IDC_PREF_SKETCH_OBJECTS = 272;
constexpr int IDC_PREF_AXES = 277;
constexpr int IDC_PREF_INITIAL_CONDITIONS = 287;
constexpr int IDC_PREF_PICTURES = 286;
constexpr int IDC_PREF_NODE_NUMBER_SIZE = 282;
constexpr int IDC_PREF_ELEMENT_NUMBER_SIZE = 283;
constexpr int IDC_PREF_AXES_SIZE = 284;
constexpr int IDC_PREF_FONT = 279;
constexpr int IDC_PREF_FONT_NAME = 280;
constexpr int IDC_PREF_CONVERT_FONTS = 285;

vh::LRESULT PreferencesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
int RunPreferencesDialog(vh::Window* owner);

}  // namespace vh::definecore
