// The seepage SOLVE program.
#include "platform/qt/startup/program_startup.h"
#include "programs/wendal2/wendal2_traits.h"
#include "solvecore/partner_questions.h"

int main(int argc, char** argv) {
    // PrepareProgram sets this when it returns false, and the program then ends with it before any
    // solver window is made.
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv,
            {"wendal2 [data file]", "Wendal SOLVE: solves a seepage problem saved by Wendal DEFINE.",
             vh::solvecore::kSeepagePartnerVersion},
            exitCode))
        return exitCode;
    // The exit code reports a failed or interrupted run to whoever started the program.
    return wendal2::RunWendal2(argc, argv);
}
