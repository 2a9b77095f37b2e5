#pragma once
// What every CONTOUR program adds to the shared start-up: its view flags, its services to the command
// router, printing and the drawing's copies, the first empty problem, and the data file of the command
// line with one pair of quotes removed.
#include "framework/app/program_start.h"

namespace vh::contourcore {

// The CONTOUR kind's start-up steps filled into the program's record (view flags, kind, first document);
// the product's own installProduct runs as the program set it, followed by the registration of the mode
// tools the CONTOUR programs share.
void PrepareResultProgram(vh::framework::ProgramStart& program);

// The whole run of a CONTOUR program from its main. Returns the exit code.
int RunResultProgram(vh::framework::ProgramStart program, int argc, char** argv);

}  // namespace vh::contourcore
