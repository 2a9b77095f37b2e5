// The thermal SOLVE program.
#include "platform/qt/startup/program_startup.h"
#include "programs/kaldor2/kaldor2_traits.h"

// Has PrepareProgram judge the command line first; only a true result leads on to the solver,
// whose result is the exit code.
int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv,
            {"kaldor2 [data file]", "Kaldor SOLVE: solves a thermal problem saved by Kaldor DEFINE."},
            exitCode))
        return exitCode;
    return kaldor2::RunKaldor2(argc, argv);
}
