// The stress SOLVE program.
#include "platform/qt/startup/program_startup.h"
#include "programs/strova2/strova2_traits.h"

// Starts the stress solver only after PrepareProgram returns true; if it returns false, the
// process ends with exitCode instead.
int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv,
            {"strova2 [data file]", "Strova SOLVE: solves a stress problem saved by Strova DEFINE."},
            exitCode))
        return exitCode;
    return strova2::RunStrova2(argc, argv);
}
