#include "definecore/app/app_windows.h"

#include "platform/ui/window.h"

vh::Window* g_frameWindow = nullptr;
vh::Window* g_viewWindow = nullptr;
vh::Window* g_modelessDialog = nullptr;

void RepaintView() {
    if (g_viewWindow) vh::InvalidateRect(g_viewWindow);
}
