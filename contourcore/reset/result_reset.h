#pragma once
// The reset that gives every table and setting of a CONTOUR program's problem its initial state, and the
// release of the problem's tables and the drawing's objects.
namespace vh::contourcore {

// Every table and setting to its initial state; with freeFirst the previous problem is released first,
// with readDefaults the user's default settings are applied over the built-in ones. A reset without
// freeFirst is the first of the program run. 1, or 0 when the previous problem could not be released.
int ResetResultProblem(int freeFirst, int readDefaults);

// The built-in view font and label sizes (those of a problem that has no DEFINE drawing file, whatever
// the user's defaults hold), also as the font of new sketch texts.
void UseBuiltInResultFonts();

// Releases every table and the drawing's objects. 1.
int FreeResultProblem();

// The steps of the first reset of a program run that belong to its shell (print set-up); none until
// the program installs it.
void SetFirstResetStep(void (*step)());

}  // namespace vh::contourcore
