#pragma once
// What the drawing shows: one flag per kind of object (1 shown), numbered from 1 in the order the
// drawing file and the default settings store them.
#include <cstdint>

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

// Every flag to its built-in value 1.
void ResetViewFlags();

// A plain toggle: the flag becomes 1 - flag.
void ToggleViewFlag(int flag);
// Objects and their numbers are coupled: hiding the objects hides their numbers; showing the numbers
// shows the objects.
void ToggleObjectsFlag(int objects, int numbers);
void ToggleNumbersFlag(int objects, int numbers);

// Tells the open tool dialog (command 199 with the toggle's command) and repaints the view.
void NotifyViewToggle(int commandId);

// Switches the flags on; repaints the view when one was off. Used when a tool starts.
void ShowViewFlags(const int* flags, int count);

constexpr int kViewToggleNotification = 199;

}  // namespace vh::definecore
