// The slope SOLVE program.
#include "platform/qt/startup/program_startup.h"
#include "programs/bravik2/bravik2_traits.h"

// Lets PrepareProgram judge the command line first; the solver starts only when that returns true,
// otherwise exitCode is returned at once.
int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv,
            {"bravik2 [data file]", "Bravik SOLVE: solves a slope problem saved by Bravik DEFINE."},
            exitCode))
        return exitCode;
    return bravik2::RunBravik2(argc, argv);
}
