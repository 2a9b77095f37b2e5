#pragma once
// Strova2, the stress SOLVE program: the stress solver's windows with its ids, texts and resources.
#include "stress/solve/shell/stress_solver_traits.h"

namespace strova2 {

// Installs Strova2's traits; then the shell's start-up and message loop. Returns the exit code.
int RunStrova2(int argc, char** argv);
// The start-up without the loop, on an interface already started: Strova2's traits installed, then the
// shell's windows with the command line's file posted for loading.
bool CreateSolverWindows(int argc, char** argv);
// The program's traits, which its windows drive.
vh::stress::StressSolverTraits& Strova2();

}  // namespace strova2
