#pragma once
// The fields inside the zoom and grid bars: the zoom percentage box and the two grid spacings with their
// spin buttons. They are controls of the frame; the frame hands their notifications here.
#include "platform/ui/messages.h"

namespace vh {
class Window;
}

namespace vh::framework {

constexpr int kZoomBox = 3017;
constexpr int kGridEditX = 1078;
constexpr int kGridEditY = 1079;
constexpr int kGridSpinY = 1081;
constexpr int kGridSpinX = 1082;

// Fills the zoom box's list and shows the current zoom and spacings (after the bars are created).
void InitBarFields();

// A notification (WM_COMMAND with the control in lParam) from one of the fields; false when it is not one.
bool HandleBarFieldCommand(int id, unsigned code, vh::LPARAM control);
// A spin button's step (WM_VSCROLL with the control in lParam); false when it is not one of the fields.
bool HandleBarFieldScroll(vh::LPARAM control);

// At idle: the fields show the zoom and spacings in force, except one the user is typing into.
void UpdateBarFields();

}  // namespace vh::framework
