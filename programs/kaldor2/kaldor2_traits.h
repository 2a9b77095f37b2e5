#pragma once
// Kaldor2, the thermal SOLVE program: the thermal solver's windows with its ids, texts and resources.
#include "thermal/solve/shell/thermal_solver_traits.h"

namespace kaldor2 {

// Installs Kaldor2's traits; then the shell's start-up and message loop. Returns the exit code.
int RunKaldor2(int argc, char** argv);
// The start-up without the loop, on an interface already started: Kaldor2's traits installed, then the
// shell's windows with the command line's file posted for loading.
bool CreateSolverWindows(int argc, char** argv);
// The program's traits, which its windows drive.
vh::thermal::ThermalSolverTraits& Kaldor2();

}  // namespace kaldor2
