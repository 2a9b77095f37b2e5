#pragma once
// The program-wide windows of a DEFINE or CONTOUR program.

namespace vh {
class Window;
}

namespace vh::framework {

extern vh::Window* g_frameWindow;
extern vh::Window* g_viewWindow;
// The one open modeless tool dialog, or null. Whoever creates such a dialog sets it; the dialog clears
// it when it ends.
extern vh::Window* g_modelessDialog;

// Has the whole drawing view repainted; nothing while there is no view.
void RepaintView();

}  // namespace vh::framework
