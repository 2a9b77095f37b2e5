#pragma once
// Wendal2, the seepage SOLVE program: the seepage solver's windows with its ids, texts and resources.
#include "seepage/solve/engine/seepage_job.h"

namespace wendal2 {

// Installs Wendal2's traits; then the shell's start-up and message loop. Returns the exit code.
int RunWendal2(int argc, char** argv);
// The start-up without the loop, on an interface already started: Wendal2's traits installed, then the
// shell's windows with the command line's file posted for loading.
bool CreateSolverWindows(int argc, char** argv);
// The program's one run, which its windows drive.
vh::seepage::SeepageJob ProgramRun();

}  // namespace wendal2
