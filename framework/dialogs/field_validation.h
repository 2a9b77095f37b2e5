#pragma once
// The check every number-taking dialog makes of its edit fields before it accepts them.
namespace vh {
class Window;
}

namespace vh::framework {

// Validation modes.
constexpr int kAnyValue = 1;
constexpr int kAboveZero = 2;
constexpr int kZeroOrAbove = 3;

// A validator: 1 when the text is valid in the mode, 0 when not.
using FieldValidator = int (*)(const char* text, int mode);

// Integers: blanks, at most one sign, digits, blanks; the value must fit a 32-bit int. An empty text is
// valid for modes 1 and 3.
int IsValidInteger(const char* text, int mode);
// Reals: blanks, at most one sign, digits with an optional point and fraction (or a point and at least
// one digit), an optional exponent (D, E, d or e, at most one sign, digits), blanks. The magnitude is 0 or
// from 1e-37 to 1e37. A D exponent means the same as E ("2D3" is 2000).
int IsValidReal(const char* text, int mode);
// yy/mm/dd with one or two digits a field; an empty text is valid. The mode is ignored.
int IsValidDate(const char* text, int mode);
// h, h:m or h:m:s with one or two digits a field; an empty text is valid. The mode is ignored.
int IsValidTime(const char* text, int mode);

// The value of a real as the validator accepted it: the whole text, a D exponent read as E. Used by
// GetDlgItemFloat so that what is accepted is exactly what is converted.
double ConvertDialogReal(const char* text);

// 1 when the field's text is valid; else the message (string messageId) is shown owned by the dialog while
// the main window is disabled, the field gets the focus with its whole text selected, and 0 is returned.
int ValidateDialogField(vh::Window* dialog, int controlId, FieldValidator validator, int mode, int messageId);

}  // namespace vh::framework
