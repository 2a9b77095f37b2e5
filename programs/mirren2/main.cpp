// The transport SOLVE program.
#include "platform/qt/startup/program_startup.h"
#include "programs/mirren2/mirren2_traits.h"

// Leaves with exitCode when PrepareProgram returns false; otherwise the transport solver runs and
// its result becomes the exit code of the process.
int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv,
            {"mirren2 [data file]", "Mirren SOLVE: solves a transport problem saved by Mirren DEFINE."},
            exitCode))
        return exitCode;
    return mirren2::RunMirren2(argc, argv);
}
