#pragma once
// Numbers and resource strings in dialog fields.
namespace vh {
class Control;
class Window;
}  // namespace vh

namespace vh::framework {

// The value of the control's whole text as the real validator reads it; 0 for an empty text.
double GetDlgItemFloat(vh::Window* dialog, int controlId);
// Writes the value (as a double) with the printf format, at most 95 characters, into the control.
void SetDlgItemFloat(vh::Window* dialog, int controlId, const char* format, float value);
// Adds the string (95 characters at most) to the combo box's list.
void AddComboStringResource(vh::Control* combo, int stringId);

}  // namespace vh::framework
