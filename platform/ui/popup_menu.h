#pragma once
// A menu that pops up at a point (the right-button menu over a frame's bars). Its items take their enable
// and check state from the owner's command states, brought up to date first.
#include <vector>

#include "platform/ui/ui_resources.h"
#include "platform/ui/window.h"

namespace vh {

// Shows the menu and returns the command chosen, 0 when none was (the headless backend keeps the menu
// for a test to read and chooses nothing).
int TrackPopupMenu(Window* owner, const std::vector<MenuItem>& items, Point screen);

}  // namespace vh
