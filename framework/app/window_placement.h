#pragma once
// The frame's placement as the settings keep it: "General"/"WindowPos" holds flags, show command,
// minimised x, y, maximised x, y and the normal rectangle, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d".
#include <string>

#include "platform/gdi/geometry.h"

namespace vh::framework {

constexpr unsigned kShowNormal = 1;
constexpr unsigned kShowMinimized = 2;
constexpr unsigned kShowMaximized = 3;
constexpr unsigned kShowRestore = 9;
constexpr unsigned kRestoreToMaximized = 2;

struct WindowPlacement {
    unsigned flags = 0;
    unsigned showCommand = kShowNormal;
    vh::Point minPosition{-1, -1};
    vh::Point maxPosition{-1, -1};
    vh::Rect normal;
};

// The text of a placement, and the placement of a text: false unless the text holds exactly the ten
// numbers of the format.
std::string FormatWindowPlacement(const WindowPlacement& placement);
bool ParseWindowPlacement(const std::string& text, WindowPlacement& placement);

// From and to the program's settings ("General" and "WindowPos" come from strings 1011 and 1013).
bool ReadWindowPlacement(WindowPlacement& placement);
void SaveWindowPlacement(const WindowPlacement& placement);

// A saved rectangle that can stand on the desktop: a positive size no larger than the coordinate range
// of a window allows.
bool IsUsableWindowRect(const vh::Rect& rect);

// A saved rectangle made to lie wholly on the desktop (a screen that is gone or smaller now): no larger
// than the desktop, and moved onto it as little as needed.
vh::Rect KeepOnDesktop(const vh::Rect& rect, const vh::Rect& desktop);

}  // namespace vh::framework
