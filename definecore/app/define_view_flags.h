#pragma once
// The running product's view flags as the shared DEFINE tools switch them. The product owns and numbers
// the flags (its DEFINE traits hand them over); the tools name the ones they need through the product's
// flag numbers.
#include "definecore/problem/define_traits.h"

namespace vh::definecore {

// The running product's flag numbers.
DefineViewFlagNumbers ViewFlagNumbers();

// Whether the running product's flag is on; false for a number outside its table (0 included).
bool ViewFlagShown(int flag);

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
