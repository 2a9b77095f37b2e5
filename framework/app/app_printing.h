#pragma once

namespace vh::framework {

// The printing of a DEFINE program: its print set-up and options at the first problem reset of the run,
// the frame, view and tool-dialog slot its print jobs work with, and Print Selection's rectangle.

// The first reset's step (ProblemResetSteps::initPrintSettings).
void InitDefinePrinting();

}  // namespace vh::framework
