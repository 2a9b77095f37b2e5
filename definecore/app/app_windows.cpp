/*
 * Holds the window pointers the DEFINE code shares, all null at first, and the repaint request for
 * the view.
 */
#include "definecore/app/app_windows.h"

#include "definecore/problem/framework_names.h"
#include "framework/document/drawing_generation.h"
#include "platform/ui/window.h"

namespace vh::definecore {

vh::Window* g_frameWindow = nullptr;
vh::Window* g_viewWindow = nullptr;
vh::Window* g_modelessDialog = nullptr;

void RepaintView() {
    // Noted even while there is no view window.
    vh::definecore::NoteDrawingChanged();
    if (g_viewWindow) vh::InvalidateRect(g_viewWindow);
}

}  // namespace vh::definecore
