#pragma once
// What the DEFINE drawing shows: the fourteen flags every DEFINE program's drawing file and default
// settings store, numbered from 1 in their order. A product with flags of its own numbers them after
// these. The shared frame sees them through the table installed with the DEFINE reset steps.
#include <cstdint>

#include "definecore/problem/framework_names.h"
#include "framework/app/view_flag_table.h"

namespace vh::definecore {

constexpr int kViewFlagCount = 14;
constexpr int kViewNodes = 1;
constexpr int kViewElements = 2;
constexpr int kViewNodeNumbers = 3;
constexpr int kViewElementNumbers = 4;
constexpr int kViewFluxSections = 5;
constexpr int kViewSketchObjects = 6;
constexpr int kViewAxes = 7;
constexpr int kViewNodeNumberStep = 8;
constexpr int kViewElementNumberStep = 9;
constexpr int kViewMaterialColours = 10;
constexpr int kViewInfiniteElements = 11;
constexpr int kViewWaterTable = 12;
constexpr int kViewBoundaryConditions = 13;
constexpr int kViewPictures = 14;

// Slot 0 is unused so that flag n lives in g_viewFlags[n].
extern std::int32_t g_viewFlags[kViewFlagCount + 1];

// The table of these flags for the shared frame.
vh::framework::ViewFlagTable DefineViewFlags();

// Every flag to its built-in value 1.
void ResetViewFlags();

// A plain toggle: the flag becomes 1 - flag.
void ToggleViewFlag(int flag);
// Objects and their numbers are coupled: hiding the objects hides their numbers; showing the numbers
// shows the objects.
void ToggleObjectsFlag(int objects, int numbers);
void ToggleNumbersFlag(int objects, int numbers);

// Switches the flags on; repaints the view when one was off. Used when a tool starts.
void ShowViewFlags(const int* flags, int count);

}  // namespace vh::definecore
