#pragma once
// Mirren2, the transport SOLVE program: the transport solver's windows with its ids, texts and resources.
#include "transport/solve/shell/transport_solver_traits.h"

namespace mirren2 {

// Installs Mirren2's traits; then the shell's start-up and message loop. Returns the exit code.
int RunMirren2(int argc, char** argv);
// The start-up without the loop, on an interface already started: Mirren2's traits installed, then the
// shell's windows with the command line's file posted for loading.
bool CreateSolverWindows(int argc, char** argv);
// The program's traits, which its windows drive.
vh::transport::TransportSolverTraits& Mirren2();

}  // namespace mirren2
