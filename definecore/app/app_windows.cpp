#include "definecore/app/app_windows.h"

vh::Window* g_frameWindow = nullptr;
vh::Window* g_viewWindow = nullptr;
vh::Window* g_modelessDialog = nullptr;
