#pragma once
// The running product's view flags as the shared DEFINE tools switch them. The product owns and numbers
// the flags (its DEFINE traits hand them over); the tools name the ones they need through the product's
// flag numbers.
#include <span>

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

// A View menu command that switches one of the product's flags. It is disabled while one of the tools
// that work on the flag's objects is active.
struct ViewToggle {
    int command = 0;
    int flag = 0;
    bool numbers = false;       // a number flag, which shows its objects too
    int objects = 0;            // the objects flag of a number flag
    int blockingModes[6] = {};  // 0 ends the list
};

// The toggle of the command among `toggles`, or null.
const ViewToggle* FindViewToggle(std::span<const ViewToggle> toggles, int command);
// The command's flag switched (the nodes and the elements coupled with their numbers) and the view told;
// false for a command not among `toggles`.
bool ToggleViewOfCommand(std::span<const ViewToggle> toggles, int command);
// The toggle's menu item: enabled unless a blocking tool is active, checked while its flag is on.
void ViewToggleState(const ViewToggle& toggle, bool& enabled, bool& checked);

}  // namespace vh::definecore
