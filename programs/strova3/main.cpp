// Strova CONTOUR: the stress result-display program.
#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/result_program.h"
#include "platform/qt/startup/program_startup.h"
#include "stress/contour/stress_contour_traits.h"

// Starts the stress result display: main ends early when PrepareProgram returns false, and
// otherwise describes the program in a ProgramStart and returns the result of the shared result
// shell.
extern const vh::StringTable g_strova3StringTable;
extern const vh::UiResourceText g_strova3UiResources[];
extern const int g_strova3UiResourceCount;

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv, {"strova3 [data file]", "Strova CONTOUR: shows the results of a stress analysis."},
            exitCode))
        return exitCode;
    static vh::stress::StressContourTraits traits;
    vh::framework::ProgramStart program;
    program.strings = &g_strova3StringTable;
    program.resources = g_strova3UiResources;
    program.resourceCount = g_strova3UiResourceCount;
    program.traits = &traits;
    // Hands over the same traits object that program.traits points to, but only when the callback
    // is called. A captureless lambda may use it because it is static.
    program.installProduct = [] { vh::contourcore::SetResultProductTraits(&traits); };
    return vh::contourcore::RunResultProgram(program, argc, argv);
}
