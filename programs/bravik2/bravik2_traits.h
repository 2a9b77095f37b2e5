#pragma once
// Bravik2, the slope SOLVE program: the slope solver's windows with its ids, texts and resources.
#include "slope/solve/shell/slope_solver_traits.h"

namespace bravik2 {

class Bravik2Traits : public vh::slope::SlopeSolverTraits {
  public:
    const vh::solvecore::SolverIds& Ids() const override;
};

// The one instance of the running program.
Bravik2Traits& Bravik2();

// Installs the traits; then the shell's start-up and message loop. Returns the exit code.
int RunBravik2(int argc, char** argv);
// The start-up without the loop, on an interface already started.
bool CreateSolverWindows(int argc, char** argv);

}  // namespace bravik2
