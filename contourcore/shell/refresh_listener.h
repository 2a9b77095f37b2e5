#pragma once
// How a CONTOUR program hears that a solver has finished a run: the program's message socket, whose
// listening thread posts the frame the refresh message when the solver's broadcast arrives. The frame
// then runs the new-results check on its own thread, if it stands normally on the desktop and no modal
// dialog is open; otherwise the next focus of the view does it.
#include "platform/ui/messages.h"

namespace vh {
class Window;
}

namespace vh::contourcore {

// Posted to the frame for each refresh broadcast; wParam the solver's session.
constexpr unsigned kResultRefreshMessage = WM_APP + 0x40;

// Starts listening for the refresh message (its name from the string table) on behalf of the frame.
// Without a socket the program still runs; it only learns of new results when its view gets the focus
// (the reason goes to standard error). True when listening.
bool OpenRefreshListener(vh::Window* frame);
// Stops the listening thread and removes the socket; called before the frame goes.
void CloseRefreshListener();
bool IsRefreshListenerOpen();

// The frame's reaction to the refresh message.
void OnResultRefreshMessage(vh::Window& frame);

}  // namespace vh::contourcore
