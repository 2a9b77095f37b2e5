#pragma once
// What a user does to a control, as the backends (and tests) report it: each changes the control's state
// the way the user's action would and sends the dialog the notification its procedure reacts to.
#include <string>

#include "platform/ui/control.h"

namespace vh {

// A push button is pressed; a check box toggles, a radio button becomes the checked one of its group
// (unless the control checks itself). Then BN_CLICKED. False when the control is disabled or hidden.
bool UserClick(Control& control);
// Sets a check box (0 or 1) through a click when its state differs; false when it cannot be clicked.
bool UserCheck(Control& control, int state);
// The focus moves to the control, its text becomes text, EN_CHANGE (or CBN_EDITCHANGE) follows. False
// when the control cannot take the focus (the field left refocused itself).
bool UserSetText(Control& control, const std::string& text);
// A list or combo row becomes the selection (added to it in a multi-selection list), then the
// selection-change notification; a tab control shows the page. False for a row out of range.
bool UserSelect(Control& control, int row);
// A double click on the list row (or a button).
bool UserDoubleClick(Control& control, int row);
// A scroll bar or spin moves to pos (kept in range); WM_HSCROLL or WM_VSCROLL reaches the dialog. A list
// box scrolls its rows sideways to pos and tells its dialog with LBN_SCROLLEDSIDEWAYS.
bool UserScroll(Control& control, unsigned code, int pos);

}  // namespace vh
