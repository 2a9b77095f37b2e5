#pragma once
// The drawing view: a child of the frame whose window procedure runs the mouse modes, the scroll and
// key handling and the paint, and which stands as the page machinery's view.
#include "platform/ui/window.h"

namespace vh::framework {

vh::Window* CreateDrawingView(vh::Window* frame, int id);

// The view's window procedure (also for tests that send it messages directly).
vh::LRESULT DrawingViewProc(vh::Window& view, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// What the program frees when its view is destroyed, before the view ends the message loop: a DEFINE
// program its problem tables.
void SetViewDestroyedHook(void (*hook)());

}  // namespace vh::framework
