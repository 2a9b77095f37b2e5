/*
 * Holds the shared window pointers, null at the start; a repaint request notes the drawing change
 * even while there is no view.
 */
#include "framework/app/app_windows.h"

#include "framework/document/drawing_generation.h"
#include "platform/ui/window.h"

namespace vh::framework {

vh::Window* g_frameWindow = nullptr;
vh::Window* g_viewWindow = nullptr;
vh::Window* g_modelessDialog = nullptr;

void RepaintView() {
    vh::framework::NoteDrawingChanged();
    if (g_viewWindow) vh::InvalidateRect(g_viewWindow);
}

}  // namespace vh::framework
