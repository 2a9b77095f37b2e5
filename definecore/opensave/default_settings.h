#pragma once
// The drawing and view settings an engineer saves as the defaults of new problems: page, units and
// scale, view flags, the font of new texts and the number font sizes, axes, grid and custom colours, kept
// in the program's settings under "QVRSettings".
namespace vh::definecore {

// Reads every value present; a missing or empty value leaves its setting alone. 1 when every value
// present was valid, else 0 (the settings of an invalid value stay as they were).
int ReadDefaultSettings();

// Writes every value from the current settings. 1 when all were written and both unit codes were valid.
int WriteDefaultSettings();

}  // namespace vh::definecore
