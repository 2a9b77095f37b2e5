#pragma once
// The launcher's window: a fixed splash centred on the desktop. Moving the pointer over an item
// highlights it and shows its description; releasing the button over it starts it, or closes the
// launcher for Exit.
#include <functional>

#include "platform/ui/messages.h"
#include "setup/launcher/launcher_layout.h"

namespace vh {
class Window;
}

namespace vh::setup {

// Posted to the window when a later start of the launcher hands over to it.
constexpr unsigned kComeForwardMessage = WM_APP + 0x21;

// What the window works with: its items where the layout put them, where their programs and documents
// are, the item under the pointer, and what choosing an item does (RunItemCommand unless a test says
// otherwise).
struct LauncherState {
    LauncherLayout layout;
    ItemPlaces places;
    int hovered = -1;
    std::function<bool(const LauncherItem&, const ItemPlaces&)> run;
};

// Creates the window for the state's places, lays the items out in its fonts, centres it on the desktop
// and makes it the main window. The state must outlive the window.
Window* CreateLauncherWindow(LauncherState& state);

// The whole program once the backend is chosen: one launcher per user (a later start brings the first
// forward and ends with 0), the window, the message loop. Returns the exit code.
int RunLauncher();

}  // namespace vh::setup
